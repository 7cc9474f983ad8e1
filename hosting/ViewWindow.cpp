// SPDX-License-Identifier: MIT
#include "hosting/ViewWindow.h"

#include <algorithm>
#include <cmath>

#include <QAction>

#include "hosting/HostedViewImage.h"
#include "hosting/KeptPicture.h"
#include "hosting/ViewCanvas.h"
#include "platform/registry/RegistryBatch.h"
#include "qtplatform/Clipboard.h"

namespace {

// The scroll size until the view sets its own.
constexpr int kDefaultScrollSize = 100;

} // namespace

namespace {

// How long a write made while the program runs waits for another program's lock.
constexpr int kKeepLockWaitMs = 50;

} // namespace

// Builds one canvas inside the scroll area, gives it a Home shortcut to Fit, attaches this window
// as the view's host when there is a view, and sets up the timer that later has the view write its
// settings.
CViewWindow::CViewWindow(std::unique_ptr<CHostedView> pView, CViewHosting hosting, QWidget* pParent)
    : QScrollArea(pParent)
    , m_hosting(hosting)
    , m_pView(std::move(pView))
    , m_pCanvas(new CViewCanvas(this)) {
    setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's size, and SetScrollSizes only raises its minimum,
    // so scroll bars appear only when the view asks for more room than the viewport has.
    setWidgetResizable(true);
    setWidget(m_pCanvas);
    SetScrollSizes(kDefaultScrollSize, kDefaultScrollSize);
    auto* pFit = new QAction(QStringLiteral("Fit"), m_pCanvas);
    pFit->setObjectName(QStringLiteral("FitAction"));
    pFit->setShortcut(Qt::Key_Home);
    // The shortcut fires only while the canvas or one of its children has the focus.
    pFit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(pFit, &QAction::triggered, this, &CViewWindow::Fit);
    m_pCanvas->addAction(pFit);
    if (m_pView != nullptr) {
        m_pView->AttachHost(this);
    }
    // Single shot: each Invalidate restarts the countdown, so a burst of changes ends in one write
    // kKeepDelayMs after the last of them.
    m_keepTimer.setSingleShot(true);
    connect(&m_keepTimer, &QTimer::timeout, this, &CViewWindow::KeepChangedSettings);
}

CViewWindow::~CViewWindow() {
    // The view drops its host before it is destroyed, while this window is still whole.
    if (m_pView != nullptr) {
        m_pView->DetachHost();
        m_pView.reset();
    }
}

QWidget* CViewWindow::GetCanvas() const {
    return m_pCanvas;
}

void CViewWindow::OnInitialUpdate() {
    if (m_pView != nullptr) {
        m_pView->OnInitialUpdate();
    }
}

QImage CViewWindow::RenderImage(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    // An empty size gives a null image, which is returned unpainted.
    if (!image.isNull()) {
        Render(image, m_pView.get());
    }
    return image;
}

QImage CViewWindow::ShownImage() const {
    QImage image = RenderImage(ShownSize());
    // The image holds device pixels; for example, a 400 by 300 viewport at ratio 2 gives 800 by
    // 600, and the ratio makes it draw at 400 by 300.
    image.setDevicePixelRatio(DeviceRatio());
    return image;
}

CViewWindow::CShownDrawing CViewWindow::ShownDrawing() const {
    CShownDrawing drawing;
    // With a copy, the image and its note come from the same state of the view. Without a copy,
    // the live view draws both, and pView stays null when there is no view.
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
    // The pan is handed over as the drawing's point on the picture's top left.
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

double CViewWindow::MaxZoom() const {
    return MaxZoomOf(UnzoomedRect());
}

void CViewWindow::ZoomTo(double dZoom, QPointF ptAnchor) {
    // Clamping before the comparison makes a request beyond a limit, taken at that limit, do
    // nothing: at zoom 1, ZoomBy(1 / 1.25) clamps to 1 and returns.
    dZoom = std::clamp(dZoom, 1.0, MaxZoom());
    if (dZoom == m_dZoom) {
        return;
    }
    // The drawing's point under the anchor keeps its place in the drawing's frame.
    const QPointF ptDevice = ptAnchor * DeviceRatio();
    // The anchor's part of the frame is read from the exact pan before the zoom changes. After the
    // zoom, that part's point less the anchor is the pan that brings it back under the anchor.
    // SetPan then holds it inside the picture.
    const QPointF ptPart = PartOfFrameAt(ptDevice);
    SetZoom(dZoom);
    SetPan(PointOfFrame(ptPart) - ptDevice, true);
}

void CViewWindow::ZoomToRect(const QRectF& rcCanvas) {
    const QRectF rc = rcCanvas.normalized();
    const QSizeF shown = viewport()->size();
    // A rectangle with no width or height, or an empty viewport, is ignored.
    if (rc.width() <= 0 || rc.height() <= 0 || shown.isEmpty()) {
        return;
    }
    // The factor is relative to the current zoom. For example, a 200 by 100 rectangle in an 800 by
    // 600 viewport at zoom 2 gives 2 × min(4, 6) = 8, and MaxZoom still caps it.
    const double dZoom =
        std::clamp(m_dZoom * std::min(shown.width() / rc.width(), shown.height() / rc.height()),
                   1.0, MaxZoom());
    const QPointF ptPart = PartOfFrameAt(rc.center() * DeviceRatio());
    const bool bZoomChanged = dZoom != m_dZoom;
    SetZoom(dZoom);
    // bZoomChanged is passed on, so the same zoom and pan cause no repaint.
    SetPan(PointOfFrame(ptPart) - QRectF(QPointF(), shown).center() * DeviceRatio(), bZoomChanged);
}

void CViewWindow::PanBy(QPoint delta) {
    // The picture moves with the pointer, pixel for pixel.
    SetPan(QPointF(m_ptPan) - QPointF(delta) * DeviceRatio(), false);
}

void CViewWindow::Fit() {
    // Read before SetZoom changes m_dZoom.
    const bool bZoomChanged = m_dZoom != 1.0;
    SetZoom(1.0);
    SetPan(QPointF(), bZoomChanged);
}

void CViewWindow::SetDetailFollowsZoom(bool bFollows) {
    if (bFollows == m_bDetailFollowsZoom) {
        return;
    }
    m_bDetailFollowsZoom = bFollows;
    // SizeView hands the view the new detail setting.
    SizeView();
    m_pCanvas->update();
    emit PictureInvalidated();
}

CPictureFraming CViewWindow::Framing() const {
    return {m_pView != nullptr ? m_pView->GetDrawingFrame() : CRect{}, GetWindowRectInClient(),
            m_ptPan};
}

void CViewWindow::Redraw() {
    m_pCanvas->KeptPicture().Forget();
    m_pCanvas->update();
}

int CViewWindow::ShownPictures() const {
    return m_pCanvas->KeptPicture().DrawCount();
}

void CViewWindow::SetZoom(double dZoom) {
    if (dZoom != m_dZoom) {
        // The pan is left as it was, so every caller follows with SetPan.
        m_dZoom = dZoom;
        SizeView();
    }
}

void CViewWindow::SetPan(QPointF ptPan, bool bZoomChanged) {
    // The shown part stays inside the zoomed picture.
    const CRect rcPicture = GetWindowRectInClient();
    const QSize shown = ShownSize();
    // The pan is held between 0 and the picture's size less the shown size, and at 0 when the
    // picture is smaller. For example, a picture 3200 wide shown 800 wide gives 0 to 2400.
    ptPan.setX(std::clamp(ptPan.x(), 0.0, double(std::max(rcPicture.Width() - shown.width(), 0))));
    ptPan.setY(
        std::clamp(ptPan.y(), 0.0, double(std::max(rcPicture.Height() - shown.height(), 0))));
    // The exact pan is kept even when the rounded one is unchanged, so that the next zoom anchors
    // from it.
    m_ptPanExact = ptPan;
    const QPoint ptRounded(int(std::lround(ptPan.x())), int(std::lround(ptPan.y())));
    // A move of less than half a pixel neither repaints nor signals.
    if (!bZoomChanged && ptRounded == m_ptPan) {
        return;
    }
    m_ptPan = ptRounded;
    m_pCanvas->update();
    if (bZoomChanged) {
        emit ZoomChanged(m_dZoom);
    }
}

QPointF CViewWindow::PartOfFrameAt(QPointF ptDevice) const {
    const CPictureFraming framing = Framing();
    return PartOfFrame(framing.rcFrame, framing.rcPicture, m_ptPanExact + ptDevice);
}

QPointF CViewWindow::PointOfFrame(QPointF ptPart) const {
    const CPictureFraming framing = Framing();
    return ::PointOfFrame(framing.rcFrame, framing.rcPicture, ptPart);
}

void CViewWindow::SizeView() {
    // Remembered so that SizeViewIfChanged can skip a rectangle the view already has.
    m_rcSized = GetWindowRectInClient();
    if (m_pView != nullptr) {
        // The detail follows the zoom only when the owner turned it on and the picture is actually
        // zoomed.
        m_pView->SetDetailFollowsSize(m_bDetailFollowsZoom && m_dZoom > 1.0);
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

CRect CViewWindow::UnzoomedRect() const {
    // The whole window, scroll bars included, in the coordinates of its client area, in
    // device pixels.
    const QPoint topLeft = viewport()->mapFrom(this, QPoint(0, 0));
    return DevicePixelRect(QRect(topLeft, size()), DeviceRatio());
}

CRect CViewWindow::GetWindowRectInClient() const {
    // As large as the zoom makes it.
    return ZoomedRect(UnzoomedRect(), m_dZoom);
}

void CViewWindow::Invalidate(bool /*bErase*/) {
    // Every paint erases the whole image first, so erasing needs nothing more.
    m_pCanvas->update();
    emit PictureInvalidated();
    // A view asks for a repaint after every change of its record.
    if (m_hosting.bKeepsInStore) {
        // Writes happen only when the hosting keeps the view in the store.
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
    // Negative sizes count as 0.
    m_pCanvas->setMinimumSize(qMax(cx, 0), qMax(cy, 0));
}

void CViewWindow::CopyToClipboard() {
    // What the window shows at this moment, and its note as text beside it.
    const CNotedPicture picture = ShownPicture();
    // fromStdString reads the note as UTF-8.
    CopyImageToClipboard(picture.image, QString::fromStdString(picture.strNote));
}

void CViewWindow::resizeEvent(QResizeEvent* pEvent) {
    QScrollArea::resizeEvent(pEvent);
    // A new size starts from the whole picture again.
    const bool bWasZoomed = m_dZoom != 1.0;
    m_dZoom = 1.0;
    m_ptPanExact = QPointF();
    m_ptPan = QPoint();
    SizeView();
    if (bWasZoomed) {
        emit ZoomChanged(m_dZoom);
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
    m_pCanvas->KeptPicture().ReleaseSpareImage();
    if (m_pView != nullptr) {
        m_pView->OnShowWindow(false);
    }
}
