// SPDX-License-Identifier: MIT
#include "app/ExportRun.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "dialogs/ExportDlg.h"
#include "explore/Recipe.h"
#include "hosting/ViewWindow.h"
#include "pdf/PdfWriter.h"
#include "picture/VectorExportJob.h"
#include "picture/ViewExport.h"
#include "platform/fs/OutputTarget.h"
#include "platform/fs/WriteAdvice.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"
#include "settings/ProgramSettings.h"
#include "vector/VectorSvgWriter.h"

namespace {

// How often the progress is shown, and how soon a cancelled export's threads are looked for.
constexpr int kTickMs = 100;

CExportDialogRunner& DialogRunner() {
    static CExportDialogRunner runner;
    return runner;
}

QString FromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The picture of a choice: the whole drawing laid out for a window of the chosen size, or the
// window's picture (zoomed and panned) scaled so that its shown part takes that size.
CPictureDescription PictureOfChoice(const CExportChoice& choice, const CPictureDescription& shown) {
    CPictureDescription picture = shown;
    picture.FrameWhole(choice.nWidth, choice.nHeight);
    picture.nPenScale = choice.nPenScale;
    if (choice.bWindowPart) {
        const double fX = double(choice.nWidth) / std::max(1, shown.nWidth);
        const double fY = double(choice.nHeight) / std::max(1, shown.nHeight);
        const auto x = [fX](int n) { return int(std::lround(n * fX)); };
        const auto y = [fY](int n) { return int(std::lround(n * fY)); };
        const CRect& rc = shown.rcLayout;
        picture.rcLayout = CRect{x(rc.left), y(rc.top), x(rc.right), y(rc.bottom)};
        picture.ptOrigin = CPoint{x(shown.ptOrigin.x), y(shown.ptOrigin.y)};
        // The level the window draws, as deep as the larger picture resolves at most.
        picture.nDetailLevel = shown.nDetailLevel;
    }
    return picture;
}

int Cores() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// The job of an SVG or PDF choice: the curve drawn on the page's grid, the picture taking the
// page's picture (the sheet within its margins, or the pixels).
std::unique_ptr<CExportJob> MakeVectorJob(CExportChoice choice, const CPictureDescription& shown,
                                          const COutputTarget& target, std::string* pError) {
    CVectorPage page = VectorPageOf(choice, pError);
    if (!pError->empty()) {
        return nullptr;
    }
    choice.nWidth = page.rcPicture.Width();
    choice.nHeight = page.rcPicture.Height();
    const CPictureDescription picture = PictureOfChoice(choice, shown);
    // The SVG carries the recipe of the picture on its grid, as a PNG carries its own.
    page.strMetadata = PictureRecipeText(picture);
    if (!choice.bBackground && choice.bBlackStrokes) {
        page.crInk = RGB(0, 0, 0);
    }
    CVectorWriterMaker makeWriter;
    if (choice.format == EExportFormat::Pdf) {
        makeWriter = [](CTextSink sink) { return MakePdfWriter(std::move(sink)); };
    } else {
        makeWriter = [](CTextSink sink) {
            return std::make_unique<CVectorSvgWriter>(std::move(sink));
        };
    }
    return std::make_unique<CVectorExportJob>(picture, page, choice.bBackground, target,
                                              std::move(makeWriter));
}

// The job of a PNG choice, its recipe in the file.
std::unique_ptr<CExportJob> MakePngJob(const CExportChoice& choice,
                                       const CPictureDescription& shown,
                                       const COutputTarget& target, std::string* pError) {
    const CPictureDescription picture = PictureOfChoice(choice, shown);
    return MakePngExport(picture, {{kRecipeKeyword, PictureRecipeText(picture)}}, target, Cores(),
                         pError);
}

// What went wrong, what the user can do about it, and that Retry brings the dialog back; true
// when the user asks for it.
bool OfferTheDialogAgain(const std::string& strError, const std::string& strPath) {
    return AfxMessageBox("The picture could not be exported.\n" +
                             WithWriteAdvice(strError, strPath) +
                             "\n\nRetry opens the Export dialog again.",
                         MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY;
}

// Whether the chosen name may be written: nothing has it, or the user says to replace the file
// it names, asked as the file dialog asks (unless its Browse button just did), No the default.
bool MayReplace(const CExportDlg& dlg, const QString& strName) {
    const QFileInfo info(strName);
    if ((!info.exists() && !info.isSymLink()) || info.isDir() || dlg.ReplaceConfirmed(strName)) {
        return true;
    }
    return MessageBoxWithCaption(
               ToAnsi(info.fileName()) + " already exists.\nDo you want to replace it?",
               ToAnsi(dlg.windowTitle()), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// The file name of a choice, with the format's suffix when it has none.
QString ChosenName(const CExportChoice& choice) {
    QString strChosen = choice.strPath;
    if (QFileInfo(strChosen).suffix().isEmpty() && !QFileInfo(strChosen).isDir()) {
        strChosen += QStringLiteral(".") + FormatSuffix(choice.format);
    }
    return strChosen;
}

} // namespace

CExportRun& CExportRun::Of(CMainFrame& frame) {
    if (auto* pRun = frame.findChild<CExportRun*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *pRun;
    }
    return *new CExportRun(frame);
}

CExportRun::CExportRun(CMainFrame& frame)
    : QObject(&frame)
    , m_frame(frame)
    , m_pTimer(new QTimer(this)) {
    m_pTimer->setInterval(kTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &CExportRun::OnTick);
}

CExportRun::~CExportRun() {
    // The threads end after the strip they draw.
    if (m_pJob) {
        m_pJob->Cancel();
        m_pJob.reset();
    }
    DropDialog();
}

void CExportRun::AskAndStart(const CPictureDescription& shown, CExportDlg* pDialog) {
    DropDialog();
    m_pDialog = pDialog;
    m_shown = shown;
    Ask();
}

void CExportRun::DropDialog() {
    delete m_pDialog.data();
    m_pDialog.clear();
}

void CExportRun::Ask() {
    while (m_pDialog != nullptr && !IsRunning()) {
        CExportDlg& dlg = *m_pDialog;
        const CExportDialogRunner& runner = DialogRunner();
        if (!(runner ? runner(dlg) : dlg.exec() == QDialog::Accepted) || !dlg.CanExport()) {
            break;
        }
        const QString strChosen = ChosenName(dlg.Choice());
        if (!MayReplace(dlg, strChosen)) {
            continue;
        }
        // The name, its folder and the first bytes of the file, before anything is drawn.
        std::string strError;
        const std::string strPath = ToFileName(strChosen, &strError);
        std::unique_ptr<CExportJob> pJob;
        if (strError.empty()) {
            pJob = MakeJob(strPath, &strError);
        }
        if (pJob) {
            Start(std::move(pJob), strPath);
            return;
        }
        if (!OfferTheDialogAgain(strError, strPath)) {
            break;
        }
    }
    DropDialog();
}

std::unique_ptr<CExportJob> CExportRun::MakeJob(const std::string& strPath,
                                                std::string* pError) const {
    const CExportChoice choice = m_pDialog->Choice();
    const COutputTarget target = ResolveOutputTarget(strPath);
    *pError = target.bStandardOutput ? "cannot write " + strPath + ": not a file" : target.strError;
    if (!pError->empty()) {
        return nullptr;
    }
    if (choice.format != EExportFormat::Png) {
        return MakeVectorJob(choice, m_shown, target, pError);
    }
    return MakePngJob(choice, m_shown, target, pError);
}

void CExportRun::Start(std::unique_ptr<CExportJob> pJob, const std::string& strPath,
                       CRunWords words) {
    m_pJob = std::move(pJob);
    m_strPath = strPath;
    m_words = std::move(words);
    m_bCancelled = false;
    m_start = std::chrono::steady_clock::now();
    // Not modal: the window keeps answering while the export runs.
    m_pProgress = new QProgressDialog(&m_frame);
    m_pProgress->setWindowTitle(m_words.strTitle);
    m_pProgress->setWindowModality(Qt::NonModal);
    m_pProgress->setAttribute(Qt::WA_DeleteOnClose);
    m_pProgress->setAutoClose(false);
    m_pProgress->setAutoReset(false);
    m_pProgress->setMinimumDuration(0);
    // A job without a count of steps shows a busy bar.
    m_pProgress->setRange(0, m_pJob->Steps());
    m_pProgress->setValue(0);
    connect(m_pProgress, &QProgressDialog::canceled, this, &CExportRun::Cancel);
    m_pJob->Start();
    OnTick();
    m_pTimer->start();
}

void CExportRun::Cancel() {
    if (!m_pJob || m_bCancelled) {
        return;
    }
    // The file goes at once; the threads follow after their strip.
    m_bCancelled = true;
    m_pJob->Cancel();
    if (m_pProgress != nullptr) {
        m_pProgress->close();
        m_pProgress = nullptr;
    }
}

void CExportRun::OnTick() {
    if (!m_pJob) {
        return;
    }
    if (m_pJob->IsFinished()) {
        End();
        return;
    }
    if (m_pProgress == nullptr) {
        return;
    }
    const int nDone = m_pJob->StepsDone(), nTotal = m_pJob->Steps();
    const double fElapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    if (nTotal == 0) {
        m_pProgress->setLabelText(QStringLiteral("Exporting %1\n%2 s")
                                      .arg(FromStd(m_strPath))
                                      .arg(std::lround(fElapsed)));
        return;
    }
    QString strText = QStringLiteral("Exporting %1\n%2%, %3 of %4 %5")
                          .arg(FromStd(m_strPath))
                          .arg(nDone * 100 / std::max(1, nTotal))
                          .arg(nDone)
                          .arg(nTotal)
                          .arg(m_words.strSteps);
    if (nDone > 0 && nDone < nTotal) {
        strText += QStringLiteral(", about %1 s left")
                       .arg(std::lround(fElapsed * (nTotal - nDone) / nDone));
    }
    m_pProgress->setLabelText(strText);
    m_pProgress->setValue(nDone);
}

void CExportRun::End() {
    m_pTimer->stop();
    const std::string strResult = m_pJob->Result();
    m_pJob.reset();
    if (m_pProgress != nullptr) {
        m_pProgress->close();
        m_pProgress = nullptr;
    }
    const bool bWritten = !m_bCancelled && strResult.empty();
    bool bAskAgain = false;
    if (bWritten) {
        WriteLastSaveFolder(QFileInfo(FromStd(m_strPath)).absolutePath().toStdString());
        m_frame.AddMessage(m_words.strWritten + m_strPath);
    } else if (!m_bCancelled && m_words.failed) {
        m_words.failed(strResult, m_strPath);
    } else if (!m_bCancelled) {
        bAskAgain = OfferTheDialogAgain(strResult, m_strPath);
    }
    if (bAskAgain) {
        // Once this export has ended for everyone who waits on it.
        QTimer::singleShot(0, this, &CExportRun::Ask);
    } else {
        DropDialog();
    }
    emit Ended(bWritten);
}

CExportDialogRunner SetExportDialogRunner(CExportDialogRunner runner) {
    CExportDialogRunner previous = std::move(DialogRunner());
    DialogRunner() = std::move(runner);
    return previous;
}

void OnExportPicture(CMainFrame& frame, CViewWindow* pWindow) {
    CExportRun& run = CExportRun::Of(frame);
    if (run.IsRunning()) {
        AfxMessageBox("An export is running: wait for it to end, or cancel it.", MB_OK);
        return;
    }
    // The picture as it is when Export is chosen: what the export draws, whatever the window
    // does meanwhile.
    const std::optional<CPictureDescription> shown =
        pWindow != nullptr ? DescribeWindowPicture(*pWindow) : std::nullopt;
    if (!shown || shown->nCurve < 0) {
        return;
    }
    // Proposed under a name no file has, so that Export never replaces a picture unasked.
    run.AskAndStart(*shown,
                    new CExportDlg(&frame, pWindow->ShownSize(),
                                   UnusedPath(ProposedPicturePath(pWindow, QStringLiteral("png"))),
                                   [shown = *shown](const CExportChoice& choice) {
                                       return EstimatePngBytes(PictureOfChoice(choice, shown));
                                   }));
}
