// SPDX-License-Identifier: MIT
#include "app/PictureExport.h"

#include <new>
#include <optional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>

#include "app/MainFrame.h"
#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "picture/PngFileSink.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/OutputTarget.h"
#include "platform/fs/WriteAdvice.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SvgWriter.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramSettings.h"

namespace {

const QString kPngFilter = QStringLiteral("PNG picture (*.png)");
const QString kSvgFilter = QStringLiteral("SVG picture (*.svg)");

QString AskWithFileDialog(QWidget* pParent, const QString& strProposed, const QString& strFilters,
                          QString* pSelectedFilter,
                          const QString& strTitle = QStringLiteral("Save Picture"),
                          QFileDialog::Options options = {}) {
    return QFileDialog::getSaveFileName(pParent, strTitle, strProposed, strFilters, pSelectedFilter,
                                        options);
}

std::size_t g_nRecordingLimit = kPictureRecordingBytes;

CSaveFileChooser& Chooser() {
    static CSaveFileChooser chooser;
    return chooser;
}

std::string ToStd(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QString FromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The SVG goes to its file as it is made; a drawing too large for memory is refused before
// anything is written.
std::string SaveWindowSvg(CViewWindow& window, const COutputTarget& target) {
    try {
        bool bTooLarge = false;
        std::string strRecipe;
        const CRecording recording = RecordWindowPicture(window, &bTooLarge, &strRecipe);
        if (bTooLarge) {
            return "cannot write " + target.strPath + ": " + kPictureTooDetailed +
                   ". Save it as PNG, or zoom out or lower the level.";
        }
        return WriteFileAtomically(target, [&recording, &strRecipe](const CFileSink& sink) {
            WriteSvg(recording, sink, strRecipe);
            return std::string();
        });
    } catch (const std::bad_alloc&) {
        return "cannot write " + target.strPath + ": not enough memory";
    }
}

struct CSaveChoice {
    QString strName;
    EPictureFormat format;
};

// The save dialog, opened on strProposed: the name chosen and its format; nothing when
// cancelled. The name's extension decides the format; a name without one takes the chosen
// filter's, and its extension.
std::optional<CSaveChoice> AskForFile(CMainFrame& frame, const QString& strProposed) {
    QString strFilter = kPngFilter;
    const QString strFilters = kPngFilter + QStringLiteral(";;") + kSvgFilter;
    const CSaveFileChooser& chooser = Chooser();
    QString strChosen = chooser ? chooser(&frame, strProposed, strFilters, &strFilter)
                                : AskWithFileDialog(&frame, strProposed, strFilters, &strFilter);
    if (strChosen.isEmpty()) {
        return std::nullopt;
    }
    const QString strSuffix = QFileInfo(strChosen).suffix().toLower();
    EPictureFormat format = EPictureFormat::Png;
    if (strSuffix == QStringLiteral("svg")) {
        format = EPictureFormat::Svg;
    } else if (strSuffix != QStringLiteral("png")) {
        if (strFilter == kSvgFilter) {
            format = EPictureFormat::Svg;
        }
        // A folder's name stays as it is, to be refused when written.
        if (strSuffix.isEmpty() && !QFileInfo(strChosen).isDir()) {
            strChosen +=
                format == EPictureFormat::Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        }
    }
    return CSaveChoice{strChosen, format};
}

// What went wrong, what the user can do about it, and that Retry asks for another name;
// true when the user asks for it.
bool OfferAnotherName(const std::string& strPath, const std::string& strError) {
    return AfxMessageBox("The picture could not be saved.\n" + WithWriteAdvice(strError, strPath) +
                             "\n\nRetry opens the save dialog again.",
                         MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY;
}

} // namespace

std::optional<CPictureDescription> DescribeWindowPicture(const CViewWindow& window) {
    const auto* pView = dynamic_cast<const CNimbrelBaseView*>(window.GetView());
    if (pView == nullptr) {
        return std::nullopt;
    }
    return DescribeShownPicture(*pView, window.ShownSize(), window.GetPan());
}

CPictureDescription DescribeShownPicture(const CNimbrelBaseView& drawn, QSize size,
                                         QPoint ptOrigin) {
    CPictureDescription picture = DescribeView(drawn);
    picture.nWidth = size.width();
    picture.nHeight = size.height();
    picture.ptOrigin = CPoint{ptOrigin.x(), ptOrigin.y()};
    return picture;
}

const CFractalInfo* FractalOf(const CViewWindow* pWindow) {
    const auto* pView =
        pWindow != nullptr ? dynamic_cast<const CNimbrelBaseView*>(pWindow->GetView()) : nullptr;
    return pView != nullptr ? FindFractal(*pView) : nullptr;
}

const char* PictureName(const CViewWindow* pWindow) {
    const CFractalInfo* pInfo = FractalOf(pWindow);
    return pInfo != nullptr ? pInfo->pszRenderName : "picture";
}

QString ProposedFolder() {
    if (const std::optional<std::string> folder = ReadLastSaveFolder()) {
        const QFileInfo info(FromStd(*folder));
        if (info.isDir()) {
            return info.absoluteFilePath();
        }
    }
    return QDir::homePath();
}

QString ProposedPicturePath(const CViewWindow* pWindow, const QString& strSuffix) {
    return QDir(ProposedFolder())
        .filePath(QString::fromLatin1(PictureName(pWindow)) + QLatin1Char('.') + strSuffix);
}

QString UnusedPath(const QString& strPath) {
    const QFileInfo info(strPath);
    const QString strSuffix =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString strStem = info.dir().filePath(info.completeBaseName());
    QString strFree = strPath;
    // QFileInfo::exists is false for a dangling link, which a file of that name would replace.
    for (int n = 2; QFileInfo(strFree).exists() || QFileInfo(strFree).isSymLink(); ++n) {
        strFree = strStem + QStringLiteral("-%1").arg(n) + strSuffix;
    }
    return strFree;
}

std::string ToFileName(const QString& strName, std::string* pError) {
    // The inverse of the decoding that gave the dialog its text.
    const QByteArray bytes = QFile::encodeName(strName);
    std::string strPath(bytes.constData(), std::size_t(bytes.size()));
    // Qt reads a name's bytes that are not UTF-8 as U+FFFD and cannot give them back.
    if (strName.contains(QChar::ReplacementCharacter)) {
        *pError = "cannot write " + strPath +
                  ": the name holds bytes that are not UTF-8, which the file dialog cannot pass on";
        return {};
    }
    return strPath;
}

QString ChooseFileToSaveGrammar(QWidget* pParent, const QString& strProposed,
                                const QString& strFilters) {
    QString strFilter = strFilters.section(QStringLiteral(";;"), 0, 0);
    const CSaveFileChooser& chooser = Chooser();
    return chooser ? chooser(pParent, strProposed, strFilters, &strFilter)
                   : AskWithFileDialog(pParent, strProposed, strFilters, &strFilter,
                                       QStringLiteral("Save Grammar"));
}

QString ChooseFileToExportAnimation(QWidget* pParent, const QString& strProposed,
                                    const QString& strFilters, QString* pSelectedFilter) {
    const CSaveFileChooser& chooser = Chooser();
    // The export asks itself before it replaces a file or a folder, as the Export command does.
    return chooser ? chooser(pParent, strProposed, strFilters, pSelectedFilter)
                   : AskWithFileDialog(pParent, strProposed, strFilters, pSelectedFilter,
                                       QStringLiteral("Export Animation"),
                                       QFileDialog::DontConfirmOverwrite);
}

CSaveFileChooser SetSaveFileChooser(CSaveFileChooser chooser) {
    CSaveFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

std::size_t SetPictureRecordingLimit(std::size_t nBytes) {
    return std::exchange(g_nRecordingLimit, nBytes);
}

CRecording RecordWindowPicture(CViewWindow& window, bool* pbTooLarge, std::string* pstrNote) {
    const QSize size = window.ShownSize();
    const CPoint ptPan{window.GetPan().x(), window.GetPan().y()};
    CRecordingDC dc(size.width(), size.height(), kWindowColour);
    dc.SetDeviceOrigin(ptPan);
    // The window's own surface shows this part of the zoomed picture, and so does the
    // recording: the curves skip the rest as they do when they paint the window.
    dc.SetClipBox(CRect{ptPan.x, ptPan.y, ptPan.x + size.width(), ptPan.y + size.height()});
    dc.SetMemoryLimit(g_nRecordingLimit);
    const CViewWindow::CShownDrawing drawing = window.ShownDrawing();
    if (drawing.pView != nullptr) {
        PaintHostedView(*drawing.pView, dc);
    } else {
        dc.Erase(kWindowColour);
    }
    if (pstrNote != nullptr && drawing.pView != nullptr) {
        *pstrNote = window.NoteOf(*drawing.pView);
    }
    if (pbTooLarge != nullptr) {
        *pbTooLarge = dc.Overflowed();
    }
    return dc.TakeRecording();
}

std::string SaveWindowPicture(CViewWindow& window, const std::string& strPath,
                              EPictureFormat format) {
    // A folder, a device or a dangling name is refused before any work.
    const COutputTarget target = ResolveOutputTarget(strPath);
    if (!target.strError.empty()) {
        return target.strError;
    }
    // The picture and its recipe come from one drawing, which names the clock it read.
    if (format == EPictureFormat::Svg) {
        return SaveWindowSvg(window, target);
    }
    CViewWindow::CNotedPicture picture = window.ShownPicture();
    const QImage& image = picture.image;
    if (image.isNull()) {
        return "cannot write " + strPath + ": the window has no picture";
    }
    std::vector<CPngText> texts;
    if (!picture.strNote.empty()) {
        texts.push_back({kRecipeKeyword, std::move(picture.strNote)});
    }
    // Written in the strips nimbrel-render writes the same picture in: drawn again from its
    // recipe, it is the same file.
    CPngFileSink sink;
    std::string strError =
        sink.Open(target, image.width(), image.height(), kPictureCompression, texts);
    if (strError.empty()) {
        strError =
            WriteRowsInStrips(sink, reinterpret_cast<const std::uint32_t*>(image.constBits()),
                              image.width(), image.height(), int(image.bytesPerLine() / 4));
    }
    return strError;
}

void OnSavePicture(CMainFrame& frame, CViewWindow* pWindow) {
    if (pWindow == nullptr) {
        return;
    }
    QString strProposed = ProposedPicturePath(pWindow, QStringLiteral("png"));
    // Until the picture is saved or the user gives up: a failure says what to do about it and
    // offers the dialog again, on the name chosen.
    for (;;) {
        const std::optional<CSaveChoice> choice = AskForFile(frame, strProposed);
        if (!choice) {
            return;
        }
        std::string strError;
        const std::string strPath = ToFileName(choice->strName, &strError);
        if (strError.empty()) {
            strError = SaveWindowPicture(*pWindow, strPath, choice->format);
        }
        if (strError.empty()) {
            WriteLastSaveFolder(ToStd(QFileInfo(choice->strName).absolutePath()));
            frame.AddMessage("Picture saved to " + strPath);
            return;
        }
        if (!OfferAnotherName(strPath, strError)) {
            return;
        }
        strProposed = choice->strName;
    }
}
