// SPDX-License-Identifier: MIT
#include "hosting/ThumbnailDrawings.h"

#include <algorithm>
#include <utility>

#include <QObject>

#include "hosting/BandDrawing.h"
#include "hosting/KeptPicture.h"
#include "hosting/Thumbnails.h"

CThumbnailDrawings::CThumbnailDrawings(QObject* pReceiver)
    : m_pReceiver(pReceiver) {}

// Every drawing is stopped before any is waited for, so that they wind down together rather than
// one after another.
CThumbnailDrawings::~CThumbnailDrawings() {
    for (const CPending& pending : m_pending) {
        if (pending.pDrawing != nullptr) {
            pending.pDrawing->Stop();
        }
    }
    for (const CPending& pending : m_pending) {
        if (pending.pDrawing != nullptr) {
            pending.pDrawing->Wait();
        }
    }
}

void CThumbnailDrawings::Draw(CHostedView& view, int cx, int cy, qreal dRatio, COnDrawn onDrawn) {
    const QSize size = ThumbnailPixels(cx, cy, dRatio);
    CBandDrawing::CCopies copies;
    // A copy is made only for background drawing at a thumbnail size; otherwise copies stays
    // empty.
    if (CKeptPicture::DrawsInBackground() && !size.isEmpty()) {
        if (std::unique_ptr<CHostedView> pCopy = MakeThumbnailCopy(view, size)) {
            copies.push_back(std::move(pCopy));
        }
    }
    if (copies.empty()) {
        // The thumbnail is drawn here and handed over before Draw returns; for an empty size
        // onDrawn receives the null image.
        onDrawn(DrawThumbnail(view, cx, cy, dRatio));
        return;
    }
    // One band each: the thumbnails themselves keep every thread busy.
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(dRatio);
    // The lambdas capture the index rather than a reference, because m_pending only grows and its
    // entries may move when it reallocates. The entry is pushed before Start so that it exists
    // when the notice arrives.
    const std::size_t nIndex = m_pending.size();
    m_pending.push_back({nullptr, std::move(onDrawn)});
    // The notice is queued to this thread, which only takes it once the drawing is kept below.
    m_pending[nIndex].pDrawing = CBandDrawing::Start(
        CDrawingPool::Shared(), std::move(copies), std::move(image), QPoint(),
        [this, nIndex] {
            QMetaObject::invokeMethod(
                m_pReceiver, [this, nIndex] { OnDrawn(nIndex); }, Qt::QueuedConnection);
        },
        CDrawingPool::EPriority::Background);
}

bool CThumbnailDrawings::IsDrawing() const {
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [](const CPending& pending) { return pending.pDrawing != nullptr; });
}

void CThumbnailDrawings::OnDrawn(std::size_t nIndex) {
    CPending& pending = m_pending[nIndex];
    // A null drawing means this thumbnail was already handed over.
    if (pending.pDrawing == nullptr) {
        return;
    }
    QImage image = pending.pDrawing->TakeImage();
    // The image is taken first, then the drawing is waited for until it has ended before it is
    // released.
    pending.pDrawing->Wait();
    pending.pDrawing.reset();
    // onDrawn may ask for more thumbnails, which may move the pending ones.
    const COnDrawn onDrawn = std::move(pending.onDrawn);
    // A null image is never handed over.
    if (!image.isNull()) {
        onDrawn(image);
    }
}
