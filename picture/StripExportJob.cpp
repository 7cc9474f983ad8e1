// SPDX-License-Identifier: MIT
#include "picture/StripExportJob.h"

#include <new>

#include "platform/gdi/RasterDC.h"

CStripExportJob::CStripExportJob(const CStripPicture& picture, const CStripPlan& plan,
                                 std::vector<std::unique_ptr<CStripPainter>> painters,
                                 std::unique_ptr<CRowSink> pSink)
    : m_picture(picture)
    , m_plan(plan)
    , m_painters(std::move(painters))
    , m_pSink(std::move(pSink)) {
    m_plan.nThreads = std::max(1, std::min(m_plan.nThreads, int(m_painters.size())));
}

CStripExportJob::~CStripExportJob() {
    Cancel();
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void CStripExportJob::Start() {
    {
        std::lock_guard lock(m_mutex);
        if (m_nRunning != 0 || !m_threads.empty()) {
            return;
        }
        m_nRunning = m_plan.nThreads;
    }
    for (int i = 0; i < m_plan.nThreads; ++i) {
        m_threads.emplace_back([this, i] { Work(std::size_t(i)); });
    }
}

void CStripExportJob::Run() {
    Start();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void CStripExportJob::Cancel() {
    Stop("cancelled");
    std::lock_guard sinkLock(m_sinkMutex);
    std::lock_guard lock(m_mutex);
    if (!m_bSinkClosed && m_strResult == "cancelled") {
        m_pSink->Abandon();
        m_bSinkClosed = true;
    }
}

bool CStripExportJob::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_turn.wait_for(lock, timeout, [this] { return m_nRunning == 0; });
}

bool CStripExportJob::IsFinished() const {
    std::lock_guard lock(m_mutex);
    return m_nRunning == 0 && !m_threads.empty();
}

std::string CStripExportJob::Result() const {
    std::lock_guard lock(m_mutex);
    return m_strResult;
}

void CStripExportJob::Stop(const std::string& strError) {
    std::lock_guard lock(m_mutex);
    // A picture already complete in its sink stays so.
    if (!m_bStopped && !m_bSinkClosed) {
        m_bStopped = true;
        m_strResult = strError;
    }
    m_turn.notify_all();
}

void CStripExportJob::Work(std::size_t nThread) {
    // The surface of one strip, kept for every strip this thread draws. A strip that would
    // not fit in memory stops the job with a message instead of ending the program.
    std::unique_ptr<CRasterDC> pDC;
    try {
        pDC = std::make_unique<CRasterDC>(m_picture.nWidth, m_plan.nStripRows);
    } catch (const std::bad_alloc&) {
        Stop("not enough memory for a strip of " + std::to_string(m_picture.nWidth) + " x " +
             std::to_string(m_plan.nStripRows) + " pixels");
    }
    while (pDC) {
        const int nStrip = m_nNextStrip.fetch_add(1);
        if (nStrip >= m_plan.nStrips || !DrawAndHandOver(*m_painters[nThread], *pDC, nStrip)) {
            break;
        }
    }
    EndThread();
}

bool CStripExportJob::DrawAndHandOver(CStripPainter& painter, CRasterDC& dc, int nStrip) {
    {
        std::lock_guard lock(m_mutex);
        if (m_bStopped) {
            return false;
        }
    }
    const int y = nStrip * m_plan.nStripRows;
    const int nRows = std::min(m_plan.nStripRows, m_picture.nHeight - y);
    dc.SetDeviceOrigin(CPoint{m_picture.ptOrigin.x, m_picture.ptOrigin.y + y});
    painter.Paint(dc);
    {
        // Strips are taken in order, and each thread hands its strip over before it takes
        // another: the lowest strip not yet written is always being drawn, never waiting.
        std::unique_lock lock(m_mutex);
        m_turn.wait(lock, [&] { return m_bStopped || m_nWritten.load() == nStrip; });
        if (m_bStopped) {
            return false;
        }
    }
    std::string strError;
    {
        std::lock_guard sinkLock(m_sinkMutex);
        strError = m_pSink->WriteRows(dc.Bits(), nRows, dc.StridePixels());
        if (strError.empty() && nStrip + 1 == m_plan.nStrips) {
            const std::string strFinish = m_pSink->Finish();
            std::lock_guard lock(m_mutex);
            m_bSinkClosed = true;
            m_bStopped = m_bStopped || !strFinish.empty();
            m_strResult = strFinish;
        }
    }
    if (!strError.empty()) {
        Stop(strError);
        return false;
    }
    std::lock_guard lock(m_mutex);
    ++m_nWritten;
    m_turn.notify_all();
    return true;
}

void CStripExportJob::EndThread() {
    std::lock_guard sinkLock(m_sinkMutex);
    std::lock_guard lock(m_mutex);
    if (--m_nRunning == 0 && !m_bSinkClosed) {
        // Stopped before the end, by an error or a cancel not yet seen by the sink.
        m_pSink->Abandon();
        m_bSinkClosed = true;
    }
    m_turn.notify_all();
}
