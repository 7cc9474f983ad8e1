// SPDX-License-Identifier: MIT
// A picture drawn in horizontal strips on several threads and handed to a sink in order,
// top to bottom. Each thread has its own painter and its own surface of one strip, reused
// from strip to strip with its kept pixels: a thread draws a strip, has the sink prepare it
// (compress it, at the same time as the other threads) into one of its two slots, and takes
// the next strip; whichever thread finds the next strip of the picture prepared writes it.
// A thread waits only when both its slots hold strips not yet written. Memory is the plan's
// surfaces and the prepared slots, whatever the picture's size. The job can be watched (strips
// written) and cancelled from another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "picture/ExportJob.h"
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

class CStripExportJob : public CExportJob {
public:
    // One painter per thread of the plan.
    CStripExportJob(const CStripPicture& picture, const CStripPlan& plan,
                    std::vector<std::unique_ptr<CStripPainter>> painters,
                    std::unique_ptr<CRowSink> pSink);
    // Cancels what is still running and waits for the threads.
    ~CStripExportJob() override;
    CStripExportJob(const CStripExportJob&) = delete;
    CStripExportJob& operator=(const CStripExportJob&) = delete;

    // Starts the threads; at most once.
    void Start() override;
    // Runs the job on the calling thread and the plan's others; returns when it has ended.
    void Run();
    // Stops every thread after the strip it draws and drops the sink's picture at once, so
    // that nothing of it remains however long a strip still takes.
    void Cancel() override;
    // True once every thread has ended, waiting at most this long for it.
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
    void Work(std::size_t nThread);
    bool DrawAndPrepare(std::size_t nThread, CRasterDC& dc, int nStrip, int nSlot);
    // Writes the prepared strips that are next in the picture's order, unless another thread
    // is writing them already.
    bool WriteReady(int nStrip, int nSlot);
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
    bool m_bWriting = false;    // a thread is writing prepared strips
    std::map<int, int> m_ready; // prepared strips not yet written, and their slots
    bool m_bSinkClosed = false; // finished or abandoned
    int m_nRunning = 0;
    std::string m_strResult;
    // Held while the sink is written or closed, so that Cancel never drops it mid-write.
    std::mutex m_sinkMutex;
};
