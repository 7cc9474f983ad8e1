// SPDX-License-Identifier: MIT
// Detail that follows the zoom: a view whose host wants it draws as deep as its drawing
// square resolves, beyond the ribbon's maximum up to the curve's ceiling, while its record
// keeps the level asked for; a description of its picture carries the level drawn and draws
// it again the same; the parts of a deep picture beside the surface are skipped exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fractals/CatalogCurve.h"
#include "fractals/CesaroView.h"
#include "fractals/FractalCatalog.h"
#include "fractals/HilbertView.h"
#include "fractals/MandelbrotView.h"
#include "fractals/MinkowskiView.h"
#include "fractals/PeanoView.h"
#include "fractals/SierpinskiObjView.h"
#include "fractals/SierpinskiView.h"
#include "fractals/SquareView.h"
#include "fractals/VonKochView.h"
#include "platform/gdi/RecordingDC.h"
#include "raster/RasterDC.h"
#include "views/PictureDescription.h"

namespace {

// The window the pictures are zoomed from, and the most it can be zoomed: its zoomed picture
// as wide as the exact range.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 400;
constexpr std::int64_t kDeepestZoom = kExactPictureRange / kWindowWidth;

struct CDetailCase {
    const char* pszCurve;
    CRecordSetup setup;
    int nRibbonMax;
    int nCeiling;
    // Whether a deep enough zoom draws beyond the ribbon's maximum.
    bool bDeeper;
    friend std::ostream& operator<<(std::ostream& os, const CDetailCase& c) {
        return os << c.pszCurve << c.setup;
    }
};

const CDetailCase kDetailCases[] = {
    {"koch", {.nLevel = 10}, CVonKochView::kMaxLevel, CVonKochView::kDetailCeiling, true},
    {"koch",
     {.nFrame = 6, .nLevel = 4, .nGrain = 2, .nParam1 = 1, .nParam2 = 348},
     CVonKochView::kMaxLevel,
     CVonKochView::kDetailCeiling,
     true},
    // Bumps of half their edge multiply their pieces faster than they thin them: the ribbon's
    // levels only; the random orientation likewise, whose every piece is drawn.
    {"koch",
     {.nLevel = 3, .nGrain = 2, .nParam1 = 1, .nParam2 = 500},
     CVonKochView::kMaxLevel,
     CVonKochView::kMaxLevel,
     false},
    {"koch", {.nLevel = 3, .nParam1 = 2}, CVonKochView::kMaxLevel, CVonKochView::kMaxLevel, false},
    {"mandelbrot",
     {.nLevel = 10},
     CMandelbrotView::kMaxLevel,
     CMandelbrotView::kDetailCeiling,
     true},
    {"mandelbrot",
     {.nFrame = 2, .nLevel = 2, .nGrain = 1},
     CMandelbrotView::kMaxLevel,
     CMandelbrotView::kDetailCeiling,
     true},
    {"hilbert", {.nLevel = 10}, CHilbertView::kMaxLevel, CHilbertView::kDetailCeiling, true},
    {"hilbert",
     {.nLevel = 3, .nParam1 = 12},
     CHilbertView::kMaxLevel,
     CHilbertView::kDetailCeiling,
     true},
    {"cesaro", {.nLevel = 10}, CCesaroView::kMaxLevel, CCesaroView::kDetailCeiling, true},
    {"minkowski",
     {.nFrame = 2, .nLevel = 10},
     CMinkowskiView::kMaxLevel,
     CMinkowskiView::kDetailCeiling,
     true},
    {"sierpinski",
     {.nLevel = 8},
     CSierpinskiView::kMaxLevel,
     CSierpinskiView::kDetailCeiling,
     true},
    {"sierpinski-objects",
     {.nFrame = 3, .nLevel = 8},
     CSierpinskiObjView::kMaxLevel,
     CSierpinskiObjView::kDetailCeiling,
     true},
    {"sierpinski-objects",
     {.nFrame = 4, .nLevel = 8},
     CSierpinskiObjView::kMaxLevel,
     CSierpinskiObjView::kDetailCeiling,
     true},
    {"sierpinski-objects",
     {.nFrame = 5, .nLevel = 2},
     CSierpinskiObjView::kMaxLevel,
     CSierpinskiObjView::kDetailCeiling,
     true},
    {"sierpinski-objects",
     {.nFrame = 6, .nLevel = 8},
     CSierpinskiObjView::kMaxLevel,
     CSierpinskiObjView::kDetailCeiling,
     true},
    // A point cloud has no level.
    {"sierpinski-objects",
     {.nLevel = 4, .nParam1 = 1},
     CSierpinskiObjView::kMaxLevel,
     CSierpinskiObjView::kMaxLevel,
     false},
    {"peano", {.nLevel = 5}, CPeanoView::kMaxLevel, CPeanoView::kDetailCeiling, true},
    {"square", {.nLevel = 10}, CSquareView::kMaxLevel, CSquareView::kDetailCeiling, true},
    // The folds are the curve: nothing finer to draw.
    {"heighway", {}, 16, 16, false},
};

// The window zoomed nZoom times: the view laid out for it.
std::unique_ptr<CNimbrelBaseView> ZoomedView(const CDetailCase& c, std::int64_t nZoom,
                                             bool bFollows) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeCatalogCurve(c.pszCurve, c.setup);
    pView->ComputeDrawingRects(CRect{0, 0, int(kWindowWidth * nZoom), int(kWindowHeight * nZoom)});
    pView->SetDetailFollowsSize(bFollows);
    return pView;
}

// The record's level member, whatever it is called.
int RecordLevel(const CNimbrelBaseView& view) {
    return view.*view.LevelMember();
}

class ZoomDetailTest : public testing::TestWithParam<CDetailCase> {};

TEST_P(ZoomDetailTest, DrawsAsDeepAsTheSquareResolvesAndKeepsTheRecord) {
    const CDetailCase& c = GetParam();
    int nPrevious = 0;
    for (const std::int64_t nZoom :
         {std::int64_t(1), std::int64_t(4), std::int64_t(64), std::int64_t(1024), kDeepestZoom}) {
        std::unique_ptr<CNimbrelBaseView> pFollowing = ZoomedView(c, nZoom, true);
        std::unique_ptr<CNimbrelBaseView> pPlain = ZoomedView(c, nZoom, false);
        const int nRecord = RecordLevel(*pFollowing);
        const int nShown = pPlain->DrawnLevel();
        const int nDrawn = pFollowing->DrawnLevel();
        // Never less than the record shows, deeper only up to the ceiling, deeper with the zoom.
        EXPECT_GE(nDrawn, nShown) << "zoom " << nZoom;
        EXPECT_LE(nDrawn, std::max(c.nCeiling, nShown)) << "zoom " << nZoom;
        EXPECT_GE(nDrawn, nPrevious) << "zoom " << nZoom;
        EXPECT_EQ(pFollowing->DetailLevel(), nDrawn != nShown ? nDrawn : 0) << "zoom " << nZoom;
        EXPECT_EQ(pPlain->DetailLevel(), 0) << "zoom " << nZoom;
        nPrevious = nDrawn;
        // A paint of the part at the middle leaves the record as it was.
        const CRect rcWindow = pFollowing->m_rcWindow;
        const CPoint ptMiddle{rcWindow.Width() / 2, rcWindow.Height() / 2};
        CRecordingDC dc;
        dc.SetClipBox(CRect{ptMiddle.x, ptMiddle.y, ptMiddle.x + 40, ptMiddle.y + 30});
        pFollowing->OnDraw(&dc);
        EXPECT_EQ(RecordLevel(*pFollowing), nRecord) << "zoom " << nZoom;
    }
    if (c.bDeeper) {
        EXPECT_GT(nPrevious, c.nRibbonMax);
    } else {
        EXPECT_LE(nPrevious, c.nRibbonMax);
    }
}

// The part of a zoomed picture on a raster surface.
std::vector<std::uint32_t> Part(CNimbrelBaseView& view, const CRect& rcPart) {
    CRasterDC dc(rcPart.Width(), rcPart.Height());
    dc.SetDeviceOrigin(CPoint{rcPart.left, rcPart.top});
    PaintHostedView(view, dc);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < dc.Height(); ++y) {
        const std::uint32_t* pRow = dc.Bits() + std::ptrdiff_t(y) * dc.StridePixels();
        pixels.insert(pixels.end(), pRow, pRow + dc.Width());
    }
    return pixels;
}

// The description of a zoomed picture with its detail draws it again pixel for pixel, and
// without the detail it would not.
TEST_P(ZoomDetailTest, ADescriptionDrawsTheSameDetail) {
    const CDetailCase& c = GetParam();
    constexpr std::int64_t kZoom = 2048;
    std::unique_ptr<CNimbrelBaseView> pView = ZoomedView(c, kZoom, true);
    pView->SetCreateFunction(FindFractal(c.pszCurve)->pfnCreate);
    const CRect rcWindow = pView->m_rcWindow;
    // The part around the middle of the drawing.
    const CRect rcPart{rcWindow.Width() / 2 - 90, rcWindow.Height() / 2 - 70,
                       rcWindow.Width() / 2 + 90, rcWindow.Height() / 2 + 70};
    const CPictureDescription picture = DescribeView(*pView);
    EXPECT_EQ(picture.nDetailLevel, pView->DetailLevel());
    std::unique_ptr<CNimbrelBaseView> pDescribed = MakePictureView(picture);
    EXPECT_EQ(pDescribed->DrawnLevel(), pView->DrawnLevel());
    EXPECT_TRUE(pDescribed->SamePictureAs(*pView));
    EXPECT_EQ(Part(*pDescribed, rcPart), Part(*pView, rcPart));
    if (picture.nDetailLevel > 0) {
        CPictureDescription recordOnly = picture;
        recordOnly.nDetailLevel = 0;
        std::unique_ptr<CNimbrelBaseView> pRecord = MakePictureView(recordOnly);
        EXPECT_FALSE(pRecord->SamePictureAs(*pView));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, ZoomDetailTest, testing::ValuesIn(kDetailCases));

// A description's detail is drawn at most as deep as the square it is laid out for resolves:
// a zoomed picture's level in a small window never recurses without end.
TEST(ZoomDetailTest, ADetailIsDrawnNoDeeperThanItsSquareResolves) {
    for (const CDetailCase& c : kDetailCases) {
        std::unique_ptr<CNimbrelBaseView> pView = MakeCatalogCurve(c.pszCurve, c.setup);
        pView->ComputeDrawingRects(CRect{0, 0, kWindowWidth, kWindowHeight});
        const int nShown = pView->DrawnLevel();
        pView->SetDetailLevel(64);
        EXPECT_EQ(pView->DrawnLevel(), std::max(pView->DeepestDetailLevel(pView->m_rcDraw), nShown))
            << c;
        EXPECT_LE(pView->DrawnLevel(), std::max(c.nCeiling, nShown)) << c;
    }
}

// A recording of every call that may leave a pixel in its crop, made without letting the
// curve skip anything (its clip box is the whole plane): the picture as the plain recursion
// draws it.
class CUnskippedRecordingDC : public CRecordingDC {
public:
    explicit CUnskippedRecordingDC(const CRect& rcCrop) { SetClipBox(rcCrop); }
    CRect GetClipBox() const override { return CDC::GetClipBox(); }
};

struct CCropCase {
    const char* pszCurve;
    CRecordSetup setup;
    std::int64_t nZoom;
    // The crop's top left as parts of the window, in thousandths.
    int nAcross, nDown;
    friend std::ostream& operator<<(std::ostream& os, const CCropCase& c) {
        return os << c.pszCurve << c.setup << " zoom " << c.nZoom << " at " << c.nAcross << ","
                  << c.nDown;
    }
};

// Zooms where each curve draws a level or two beyond the ribbon, and the whole picture's
// walk still takes well under a second.
const CCropCase kCropCases[] = {
    {"hilbert", {.nLevel = 10}, 32, 480, 470},
    {"hilbert", {.nLevel = 10}, 32, 220, 130},
    {"koch", {.nLevel = 10}, 256, 500, 480},
    {"koch", {.nFrame = 3, .nLevel = 10, .nGrain = 1, .nParam1 = 1, .nParam2 = 348}, 256, 270, 130},
    {"sierpinski", {.nLevel = 8, .nGrain = 1}, 16, 450, 480},
    {"sierpinski", {.nLevel = 8, .nParam1 = 1}, 16, 330, 310},
    {"sierpinski-objects", {.nFrame = 3, .nLevel = 8, .nGrain = 1}, 16, 480, 700},
    {"sierpinski-objects", {.nFrame = 5, .nLevel = 8}, 64, 300, 600},
    {"sierpinski-objects", {.nFrame = 6, .nLevel = 8, .nGrain = 1}, 128, 520, 300},
    {"square", {.nLevel = 10, .nGrain = 2}, 64, 430, 420},
    {"peano", {.nLevel = 5, .nGrain = 1}, 64, 500, 500},
};

class DetailCropTest : public testing::TestWithParam<CCropCase> {};

TEST_P(DetailCropTest, APartOfADeepPictureIsThePartOfTheWholeOne) {
    const CCropCase& c = GetParam();
    std::unique_ptr<CNimbrelBaseView> pView = MakeCatalogCurve(c.pszCurve, c.setup);
    pView->ComputeDrawingRects(
        CRect{0, 0, int(kWindowWidth * c.nZoom), int(kWindowHeight * c.nZoom)});
    pView->SetDetailFollowsSize(true);
    const CRect& rcWindow = pView->m_rcWindow;
    const int x = int(std::int64_t(rcWindow.Width()) * c.nAcross / 1000);
    const int y = int(std::int64_t(rcWindow.Height()) * c.nDown / 1000);
    const CRect rcCrop{x, y, x + 120, y + 90};

    CRecordingDC skipping;
    skipping.SetClipBox(rcCrop);
    PaintHostedView(*pView, skipping);
    CUnskippedRecordingDC whole(rcCrop);
    PaintHostedView(*pView, whole);
    const auto pixels = [&rcCrop](const CRecording& recording) {
        CRasterDC dc(rcCrop.Width(), rcCrop.Height());
        dc.SetDeviceOrigin(CPoint{rcCrop.left, rcCrop.top});
        Replay(recording, &dc);
        return std::vector<std::uint32_t>(dc.Bits(), dc.Bits() + dc.StridePixels() * dc.Height());
    };
    const CRecording skipped = skipping.TakeRecording();
    EXPECT_EQ(pixels(skipped), pixels(whole.TakeRecording()));
    // The picture is drawn deeper than the record asks for.
    EXPECT_GT(pView->DetailLevel(), RecordLevel(*pView));
}

INSTANTIATE_TEST_SUITE_P(Curves, DetailCropTest, testing::ValuesIn(kCropCases));

} // namespace
