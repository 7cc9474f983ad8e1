// SPDX-License-Identifier: MIT
// The own curve's view: it draws its grammar as the L-system drawing does, a grammar with an
// error draws the background alone, a level beyond the walk's limit is drawn at the deepest
// within it, and the grammar is kept in the store beside the settings string.
#include "fractals/OwnCurveView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CurveTestHost.h"
#include "fractals/FractalCatalog.h"
#include "lsystem/LSystemDrawing.h"
#include "lsystem/ShippedGrammars.h"
#include "platform/registry/TempConfigHome.h"
#include "platform/ui/PictureHost.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryFunctions.h"

namespace {

const CRect kDraw{10, 10, 210, 190};

TEST(OwnCurveViewTest, IsTheCatalogsEleventhCurveDrawnFromItsGrammar) {
    const CFractalInfo* pInfo = FindFractal("own");
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->nPosition, 10);
    EXPECT_STREQ(pInfo->pszTabName, "Own Curve");
    EXPECT_TRUE(pInfo->bGrammar);
    EXPECT_FALSE(pInfo->bFolds);
    // The ten are not.
    for (int nPosition = 0; nPosition < 10; ++nPosition) {
        EXPECT_FALSE(FractalCatalog()[std::size_t(nPosition)].bGrammar);
    }
    const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(10);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetKind(), 10);
    EXPECT_STREQ(pView->GetSettingsName(), "OwnCurveView");
}

// After the background, the calls of the grammar's drawing in the view's colour.
TEST(OwnCurveViewTest, DrawsItsGrammarAtItsLevel) {
    COwnCurveView view;
    view.m_nLevel = 3;
    view.m_strGrammar = std::string(ShippedGrammar("Dragon"));
    const std::vector<CDrawCall> calls = PaintCalls(view, kDraw);

    CRecordingDC expected;
    CRect rcBackground{6, 6, 214, 194};
    view.m_Background.Fill(rcBackground, &expected);
    CLSystemPlan plan(ParseLSystem(ShippedGrammar("Dragon")).entries.front());
    DrawLSystem(&expected, plan, 3, kDraw, CLSystemPen{view.m_crCurve, 1});
    EXPECT_EQ(calls, expected.Calls());
}

TEST(OwnCurveViewTest, AGrammarWithAnErrorDrawsTheBackgroundAlone) {
    COwnCurveView view;
    view.m_strGrammar = "Broken {\nAngle 4\nAxiom F]\n}";
    ASSERT_EQ(view.Grammar().errors.size(), 1u);
    EXPECT_EQ(view.Plan(), nullptr);
    CRecordingDC background;
    CRect rcBackground{6, 6, 214, 194};
    view.m_Background.Fill(rcBackground, &background);
    EXPECT_EQ(PaintCalls(view, kDraw), background.Calls());
    // Mended, it draws again.
    view.m_strGrammar = "Mended {\nAngle 4\nAxiom F+F\n}";
    EXPECT_NE(view.Plan(), nullptr);
    EXPECT_GT(PaintCalls(view, kDraw).size(), background.Calls().size());
}

TEST(OwnCurveViewTest, ALevelBeyondTheLimitIsDrawnAtTheDeepestWithinIt) {
    COwnCurveView view;
    view.m_strGrammar = std::string(ShippedGrammar("Dragon"));
    const int nDeepest = view.DeepestShownLevel(kDraw);
    ASSERT_NE(view.Plan(), nullptr);
    EXPECT_LE(view.Plan()->Counts(nDeepest).nSymbols, kMaxLSystemSymbols);
    EXPECT_GT(view.Plan()->Counts(nDeepest + 1).nSymbols, kMaxLSystemSymbols);
    EXPECT_EQ(view.ShownLevelMessage(40, nDeepest),
              "Level 40 of this grammar walks more than 10,000,000,000 symbols: the picture is "
              "drawn at level " +
                  std::to_string(nDeepest) + ", the deepest within them.");
}

class OwnCurveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { CreateRegistryBranch(kParameterKey); }

    CTempConfigHome m_home;
};

// The settings string is the ten numbers every curve keeps; the grammar goes beside it, long
// as it may be, and comes back with the view.
TEST_F(OwnCurveStoreTest, TheGrammarIsKeptBesideTheSettingsString) {
    const std::string strLong =
        "Long {\n  Angle 4\n  Axiom F\n  F=" + std::string(3000, 'F') + "+\n}\n";
    {
        COwnCurveView view;
        CPictureHost host(view, CRect{0, 0, 100, 100}, kMainWindowHosting);
        view.OnInitialUpdate();
        view.m_nLevel = 2;
        view.m_strGrammar = strLong;
    }
    std::string strSettings;
    ASSERT_EQ(ReadRegistryString(kParameterKey, "OwnCurveView", strSettings), ERROR_SUCCESS);
    EXPECT_EQ(strSettings.substr(0, 2), "2,");
    EXPECT_EQ(std::count(strSettings.begin(), strSettings.end(), ','), 9);
    long nBusy = 0;
    EXPECT_EQ(ReadOwnCurveGrammar(&nBusy), strLong);

    COwnCurveView next;
    CPictureHost host(next, CRect{0, 0, 100, 100}, kMainWindowHosting);
    next.OnInitialUpdate();
    EXPECT_EQ(next.m_nLevel, 2);
    EXPECT_EQ(next.m_strGrammar, strLong);
}

// A view that only draws a picture leaves the store alone; one that keeps its record writes
// the grammar only once it changed.
TEST_F(OwnCurveStoreTest, OnlyAKeepingHostWritesTheGrammar) {
    {
        COwnCurveView picture;
        CPictureHost host(picture, CRect{0, 0, 100, 100}, kPictureHosting);
        picture.OnInitialUpdate();
        picture.m_strGrammar = "Other {\nAngle 4\nAxiom F\n}";
    }
    long nBusy = 0;
    EXPECT_FALSE(ReadOwnCurveGrammar(&nBusy).has_value());
    {
        COwnCurveView view;
        CPictureHost host(view, CRect{0, 0, 100, 100}, kMainWindowHosting);
        view.OnInitialUpdate();
        EXPECT_TRUE(view.KeepChangedSettings());
    }
    EXPECT_EQ(ReadOwnCurveGrammar(&nBusy), std::string(ShippedGrammar("Gosper")));
}

} // namespace
