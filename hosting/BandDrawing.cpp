// SPDX-License-Identifier: MIT
#include "hosting/BandDrawing.h"

#include <algorithm>
#include <utility>

#include "raster/RasterDC.h"

// At least one band and at most max(nThreads, 1), and never more bands than whole kMinBandRows fit
// in nHeight, so a picture shorter than kMinBandRows is drawn in one band.
int CBandDrawing::BandCount(int nHeight, int nThreads) {
    return std::clamp(nHeight / CDrawingPool::kMinBandRows, 1, std::max(nThreads, 1));
}

// All or nothing: one copy that fails empties the whole result, and an nCount of zero or less also
// gives no copies.
CBandDrawing::CCopies CBandDrawing::CopiesOf(const CHostedView& prototype, int nCount) {
    CCopies copies;
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<CHostedView> pCopy = prototype.MakePictureCopy();
        if (pCopy == nullptr) {
            return {};
        }
        copies.push_back(std::move(pCopy));
    }
    return copies;
}

// m_pBits is read from m_image after the image is moved in, which the declaration order makes sure
// of. With no copies the drawing counts as ended at once, so waiting on it returns.
CBandDrawing::CBandDrawing(CCopies copies, QImage image, QPoint ptOrigin,
                           std::function<void()> onDone, std::vector<int> edges)
    : m_copies(std::move(copies))
    , m_image(std::move(image))
    , m_pBits(reinterpret_cast<std::uint32_t*>(m_image.bits()))
    , m_ptOrigin(ptOrigin)
    , m_edges(std::move(edges))
    , m_bandSeconds(m_copies.size(), 0.0)
    , m_onDone(std::move(onDone))
    , m_nRunning(int(m_copies.size()))
    , m_bEnded(m_copies.empty()) {}

std::shared_ptr<CBandDrawing> CBandDrawing::Start(CDrawingPool& threads, CCopies copies,
                                                  QImage image, QPoint ptOrigin,
                                                  std::function<void()> onDone,
                                                  CDrawingPool::EPriority priority,
                                                  std::vector<int> edges) {
    const int nBands = int(copies.size()), nHeight = image.height();
    // Given edges are kept only when there is one more of them than bands and the last is the
    // height; the size test comes first, so back() is never read from an empty list. Otherwise,
    // for 100 rows in 3 bands: 0, 33, 66, 100.
    if (edges.size() != copies.size() + 1 || edges.back() != nHeight) {
        edges.clear();
        for (int i = 0; i <= nBands; ++i) {
            edges.push_back(int(std::int64_t(nHeight) * i / std::max(nBands, 1)));
        }
    }
    std::shared_ptr<CBandDrawing> pDrawing(new CBandDrawing(
        std::move(copies), std::move(image), ptOrigin, std::move(onDone), std::move(edges)));
    // Each task holds the drawing, so it lives until its last band returns even if every caller
    // has let it go.
    for (std::size_t nBand = 0; nBand < pDrawing->m_copies.size(); ++nBand) {
        threads.Post([pDrawing, nBand] { pDrawing->DrawBand(nBand); }, priority);
    }
    return pDrawing;
}

void CBandDrawing::DrawBand(std::size_t nBand) {
    const int nTop = m_edges[nBand], nBottom = m_edges[nBand + 1];
    const auto tStart = std::chrono::steady_clock::now();
    if (!IsStopped() && m_pBits != nullptr && nBottom > nTop) {
        // Rows are counted apart in 32-bit pixels; the surface covers only this band's rows of the
        // one image.
        const int nStride = int(m_image.bytesPerLine() / 4);
        CRasterDC dc(m_pBits + std::ptrdiff_t(nTop) * nStride, m_image.width(), nBottom - nTop,
                     nStride);
        // Moving the origin down by nTop makes the band draw the coordinates the whole picture has
        // at those rows.
        dc.SetDeviceOrigin(CPoint{m_ptOrigin.x(), m_ptOrigin.y() + nTop});
        dc.SetStopSignal(&m_bStop);
        PaintHostedView(*m_copies[nBand], dc);
    }
    // Timed even when stopped or skipped, so every band has a measurement.
    m_bandSeconds[nBand] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    // The copy's memory goes now, on the thread that used it.
    m_copies[nBand].reset();
    bool bLast = false;
    {
        std::lock_guard lock(m_mutex);
        // Counted under the lock so that exactly one band, the last, goes on.
        bLast = --m_nRunning == 0;
    }
    if (!bLast) {
        return;
    }
    // The picture can be taken from here on; the drawing has ended only once onDone returned,
    // so that whoever stops it and waits knows onDone no longer runs.
    if (!IsStopped() && m_onDone) {
        m_onDone();
    }
    {
        std::lock_guard lock(m_mutex);
        m_bEnded = true;
    }
    m_ended.notify_all();
}

bool CBandDrawing::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // A timeout of zero only asks whether the drawing has ended.
    return m_ended.wait_for(lock, timeout, [this] { return m_bEnded; });
}

void CBandDrawing::Wait() const {
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [this] { return m_bEnded; });
}

QImage CBandDrawing::TakeImage() {
    std::lock_guard lock(m_mutex);
    // Empty while any band still draws; the exchange leaves a null image behind, so only the first
    // call gets the picture.
    return m_nRunning == 0 ? std::exchange(m_image, QImage()) : QImage();
}

bool DrawInBands(CDrawingPool& threads, const CHostedView& view, QImage& image, QPoint ptOrigin,
                 int nBands, std::vector<int> edges) {
    const std::unique_ptr<CHostedView> pPrototype = view.MakePictureCopy();
    CBandDrawing::CCopies copies = pPrototype != nullptr
                                       ? CBandDrawing::CopiesOf(*pPrototype, nBands)
                                       : CBandDrawing::CCopies();
    if (copies.empty()) {
        return false;
    }
    const std::shared_ptr<CBandDrawing> pDrawing =
        CBandDrawing::Start(threads, std::move(copies), std::move(image), ptOrigin, {},
                            CDrawingPool::EPriority::Window, std::move(edges));
    // onDone is empty here; after Wait every band has ended, so TakeImage hands the picture back
    // into image.
    pDrawing->Wait();
    image = pDrawing->TakeImage();
    return true;
}
