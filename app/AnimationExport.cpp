// SPDX-License-Identifier: MIT
#include "app/AnimationExport.h"

#include <optional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "animation/AnimationText.h"
#include "animation/Timeline.h"
#include "app/ExportRun.h"
#include "app/FramesFolderSink.h"
#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "dialogs/AnimateDlg.h"
#include "encoders/FrameOutput.h"
#include "platform/fs/WriteAdvice.h"
#include "platform/threads/DrawingPool.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"

namespace {

// The outputs in the order of the save dialog's filters: the filter, the file's ending.
struct COutputKind {
    const char* pszFilter;
    const char* pszSuffix;
    EFrameOutput output;
};
constexpr COutputKind kOutputs[] = {
    {"PNG frames in a folder (*)", "", EFrameOutput::Folder},
    {"Animated PNG (*.apng)", "apng", EFrameOutput::Apng},
    {"WebP animation (*.webp)", "webp", EFrameOutput::Webp},
    {"GIF animation (*.gif)", "gif", EFrameOutput::Gif},
    {"MP4 video (*.mp4)", "mp4", EFrameOutput::Mp4},
    {"WebM video (*.webm)", "webm", EFrameOutput::Webm},
};
constexpr const COutputKind& kFirstOutput = kOutputs[1];

constexpr const char* kCaption = "Export Animation";

// The name chosen under a filter and what it is written as: a folder for the folder's filter,
// else as its ending says (an existing folder as a folder), else as the filter says, the
// filter's ending added.
std::pair<QString, EFrameOutput> OutputOfChoice(QString strChosen, const QString& strFilter) {
    const COutputKind* pKind = &kFirstOutput;
    for (const COutputKind& kind : kOutputs) {
        if (strFilter == QLatin1String(kind.pszFilter)) {
            pKind = &kind;
        }
    }
    if (pKind->output != EFrameOutput::Folder) {
        // The name's bytes as the file system has them, to find a folder of that name.
        if (const std::optional<EFrameOutput> byName =
                FrameOutputOf(QFile::encodeName(strChosen).toStdString())) {
            return {strChosen, *byName};
        }
        strChosen += QLatin1Char('.') + QLatin1String(pKind->pszSuffix);
    }
    while (strChosen.size() > 1 && strChosen.endsWith(QLatin1Char('/'))) {
        strChosen.chop(1);
    }
    return {strChosen, pKind->output};
}

// Whether the name may be written: nothing has it, or the user says to replace what it names,
// No the default.
bool MayReplace(const QString& strName) {
    const QFileInfo info(strName);
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    return MessageBoxWithCaption(ToAnsi(info.fileName()) + " already exists.\nDo you want to "
                                                           "replace it?",
                                 kCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void ShowFailure(const std::string& strError, const std::string& strPath) {
    AfxMessageBox("The animation could not be exported.\n" + WithWriteAdvice(strError, strPath),
                  MB_OK | MB_ICONERROR);
}

// The name proposed: the first keyframe's curve's, in the last folder used, replacing nothing.
QString ProposedAnimationPath(const CAnimation& animation) {
    const std::span<const CFractalInfo> catalog = FractalCatalog();
    const int nCurve = animation.keyframes.empty() ? 0 : animation.keyframes.front().picture.nCurve;
    const char* pszName = nCurve >= 0 && std::size_t(nCurve) < catalog.size()
                              ? catalog[std::size_t(nCurve)].pszRenderName
                              : "animation";
    return UnusedPath(QDir(ProposedFolder())
                          .filePath(QString::fromLatin1(pszName) + QLatin1Char('.') +
                                    QLatin1String(kFirstOutput.pszSuffix)));
}

// The encoder of the output, its file or hidden folder begun; null with *pError set.
std::unique_ptr<CRowSink> OpenOutput(EFrameOutput output, const std::string& strPath,
                                     const std::shared_ptr<const CFrameSequence>& pFrames,
                                     std::string* pError) {
    if (output == EFrameOutput::Folder) {
        return CFramesFolderSink::Open(pFrames, strPath, pError);
    }
    return OpenFrameFile(output, strPath, pFrames, pError);
}

} // namespace

QString AnimationFilters() {
    QStringList filters;
    for (const COutputKind& kind : kOutputs) {
        filters << QLatin1String(kind.pszFilter);
    }
    return filters.join(QStringLiteral(";;"));
}

void ExportAnimation(CMainFrame& frame, CAnimateDlg& dlg) {
    CExportRun& run = CExportRun::Of(frame);
    if (run.IsRunning()) {
        AfxMessageBox("An export is running: wait for it to end, or cancel it.", MB_OK);
        return;
    }
    // The animation as it is when Export is chosen, whatever the dialog does meanwhile.
    auto pFrames = std::make_shared<CFrameSequence>();
    pFrames->animation = dlg.Animation();
    const std::int64_t nFrames = FrameCount(pFrames->animation);
    if (nFrames > MaxFramesOfJob(pFrames->animation.nHeight)) {
        AfxMessageBox("The animation has too many frames of this size to export: make it shorter "
                      "or smaller.",
                      MB_OK | MB_ICONERROR);
        return;
    }
    QString strFilter = QLatin1String(kFirstOutput.pszFilter);
    const QString strChosen = ChooseFileToExportAnimation(
        &dlg, ProposedAnimationPath(pFrames->animation), AnimationFilters(), &strFilter);
    if (strChosen.isEmpty()) {
        return;
    }
    const auto [strName, output] = OutputOfChoice(strChosen, strFilter);
    if (!MayReplace(strName)) {
        return;
    }
    std::string strError;
    const std::string strPath = ToFileName(strName, &strError);
    for (std::int64_t nFrame = 0; nFrame < nFrames && strError.empty(); ++nFrame) {
        pFrames->frames.push_back(nFrame);
    }
    // The files carry the animation's text, as the renderer's do.
    pFrames->strText = FormatAnimation(pFrames->animation);
    std::unique_ptr<CRowSink> pSink;
    if (strError.empty()) {
        pSink = OpenOutput(output, strPath, pFrames, &strError);
    }
    if (!pSink) {
        ShowFailure(strError, strPath);
        return;
    }
    CRunWords words;
    words.strTitle = QString::fromLatin1(kCaption);
    words.strSteps = QStringLiteral("frames");
    words.strWritten = "Animation exported to ";
    words.failed = ShowFailure;
    run.Start(MakeFrameJob(pFrames, std::move(pSink), CDrawingPool::Shared().ThreadCount()),
              strPath, std::move(words));
}
