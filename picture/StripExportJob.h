// SPDX-License-Identifier: MIT
// A picture drawn in horizontal strips on several threads and handed to a sink in order,
// top to bottom. Each thread has its own painter and its own surface of one strip, reused
// from strip to strip with its kept pixels: a thread draws a strip, waits for its turn, hands
// the strip's rows over and takes the next strip. Memory is the plan's surfaces, whatever the
// picture's size. The job can be watched (strips written) and cancelled from another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "picture/RowSink.h"
#include "picture/StripPainter.h"
#include "picture/StripPlan.h"
#include "platform/gdi/GdiTypes.h"

// The picture the strips make up: nWidth x nHeight pixels of a drawing whose point ptOrigin
// falls on the top left pixel (a tile of a larger picture, or the part a window shows).
struct CStripPicture {
    int nWidth = 0;
    int nHeight = 0;
    CPoint ptOrigin;
};

class CStripExportJob {
public:
    // One painter per thread of the plan.
    CStripExportJob(const CStripPicture& picture, const CStripPlan& plan,
                    std::vector<std::unique_ptr<CStripPainter>> painters,
                    std::unique_ptr<CRowSink> pSink);
    // Cancels what is still running and waits for the threads.
    ~CStripExportJob();
    CStripExportJob(const CStripExportJob&) = delete;
    CStripExportJob& operator=(const CStripExportJob&) = delete;

    // Starts the threads; at most once.
    void Start();
    // Runs the job on the calling thread and the plan's others; returns when it has ended.
    void Run();
    // Stops every thread after the strip it draws and drops the sink's picture at once, so
    // that nothing of it remains however long a strip still takes.
    void Cancel();
    // True once every thread has ended, waiting at most this long for it.
    bool WaitFor(std::chrono::milliseconds timeout);
    bool IsFinished() const;

    const CStripPlan& Plan() const { return m_plan; }
    int StripsWritten() const { return m_nWritten.load(); }
    // Once finished: empty when the picture is complete in its sink, else what went wrong
    // ("cancelled" after Cancel).
    std::string Result() const;

private:
    void Work(std::size_t nThread);
    bool DrawAndHandOver(CStripPainter& painter, CRasterDC& dc, int nStrip);
    void Stop(const std::string& strError);
    void EndThread();

    CStripPicture m_picture;
    CStripPlan m_plan;
    std::vector<std::unique_ptr<CStripPainter>> m_painters;
    std::unique_ptr<CRowSink> m_pSink;
    std::vector<std::thread> m_threads;

    std::atomic<int> m_nNextStrip{0};
    std::atomic<int> m_nWritten{0};
    mutable std::mutex m_mutex; // the fields below
    std::condition_variable m_turn;
    bool m_bStopped = false;
    bool m_bSinkClosed = false; // finished or abandoned
    int m_nRunning = 0;
    std::string m_strResult;
    // Held while the sink is written or closed, so that Cancel never drops it mid-write.
    std::mutex m_sinkMutex;
};
