// SPDX-License-Identifier: MIT
#include "picture/VectorExportJob.h"

#include <utility>

#include "platform/fs/AtomicFile.h"

// With no pool given the shared pool is used; only a reference is kept, so the pool must outlive
// the job.
CVectorExportJob::CVectorExportJob(const CPictureDescription& picture, const CVectorPage& page,
                                   bool bBackground, COutputTarget target,
                                   CVectorWriterMaker makeWriter, CDrawingPool* pPool)
    : m_picture(picture)
    , m_page(page)
    , m_bBackground(bBackground)
    , m_target(std::move(target))
    , m_makeWriter(std::move(makeWriter))
    , m_pool(pPool != nullptr ? *pPool : CDrawingPool::Shared()) {}

CVectorExportJob::~CVectorExportJob() {
    Cancel();
    // The task holds the job until it ends.
    std::unique_lock lock(m_mutex);
    // Run captures this, so a job that was started may not be destroyed until Run has set
    // m_bFinished; a job never started returns at once.
    m_ended.wait(lock, [this] { return !m_bStarted || m_bFinished.load(); });
}

void CVectorExportJob::Start() {
    {
        std::lock_guard lock(m_mutex);
        // Starting twice does nothing: the flag is tested and set under the mutex, so only one
        // task is ever posted.
        if (m_bStarted) {
            return;
        }
        m_bStarted = true;
    }
    m_pool.Post([this] { Run(); }, CDrawingPool::EPriority::Export);
}

void CVectorExportJob::Cancel() {
    m_bCancel.store(true);
}

std::string CVectorExportJob::Result() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_strResult;
}

void CVectorExportJob::Run() {
    std::string strExport;
    std::string strError = WriteFileAtomically(m_target, [&](const CFileSink& sink) {
        const std::unique_ptr<CVectorSink> pWriter = m_makeWriter(sink);
        // The export's own error is kept apart from the file's error, which also covers opening,
        // writing and committing.
        strExport = ExportVector(m_picture, m_page, m_bBackground, *pWriter, &m_bCancel).strError;
        return strExport;
    });
    // A cancellation, checked after the file is committed or dropped, replaces any other result.
    if (m_bCancel.load()) {
        strError = "cancelled";
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_strResult = strError.empty() ? strExport : strError;
    // m_bFinished is set and the waiters are woken while the mutex is held, so the destructor's
    // wait cannot miss the change.
    m_bFinished.store(true);
    m_ended.notify_all();
}
