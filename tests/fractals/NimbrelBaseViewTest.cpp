// SPDX-License-Identifier: MIT
#include "views/NimbrelBaseView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fractals/FractalCatalog.h"
#include "fractals/VonKochView.h"
#include "platform/gdi/DigestDC.h"
#include "resources/Resource.h"
#include "support/FakeRibbon.h"
#include "support/GdiPrinters.h"

namespace {

struct CRectsCase {
    const char* pszName;
    CRect rcWindow;
    CRect rcBackground;
    CRect rcDraw;
};

} // namespace

// Worked case "wide": the background is the window shrunk by 4 on every side, (4, 4, 796, 596);
// shrinking by 4 more gives (8, 8, 792, 592), 784 by 584, so the square's side is 584 and its left
// edge is 8 + (784 - 584) / 2 = 108.
TEST(NimbrelBaseViewTest, DrawingRectsAreACentredSquareInsideTheBackground) {
    const CRectsCase cases[] = {
        {"wide", {0, 0, 800, 600}, {4, 4, 796, 596}, {108, 8, 692, 592}},
        {"tall", {0, 0, 300, 500}, {4, 4, 296, 496}, {8, 108, 292, 392}},
        // An odd excess leaves the square one pixel wider than m - 8.
        {"odd", {0, 0, 301, 200}, {4, 4, 297, 196}, {58, 8, 243, 192}},
        {"offset", {-1, -1, 101, 101}, {3, 3, 97, 97}, {7, 7, 93, 93}},
    };
    // A single view serves every case, so each expected triple also shows that nothing from the
    // previous case's rectangles carries over.
    CVonKochView view;
    for (const CRectsCase& c : cases) {
        view.ComputeDrawingRects(c.rcWindow);
        EXPECT_EQ(view.m_rcWindow, c.rcWindow) << c.pszName;
        EXPECT_EQ(view.m_rcBackground, c.rcBackground) << c.pszName;
        EXPECT_EQ(view.m_rcDraw, c.rcDraw) << c.pszName;
    }
}

TEST(NimbrelBaseViewTest, ResetAndSetParametersStoreTheRecord) {
    CVonKochView view;
    // After a reset the level is 5, the curve colour and frame are 0, and the background has no
    // fading.
    view.ResetParameters();
    EXPECT_EQ(view.m_nLevel, 5);
    EXPECT_EQ(view.m_crCurve, 0u);
    EXPECT_EQ(view.m_nFrame, 0);
    EXPECT_EQ(view.m_Background.m_nFading, 0);

    // The ten values come back from FormatSettings in the same order, as given, with -3 and 99
    // unchanged. They are comma separated and end with a newline, and the name passed in does not
    // appear in the text.
    view.SetParameters(-3, 7, 8, 9, 10, 11, 12, 13, 14, 99);
    EXPECT_EQ(view.FormatSettings("VonKochView"), "-3,7,8,9,10,11,12,13,14,99\n");

    // Storing a fold code keeps the text as given, and leaves the level and the frame at 0
    // whatever SetParameters stored before.
    view.SetFoldParameters("0110", 1, 2, 3, 4);
    EXPECT_EQ(view.m_strFoldCode, "0110");
    EXPECT_EQ(view.m_nParam1, 4);
    EXPECT_EQ(view.m_nLevel, 0);
    EXPECT_EQ(view.m_nFrame, 0);
}

// With no main frame registered, the slider reads 1 and GetFoldCodeText overwrites the string with
// "11111" and returns its length. SetFoldCodeText returns the length of the code it was given, and
// SetRibbonSlider just returns.
TEST(NimbrelBaseViewTest, RibbonHelpersWithoutARibbon) {
    CVonKochView view;
    EXPECT_EQ(view.ReadRibbonSlider(ID_VON_KOCH_SLIDER_RECURSION, ID_VONKOCH_RECURSION), 1);
    std::string strCode = "0101";
    EXPECT_EQ(view.GetFoldCodeText(strCode), 5);
    EXPECT_EQ(strCode, "11111");
    EXPECT_EQ(view.SetFoldCodeText("101"), 3);
    view.SetRibbonSlider(ID_VON_KOCH_SLIDER_RECURSION, ID_VONKOCH_RECURSION, 3,
                         kStandardRibbonLabel);
}

TEST(NimbrelBaseViewTest, ReadRibbonSliderEchoesThePositionIntoTheEdit) {
    CFakeMainFrame frame;
    // The fake slider is built with range 1 to 10 and position 7.
    frame.m_ribbon.m_sliders.emplace(ID_VON_KOCH_SLIDER_RECURSION, CFakeSlider(1, 10, 7));
    CFakeEdit& edit = frame.m_ribbon.m_edits[ID_VONKOCH_RECURSION];
    CVonKochView view;
    // Reading the slider also writes its position as text into the edit with the given id,
    // centred, under the default label of twelve 0xA0 characters.
    EXPECT_EQ(view.ReadRibbonSlider(ID_VON_KOCH_SLIDER_RECURSION, ID_VONKOCH_RECURSION), 7);
    EXPECT_EQ(edit.m_strText, "7");
    EXPECT_EQ(edit.m_nAlign, ES_CENTER);
    EXPECT_EQ(edit.m_strLabel, std::string(12, '\xA0'));
    // A third argument replaces that label.
    EXPECT_EQ(view.ReadRibbonSlider(ID_VON_KOCH_SLIDER_RECURSION, ID_VONKOCH_RECURSION, "L:"), 7);
    EXPECT_EQ(edit.m_strLabel, "L:");
    // A missing slider still reads 1 and shows it.
    EXPECT_EQ(view.ReadRibbonSlider(ID_HILBERT_SLIDER_RECURSION, ID_VONKOCH_RECURSION), 1);
    // The missing slider's fallback value 1 is still written into the same edit.
    EXPECT_EQ(edit.m_strText, "1");
}

// A stored level above the slider's range: the slider shows its maximum, the edit the number.
TEST(NimbrelBaseViewTest, SetRibbonSliderClampsOnlyTheSlider) {
    CFakeMainFrame frame;
    CFakeSlider& slider =
        frame.m_ribbon.m_sliders.emplace(ID_VON_KOCH_SLIDER_RECURSION, CFakeSlider(1, 10, 5))
            .first->second;
    CFakeEdit& edit = frame.m_ribbon.m_edits[ID_VONKOCH_RECURSION];
    CVonKochView view;
    // The value 25 is above the slider's maximum of 10.
    view.SetRibbonSlider(ID_VON_KOCH_SLIDER_RECURSION, ID_VONKOCH_RECURSION, 25,
                         kStandardRibbonLabel);
    EXPECT_EQ(slider.m_nPos, 10);
    EXPECT_EQ(slider.m_nRedraws, 1);
    EXPECT_EQ(edit.m_strText, "25");
    EXPECT_EQ(edit.m_nRedraws, 1);
    // The ribbon-wide redraw is asked for with these same flags on every call.
    EXPECT_EQ(frame.m_ribbon.m_lastRedrawFlags, 0x0105u);

    // The ribbon is redrawn even when neither element is there.
    frame.m_ribbon.m_lastRedrawFlags = 0;
    // The fake ribbon holds no elements under ids 1 and 2.
    view.SetRibbonSlider(1, 2, 3, kStandardRibbonLabel);
    EXPECT_EQ(frame.m_ribbon.m_lastRedrawFlags, 0x0105u);
}

// Any view reads and writes the fold code through the edit under ID_HEIGHWAY_CODE, here a von Koch
// view, and both calls return the code's length.
TEST(NimbrelBaseViewTest, FoldCodeTextGoesThroughTheCodeEdit) {
    CFakeMainFrame frame;
    CFakeEdit& edit = frame.m_ribbon.m_edits[ID_HEIGHWAY_CODE];
    edit.m_strText = "0011";
    CVonKochView view;
    std::string strCode;
    EXPECT_EQ(view.GetFoldCodeText(strCode), 4);
    EXPECT_EQ(strCode, "0011");
    EXPECT_EQ(view.SetFoldCodeText("1"), 1);
    EXPECT_EQ(edit.m_strText, "1");
}

namespace {

// One hosted paint reduced to a digest, so that two pictures compare as one number.
std::uint64_t PictureDigest(CHostedView& view) {
    CDigestDC dc;
    PaintHostedView(view, dc);
    return dc.Digest();
}

} // namespace

// A copy draws the picture of the view it was made from, whatever happens to that view
// afterwards, with the clock read when it was made: a random picture's copies, and their
// copies, draw one picture.
TEST(NimbrelBaseViewTest, PictureCopyDrawsThePictureAsItWas) {
    for (const CFractalInfo& info : FractalCatalog()) {
        std::unique_ptr<CNimbrelBaseView> pView = info.pfnCreate();
        std::int64_t tNow = 1000;
        // The lambda reads tNow by reference, so the later assignments to tNow change what the
        // view's clock returns.
        pView->SetClock([&tNow] { return tNow; });
        pView->m_nParam1 = info.nPosition == 0 ? 2 : pView->m_nParam1; // the random snowflake
        pView->m_nLevel = 4;
        pView->ComputeDrawingRects(CRect{0, 0, 320, 200});
        const std::uint64_t nPicture = PictureDigest(*pView);
        // The copy is made while the clock reads 1000, at level 4, in the 320 by 200 window.
        std::unique_ptr<CHostedView> pCopy = pView->MakePictureCopy();
        ASSERT_NE(pCopy, nullptr) << info.pszRenderName;
        EXPECT_TRUE(pView->SamePictureAs(*pCopy)) << info.pszRenderName;
        EXPECT_EQ(typeid(*pCopy), typeid(*pView)) << info.pszRenderName;

        // Clock, level and rectangles of the original change only after copying; the copy and the
        // copy of the copy must still give the first digest.
        tNow = 2000;
        pView->m_nLevel = 3;
        pView->ComputeDrawingRects(CRect{0, 0, 200, 100});
        EXPECT_EQ(PictureDigest(*pCopy), nPicture) << info.pszRenderName;
        EXPECT_EQ(PictureDigest(*pCopy->MakePictureCopy()), nPicture) << info.pszRenderName;
        EXPECT_FALSE(pView->SamePictureAs(*pCopy)) << info.pszRenderName;
    }
}

// Every member of the record and every rectangle counts; the clock does not.
TEST(NimbrelBaseViewTest, SamePictureComparesTheRecordAndTheRectangles) {
    const std::function<void(CNimbrelBaseView&)> changes[] = {
        [](CNimbrelBaseView& v) { ++v.m_nLevel; },
        [](CNimbrelBaseView& v) { ++v.m_crCurve; },
        [](CNimbrelBaseView& v) { ++v.m_nFrame; },
        [](CNimbrelBaseView& v) { ++v.m_nGrain; },
        [](CNimbrelBaseView& v) { ++v.m_nParam1; },
        [](CNimbrelBaseView& v) { ++v.m_nParam2; },
        [](CNimbrelBaseView& v) { ++v.m_nParam3; },
        [](CNimbrelBaseView& v) { v.m_strFoldCode += "1"; },
        [](CNimbrelBaseView& v) { ++v.m_Background.m_crFirst; },
        [](CNimbrelBaseView& v) { ++v.m_Background.m_crSecond; },
        [](CNimbrelBaseView& v) { ++v.m_Background.m_nFading; },
        [](CNimbrelBaseView& v) { ++v.m_rcWindow.right; },
        [](CNimbrelBaseView& v) { ++v.m_rcBackground.left; },
        [](CNimbrelBaseView& v) { ++v.m_rcDraw.bottom; },
    };
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(0);
    pView->ComputeDrawingRects(CRect{0, 0, 320, 200});
    std::int64_t tNow = 5;
    pView->SetClock([&tNow] { return tNow; });
    // The changes accumulate on pView, and each round takes a fresh copy of the changed view. The
    // clock then moves by 7 before the comparison, showing that time alone never makes the
    // pictures differ.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        std::unique_ptr<CHostedView> pCopy = pView->MakePictureCopy();
        tNow += 7;
        EXPECT_TRUE(pView->SamePictureAs(*pCopy)) << i;
        changes[i](*pView);
        EXPECT_FALSE(pView->SamePictureAs(*pCopy)) << i;
    }
    // Another curve with the same record draws another picture.
    CPictureDescription other = DescribeView(*pView);
    other.nCurve = 1;
    std::unique_ptr<CNimbrelBaseView> pOther = MakePictureView(other);
    EXPECT_FALSE(pView->SamePictureAs(*pOther));
}

// Only a view that knows its class's creation function can be copied.
TEST(NimbrelBaseViewTest, ViewWithoutCreationFunctionHasNoCopy) {
    // A directly constructed view has no creation function until SetCreateFunction gives it one,
    // here the snowflake's from the catalog.
    CVonKochView view;
    EXPECT_EQ(view.MakePictureCopy(), nullptr);
    view.SetCreateFunction(FindFractal("koch")->pfnCreate);
    EXPECT_NE(view.MakePictureCopy(), nullptr);
}
