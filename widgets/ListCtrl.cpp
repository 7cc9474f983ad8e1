// SPDX-License-Identifier: MIT
#include "widgets/ListCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "widgets/ImageList.h"

namespace {

// Room beside and below the picture for the item's text: two lines of text that wrap
// within the cell, and the same margin on each side.
constexpr int kTextMinWidth = 78;
constexpr int kCellMargin = 8;
constexpr int kTextLines = 2;
// Where an item keeps the index of its picture in the list.
constexpr int kImageRole = Qt::UserRole;

} // namespace

CListCtrl::CListCtrl(UINT nID, QWidget* pParent)
    : QListWidget(pParent)
    , m_nID(nID) {
    setViewMode(QListView::IconMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setWordWrap(true);
    setUniformItemSizes(true);
}

void CListCtrl::SetImageList(const CImageList* pImageList) {
    m_pImageList = pImageList;
    const QSize icon = pImageList != nullptr ? pImageList->GetImageSize() : QSize();
    setIconSize(icon);
    // For 32 by 32 pictures the cell is max(32, 78) + 8 = 86 wide, and 32 + 2 line spacings + 8
    // high, so 72 at a 16-pixel spacing; a null list gives an invalid size narrower than 78, so
    // the cell is still 86 wide.
    const int nCellWidth = qMax(icon.width(), kTextMinWidth) + kCellMargin;
    const int nCellHeight = icon.height() + kTextLines * fontMetrics().lineSpacing() + kCellMargin;
    setGridSize(QSize(nCellWidth, nCellHeight));
}

// Items take the grid size current at insertion, so items should be inserted after SetImageList.
void CListCtrl::InsertItem(int nItem, const QString& text, int nImage) {
    auto* pItem = new QListWidgetItem(text);
    pItem->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The whole cell, so that the text wraps within the cell rather than within the
    // picture's width.
    pItem->setSizeHint(gridSize());
    // Kept even without a list, so that UpdateImage can later find the items showing this picture.
    pItem->setData(kImageRole, nImage);
    if (m_pImageList != nullptr) {
        pItem->setIcon(QIcon(m_pImageList->GetImage(nImage)));
    }
    insertItem(nItem, pItem);
}

void CListCtrl::UpdateImage(int nImage) {
    if (m_pImageList == nullptr) {
        return;
    }
    // Every row is checked, because several items may share one picture.
    for (int nRow = 0; nRow < count(); ++nRow) {
        QListWidgetItem* pItem = item(nRow);
        if (pItem->data(kImageRole).toInt() == nImage) {
            pItem->setIcon(QIcon(m_pImageList->GetImage(nImage)));
        }
    }
}

void CListCtrl::DeleteAllItems() {
    clear();
}

int CListCtrl::GetFirstSelectedItem() const {
    int nFirst = -1;
    // The indexes are not assumed to come in row order, so the lowest row is taken.
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (nFirst < 0 || index.row() < nFirst) {
            nFirst = index.row();
        }
    }
    return nFirst;
}

void CListCtrl::mousePressEvent(QMouseEvent* pEvent) {
    // The base class is skipped here so the selection stays, but the control still takes focus.
    if (itemAt(pEvent->position().toPoint()) == nullptr) {
        setFocus(Qt::MouseFocusReason);
        pEvent->accept();
        return;
    }
    QListWidget::mousePressEvent(pEvent);
}

void CListCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
    // The base class runs first, so the selection is updated before Click is emitted, even when
    // the release is over an empty part.
    QListWidget::mouseReleaseEvent(pEvent);
    if (pEvent->button() == Qt::LeftButton) {
        emit Click();
    }
}

void CListCtrl::keyPressEvent(QKeyEvent* pEvent) {
    const int nKey = pEvent->key();
    const bool bChoose =
        (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Space) &&
        pEvent->modifiers() == Qt::NoModifier;
    if (!bChoose) {
        QListWidget::keyPressEvent(pEvent);
        return;
    }
    // Accepting the event keeps it from reaching the parent widget.
    pEvent->accept();
    if (QListWidgetItem* pItem = currentItem()) {
        // The arrow keys moved only the current item, so the selection is made here.
        setCurrentItem(pItem, QItemSelectionModel::ClearAndSelect);
        emit ReturnKey();
    }
}

QItemSelectionModel::SelectionFlags CListCtrl::selectionCommand(const QModelIndex& index,
                                                                const QEvent* pEvent) const {
    // Mouse events still go to the base class, so a click selects as usual.
    if (pEvent != nullptr && pEvent->type() == QEvent::KeyPress) {
        return QItemSelectionModel::NoUpdate;
    }
    return QListWidget::selectionCommand(index, pEvent);
}
