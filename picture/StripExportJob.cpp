// SPDX-License-Identifier: MIT
#include "picture/StripExportJob.h"

#include <new>

#include "raster/RasterDC.h"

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
    m_pSink->SetSlots(2 * m_plan.nThreads);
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
        pDC = std::make_unique<CRasterDC>(m_picture.nWidth, m_plan.nStripRows + 1);
    } catch (const std::bad_alloc&) {
        Stop("not enough memory for a strip of " + std::to_string(m_picture.nWidth) + " x " +
             std::to_string(m_plan.nStripRows) + " pixels");
    }
    // The strip each of the thread's two slots holds until it is written.
    int slotStrip[2] = {-1, -1};
    for (int nTurn = 0; pDC; nTurn ^= 1) {
        const int nSlot = 2 * int(nThread) + nTurn;
        {
            // Strips are taken in order, and the lowest strip not yet written is always being
            // drawn or prepared: a thread waiting here waits for a strip that will come.
            std::unique_lock lock(m_mutex);
            m_turn.wait(lock, [&] { return m_bStopped || m_nWritten.load() > slotStrip[nTurn]; });
            if (m_bStopped) {
                break;
            }
        }
        const int nStrip = m_nNextStrip.fetch_add(1);
        if (nStrip >= m_plan.nStrips || !DrawAndPrepare(nThread, *pDC, nStrip, nSlot) ||
            !WriteReady(nStrip, nSlot)) {
            break;
        }
        slotStrip[nTurn] = nStrip;
    }
    EndThread();
}

bool CStripExportJob::DrawAndPrepare(std::size_t nThread, CRasterDC& dc, int nStrip, int nSlot) {
    const int y = nStrip * m_plan.nStripRows;
    const int nRows = std::min(m_plan.nStripRows, m_picture.nHeight - y);
    // The surface's first row is the one above the strip, for the sink's filters.
    dc.SetDeviceOrigin(CPoint{m_picture.ptOrigin.x, m_picture.ptOrigin.y + y - 1});
    m_painters[nThread]->Paint(dc);
    const std::uint32_t* pRows = dc.Bits() + std::size_t(dc.StridePixels());
    const std::string strError = m_pSink->PrepareRows(nSlot, nStrip > 0 ? dc.Bits() : nullptr,
                                                      pRows, nRows, dc.StridePixels());
    if (!strError.empty()) {
        Stop(strError);
        return false;
    }
    return true;
}

bool CStripExportJob::WriteReady(int nStrip, int nSlot) {
    {
        std::lock_guard lock(m_mutex);
        m_ready[nStrip] = nSlot;
        if (m_bWriting) {
            return true;
        }
        m_bWriting = true;
    }
    for (;;) {
        int nNext = 0, nNextSlot = 0;
        {
            // Looked at and given up under one lock, so that a strip prepared meanwhile is
            // either seen here or finds no writer and writes itself.
            std::lock_guard lock(m_mutex);
            const auto next = m_ready.find(m_nWritten.load());
            if (m_bStopped || next == m_ready.end()) {
                m_bWriting = false;
                return !m_bStopped;
            }
            nNext = next->first;
            nNextSlot = next->second;
            m_ready.erase(next);
        }
        std::string strError;
        {
            std::lock_guard sinkLock(m_sinkMutex);
            strError = m_pSink->WriteStrip(nNextSlot);
            if (strError.empty() && nNext + 1 == m_plan.nStrips) {
                const std::string strFinish = m_pSink->Finish();
                std::lock_guard lock(m_mutex);
                m_bSinkClosed = true;
                m_bStopped = m_bStopped || !strFinish.empty();
                m_strResult = strFinish;
            }
        }
        std::lock_guard lock(m_mutex);
        if (!strError.empty() && !m_bStopped) {
            m_bStopped = true;
            m_strResult = strError;
        }
        ++m_nWritten;
        m_turn.notify_all();
    }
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
