// SPDX-License-Identifier: MIT
// The recipe's text form: what it writes reads back the same for every curve, reading is
// forgiving about the text around and within it, and a recipe is never trusted beyond what
// a stored settings string may hold.
#include <gtest/gtest.h>

#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"

namespace {

// A recipe of every field, for the curve at nPosition with its default record changed: the
// 400 x 300 part at 200,150 of a window of 1600 x 1200.
CRecipe FullRecipe(int nPosition) {
    CPictureDescription picture = *DefaultPicture(nPosition);
    picture.record.nLevel = 3;
    picture.record.crCurve = 0x00123456;
    picture.record.nFading = 5;
    picture.record.strFoldCode = "1101";
    picture.record.nParam1 = 4;
    picture.rcLayout = CRect{0, 0, 1600, 1200};
    picture.nWidth = 400;
    picture.nHeight = 300;
    picture.ptOrigin = CPoint{200, 150};
    CRecipe recipe = RecipeOfPicture(picture);
    recipe.picture.nSeed = -1234567890123;
    return recipe;
}

std::string ErrorOf(std::string_view text) {
    const CRecipeResult result = ParseRecipe(text);
    EXPECT_FALSE(result.recipe) << text.substr(0, 200);
    return result.strError;
}

} // namespace

TEST(RecipeTest, WhatIsWrittenReadsBackForEveryCurve) {
    for (const CFractalInfo& info : FractalCatalog()) {
        const CRecipe recipe = FullRecipe(info.nPosition);
        const std::string strText = FormatRecipe(recipe);
        const CRecipeResult read = ParseRecipe(strText);
        ASSERT_TRUE(read.recipe) << info.pszRenderName << ": " << read.strError;
        EXPECT_EQ(*read.recipe, recipe) << strText;
        EXPECT_EQ(FormatRecipe(*read.recipe), strText);
        EXPECT_EQ(read.recipe->picture.nCurve, info.nPosition);
    }
}

TEST(RecipeTest, TheTextFormNamesEachField) {
    CRecipe recipe = FullRecipe(0);
    recipe.strName = "My snowflake";
    EXPECT_EQ(FormatRecipe(recipe), "Nimbrel recipe\n"
                                    "name: My snowflake\n"
                                    "curve: koch\n"
                                    "settings: 3,1,4,348,0,2,1193046,14803425,15780518,5\n"
                                    "size: 400x300\n"
                                    "background: 4,4,1596,1196\n"
                                    "draw: 208,8,1392,1192\n"
                                    "origin: 200,150\n"
                                    "seed: -1234567890123\n");
    // A whole window of the picture's size needs no rectangles, an origin of 0,0 none.
    CPictureDescription whole = *DefaultPicture(2);
    whole.FrameWhole(90, 70);
    whole.nSeed = 12345;
    EXPECT_EQ(PictureRecipeText(whole), "Nimbrel recipe\n"
                                        "curve: hilbert\n"
                                        "settings: 4,0,2,0,0,0,37632,55295,2124031,6\n"
                                        "size: 90x70\n");
}

// A picture drawn with wider pens says so last; one in the window's pens writes no pen, so that
// every recipe written before reads and writes as it did.
TEST(RecipeTest, APostersPensAreItsLastField) {
    CPictureDescription poster = *DefaultPicture(2);
    poster.FrameWhole(9000, 7000);
    poster.nPenScale = 11;
    const std::string strText = PictureRecipeText(poster);
    EXPECT_EQ(strText, "Nimbrel recipe\n"
                       "curve: hilbert\n"
                       "settings: 4,0,2,0,0,0,37632,55295,2124031,6\n"
                       "size: 9000x7000\n"
                       "pen: 11\n");
    const CRecipeResult read = ParseRecipe(strText);
    ASSERT_TRUE(read.recipe) << read.strError;
    EXPECT_EQ(read.recipe->picture.nPenScale, 11);
    EXPECT_EQ(FormatRecipe(*read.recipe), strText);
    // The record alone, a preset's or a step's, has no pens.
    EXPECT_EQ(read.recipe->picture.Unframed().nPenScale, 1);
    const CRecipeResult plain = ParseRecipe("Nimbrel recipe\ncurve: hilbert\n"
                                            "settings: 4,0,2,0,0,0,37632,55295,2124031,6\n");
    ASSERT_TRUE(plain.recipe) << plain.strError;
    EXPECT_EQ(plain.recipe->picture.nPenScale, 1);
}

// A picture drawn in part names its drawn share after its pens, with the fewest decimals; it
// reads back, a whole picture writes none, and a share beyond 0 to 100 % or finer than a
// hundredth is refused.
TEST(RecipeTest, APartlyDrawnPicturesShareReadsBack) {
    CPictureDescription part = *DefaultPicture(2);
    part.FrameWhole(90, 70);
    part.nPenScale = 2;
    for (const auto& [nDrawn, pszText] : {std::pair{3750, "37.5%"}, std::pair{0, "0%"},
                                          std::pair{1, "0.01%"}, std::pair{9999, "99.99%"}}) {
        part.nDrawn = nDrawn;
        const std::string strText = PictureRecipeText(part);
        EXPECT_EQ(strText, std::string("Nimbrel recipe\n"
                                       "curve: hilbert\n"
                                       "settings: 4,0,2,0,0,0,37632,55295,2124031,6\n"
                                       "size: 90x70\n"
                                       "pen: 2\n"
                                       "drawn: ") +
                               pszText + "\n");
        const CRecipeResult read = ParseRecipe(strText);
        ASSERT_TRUE(read.recipe) << read.strError;
        EXPECT_EQ(read.recipe->picture.nDrawn, nDrawn);
        EXPECT_EQ(FormatRecipe(*read.recipe), strText);
        EXPECT_EQ(read.recipe->picture.Unframed().nDrawn, kDrawnWhole);
    }
    part.nDrawn = kDrawnWhole;
    EXPECT_EQ(PictureRecipeText(part).find("drawn"), std::string::npos);
    const std::string strHead = "Nimbrel recipe\ncurve: hilbert\n"
                                "settings: 4,0,2,0,0,0,37632,55295,2124031,6\n";
    for (const char* pszGood : {"100", "100%", "0.5", "12.34%"}) {
        const CRecipeResult read = ParseRecipe(strHead + "drawn: " + pszGood + "\n");
        EXPECT_TRUE(read.recipe) << pszGood << ": " << read.strError;
    }
    for (const char* pszBad : {"100.01", "-1", "37.", ".5", "1.234", "50%%", "+5", "half", ""}) {
        const CRecipeResult read = ParseRecipe(strHead + "drawn: " + pszBad + "\n");
        EXPECT_FALSE(read.recipe) << pszBad;
        EXPECT_EQ(read.strError, "The recipe's drawn share '" + std::string(pszBad) +
                                     "' is not a percentage from 0 to 100 with at most two "
                                     "decimals, as in 37.5%.");
    }
}

// The record is what the settings string gives, as loading the stored string would: the
// folding code comes back as '0' and '1'.
// A zoomed picture drawn deeper than its record names the level drawn, after its origin; it
// reads back, and a level outside 1 to 64 is refused.
TEST(RecipeTest, AZoomedPicturesDetailReadsBack) {
    CRecipe recipe = FullRecipe(2);
    recipe.picture.nDetailLevel = 14;
    const std::string strText = FormatRecipe(recipe);
    EXPECT_NE(strText.find("origin: 200,150\ndetail: 14\nseed: "), std::string::npos) << strText;
    const CRecipeResult read = ParseRecipe(strText);
    ASSERT_TRUE(read.recipe) << read.strError;
    EXPECT_EQ(*read.recipe, recipe);
    // The recipe of a picture carries the detail it was drawn at.
    CPictureDescription picture = *DefaultPicture(2);
    picture.FrameWhole(90, 70);
    picture.nDetailLevel = 7;
    EXPECT_EQ(RecipeOfPicture(picture).picture.nDetailLevel, 7);
    const std::string kGood = "Nimbrel recipe\ncurve: hilbert\nsettings: 4,0,2,0,0,0,0,0,0,0\n";
    for (const char* pszDetail : {"0", "65", "-3", "deep"}) {
        EXPECT_EQ(ErrorOf(kGood + "detail: " + pszDetail + "\n"),
                  std::string("The recipe's detail '") + pszDetail +
                      "' is not a level from 1 to 64.");
    }
}

TEST(RecipeTest, TheRecordIsWhatTheSettingsStringGives) {
    CPictureDescription picture = *DefaultPicture(9);
    picture.record.strFoldCode = "1x0";
    picture.record.nParam1 = 3;
    picture.record.nLevel = 7;
    const CRecipe recipe = RecipeOfPicture(picture);
    EXPECT_EQ(SettingsOfRecord(9, recipe.picture.record),
              "3,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9109504,9721248,12632256,4");
    EXPECT_EQ(recipe.picture.record.strFoldCode, "110");
    EXPECT_EQ(recipe.picture.record.nLevel, 0);
    EXPECT_EQ(recipe.picture.record.nParam1, 3);
}

TEST(RecipeTest, ReadingIsForgiving) {
    const CRecipeResult read = ParseRecipe("Here is the recipe I used:\r\n"
                                           "  NIMBREL RECIPE  \r\n"
                                           "Curve:   Hilbert Curve\r\n"
                                           "SETTINGS : 6, 0,3,0,0,0,255,0,16777215,1 trailing\r\n"
                                           "colour-space: sRGB\r\n"
                                           "\r\n"
                                           "curve: koch\r\n");
    ASSERT_TRUE(read.recipe) << read.strError;
    const CPictureDescription& picture = read.recipe->picture;
    EXPECT_EQ(picture.nCurve, 2);
    EXPECT_EQ(picture.record.nLevel, 6);
    EXPECT_EQ(picture.record.nParam1, 3);
    EXPECT_EQ(picture.record.crSecond, 0x00FFFFFFu);
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_FALSE(picture.nSeed);
    EXPECT_TRUE(HoldsRecipe("x\nnimbrel recipe\n"));
    EXPECT_FALSE(HoldsRecipe("Nimbrel recipes\ncurve: koch\n"));
}

TEST(RecipeTest, UnusableRecipesSayWhy) {
    const std::string kGood = "settings: 5,1,1,289,0,3,255,0,0,0\n";
    std::string strTenThousand = "Nimbrel recipe\ncurve: koch\nsettings: ";
    for (int i = 0; i < 10000; ++i) {
        strTenThousand += i == 0 ? "5" : ",5";
    }
    const struct {
        std::string strText;
        std::string strError;
    } cases[] = {
        {"curve: koch\n" + kGood, "It holds no Nimbrel recipe."},
        {"Nimbrel recipe\n" + kGood, "The recipe names no curve."},
        {"Nimbrel recipe\ncurve: julia\n" + kGood,
         "The recipe is for the curve 'julia', which Nimbrel does not draw."},
        {"Nimbrel recipe\ncurve: koch\n", "The recipe gives no settings string."},
        {"Nimbrel recipe\ncurve: koch\ncurve: koch\n" + kGood, "The recipe gives its curve twice."},
        {strTenThousand,
         "The recipe's settings string is longer than the 499 characters a stored one may have."},
        {"Nimbrel recipe\ncurve: koch\nsettings: 5,1,1,289\n",
         "The recipe's settings string '5,1,1,289' is not one of the Von Koch SnowFlake: it takes "
         "10 whole numbers, each within the 32-bit range, separated by commas."},
        {"Nimbrel recipe\ncurve: heighway\nsettings: 5,1,1,289,0,3,255,0,0,0\n",
         "The recipe's settings string '5,1,1,289,0,3,255,0,0,0' is not one of the Heighway "
         "Dragon: it takes 21 whole numbers, each within the 32-bit range, separated by commas."},
        {"Nimbrel recipe\ncurve: koch\nsettings: 5,1,1,2147483648,0,3,255,0,0,0\n",
         "The recipe's settings string '5,1,1,2147483648,0,3,255,0,0,0' is not one of the Von Koch "
         "SnowFlake: it takes 10 whole numbers, each within the 32-bit range, separated by "
         "commas."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "size: 0x10\n",
         "The recipe's size '0x10' is not a width and a height from 1 to 131072, as in 800x600."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "size: 200000x10\n",
         "The recipe's size '200000x10' is not a width and a height from 1 to 131072, as in "
         "800x600."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "draw: 1,2,3\n",
         "The recipe's draw '1,2,3' is not four numbers from -16777216 to 16777216, separated "
         "by commas."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "origin: 1,+2\n",
         "The recipe's origin '1,+2' is not two numbers from -16777216 to 16777216, separated by "
         "a comma."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "seed: soon\n",
         "The recipe's seed 'soon' is not a whole number."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "pen: 0\n",
         "The recipe's pen '0' is not a whole number from 1 to 256."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + "pen: 257\n",
         "The recipe's pen '257' is not a whole number from 1 to 256."},
        {"Nimbrel recipe\nname: " + std::string(81, 'n') + "\ncurve: koch\n" + kGood,
         "The recipe's name is longer than 80 bytes."},
        {std::string("Nimbrel recipe\ncurve: koch\nsettings: 5,1,1,\0"
                     "289,0,3,255,0,0,0\n",
                     54),
         "The recipe holds a zero byte, which no text has."},
        {"Nimbrel recipe\ncurve: koch\n" + kGood + std::string(70000, ' '),
         "The recipe is longer than 65536 bytes; a recipe is a few hundred."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.strText), c.strError);
    }
}

// A value a message quotes is cut short and shows nothing but printable characters.
TEST(RecipeTest, MessagesQuoteValuesSafely) {
    const std::string strError =
        ErrorOf("Nimbrel recipe\ncurve: \x1b[31m" + std::string(100, 'k') + "\n");
    EXPECT_EQ(strError, "The recipe is for the curve '?[31m" + std::string(35, 'k') +
                            "...', which Nimbrel does not draw.");
}

// The own curve's recipe carries its grammar on a line of its own, every character of it
// coming back: line breaks, tabs, the backslashes of free turns, spaces at either end.
TEST(RecipeTest, TheOwnCurvesGrammarTravelsWithItsRecipe) {
    CPictureDescription picture = *DefaultPicture(10);
    picture.record.strGrammar = "  Tree {\r\n\tAngle 8\n  Axiom F\n  F=D[\\22.5F]/10F\n}  ";
    picture.FrameWhole(300, 200);
    const std::string strText = PictureRecipeText(picture);
    EXPECT_NE(strText.find("\ngrammar: \\s\\sTree {\\r\\n\\tAngle 8\\n  Axiom F\\n  "
                           "F=D[\\\\22.5F]/10F\\n}\\s\\s\n"),
              std::string::npos)
        << strText;
    const CRecipeResult read = ParseRecipe(strText);
    ASSERT_TRUE(read.recipe) << read.strError;
    EXPECT_EQ(read.recipe->picture.record.strGrammar, picture.record.strGrammar);
    EXPECT_EQ(read.recipe->picture.record, picture.record);
    // Without a grammar the curve's default one is drawn.
    const CRecipeResult plain =
        ParseRecipe("Nimbrel recipe\ncurve: own\nsettings: 3,0,0,0,0,0,0,0,0,0\n");
    ASSERT_TRUE(plain.recipe) << plain.strError;
    EXPECT_EQ(plain.recipe->picture.record.strGrammar, DefaultPicture(10)->record.strGrammar);
    // Another curve has no grammar to take: the field is passed over.
    const CRecipeResult koch = ParseRecipe(
        "Nimbrel recipe\ncurve: koch\nsettings: 5,1,1,289,0,3,255,0,0,0\ngrammar: \\q\n");
    ASSERT_TRUE(koch.recipe) << koch.strError;
    EXPECT_TRUE(koch.recipe->picture.record.strGrammar.empty());
    EXPECT_EQ(FormatRecipe(*koch.recipe).find("grammar"), std::string::npos);
}

TEST(RecipeTest, AGrammarThatCannotBeDrawnIsRefusedWithWhereItFails) {
    const std::string kOwn = "Nimbrel recipe\ncurve: own\nsettings: 3,0,0,0,0,0,0,0,0,0\n";
    EXPECT_EQ(ErrorOf(kOwn + "grammar: A {\\nAngle 4\\nAxiom F]\\n}\n"),
              "The recipe's grammar has an error at line 3, column 8: This ] closes no [ of its "
              "string.");
    EXPECT_EQ(ErrorOf(kOwn + "grammar: A {\\nAngle 4\\nAxiom F\\q\\n}\n"),
              "The recipe's grammar holds a backslash that is not \\n, \\r, \\t, \\s or \\\\.");
    EXPECT_EQ(ErrorOf(kOwn + "grammar: ; nothing\n"), "The recipe's grammar has no entry.");
    EXPECT_EQ(ErrorOf(kOwn + "grammar: A {\\nAngle 4\\nAxiom F\\nX=" + std::string(17000, 'F') +
                      "\\n}\n"),
              "The recipe's grammar is longer than the 16384 bytes a grammar may have.");
}
