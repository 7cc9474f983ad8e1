// SPDX-License-Identifier: MIT
// A vector picture (SVG or PDF) written as one task of the drawing pool: the curve is drawn
// once, in the order it draws, so there is no count of steps to show; Cancel stops the drawing
// at its next call and the file is left as it was.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "picture/ExportJob.h"
#include "picture/VectorExport.h"
#include "platform/fs/OutputTarget.h"
#include "platform/gdi/SvgWriter.h"
#include "platform/threads/DrawingPool.h"

// Makes the file's writer over the sink the file's bytes go to.
using CVectorWriterMaker = std::function<std::unique_ptr<CVectorSink>(CTextSink)>;

class CVectorExportJob : public CExportJob {
public:
    CVectorExportJob(const CPictureDescription& picture, const CVectorPage& page, bool bBackground,
                     COutputTarget target, CVectorWriterMaker makeWriter,
                     CDrawingPool* pPool = nullptr);
    // Cancels what is still running and waits for its end.
    ~CVectorExportJob() override;
    CVectorExportJob(const CVectorExportJob&) = delete;
    CVectorExportJob& operator=(const CVectorExportJob&) = delete;

    void Start() override;
    void Cancel() override;
    bool IsFinished() const override { return m_bFinished.load(); }
    std::string Result() const override;
    int Steps() const override { return 0; }
    int StepsDone() const override { return 0; }

private:
    void Run();

    CPictureDescription m_picture;
    CVectorPage m_page;
    bool m_bBackground;
    COutputTarget m_target;
    CVectorWriterMaker m_makeWriter;
    CDrawingPool& m_pool;
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bFinished{false};
    mutable std::mutex m_mutex; // the fields below
    std::condition_variable m_ended;
    bool m_bStarted = false;
    std::string m_strResult;
};
