// SPDX-License-Identifier: MIT
// nimbrel-render: draws one curve, or replays a trace, to a PNG picture, a trace or an SVG.
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/RasterDC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SvgWriter.h"
#include "platform/gdi/TraceFile.h"
#include "platform/gdi/TraceReader.h"
#include "platform/ui/core/PictureHost.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/OutputTarget.h"
#include "explore/Recipe.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderRecipe.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 2;

int Fail(const std::string& strMessage) {
    std::fprintf(stderr, "nimbrel-render: %s\n", strMessage.c_str());
    return kExitFailure;
}

void ApplyOptions(const CRenderOptions& options, CNimbrelBaseView& view) {
    auto set = [](auto& member, const auto& value) {
        if (value) {
            member = *value;
        }
    };
    set(view.m_nLevel, options.nLevel);
    set(view.m_nFrame, options.nFrame);
    set(view.m_nGrain, options.nGrain);
    set(view.m_nParam1, options.nParam1);
    set(view.m_nParam2, options.nParam2);
    set(view.m_nParam3, options.nParam3);
    set(view.m_crCurve, options.crCurve);
    set(view.m_Background.m_crFirst, options.crFirst);
    set(view.m_Background.m_crSecond, options.crSecond);
    set(view.m_Background.m_nFading, options.nFading);
    if (options.strCode) {
        // The dragon relies on its fold count being the code's length.
        view.m_strFoldCode = *options.strCode;
        view.m_nParam1 = int(options.strCode->size());
    }
    view.OnSize(SIZE_RESTORED, options.nWidth, options.nHeight);
    if (options.rcDraw) {
        view.m_rcBackground = options.rcBackground.value_or(*options.rcDraw);
        view.m_rcDraw = *options.rcDraw;
    }
}

// The clock the picture's random parts are seeded from: --seed, or the time the run began,
// so that every output of a run draws alike; and whether the drawing read it.
struct CPictureClock {
    std::int64_t nSeed = 0;
    bool bRead = false;
};

// The outputs, resolved before anything is drawn so that a refused name costs nothing.
struct COutputs {
    COutputTarget png, trace, svg;
};

int WritePng(const COutputTarget& target, const CRasterDC& dc, const std::string& strRecipe = {}) {
    std::vector<CPngText> texts;
    if (!strRecipe.empty()) {
        texts.push_back({kRecipeKeyword, strRecipe});
    }
    const CPngWriteResult result = WritePngFile(target.strPath, dc.Bits(), dc.Width(), dc.Height(),
                                                dc.StridePixels(), target.nMode, texts);
    return result.bOk ? kExitOk : Fail(result.strError);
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

int Render(const CRenderOptions& options, const COutputs& targets, const CFractalInfo& info,
           CNimbrelBaseView& view, const CPictureClock& clock) {
    const CPoint ptOrigin = options.ptOrigin.value_or(CPoint{});
    // What the drawing just made needs to be drawn again.
    const auto recipe = [&] {
        return RecipeOfPicture(options, info.nPosition, view,
                               clock.bRead ? std::optional(clock.nSeed) : std::nullopt);
    };
    if (!options.strPngPath.empty()) {
        CRasterDC dc(options.nWidth, options.nHeight);
        dc.SetDeviceOrigin(ptOrigin);
        PaintHostedView(view, dc);
        if (const int nResult = WritePng(targets.png, dc, recipe()); nResult != kExitOk) {
            return nResult;
        }
    }
    if (options.strTracePath.empty() && options.strSvgPath.empty()) {
        return kExitOk;
    }
    CRecordingDC dc(options.nWidth, options.nHeight);
    dc.SetDeviceOrigin(ptOrigin);
    // Only what can leave a pixel on the picture is recorded: a drawing square far larger
    // than the picture costs what the picture shows, not what it would be whole.
    dc.SetClipBox(
        CRect{ptOrigin.x, ptOrigin.y, ptOrigin.x + options.nWidth, ptOrigin.y + options.nHeight});
    PaintHostedView(view, dc);
    if (!options.strTracePath.empty()) {
        const std::string strError = WriteFileAtomically(
            targets.trace.strPath, WriteTrace(dc.Recording()), targets.trace.nMode);
        if (!strError.empty()) {
            return Fail(strError);
        }
    }
    if (!options.strSvgPath.empty()) {
        // The SVG goes to its file as it is made, its recipe first.
        const std::string strRecipe = recipe();
        const std::string strError = WriteFileAtomically(
            targets.svg.strPath,
            [&dc, &strRecipe](const CFileSink& sink) {
                WriteSvg(dc.Recording(), sink, strRecipe);
                return std::string();
            },
            targets.svg.nMode);
        if (!strError.empty()) {
            return Fail(strError);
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
    CRenderOptions options = *parsed.options;
    if (!options.strRecipePath.empty()) {
        if (const std::string strError = TakeRecipe(options); !strError.empty()) {
            return Fail(strError);
        }
    }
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
    COutputs outputs;
    const struct {
        const std::string& strPath;
        COutputTarget& target;
    } names[] = {{options.strPngPath, outputs.png},
                 {options.strTracePath, outputs.trace},
                 {options.strSvgPath, outputs.svg}};
    for (const auto& name : names) {
        if (!name.strPath.empty()) {
            name.target = ResolveOutputTarget(name.strPath);
            if (!name.target.strError.empty()) {
                return Fail(name.target.strError);
            }
        }
    }
    if (!options.strReplayPath.empty()) {
        return Replay(options, outputs);
    }
    const CFractalInfo* pInfo = FindFractal(options.strCurve);
    if (pInfo == nullptr) {
        return Fail("unknown curve '" + options.strCurve + "' (see --list)");
    }
    std::unique_ptr<CNimbrelBaseView> pView = pInfo->pfnCreate();
    // The renderer hosts the one view it draws: a picture of the requested size, the stored
    // record only with --stored, never the ribbon or a write to the store.
    CPictureHost host(*pView, CRect{0, 0, options.nWidth, options.nHeight},
                      CViewHosting{options.bStored, false, false});
    pView->OnInitialUpdate();
    ApplyOptions(options, *pView);
    CPictureClock clock{options.nSeed.value_or(std::int64_t(std::time(nullptr)))};
    pView->SetClock([&clock] {
        clock.bRead = true;
        return clock.nSeed;
    });
    if (options.bPrintSettings) {
        std::fputs(pView->FormatSettings(pView->GetSettingsName()).c_str(), stdout);
        return kExitOk;
    }
    try {
        return Render(options, outputs, *pInfo, *pView, clock);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to draw this picture");
    }
}
