// SPDX-License-Identifier: MIT
#include "app/SelectionView.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPainter>

#include "fractals/FractalCatalog.h"
#include "hosting/Thumbnails.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "widgets/ListCtrl.h"

// The pane's client area: the list, 1 pixel in from every side, inside a one-pixel frame
// in the shadow colour.
class CSelectionView::CClientArea : public QWidget {
public:
    explicit CClientArea(QWidget* pParent)
        : QWidget(pParent) {}

    // The focus proxy passes focus given to the area on to the list. The layout is set at once, so
    // the list fills the area before any resize arrives.
    void SetList(QWidget* pList) {
        m_pList = pList;
        setFocusProxy(pList);
        AdjustLayout();
    }

protected:
    void resizeEvent(QResizeEvent* /*pEvent*/) override { AdjustLayout(); }

    void paintEvent(QPaintEvent* /*pEvent*/) override {
        if (m_pList == nullptr) {
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // The frame is the list's rectangle grown by one pixel on each side. A one-pixel pen's
        // drawRect covers one pixel more in each direction, hence the -1. Example: an area of 100
        // x 80 has the list at (1,1), 98 x 78; the frame is (0,0) 100 x 80, drawn as 99 x 79,
        // which covers pixels 0 to 99 across and 0 to 79 down.
        const QRect rcFrame = m_pList->geometry().adjusted(-1, -1, 1, 1);
        painter.drawRect(rcFrame.adjusted(0, 0, -1, -1));
    }

private:
    void AdjustLayout() {
        if (m_pList != nullptr) {
            // qMax keeps the size at zero, not negative, when the area is narrower or shorter than
            // 2 pixels.
            m_pList->setGeometry(1, 1, qMax(width() - 2, 0), qMax(height() - 2, 0));
        }
    }

    QWidget* m_pList = nullptr;
};

CSelectionView::CSelectionView(CSelectionTarget* pTarget, QWidget* pParent)
    : CDockablePane(ID_SELECTION_PANE, QStringLiteral("Selection View"),
                    QStringLiteral("SelectionView"), pParent)
    , m_pTarget(pTarget)
    , m_pClientArea(new CClientArea(this)) {
    // The pane keeps the close button of every pane; the frame refuses the close.
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setWidget(m_pClientArea);

    // Read now but applied only at the end, because SetImageListStyle needs the list to exist.
    const bool bSmall = ReadSmallThumbnails();
    // Both sizes are drawn at start-up, so switching the style later draws nothing new.
    LoadThumbnails(m_imlSmall, true);
    LoadThumbnails(m_imlLarge, false);

    m_wndList = new CListCtrl(IDC_SELECTION_LIST, m_pClientArea);
    m_pClientArea->SetList(m_wndList);
    setFocusProxy(m_wndList);
    connect(m_wndList, &CListCtrl::Click, this, &CSelectionView::OnClickList);
    // The keyboard chooses the highlighted curve as the mouse does; moving the highlight
    // alone switches nothing.
    connect(m_wndList, &CListCtrl::ReturnKey, this, &CSelectionView::OnClickList);
    SetImageListStyle(bSmall);
}

void CSelectionView::LoadThumbnails(CImageList& imageList, bool bSmall) {
    const int cx = bSmall ? kSmallWidth : kLargeWidth;
    const int cy = bSmall ? kSmallHeight : kLargeHeight;
    imageList.Create(cx, cy);
    const qreal dRatio = qApp->devicePixelRatio();
    // Wholly transparent until the thumbnail comes.
    QImage blank(ThumbnailPixels(cx, cy, dRatio), QImage::Format_RGB32);
    blank.setDevicePixelRatio(dRatio);
    // Filled with the mask colour, so the masked add turns the whole blank transparent.
    blank.fill(QColor(GetRValue(kMaskColour), GetGValue(kMaskColour), GetBValue(kMaskColour)));
    // A position for which CreateFractalView gives no view adds no image, so the image indices
    // stay dense only when every position has a view.
    for (int nPosition = 0; nPosition < kFractalCount; ++nPosition) {
        // A view made only for its picture, gone once its copy is made.
        if (auto pView = CreateFractalView(nPosition)) {
            // The view's clock always answers kThumbnailClock, so a thumbnail does not depend on
            // when it is drawn.
            pView->SetClock([] { return kThumbnailClock; });
            // The slot is reserved before drawing starts, so the callback knows which index to
            // replace.
            const int nIndex = imageList.AddMasked(blank, kMaskColour);
            m_thumbnails.Draw(*pView, cx, cy, dRatio,
                              [this, &imageList, nIndex](const QImage& thumbnail) {
                                  OnThumbnailDrawn(imageList, nIndex, thumbnail);
                              });
        }
    }
}

void CSelectionView::OnThumbnailDrawn(CImageList& imageList, int nIndex, const QImage& thumbnail) {
    imageList.ReplaceMasked(nIndex, thumbnail, kMaskColour);
    // Only the list currently showing this image list is repainted. An image of the other size is
    // replaced quietly and appears once the style switches.
    if (m_wndList != nullptr && m_wndList->GetImageList() == &imageList) {
        m_wndList->UpdateImage(nIndex);
    }
}

void CSelectionView::SetImageListStyle(bool bSmall) {
    const CImageList* pImageList = bSmall ? &m_imlSmall : &m_imlLarge;
    // Items are cleared before the image list changes, and are then inserted anew with image index
    // equal to the curve position.
    m_wndList->DeleteAllItems();
    m_wndList->SetImageList(pImageList);
    if (m_wndList->GetImageList() != pImageList ||
        m_wndList->iconSize() != pImageList->GetImageSize()) {
        AfxMessageBox("Internal Error: Unable to Change Image List for Selection Control !!!");
    }
    for (const CFractalInfo& info : FractalCatalog()) {
        m_wndList->InsertItem(info.nPosition, FromAnsi(info.pszTabName), info.nPosition);
    }
    // The new items carry no bold or selection, so the shown curve's mark is applied again. On the
    // first call m_nShown is still -1, so no item is marked.
    MarkShownCurve(m_nShown);
}

void CSelectionView::MarkShownCurve(int nPosition) {
    m_nShown = nPosition;
    // Every item's font is set, so at most one is bold; -1 leaves all of them plain.
    for (int i = 0; i < m_wndList->count(); ++i) {
        QFont font = m_wndList->font();
        font.setBold(i == nPosition);
        m_wndList->item(i)->setFont(font);
    }
    // item() gives null for -1 or for a position beyond the list, which clears the selection.
    if (QListWidgetItem* pShown = m_wndList->item(nPosition)) {
        m_wndList->setCurrentItem(pShown, QItemSelectionModel::ClearAndSelect);
    } else {
        m_wndList->clearSelection();
        m_wndList->setCurrentItem(nullptr);
    }
}

void CSelectionView::OnClickList() {
    if (m_pTarget == nullptr) {
        return;
    }
    const int nPosition = m_wndList->GetFirstSelectedItem();
    // The range check keeps the FractalCatalog index valid, including when nothing is selected.
    if (nPosition < 0 || nPosition >= kFractalCount) {
        return;
    }
    // The tab is activated before the view switches.
    m_pTarget->ActivateCategory(FractalCatalog()[std::size_t(nPosition)].pszTabName);
    m_pTarget->SwitchToFractal(nPosition);
}

bool CSelectionView::OnShowControlBarMenu() {
    return true;
}

void CSelectionView::contextMenuEvent(QContextMenuEvent* pEvent) {
    // Accepted here, the request never reaches the main window's own pane menu.
    if (OnShowControlBarMenu()) {
        // Accepted only when OnShowControlBarMenu reports true, which it always does.
        pEvent->accept();
    }
}
