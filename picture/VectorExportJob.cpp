// SPDX-License-Identifier: MIT
#include "picture/VectorExportJob.h"

#include <utility>

#include "platform/fs/AtomicFile.h"

CVectorExportJob::CVectorExportJob(const CPictureDescription& picture, const CVectorPage& page,
                                   bool bBackground, COutputTarget target,
                                   CVectorWriterMaker makeWriter)
    : m_picture(picture)
    , m_page(page)
    , m_bBackground(bBackground)
    , m_target(std::move(target))
    , m_makeWriter(std::move(makeWriter)) {}

CVectorExportJob::~CVectorExportJob() {
    Cancel();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CVectorExportJob::Start() {
    if (!m_thread.joinable() && !m_bFinished.load()) {
        m_thread = std::thread([this] { Run(); });
    }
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
        strExport = ExportVector(m_picture, m_page, m_bBackground, *pWriter, &m_bCancel).strError;
        return strExport;
    });
    if (m_bCancel.load()) {
        strError = "cancelled";
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_strResult = strError.empty() ? strExport : strError;
    }
    m_bFinished.store(true);
}
