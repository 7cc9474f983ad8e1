// SPDX-License-Identifier: MIT
#include "hosting/ViewWindow.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "hosting/HostedViewImage.h"
#include "hosting/KeptPicture.h"
#include "platform/registry/RegistryBatch.h"
#include "qtplatform/Clipboard.h"

namespace {

// The scroll size until the view sets its own.
constexpr int kDefaultScrollSize = 100;
// A wheel notch, in the eighths of a degree Qt reports.
constexpr int kWheelNotch = 120;

} // namespace

// The scrolled widget: it shows the picture and turns the wheel, a drag and a double click
// into zooming and panning.
class CViewWindow::CCanvas : public QWidget {
public:
    explicit CCanvas(CViewWindow* pWindow)
        : QWidget(pWindow)
        , m_pWindow(pWindow)
        , m_picture(this) {
        // Every pixel is painted from the image: no background fill beforehand.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A click (and the wheel) gives the keyboard to the picture, for its Home key.
        setFocusPolicy(Qt::ClickFocus);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    CKeptPicture& KeptPicture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent* /*pEvent*/) override {
        if (width() <= 0 || height() <= 0) {
            return;
        }
        // A window moved to a screen of another density draws for its new pixels.
        m_pWindow->SizeViewIfChanged();
        const QImage& image = m_picture.Picture(m_pWindow->GetView(), m_pWindow->GetPan());
        QPainter painter(this);
        DrawKeptPicture(painter, image, *this);
    }

    void wheelEvent(QWheelEvent* pEvent) override {
        // The wheel gives the picture the keyboard, as a click does: Home and the other
        // picture keys work at once after zooming.
        setFocus(Qt::MouseFocusReason);
        // Fine-grained wheels send parts of a notch; they add up to whole steps.
        m_nWheelAngle += pEvent->angleDelta().y();
        const int nSteps = m_nWheelAngle / kWheelNotch;
        m_nWheelAngle -= nSteps * kWheelNotch;
        if (nSteps != 0) {
            m_pWindow->ZoomAt(nSteps, pEvent->position());
        }
        pEvent->accept();
    }

    void mousePressEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(pEvent);
            return;
        }
        m_ptDrag = pEvent->position().toPoint();
        if (m_pWindow->GetZoom() > 1) {
            setCursor(Qt::ClosedHandCursor);
        }
    }

    void mouseMoveEvent(QMouseEvent* pEvent) override {
        if ((pEvent->buttons() & Qt::LeftButton) == 0) {
            return;
        }
        const QPoint pt = pEvent->position().toPoint();
        m_pWindow->PanBy(pt - m_ptDrag);
        m_ptDrag = pt;
    }

    void mouseReleaseEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() == Qt::LeftButton) {
            unsetCursor();
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() == Qt::LeftButton) {
            m_pWindow->Fit();
        }
    }

private:
    CViewWindow* m_pWindow;
    CKeptPicture m_picture;
    int m_nWheelAngle = 0;
    QPoint m_ptDrag;
};

namespace {

// How long a write made while the program runs waits for another program's lock.
constexpr int kKeepLockWaitMs = 50;

} // namespace

CViewWindow::CViewWindow(std::unique_ptr<CHostedView> pView, CViewHosting hosting, QWidget* pParent)
    : QScrollArea(pParent)
    , m_hosting(hosting)
    , m_pView(std::move(pView))
    , m_pCanvas(new CCanvas(this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(m_pCanvas);
    SetScrollSizes(kDefaultScrollSize, kDefaultScrollSize);
    auto* pFit = new QAction(QStringLiteral("Fit"), m_pCanvas);
    pFit->setObjectName(QStringLiteral("FitAction"));
    pFit->setShortcut(Qt::Key_Home);
    pFit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(pFit, &QAction::triggered, this, &CViewWindow::Fit);
    m_pCanvas->addAction(pFit);
    if (m_pView != nullptr) {
        m_pView->AttachHost(this);
    }
    m_keepTimer.setSingleShot(true);
    connect(&m_keepTimer, &QTimer::timeout, this, &CViewWindow::KeepChangedSettings);
}

CViewWindow::~CViewWindow() {
    if (m_pView != nullptr) {
        m_pView->DetachHost();
        m_pView.reset();
    }
}

void CViewWindow::OnInitialUpdate() {
    if (m_pView != nullptr) {
        m_pView->OnInitialUpdate();
    }
}

QImage CViewWindow::RenderImage(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    if (!image.isNull()) {
        Render(image, m_pView.get());
    }
    return image;
}

QImage CViewWindow::ShownImage() const {
    QImage image = RenderImage(ShownSize());
    image.setDevicePixelRatio(DeviceRatio());
    return image;
}

CViewWindow::CShownDrawing CViewWindow::ShownDrawing() const {
    CShownDrawing drawing;
    drawing.pCopy = m_pView != nullptr ? m_pView->MakePictureCopy() : nullptr;
    drawing.pView = drawing.pCopy != nullptr ? drawing.pCopy.get() : m_pView.get();
    return drawing;
}

CViewWindow::CNotedPicture CViewWindow::ShownPicture() const {
    const CShownDrawing drawing = ShownDrawing();
    CNotedPicture picture{QImage(ShownSize(), QImage::Format_RGB32), std::string()};
    if (!picture.image.isNull()) {
        Render(picture.image, drawing.pView);
        picture.image.setDevicePixelRatio(DeviceRatio());
    }
    if (drawing.pView != nullptr) {
        picture.strNote = NoteOf(*drawing.pView);
    }
    return picture;
}

std::string CViewWindow::NoteOf(const CHostedView& drawn) const {
    return m_note ? m_note(drawn, ShownSize(), m_ptPan) : std::string();
}

std::string CViewWindow::PictureNote() const {
    const CShownDrawing drawing = ShownDrawing();
    return drawing.pView != nullptr ? NoteOf(*drawing.pView) : std::string();
}

QSize CViewWindow::ShownSize() const {
    return DevicePixelSize(viewport()->size(), DeviceRatio());
}

void CViewWindow::Render(QImage& image, CHostedView* pView) const {
    if (pView != nullptr) {
        PaintHostedViewImage(*pView, image, m_ptPan);
    } else {
        image.fill(
            QColor(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour)));
    }
}

void CViewWindow::ZoomAt(int nSteps, QPointF ptAnchor) {
    int nZoom = m_nZoom;
    for (; nSteps > 0 && nZoom < kMaxZoom; --nSteps) {
        nZoom *= 2;
    }
    for (; nSteps < 0 && nZoom > 1; ++nSteps) {
        nZoom /= 2;
    }
    if (nZoom == m_nZoom) {
        return;
    }
    // The picture's point under the anchor, in device pixels of the new zoom, stays there.
    const QPointF ptAnchorDevice = ptAnchor * DeviceRatio();
    const QPointF ptPan = (QPointF(m_ptPan) + ptAnchorDevice) * nZoom / m_nZoom - ptAnchorDevice;
    SetZoomAndPan(nZoom, QPoint(int(std::lround(ptPan.x())), int(std::lround(ptPan.y()))));
}

void CViewWindow::PanBy(QPoint delta) {
    const QPointF deltaDevice = QPointF(delta) * DeviceRatio();
    SetZoomAndPan(m_nZoom, m_ptPan - QPoint(int(std::lround(deltaDevice.x())),
                                            int(std::lround(deltaDevice.y()))));
}

void CViewWindow::Fit() {
    SetZoomAndPan(1, QPoint());
}

void CViewWindow::Redraw() {
    static_cast<CCanvas*>(m_pCanvas)->KeptPicture().Forget();
    m_pCanvas->update();
}

int CViewWindow::ShownPictures() const {
    return static_cast<CCanvas*>(m_pCanvas)->KeptPicture().DrawCount();
}

void CViewWindow::SetZoomAndPan(int nZoom, QPoint ptPan) {
    const bool bZoomChanged = nZoom != m_nZoom;
    m_nZoom = nZoom;
    // The shown part stays inside the zoomed picture.
    const CRect rcPicture = GetWindowRectInClient();
    const QSize shown = ShownSize();
    ptPan.setX(std::clamp(ptPan.x(), 0, std::max(rcPicture.Width() - shown.width(), 0)));
    ptPan.setY(std::clamp(ptPan.y(), 0, std::max(rcPicture.Height() - shown.height(), 0)));
    if (!bZoomChanged && ptPan == m_ptPan) {
        return;
    }
    m_ptPan = ptPan;
    if (bZoomChanged) {
        SizeView();
    }
    m_pCanvas->update();
    if (bZoomChanged) {
        emit ZoomChanged(m_nZoom);
    }
}

void CViewWindow::SizeView() {
    m_rcSized = GetWindowRectInClient();
    if (m_pView != nullptr) {
        m_pView->OnSize(m_rcSized);
    }
}

void CViewWindow::SizeViewIfChanged() {
    if (GetWindowRectInClient() != m_rcSized) {
        SizeView();
    }
}

qreal CViewWindow::DeviceRatio() const {
    return m_pCanvas->devicePixelRatioF();
}

CRect CViewWindow::GetWindowRectInClient() const {
    // The whole window, scroll bars included, in the coordinates of its client area, in
    // device pixels and as large as the zoom makes it.
    const QPoint topLeft = viewport()->mapFrom(this, QPoint(0, 0));
    const CRect rc = DevicePixelRect(QRect(topLeft, size()), DeviceRatio());
    return CRect{rc.left, rc.top, rc.left + rc.Width() * m_nZoom, rc.top + rc.Height() * m_nZoom};
}

void CViewWindow::Invalidate(bool /*bErase*/) {
    // Every paint erases the whole image first, so erasing needs nothing more.
    m_pCanvas->update();
    // A view asks for a repaint after every change of its record.
    if (m_hosting.bKeepsInStore) {
        m_keepTimer.start(kKeepDelayMs);
    }
}

void CViewWindow::KeepChangedSettings() {
    if (m_pView == nullptr) {
        return;
    }
    // One short try for the store's lock: while another program holds it the write waits
    // for a later try (or the end of the run), never on the user's time.
    CRegistryBatch batch(kKeepLockWaitMs);
    if (batch.Status() == ERROR_SHARING_VIOLATION || !m_pView->KeepChangedSettings()) {
        m_keepTimer.start(kKeepRetryMs);
    }
}

void CViewWindow::SetScrollSizes(int cx, int cy) {
    m_pCanvas->setMinimumSize(qMax(cx, 0), qMax(cy, 0));
}

void CViewWindow::CopyToClipboard() {
    // What the window shows at this moment, and its note as text beside it.
    const CNotedPicture picture = ShownPicture();
    CopyImageToClipboard(picture.image, QString::fromStdString(picture.strNote));
}

void CViewWindow::resizeEvent(QResizeEvent* pEvent) {
    QScrollArea::resizeEvent(pEvent);
    // A new size starts from the whole picture again.
    const bool bWasZoomed = m_nZoom != 1;
    m_nZoom = 1;
    m_ptPan = QPoint();
    SizeView();
    if (bWasZoomed) {
        emit ZoomChanged(m_nZoom);
    }
}

void CViewWindow::showEvent(QShowEvent* pEvent) {
    QScrollArea::showEvent(pEvent);
    if (m_pView != nullptr) {
        m_pView->OnShowWindow(true);
    }
}

void CViewWindow::hideEvent(QHideEvent* pEvent) {
    QScrollArea::hideEvent(pEvent);
    // A view switched away comes back whole.
    Fit();
    if (m_pView != nullptr) {
        m_pView->OnShowWindow(false);
    }
}
