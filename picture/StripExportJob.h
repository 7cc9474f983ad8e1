// SPDX-License-Identifier: MIT
// A picture drawn in horizontal strips on the drawing pool and handed to a sink in order, top
// to bottom. The plan's workers each have their own painter and their own surface of one
// strip, reused from strip to strip with its kept pixels: a worker draws a strip as one task
// of the pool, has the sink prepare it (compress it, at the same time as the other workers)
// into one of its two slots, and posts its next strip as a new task, so that the window's
// pictures can come between two strips; whichever worker finds the next strip of the picture
// prepared writes it. A worker whose two slots hold strips not yet written rests, taking no
// thread, until one of them is written. Memory is the plan's surfaces and the prepared slots,
// whatever the picture's size. The job can be watched (strips written) and cancelled from
// another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "picture/ExportJob.h"
#include "picture/RowSink.h"
#include "picture/StripPainter.h"
#include "picture/StripPlan.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/threads/DrawingPool.h"

// The picture the strips make up: nWidth x nHeight pixels of a drawing whose point ptOrigin
// falls on the top left pixel (a tile of a larger picture, or the part a window shows).
struct CStripPicture {
    int nWidth = 0;
    int nHeight = 0;
    CPoint ptOrigin;
};

class CStripExportJob : public CExportJob {
public:
    // One painter per worker of the plan (its nThreads), the strips drawn on pool's threads
    // (the program's shared pool when none is given).
    CStripExportJob(const CStripPicture& picture, const CStripPlan& plan,
                    std::vector<std::unique_ptr<CStripPainter>> painters,
                    std::unique_ptr<CRowSink> pSink, CDrawingPool* pPool = nullptr);
    // Cancels what is still running and waits for the workers.
    ~CStripExportJob() override;
    CStripExportJob(const CStripExportJob&) = delete;
    CStripExportJob& operator=(const CStripExportJob&) = delete;

    // Starts the workers; at most once.
    void Start() override;
    // Starts the job and returns when it has ended. Not from one of the pool's threads.
    void Run();
    // Stops every worker after the strip it draws and drops the sink's picture at once, so
    // that nothing of it remains however long a strip still takes.
    void Cancel() override;
    // True once every worker has ended, waiting at most this long for it.
    bool WaitFor(std::chrono::milliseconds timeout);
    bool IsFinished() const override;

    const CStripPlan& Plan() const { return m_plan; }
    int StripsWritten() const { return m_nWritten.load(); }
    int Steps() const override { return m_plan.nStrips; }
    int StepsDone() const override { return StripsWritten(); }
    // Once finished: empty when the picture is complete in its sink, else what went wrong
    // ("cancelled" after Cancel).
    std::string Result() const override;

private:
    // What a worker keeps from strip to strip.
    struct CWorker {
        std::unique_ptr<CStripPainter> pPainter;
        std::unique_ptr<CRasterDC> pDC;
        int slotStrip[2] = {-1, -1}; // the strip each of its two slots holds until written
        bool bResting = false;       // both slots wait to be written; no task is posted
    };

    // One strip of worker nWorker, as one task of the pool; posts the next.
    void Step(std::size_t nWorker);
    void Post(std::size_t nWorker);
    // The worker's slot free for a strip (its strip written), or -1.
    int FreeSlot(const CWorker& worker) const;
    bool DrawAndPrepare(CWorker& worker, int nStrip, int nSlot);
    // Writes the prepared strips that are next in the picture's order, unless another worker
    // is writing them already.
    bool WriteReady(int nStrip, int nSlot);
    // Posts the resting workers again; under m_mutex.
    void WakeResting();
    void Stop(const std::string& strError);
    void EndWorker();

    CStripPicture m_picture;
    CStripPlan m_plan;
    std::vector<CWorker> m_workers;
    std::unique_ptr<CRowSink> m_pSink;
    CDrawingPool& m_pool;

    std::atomic<int> m_nNextStrip{0};
    std::atomic<int> m_nWritten{0};
    mutable std::mutex m_mutex; // the fields below, and the workers' slots and rests
    std::condition_variable m_turn;
    bool m_bStarted = false;
    bool m_bStopped = false;
    bool m_bWriting = false;    // a worker is writing prepared strips
    std::map<int, int> m_ready; // prepared strips not yet written, and their slots
    bool m_bSinkClosed = false; // finished or abandoned
    int m_nRunning = 0;         // workers not ended
    std::string m_strResult;
    // Held while the sink is written or closed, so that Cancel never drops it mid-write.
    std::mutex m_sinkMutex;
};
