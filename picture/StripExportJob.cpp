// SPDX-License-Identifier: MIT
#include "picture/StripExportJob.h"

#include <new>

#include "raster/RasterDC.h"

CStripExportJob::CStripExportJob(const CStripPicture& picture, const CStripPlan& plan,
                                 std::vector<std::unique_ptr<CStripPainter>> painters,
                                 std::unique_ptr<CRowSink> pSink, CDrawingPool* pPool)
    : m_picture(picture)
    , m_plan(plan)
    , m_pSink(std::move(pSink))
    , m_pool(pPool != nullptr ? *pPool : CDrawingPool::Shared()) {
    m_plan.nThreads = std::max(1, std::min(m_plan.nThreads, int(painters.size())));
    m_workers.resize(std::size_t(m_plan.nThreads));
    for (std::size_t i = 0; i < m_workers.size(); ++i) {
        m_workers[i].pPainter = std::move(painters[i]);
    }
}

CStripExportJob::~CStripExportJob() {
    Cancel();
    // The workers' tasks hold the job until they end.
    std::unique_lock lock(m_mutex);
    m_turn.wait(lock, [this] { return m_nRunning == 0; });
}

void CStripExportJob::Start() {
    {
        std::lock_guard lock(m_mutex);
        if (m_bStarted) {
            return;
        }
        m_bStarted = true;
        m_nRunning = m_plan.nThreads;
    }
    m_pSink->SetSlots(2 * m_plan.nThreads);
    for (std::size_t i = 0; i < m_workers.size(); ++i) {
        Post(i);
    }
}

void CStripExportJob::Run() {
    Start();
    std::unique_lock lock(m_mutex);
    m_turn.wait(lock, [this] { return m_nRunning == 0; });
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
    return m_turn.wait_for(lock, timeout, [this] { return m_bStarted && m_nRunning == 0; });
}

bool CStripExportJob::IsFinished() const {
    std::lock_guard lock(m_mutex);
    return m_bStarted && m_nRunning == 0;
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
    // Resting workers end now rather than when their strips are written.
    WakeResting();
    m_turn.notify_all();
}

void CStripExportJob::Post(std::size_t nWorker) {
    m_pool.Post([this, nWorker] { Step(nWorker); }, CDrawingPool::EPriority::Export);
}

int CStripExportJob::FreeSlot(const CWorker& worker) const {
    // Strips are taken in order, and the lowest strip not yet written is always being drawn
    // or prepared: a slot whose strip is not written yet will be free.
    for (int nTurn = 0; nTurn < 2; ++nTurn) {
        if (m_nWritten.load() > worker.slotStrip[nTurn]) {
            return nTurn;
        }
    }
    return -1;
}

void CStripExportJob::WakeResting() {
    for (std::size_t i = 0; i < m_workers.size(); ++i) {
        CWorker& worker = m_workers[i];
        if (worker.bResting && (m_bStopped || FreeSlot(worker) >= 0)) {
            worker.bResting = false;
            Post(i);
        }
    }
}

void CStripExportJob::Step(std::size_t nWorker) {
    CWorker& worker = m_workers[nWorker];
    int nTurn = -1;
    {
        std::lock_guard lock(m_mutex);
        if (!m_bStopped) {
            nTurn = FreeSlot(worker);
            if (nTurn < 0) {
                worker.bResting = true;
                return;
            }
        }
    }
    // The surface of one strip, kept for every strip this worker draws. A strip that would
    // not fit in memory stops the job with a message instead of ending the program.
    if (nTurn >= 0 && !worker.pDC) {
        try {
            worker.pDC = std::make_unique<CRasterDC>(m_picture.nWidth, m_plan.nStripRows + 1);
        } catch (const std::bad_alloc&) {
            Stop("not enough memory for a strip of " + std::to_string(m_picture.nWidth) + " x " +
                 std::to_string(m_plan.nStripRows) + " pixels");
            nTurn = -1;
        }
    }
    const int nStrip = nTurn >= 0 ? m_nNextStrip.fetch_add(1) : m_plan.nStrips;
    const int nSlot = 2 * int(nWorker) + nTurn;
    if (nStrip >= m_plan.nStrips || !DrawAndPrepare(worker, nStrip, nSlot) ||
        !WriteReady(nStrip, nSlot)) {
        worker.pDC.reset();
        EndWorker();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        worker.slotStrip[nTurn] = nStrip;
    }
    Post(nWorker);
}

bool CStripExportJob::DrawAndPrepare(CWorker& worker, int nStrip, int nSlot) {
    CRasterDC& dc = *worker.pDC;
    const int y = nStrip * m_plan.nStripRows;
    const int nRows = std::min(m_plan.nStripRows, m_picture.nHeight - y);
    // The surface's first row is the one above the strip, for the sink's filters.
    dc.SetDeviceOrigin(CPoint{m_picture.ptOrigin.x, m_picture.ptOrigin.y + y - 1});
    worker.pPainter->Paint(dc);
    const std::uint32_t* pRows = dc.Bits() + std::size_t(dc.StridePixels());
    const std::string strError = m_pSink->PrepareStrip(
        nSlot, nStrip, nStrip > 0 ? dc.Bits() : nullptr, pRows, nRows, dc.StridePixels());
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
        // The worker whose slot held the strip may go on.
        WakeResting();
        m_turn.notify_all();
    }
}

void CStripExportJob::EndWorker() {
    std::unique_lock sinkLock(m_sinkMutex);
    std::lock_guard lock(m_mutex);
    if (m_nRunning == 1 && !m_bSinkClosed) {
        // Stopped before the end, by an error or a cancel not yet seen by the sink.
        m_pSink->Abandon();
        m_bSinkClosed = true;
    }
    // The last worker's count lets the job's owner destroy it: nothing of the job may be
    // touched after that but the mutex this unlocks.
    sinkLock.unlock();
    --m_nRunning;
    m_turn.notify_all();
}
