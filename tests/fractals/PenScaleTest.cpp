// SPDX-License-Identifier: MIT
// A picture drawn with wider pens than the window's: the curve makes the very calls it makes
// in the window, only every pen it selects scaled, and on the raster surface its strokes cover
// every pixel of the window's one-pixel lines.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "fractals/FractalCatalog.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ViewHost.h"
#include "raster/RasterDC.h"

namespace {

constexpr int kWidth = 230;
constexpr int kHeight = 170;
// The curve navy on white, so that no background passes for it: as a COLORREF and as a pixel.
constexpr COLORREF kNavy = 0x00800000;
// The navy of kNavy as a pixel value. The raster checks compare only the low 24 bits of each pixel
// with it.
constexpr std::uint32_t kNavyPixel = 0x000080;

// One curve's picture. A level of -1 or a frame of 0 keeps what DefaultPicture gives, while nGrain
// is always set.
struct CPenCase {
    const char* pszCurve;
    int nLevel; // -1: the curve's own
    int nFrame; // 0: the curve's own
    int nGrain;
};

// gtest calls this to name each parameterised case by its curve, level, frame and grain.
void PrintTo(const CPenCase& c, std::ostream* pStream) {
    *pStream << c.pszCurve << " level " << c.nLevel << " frame " << c.nFrame << " grain "
             << c.nGrain;
}

// Builds the curve's default picture with this case's changes. Fading is turned off and the first
// colour is white, so every pixel is either background or navy curve. The picture is fitted to the
// surface and gets a fixed seed, so the views for two pen scales differ only in nPenScale.
std::unique_ptr<CNimbrelBaseView> ViewOf(const CPenCase& c, int nPenScale) {
    std::optional<CPictureDescription> picture = DefaultPicture(FindFractal(c.pszCurve)->nPosition);
    if (c.nLevel >= 0) {
        picture->record.nLevel = c.nLevel;
    }
    if (c.nFrame != 0) {
        picture->record.nFrame = c.nFrame;
    }
    picture->record.nGrain = c.nGrain;
    picture->record.nFading = 0;
    picture->record.crFirst = 0x00FFFFFF;
    picture->record.crCurve = kNavy;
    picture->FrameWhole(kWidth, kHeight);
    picture->nSeed = 11;
    picture->nPenScale = nPenScale;
    return MakePictureView(*picture);
}

// Paints the hosted view onto a recording surface of the test's size and returns what it recorded.
CRecording RecordingOf(const CPenCase& c, int nPenScale) {
    CRecordingDC dc(kWidth, kHeight);
    PaintHostedView(*ViewOf(c, nPenScale), dc);
    return dc.TakeRecording();
}

class PenScaleTest : public testing::TestWithParam<CPenCase> {};

TEST_P(PenScaleTest, SameCallsWithEveryPenScaled) {
    for (const int nScale : {2, 5}) {
        const CRecording window = RecordingOf(GetParam(), 1);
        const CRecording poster = RecordingOf(GetParam(), nScale);
        ASSERT_EQ(poster.calls.size(), window.calls.size());
        int nPens = 0;
        for (std::size_t i = 0; i < window.calls.size(); ++i) {
            CDrawCall expected = window.calls[i];
            if (expected.kind == CDrawCall::Pen) {
                // A pen's width is a[0]. A width of 0 counts as 1 before scaling, so at scale 5 a
                // width of 0 is expected as 5 and a width of 2 as 10. All other calls must match
                // exactly.
                expected.a[0] = std::max(expected.a[0], 1) * nScale;
                ++nPens;
            }
            ASSERT_EQ(poster.calls[i], expected) << ": call " << i;
        }
        // At least one pen must have been compared, or the width check proved nothing.
        EXPECT_GT(nPens, 0);
    }
}

// Paints at scale 1 and at scale 3 onto same-sized rasters, so one index serves both. Each navy
// pixel of the window must also be navy in the poster, and the poster must have more of them.
TEST_P(PenScaleTest, WideStrokesCoverTheWindowsLines) {
    CRasterDC window(kWidth, kHeight), poster(kWidth, kHeight);
    PaintHostedView(*ViewOf(GetParam(), 1), window);
    PaintHostedView(*ViewOf(GetParam(), 3), poster);
    int nWindow = 0, nPoster = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(window.StridePixels()) + x;
            const bool bLine = (window.Bits()[i] & 0xFFFFFF) == kNavyPixel;
            const bool bStroke = (poster.Bits()[i] & 0xFFFFFF) == kNavyPixel;
            nWindow += bLine ? 1 : 0;
            nPoster += bStroke ? 1 : 0;
            ASSERT_TRUE(!bLine || bStroke) << ": pixel " << x << "," << y;
        }
    }
    EXPECT_GT(nPoster, nWindow);
}

// Heighway keeps its own level. Sierpinski-objects runs with its own frame and also with frame 4
// and grain 1.
INSTANTIATE_TEST_SUITE_P(Curves, PenScaleTest,
                         testing::Values(CPenCase{"koch", 4, 0, 0}, CPenCase{"mandelbrot", 4, 0, 0},
                                         CPenCase{"hilbert", 4, 0, 0}, CPenCase{"cesaro", 5, 0, 0},
                                         CPenCase{"minkowski", 3, 0, 0},
                                         CPenCase{"sierpinski", 4, 0, 1},
                                         CPenCase{"sierpinski-objects", 3, 0, 0},
                                         CPenCase{"sierpinski-objects", 3, 4, 1},
                                         CPenCase{"peano", 3, 0, 1}, CPenCase{"square", 4, 0, 0},
                                         CPenCase{"heighway", -1, 0, 0}, CPenCase{"own", 3, 0, 0}));

} // namespace
