// SPDX-License-Identifier: MIT
// nimbrel-render: draws one curve, or replays a trace, to a PNG picture, a trace, an SVG of the
// drawing calls, or a vector picture (SVG or PDF) drawn at its own resolution; draws an
// animation's frames; joins a poster's tiles.
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"
#include "lsystem/LSystemFile.h"
#include "picture/PngFileSink.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/OutputTarget.h"
#include "platform/fs/PendingTemporaries.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SvgWriter.h"
#include "platform/gdi/TraceFile.h"
#include "platform/gdi/TraceReader.h"
#include "raster/RasterDC.h"
#include "tools/render/AnimateRender.h"
#include "tools/render/JoinRender.h"
#include "tools/render/PngRender.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderRecipe.h"
#include "tools/render/VectorRender.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 2;
constexpr const char* kNotEnoughMemory = "not enough memory to draw this picture";

// The trace and the SVG of the drawing calls are written from the whole recording.
constexpr const char* kRecordingTooLarge =
    "not enough memory for the drawing calls of this picture: they would take more than 256 MB "
    "(-o and --vector draw it without them)";

int Fail(const std::string& strMessage) {
    std::fprintf(stderr, "nimbrel-render: %s\n", strMessage.c_str());
    return kExitFailure;
}

// The outputs, resolved before anything is drawn so that a refused name costs nothing.
struct COutputs {
    COutputTarget png, trace, svg, vectorFile;
};

// Written as the drawn pictures are, so that a replay gives the same file as the drawing.
int WritePng(const COutputTarget& target, const CRasterDC& dc) {
    CPngFileSink sink;
    std::string strError = sink.Open(target, dc.Width(), dc.Height());
    if (strError.empty()) {
        strError = WriteRowsInStrips(sink, dc.Bits(), dc.Width(), dc.Height(), dc.StridePixels());
    }
    return strError.empty() ? kExitOk : Fail(strError);
}

// Draws each call as its line is read, so that a trace of any length costs only its surface.
class CRasterReplay : public CTraceSink {
public:
    void OnSize(int nWidth, int nHeight, COLORREF crBackground) override {
        m_pDC = std::make_unique<CRasterDC>(nWidth, nHeight, crBackground);
    }
    void OnCall(const CDrawCall& call) override { ReplayCall(call, m_pDC.get()); }
    const CRasterDC& DC() const { return *m_pDC; }

private:
    std::unique_ptr<CRasterDC> m_pDC;
};

int Replay(const CRenderOptions& options, const COutputs& outputs) {
    CRasterReplay replay;
    // A bad line anywhere leaves the picture unwritten, however much of it was drawn.
    const std::string strError = StreamTraceFile(options.strReplayPath, &replay);
    if (!strError.empty()) {
        return Fail(strError);
    }
    return WritePng(outputs.png, replay.DC());
}

int Render(const CRenderOptions& options, const COutputs& targets,
           const CPictureDescription& picture) {
    // The picture in strips, on every core, in bounded memory.
    if (!options.strPngPath.empty()) {
        if (const int nResult = RenderPng(options, targets.png, picture); nResult != kExitOk) {
            return nResult;
        }
    }
    if (!options.strVectorPath.empty() || options.bPlotReport) {
        if (const int nResult = RenderVector(options, targets.vectorFile, picture);
            nResult != kExitOk) {
            return nResult;
        }
    }
    if (options.strTracePath.empty() && options.strSvgPath.empty()) {
        return kExitOk;
    }
    CRecordingDC dc(picture.nWidth, picture.nHeight);
    // Only what can leave a pixel on the picture is recorded: a drawing square far larger
    // than the picture costs what the picture shows, not what it would be whole.
    const CPoint ptOrigin = picture.ptOrigin;
    dc.SetDeviceOrigin(ptOrigin);
    dc.SetClipBox(
        CRect{ptOrigin.x, ptOrigin.y, ptOrigin.x + picture.nWidth, ptOrigin.y + picture.nHeight});
    dc.SetMemoryLimit(kPictureRecordingBytes);
    PaintHostedView(*MakePictureView(picture), dc);
    if (dc.OutOfMemory()) {
        return Fail(kNotEnoughMemory);
    }
    if (dc.Overflowed()) {
        return Fail(kRecordingTooLarge);
    }
    if (!options.strTracePath.empty()) {
        const std::string strError = WriteFileAtomically(targets.trace, WriteTrace(dc.Recording()));
        if (!strError.empty()) {
            return Fail(strError);
        }
    }
    if (!options.strSvgPath.empty()) {
        // The SVG goes to its file as it is made, its recipe first.
        const std::string strRecipe = PictureRecipeText(picture);
        const std::string strError =
            WriteFileAtomically(targets.svg, [&dc, &strRecipe](const CFileSink& sink) {
                WriteSvg(dc.Recording(), sink, strRecipe);
                return std::string();
            });
        if (!strError.empty()) {
            return Fail(strError);
        }
    }
    return kExitOk;
}

// Each entry of the file on a line: its name, then its angle and how it is drawn, or its first
// error.
int ListEntries(const std::string& strPath) {
    const CLSystemText read = ReadLSystemText(strPath);
    if (!read.text) {
        return Fail(read.strError);
    }
    const CLSystemFile file = ParseLSystem(*read.text);
    for (const CLSystemEntry& entry : file.entries) {
        if (const CLSystemError* pError = FirstErrorOf(file, entry)) {
            std::printf("%s\terror at line %d, column %d: %s\n", entry.strName.c_str(),
                        pError->nLine, pError->nColumn, pError->strMessage.c_str());
        } else {
            std::printf("%s\tAngle %d\t%s\n", entry.strName.c_str(), entry.nAngle,
                        entry.bApproximate ? "approximate" : "exact");
        }
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    const CParsedOptions parsed =
        ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        return Fail(parsed.strError);
    }
    const CRenderOptions& options = *parsed.options;
    if (options.bHelp) {
        std::fputs(kRenderUsage, stdout);
        return kExitOk;
    }
    if (options.bList) {
        for (const CFractalInfo& info : FractalCatalog()) {
            std::printf("%s\n", info.pszRenderName);
        }
        return kExitOk;
    }
    if (!options.strListEntriesPath.empty()) {
        return ListEntries(options.strListEntriesPath);
    }
    if (!options.strAnimationTemplate.empty()) {
        return PrintAnimationTemplate(options);
    }
    // A signal ends the program at once, taking any half-written file with it.
    EndOnTerminationSignals("nimbrel-render");
    if (options.bJoin) {
        return JoinTiles(options);
    }
    if (!options.strAnimationPath.empty()) {
        try {
            return RenderAnimation(options);
        } catch (const std::bad_alloc&) {
            return Fail(kNotEnoughMemory);
        }
    }
    COutputs outputs;
    int nToStandardOutput = 0;
    const struct {
        const std::string& strPath;
        COutputTarget& target;
    } names[] = {{options.strPngPath, outputs.png},
                 {options.strTracePath, outputs.trace},
                 {options.strSvgPath, outputs.svg},
                 {options.strVectorPath, outputs.vectorFile}};
    for (const auto& name : names) {
        if (!name.strPath.empty()) {
            name.target = ResolveOutputTarget(name.strPath);
            if (!name.target.strError.empty()) {
                return Fail(name.target.strError);
            }
            nToStandardOutput += name.target.bStandardOutput ? 1 : 0;
        }
    }
    if (nToStandardOutput > 1) {
        return Fail("only one output can go to standard output");
    }
    if (const std::string strShared =
            FindSharedOutputFile({outputs.png, outputs.trace, outputs.svg, outputs.vectorFile});
        !strShared.empty()) {
        return Fail(strShared);
    }
    if (!options.strReplayPath.empty()) {
        return Replay(options, outputs);
    }
    // One picture for every output of the run, its seed read once.
    const CRenderPicture described = DescribeRenderPicture(options);
    if (!described.picture) {
        return Fail(described.strError);
    }
    if (options.bPrintSettings) {
        std::printf("%s\n",
                    SettingsOfRecord(described.picture->nCurve, described.picture->record).c_str());
        return kExitOk;
    }
    try {
        return Render(options, outputs, *described.picture);
    } catch (const std::bad_alloc&) {
        return Fail(kNotEnoughMemory);
    }
}
