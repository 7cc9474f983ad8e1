// SPDX-License-Identifier: MIT
#include "hosting/KeptPicture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "hosting/BandDrawing.h"
#include "hosting/HostedViewImage.h"

namespace {

std::atomic<bool> g_bInBackground{false};

QColor WindowColour() {
    return QColor(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour));
}

} // namespace

CKeptPicture::CKeptPicture(QWidget* pWidget)
    : m_pWidget(pWidget) {}

CKeptPicture::~CKeptPicture() {
    StopDrawing();
}

void CKeptPicture::SetDrawsInBackground(bool bInBackground) {
    g_bInBackground = bInBackground;
}

bool CKeptPicture::DrawsInBackground() {
    return g_bInBackground;
}

const QImage& CKeptPicture::Picture(CHostedView* pView, QPoint ptOrigin) {
    return Picture(pView, CPictureFraming{{}, {}, ptOrigin});
}

const QImage& CKeptPicture::Picture(CHostedView* pView, const CPictureFraming& framing) {
    const qreal dRatio = m_pWidget->devicePixelRatioF();
    const QSize size = DevicePixelSize(m_pWidget->size(), dRatio);
    const QPoint ptOrigin = framing.ptOrigin;
    if (m_bKept && Shows(m_kept, pView, size, dRatio, ptOrigin)) {
        // Back to the shown picture before a newer one was ready.
        AbandonDrawing();
        return m_image;
    }
    if (IsDrawing() && Shows(m_drawing, pView, size, dRatio, ptOrigin)) {
        return m_image;
    }
    AbandonDrawing();
    if (pView != nullptr) {
        pView->OnPictureRequested();
    }
    // A framing without a frame or picture tells nothing to fit a picture to.
    std::optional<CPictureFraming> noted;
    if (!framing.rcPicture.IsRectEmpty()) {
        noted = framing;
    }
    CShown shown{pView != nullptr ? pView->MakePictureCopy() : nullptr,
                 pView != nullptr,
                 size,
                 dRatio,
                 ptOrigin,
                 noted};
    if (shown.pView != nullptr) {
        Start(std::move(shown));
    } else {
        DrawHere(pView, std::move(shown));
    }
    return m_image;
}

bool CKeptPicture::Shows(const CShown& shown, const CHostedView* pView, QSize size, qreal dRatio,
                         QPoint ptOrigin) {
    if (shown.size != size || shown.dRatio != dRatio || shown.bView != (pView != nullptr)) {
        return false;
    }
    return pView == nullptr || (shown.pView != nullptr && shown.ptOrigin == ptOrigin &&
                                pView->SamePictureAs(*shown.pView));
}

void CKeptPicture::DrawHere(CHostedView* pView, CShown shown) {
    if (m_image.size() != shown.size) {
        m_image = MakeViewImage(shown.size);
    }
    m_image.setDevicePixelRatio(shown.dRatio);
    if (pView != nullptr) {
        PaintHostedViewImage(*pView, m_image, shown.ptOrigin);
    } else {
        m_image.fill(WindowColour());
    }
    m_kept = std::move(shown);
    m_bKept = !m_image.isNull();
    ++m_nDraws;
}

void CKeptPicture::Start(CShown shown) {
    const int nGeneration = ++m_nGeneration;
    m_drawing = std::move(shown);
    if (!DrawsInBackground()) {
        StartBands(nGeneration);
        m_pDrawing->Wait();
        TakeDrawn(nGeneration);
        return;
    }
    // The bands start once the paint that asked for them is done, so that the drawing threads
    // take nothing from the frame that answers the user at once (the picture before, fitted).
    m_bStartPending = true;
    QMetaObject::invokeMethod(
        &m_noticeTarget, [this, nGeneration] { StartBands(nGeneration); }, Qt::QueuedConnection);
}

void CKeptPicture::StartBands(int nGeneration) {
    if (nGeneration != m_nGeneration) {
        return; // another picture, or none, is wanted since
    }
    m_bStartPending = false;
    // The picture shown before the kept one takes the new one, when nothing else holds it: a
    // picture of millions of pixels is not allocated and faulted in again for every frame.
    QImage image = m_spare.size() == m_drawing.size && m_spare.isDetached()
                       ? std::exchange(m_spare, QImage())
                       : MakeViewImage(m_drawing.size);
    image.setDevicePixelRatio(m_drawing.dRatio);
    CDrawingPool& threads = CDrawingPool::Shared();
    const int nBands = CBandDrawing::BandCount(m_drawing.size.height(), threads.ThreadCount());
    CBandDrawing::CCopies copies = CBandDrawing::CopiesOf(*m_drawing.pView, nBands);
    std::function<void()> onDone;
    if (DrawsInBackground()) {
        // The notice is dropped if this picture is gone by then.
        onDone = [this, nGeneration] {
            QMetaObject::invokeMethod(
                &m_noticeTarget, [this, nGeneration] { OnDrawn(nGeneration); },
                Qt::QueuedConnection);
        };
    }
    m_pDrawing = CBandDrawing::Start(
        threads, std::move(copies), std::move(image), m_drawing.ptOrigin, std::move(onDone),
        CDrawingPool::EPriority::Window,
        m_bandSplit.Edges(m_drawing.size.height(), nBands, CDrawingPool::kMinBandRows));
}

std::optional<CPictureFraming> CKeptPicture::ShownFraming() const {
    return m_bKept ? m_kept.framing : std::nullopt;
}

void CKeptPicture::AbandonDrawing() {
    // A start still to come starts nothing.
    m_bStartPending = false;
    ++m_nGeneration;
    // Those that have ended since go now.
    std::erase_if(m_abandoned, [](const std::shared_ptr<CBandDrawing>& pDrawing) {
        return pDrawing->WaitFor(std::chrono::milliseconds(0));
    });
    if (m_pDrawing != nullptr) {
        m_pDrawing->Stop();
        m_abandoned.push_back(std::move(m_pDrawing));
    }
}

void CKeptPicture::StopDrawing() {
    AbandonDrawing();
    for (const std::shared_ptr<CBandDrawing>& pDrawing : m_abandoned) {
        pDrawing->Wait();
    }
    m_abandoned.clear();
}

void CKeptPicture::OnDrawn(int nGeneration) {
    if (TakeDrawn(nGeneration)) {
        m_pWidget->update();
    }
}

bool CKeptPicture::TakeDrawn(int nGeneration) {
    if (nGeneration != m_nGeneration || m_pDrawing == nullptr) {
        return false; // stopped since
    }
    QImage image = m_pDrawing->TakeImage();
    m_pDrawing->Wait();
    m_bandSplit.Measured(m_pDrawing->Edges(), m_pDrawing->BandSeconds());
    m_pDrawing.reset();
    if (image.isNull()) {
        return false;
    }
    m_spare = std::exchange(m_image, std::move(image));
    m_kept = std::move(m_drawing);
    m_bKept = true;
    ++m_nDraws;
    return true;
}

void DrawFittedPicture(QPainter& painter, const QImage& image, const QTransform& deviceTransform,
                       const QRect& rcWidget) {
    // The widget's logical pixels are device pixels divided by the ratio, and so are the
    // image's as the painter draws it.
    const qreal dRatio = image.devicePixelRatio();
    const QTransform transform(deviceTransform.m11(), 0, 0, deviceTransform.m22(),
                               deviceTransform.dx() / dRatio, deviceTransform.dy() / dRatio);
    const QRectF rcImage = transform.mapRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()));
    // What the picture covers whole; the window colour goes around it, and under its edges.
    const QRect rcCovered(
        QPoint(int(std::ceil(rcImage.left())), int(std::ceil(rcImage.top()))),
        QPoint(int(std::floor(rcImage.right())) - 1, int(std::floor(rcImage.bottom())) - 1));
    for (const QRect& rc : QRegion(rcWidget) - QRegion(rcCovered)) {
        painter.fillRect(rc, WindowColour());
    }
    painter.save();
    painter.setTransform(transform, true);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

void DrawKeptPicture(QPainter& painter, const QImage& image, const QWidget& widget) {
    const QRect rcImage(QPoint(0, 0), image.deviceIndependentSize().toSize());
    painter.drawImage(QPoint(0, 0), image);
    const QRegion rest = QRegion(widget.rect()) - QRegion(rcImage);
    for (const QRect& rc : rest) {
        painter.fillRect(rc, WindowColour());
    }
}
