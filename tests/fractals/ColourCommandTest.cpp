// SPDX-License-Identifier: MIT
// The "Curve and Background Color" command of every curve, with the dialog replaced by a
// runner that records what it was handed: the kind and the whole record go in, and only the
// curve colour, the two background colours and the fading come back, on OK alone.
#include <gtest/gtest.h>

#include <string>

#include "fractals/FractalCatalog.h"
#include "resources/Resource.h"
#include "views/ColourDialogRunner.h"

namespace {

// The colour command of each curve, by catalog position.
constexpr UINT kColourCommands[kFractalCount] = {
    ID_VON_KOCH_COLOR,  ID_MANDELBROT_COLOR, ID_HILBERT_COLOR,   ID_CESARO_COLOR,
    ID_MINKOWSKI_COLOR, ID_SIERPINSKI_COLOR, ID_SIERP_OBJ_COLOR, ID_PEANO_COLOR,
    ID_SQUARE_COLOR,    ID_HEIGHWAY_COLOR,   ID_OWN_CURVE_COLOR};

// Installs a runner for as long as it lives and restores the previous one.
class CScopedRunner {
public:
    explicit CScopedRunner(CColourDialogRunner runner)
        : m_previous(SetColourDialogRunner(std::move(runner))) {}
    ~CScopedRunner() { SetColourDialogRunner(std::move(m_previous)); }
    CScopedRunner(const CScopedRunner&) = delete;
    CScopedRunner& operator=(const CScopedRunner&) = delete;

private:
    CColourDialogRunner m_previous;
};

// A record unlike every default, so that a value taken from the wrong member shows.
void FillRecord(CNimbrelBaseView& view) {
    view.SetParameters(7, 2, 3, 123, 1, 4, RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), 5);
    view.m_strFoldCode = "110";
    view.m_strGrammar = "G {\nAngle 4\nAxiom F\n}";
}

class ColourCommandTest : public testing::TestWithParam<int> {};

} // namespace

TEST_P(ColourCommandTest, HandsTheKindAndTheWholeRecordToTheDialog) {
    const int nPosition = GetParam();
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nPosition);
    FillRecord(*pView);
    CPictureDescription handed;
    int nRuns = 0;
    CScopedRunner runner([&](CPictureDescription& picture) {
        handed = picture;
        ++nRuns;
        return IDCANCEL;
    });
    ASSERT_TRUE(pView->OnCmdMsg(kColourCommands[nPosition]));
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(handed.nCurve, nPosition);
    const CParameterRecord& record = handed.record;
    EXPECT_EQ(record.nLevel, 7);
    EXPECT_EQ(record.nGrain, 2);
    EXPECT_EQ(record.nParam1, 3);
    EXPECT_EQ(record.nParam2, 123);
    EXPECT_EQ(record.nParam3, 1);
    EXPECT_EQ(record.nFrame, 4);
    EXPECT_EQ(record.crCurve, RGB(1, 2, 3));
    EXPECT_EQ(record.crFirst, RGB(4, 5, 6));
    EXPECT_EQ(record.crSecond, RGB(7, 8, 9));
    EXPECT_EQ(record.nFading, 5);
    EXPECT_EQ(record.strFoldCode, "110");
    EXPECT_EQ(record.strGrammar, "G {\nAngle 4\nAxiom F\n}");
}

TEST_P(ColourCommandTest, OkTakesBackTheFourValuesAndCancelNothing) {
    const int nPosition = GetParam();
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nPosition);
    FillRecord(*pView);
    const CParameterRecord before = TakeParameterRecord(*pView);
    int nAnswer = IDCANCEL;
    // The dialog edits every value it was handed; only the four it owns may come back.
    CScopedRunner runner([&](CPictureDescription& picture) {
        picture = CPictureDescription{};
        picture.nCurve = -5;
        picture.record = CParameterRecord{99,
                                          RGB(10, 20, 30),
                                          99,
                                          99,
                                          99,
                                          99,
                                          99,
                                          "0000",
                                          RGB(40, 50, 60),
                                          RGB(70, 80, 90),
                                          6,
                                          "H {\nAngle 3\nAxiom F\n}"};
        return nAnswer;
    });

    ASSERT_TRUE(pView->OnCmdMsg(kColourCommands[nPosition]));
    EXPECT_EQ(TakeParameterRecord(*pView), before);

    nAnswer = IDOK;
    ASSERT_TRUE(pView->OnCmdMsg(kColourCommands[nPosition]));
    CParameterRecord expected = before;
    expected.crCurve = RGB(10, 20, 30);
    expected.crFirst = RGB(40, 50, 60);
    expected.crSecond = RGB(70, 80, 90);
    expected.nFading = 6;
    EXPECT_EQ(TakeParameterRecord(*pView), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryCurve, ColourCommandTest, testing::Range(0, kFractalCount));

TEST(ColourCommandWithoutDialogTest, NothingChangesWhenNoDialogIsInstalled) {
    CScopedRunner runner({});
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(0);
    FillRecord(*pView);
    const CParameterRecord before = TakeParameterRecord(*pView);
    ASSERT_TRUE(pView->OnCmdMsg(ID_VON_KOCH_COLOR));
    EXPECT_EQ(TakeParameterRecord(*pView), before);
}
