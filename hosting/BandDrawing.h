// SPDX-License-Identifier: MIT
// One picture drawn in horizontal bands on the drawing threads: every band by a copy of the
// view of its own, on a surface over the band's rows of the one image, through the device
// origin. Each band is the exact crop of the whole picture, so the bands join byte for byte
// into the picture a single surface draws (as the strips of an export do), and no pixel is
// copied afterwards. A drawing can be stopped from any thread: its surfaces draw nothing more
// and the curves stop at their next look at the clip box.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QImage>
#include <QPoint>

#include "platform/threads/DrawingPool.h"
#include "platform/ui/ViewHost.h"

class CBandDrawing {
public:
    using CCopies = std::vector<std::unique_ptr<CHostedView>>;

    // The bands a picture of nHeight rows is drawn in on nThreads threads.
    static int BandCount(int nHeight, int nThreads);
    // nCount copies of a picture copy, all drawing its picture; empty when it cannot be copied.
    static CCopies CopiesOf(const CHostedView& prototype, int nCount);

    // Draws the picture of copies (one per band, all drawing one picture) into image (RGB32,
    // the picture's size), the drawing's point ptOrigin on its top left pixel, the bands cut at
    // edges (the first row of each band, then the image's height; evenly when empty). onDone
    // runs on the thread that ends the last band, unless the drawing was stopped.
    static std::shared_ptr<CBandDrawing>
    Start(CDrawingPool& threads, CCopies copies, QImage image, QPoint ptOrigin,
          std::function<void()> onDone = {},
          CDrawingPool::EPriority priority = CDrawingPool::EPriority::Window,
          std::vector<int> edges = {});
    CBandDrawing(const CBandDrawing&) = delete;
    CBandDrawing& operator=(const CBandDrawing&) = delete;

    // The picture is no longer wanted: the bands end at their next look, and onDone never runs.
    void Stop() { m_bStop = true; }
    bool IsStopped() const { return m_bStop.load(); }
    // Waits until every band has ended and onDone has returned; false when the time ran out
    // first.
    bool WaitFor(std::chrono::milliseconds timeout) const;
    void Wait() const;
    // Once every band has ended: the picture (a stopped drawing's is unfinished).
    QImage TakeImage();
    // Once every band has ended: where the bands were cut, and how long each took to draw.
    const std::vector<int>& Edges() const { return m_edges; }
    const std::vector<double>& BandSeconds() const { return m_bandSeconds; }

private:
    CBandDrawing(CCopies copies, QImage image, QPoint ptOrigin, std::function<void()> onDone,
                 std::vector<int> edges);
    void DrawBand(std::size_t nBand);

    std::atomic<bool> m_bStop{false};
    CCopies m_copies;
    QImage m_image;
    // The image's pixels, taken once on the starting thread: the bands write their own rows.
    std::uint32_t* m_pBits;
    QPoint m_ptOrigin;
    std::vector<int> m_edges;
    std::vector<double> m_bandSeconds; // each written by its own band
    std::function<void()> m_onDone;
    mutable std::mutex m_mutex; // m_nRunning, m_bEnded
    mutable std::condition_variable m_ended;
    int m_nRunning;
    bool m_bEnded = false;
};

// Draws the view's picture into image in nBands bands on the threads (cut at edges, or evenly),
// and returns once it is drawn (the benchmarks, and the tests that hold the bands to one
// surface). False, with nothing drawn, for a view that cannot be copied.
bool DrawInBands(CDrawingPool& threads, const CHostedView& view, QImage& image, QPoint ptOrigin,
                 int nBands, std::vector<int> edges = {});
