// SPDX-License-Identifier: MIT
// The gallery's presets: the shipped ones, at least three a curve, each a record its curve
// can hold that draws a picture of its own; the user's own, kept in the store as they
// change, and damaged stored ones passed over like any damaged setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "explore/Presets.h"
#include "explore/UserPresets.h"
#include "fractals/FractalCatalog.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempConfigHome.h"
#include "platform/ui/PictureHost.h"
#include "raster/RasterDC.h"
#include "settings/GallerySettings.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryFunctions.h"

namespace {

// How many pixels of the picture have the curve's colour.
int CurvePixels(const CRecipe& preset, int nWidth, int nHeight) {
    CPictureDescription picture = preset.picture;
    picture.FrameWhole(nWidth, nHeight);
    picture.nSeed = 1;
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    CRasterDC dc(nWidth, nHeight);
    PaintHostedView(*pView, dc);
    const std::uint32_t nCurve = (GetRValue(preset.picture.record.crCurve) << 16) |
                                 (GetGValue(preset.picture.record.crCurve) << 8) |
                                 GetBValue(preset.picture.record.crCurve);
    int nPixels = 0;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            nPixels += (dc.Bits()[std::size_t(y) * std::size_t(dc.StridePixels()) + x] &
                        0x00FFFFFF) == nCurve
                           ? 1
                           : 0;
        }
    }
    return nPixels;
}

CRecipe Preset(int nPosition, const std::string& strSettings) {
    CRecipeResult read = ParseRecipe(
        "Nimbrel recipe\ncurve: " + std::string(FractalCatalog()[nPosition].pszRenderName) +
        "\nsettings: " + strSettings + "\n");
    EXPECT_TRUE(read.recipe) << read.strError;
    return read.recipe.value_or(CRecipe{});
}

} // namespace

TEST(PresetsTest, EveryCurveHasThreeOrMoreNamedPresets) {
    std::map<int, std::set<std::string>> names;
    for (const CRecipe& preset : ShippedPresets()) {
        EXPECT_FALSE(preset.strName.empty());
        EXPECT_TRUE(names[preset.picture.nCurve].insert(preset.strName).second) << preset.strName;
        // What the gallery would keep reads back as it is.
        const CRecipeResult read = ParseRecipe(FormatRecipe(preset));
        ASSERT_TRUE(read.recipe) << preset.strName << ": " << read.strError;
        EXPECT_EQ(*read.recipe, preset);
    }
    for (const CFractalInfo& info : FractalCatalog()) {
        EXPECT_GE(names[info.nPosition].size(), 3u) << info.pszTabName;
    }
}

// Each preset draws its curve, in a window as large as a thumbnail is drawn, and no two of
// a curve are the same record.
TEST(PresetsTest, EveryPresetDrawsAPictureOfItsOwn) {
    std::map<int, std::vector<CParameterRecord>> records;
    for (const CRecipe& preset : ShippedPresets()) {
        EXPECT_GT(CurvePixels(preset, 640, 480), 200) << preset.strName;
        std::vector<CParameterRecord>& seen = records[preset.picture.nCurve];
        EXPECT_EQ(std::count(seen.begin(), seen.end(), preset.picture.record), 0) << preset.strName;
        seen.push_back(preset.picture.record);
    }
}

TEST(PresetsTest, TheDragonsAreTheFoldsTheyAreNamedFor) {
    for (const CRecipe& preset : ShippedPresets()) {
        if (preset.strName == "Heighway dragon, 16 folds") {
            EXPECT_EQ(preset.picture.record.strFoldCode, std::string(16, '1'));
        }
        if (preset.strName == "Classical snowflake") {
            EXPECT_EQ(preset.picture.record.nFrame, 3);
            EXPECT_EQ(preset.picture.record.nParam2, 289);
        }
    }
}

class UserPresetsTest : public ::testing::Test {
protected:
    CTempConfigHome m_home;
};

TEST_F(UserPresetsTest, AddedRenamedAndDeletedPresetsAreKept) {
    CreateParameterKey();
    CUserPresets presets;
    presets.Load();
    EXPECT_TRUE(presets.All().empty());
    EXPECT_EQ(presets.Add(Preset(2, "6,0,3,0,0,0,255,0,65280,5"), "  Deep Hilbert "), "");
    EXPECT_EQ(presets.Add(Preset(9, "4,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,255,0,65280,5"), "Twist"),
              "");
    EXPECT_EQ(presets.Rename(1, "Small dragon"), "");

    CUserPresets again;
    again.Load();
    ASSERT_EQ(again.All().size(), 2u);
    EXPECT_EQ(again.All()[0].strName, "Deep Hilbert");
    EXPECT_EQ(again.All()[0].picture.record.nLevel, 6);
    EXPECT_EQ(again.All()[1].strName, "Small dragon");
    EXPECT_EQ(again.All()[1].picture.record.strFoldCode, "1010");

    EXPECT_EQ(again.Remove(0), "");
    CUserPresets third;
    third.Load();
    ASSERT_EQ(third.All().size(), 1u);
    EXPECT_EQ(third.All()[0].strName, "Small dragon");
    // The deleted preset's row is left empty; the other stays where it is.
    std::string strLeft;
    EXPECT_EQ(ReadRegistryString(kParameterKey, "GalleryPreset1", strLeft), 0);
    EXPECT_EQ(strLeft, "");
    EXPECT_EQ(ReadGalleryPresets().size(), 1u);
}

// An own curve's preset keeps its grammar, longer than a settings string may be.
TEST_F(UserPresetsTest, AnOwnCurvesPresetKeepsItsGrammar) {
    CreateParameterKey();
    CRecipe own;
    own.picture = *DefaultPicture(10);
    own.picture.record.strGrammar =
        "Long {\n  Angle 4\n  Axiom F\n  F=" + std::string(3000, 'F') + "-\n}\n";
    CUserPresets presets;
    EXPECT_EQ(presets.Add(own, "Long steps"), "");
    CUserPresets again;
    again.Load();
    ASSERT_EQ(again.All().size(), 1u);
    EXPECT_EQ(again.All()[0].picture.record, own.picture.record);
}

TEST_F(UserPresetsTest, NamesAreOneLineOfAtMostEightyBytes) {
    CreateParameterKey();
    CUserPresets presets;
    const CRecipe hilbert = Preset(2, "6,0,3,0,0,0,255,0,65280,5");
    EXPECT_EQ(presets.Add(hilbert, "   "), "A preset needs a name.");
    EXPECT_EQ(presets.Add(hilbert, std::string(81, 'x')),
              "A preset's name may have at most 80 bytes; this one has 81.");
    EXPECT_EQ(presets.Add(hilbert, "two\nlines"), "A preset's name is one line of text.");
    EXPECT_EQ(presets.Add(hilbert, std::string(80, 'x')), "");
    EXPECT_EQ(presets.Rename(5, "x"), "There is no such preset.");
    EXPECT_EQ(presets.Remove(5), "There is no such preset.");
    for (std::size_t i = presets.All().size(); i < kMaxGalleryPresets; ++i) {
        ASSERT_EQ(presets.Add(hilbert, "Copy " + std::to_string(i)), "");
    }
    EXPECT_EQ(presets.Add(hilbert, "One too many"),
              "The gallery keeps at most 100 presets of your own; delete one first.");
}

// A store that cannot keep the change: the message, and the presets stay as they were.
TEST_F(UserPresetsTest, WhatTheStoreCannotKeepChangesNothing) {
    CUserPresets presets;
    presets.Load();
    EXPECT_EQ(presets.Add(Preset(2, "6,0,3,0,0,0,255,0,65280,5"), "Deep Hilbert"),
              "The presets could not be kept in the settings store.");
    EXPECT_TRUE(presets.All().empty());
}

// Damaged stored presets are passed over, and a damaged count is bounded.
TEST_F(UserPresetsTest, DamagedStoredPresetsArePassedOver) {
    CreateParameterKey();
    const std::string kGood = "Nimbrel recipe\nname: Good\ncurve: peano\n"
                              "settings: 3,1,0,0,0,0,255,0,0,0\n";
    const struct {
        const char* pszName;
        std::string strText;
    } values[] = {
        {"GalleryPreset1", "Nimbrel recipe\nname: Broken\ncurve: peano\nsettings: 3,1\n"},
        {"GalleryPreset2", kGood},
        {"GalleryPreset3", "Nimbrel recipe\ncurve: peano\nsettings: 3,1,0,0,0,0,255,0,0,0\n"},
        {"GalleryPreset5", std::string(499, '9')},
    };
    for (const auto& value : values) {
        ASSERT_EQ(WriteRegistryString(kParameterKey, value.pszName, REG_SZ, value.strText), 0);
    }
    ASSERT_EQ(WriteRegistryDword(kParameterKey, "GalleryPresets", REG_DWORD, 4000000000u), 0);
    CUserPresets presets;
    presets.Load();
    ASSERT_EQ(presets.All().size(), 1u);
    EXPECT_EQ(presets.All()[0].strName, "Good");
    EXPECT_LE(ReadGalleryPresets().size(), kMaxGalleryPresets);
}

namespace {

const std::string kPeanoRecord = "3,1,0,0,0,0,255,0,0,0";

std::string StoredText(const std::string& strName) {
    return "Nimbrel recipe\nname: " + strName + "\ncurve: peano\nsettings: " + kPeanoRecord + "\n";
}

std::vector<std::string> Names(const CUserPresets& presets) {
    std::vector<std::string> names;
    for (const CRecipe& preset : presets.All()) {
        names.push_back(preset.strName);
    }
    return names;
}

// A value as another program (or a damaged store) may leave it: any type, any bytes.
void WriteRawValue(const char* pszName, DWORD dwType, const std::string& strBytes) {
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kParameterKey, 0, KEY_ALL_ACCESS, &hKey), 0);
    EXPECT_EQ(RegSetValueExA(hKey, pszName, 0, dwType,
                             reinterpret_cast<const BYTE*>(strBytes.data()),
                             DWORD(strBytes.size())),
              0);
    RegCloseKey(hKey);
}

std::string ReadRawValue(const char* pszName) {
    HKEY hKey = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kParameterKey, 0, KEY_ALL_ACCESS, &hKey), 0);
    std::string strBytes(2 * kRegistryLongTextBuffer, '\0');
    DWORD cbData = DWORD(strBytes.size());
    DWORD dwType = 0;
    const LSTATUS nResult = RegQueryValueExA(hKey, pszName, nullptr, &dwType,
                                             reinterpret_cast<BYTE*>(strBytes.data()), &cbData);
    RegCloseKey(hKey);
    return nResult == 0 ? strBytes.substr(0, cbData) : "<missing>";
}

} // namespace

// Two windows on one store, each with its gallery open since before the other's changes: each
// change is written alone over the presets as they are stored now, so neither loses the
// other's, whoever adds, renames or deletes last; and each shows both after its change.
TEST_F(UserPresetsTest, TwoProgramsKeepEachOthersPresets) {
    CreateParameterKey();
    CUserPresets first, second;
    first.Load();
    second.Load();
    const CRecipe peano = Preset(7, kPeanoRecord);
    EXPECT_EQ(first.Add(peano, "Preset of A"), "");
    EXPECT_EQ(second.Add(peano, "Preset of B"), "");
    EXPECT_EQ(Names(second), (std::vector<std::string>{"Preset of A", "Preset of B"}));
    EXPECT_EQ(first.Rename(0, "A renamed"), "");
    EXPECT_EQ(Names(first), (std::vector<std::string>{"A renamed", "Preset of B"}));
    // The second still shows A's old name: deleting its own keeps the first's rename.
    EXPECT_EQ(second.Remove(1), "");
    EXPECT_EQ(Names(second), std::vector<std::string>{"A renamed"});
    EXPECT_EQ(first.Add(peano, "Another of A"), "");
    // A preset changed in the other window meanwhile is not changed again by a stale copy.
    CUserPresets stale;
    stale.Load();
    EXPECT_EQ(first.Rename(0, "A again"), "");
    EXPECT_EQ(stale.Remove(0), "The preset was changed or deleted in another Nimbrel window "
                               "meanwhile; the gallery now shows the presets as they are kept.");
    EXPECT_EQ(Names(stale), (std::vector<std::string>{"A again", "Another of A"}));
    CUserPresets next;
    next.Load();
    EXPECT_EQ(Names(next), (std::vector<std::string>{"A again", "Another of A"}));
}

// Rows the program cannot read (a newer version's curve, a text longer than it reads, a
// damaged row) are passed over when shown, and stay in the store as they are through every
// add, rename and delete.
TEST_F(UserPresetsTest, RowsThatCannotBeReadStayAsTheyAre) {
    CreateParameterKey();
    const std::string kNewer = "Nimbrel recipe\nname: Own curve\ncurve: l-system\nsettings: F\n";
    const std::string kLonger =
        StoredText("Long") + "note: " + std::string(kRegistryLongTextBuffer, 'n') + "\n";
    const std::string kDamaged = "Nimbrel recipe\nname: Broken\ncurve: peano\nsettings: 3,1\n";
    WriteRawValue("GalleryPreset1", REG_SZ, kNewer + '\0');
    WriteRawValue("GalleryPreset2", REG_SZ, StoredText("Good") + '\0');
    WriteRawValue("GalleryPreset3", REG_SZ, kLonger + '\0');
    WriteRawValue("GalleryPreset4", REG_SZ, kDamaged + '\0');
    ASSERT_EQ(WriteRegistryDword(kParameterKey, "GalleryPresets", REG_DWORD, 4), 0);
    CUserPresets presets;
    presets.Load();
    EXPECT_EQ(Names(presets), std::vector<std::string>{"Good"});
    EXPECT_EQ(presets.Add(Preset(7, kPeanoRecord), "New"), "");
    EXPECT_EQ(presets.Rename(0, "Good renamed"), "");
    EXPECT_EQ(Names(presets), (std::vector<std::string>{"Good renamed", "New"}));
    EXPECT_EQ(presets.Remove(1), "");
    EXPECT_EQ(ReadRawValue("GalleryPreset1"), kNewer + '\0');
    EXPECT_EQ(ReadRawValue("GalleryPreset2"), StoredText("Good renamed") + '\0');
    EXPECT_EQ(ReadRawValue("GalleryPreset3"), kLonger + '\0');
    EXPECT_EQ(ReadRawValue("GalleryPreset4"), kDamaged + '\0');
    EXPECT_EQ(ReadRawValue("GalleryPreset5"), std::string(1, '\0'));
}

// A count that is missing, damaged or too small hides no preset, and the next Add goes after
// them all instead of over the first.
TEST_F(UserPresetsTest, ADamagedCountHidesNothing) {
    const struct {
        const char* pszCase;
        DWORD dwType;
        std::string strBytes;
    } counts[] = {
        {"missing", REG_NONE, ""},
        {"too small", REG_DWORD, std::string("\1\0\0\0", 4)},
        {"zero", REG_DWORD, std::string(4, '\0')},
        {"eight bytes", REG_BINARY, std::string(8, '\xFF')},
        {"text", REG_SZ, std::string("2\0", 2)},
        {"huge", REG_DWORD, std::string(4, '\xEE')},
    };
    for (const auto& count : counts) {
        const CTempConfigHome home;
        CreateParameterKey();
        WriteRawValue("GalleryPreset1", REG_SZ, StoredText("One") + '\0');
        WriteRawValue("GalleryPreset2", REG_SZ, StoredText("Two") + '\0');
        if (count.dwType != REG_NONE) {
            WriteRawValue("GalleryPresets", count.dwType, count.strBytes);
        }
        CUserPresets presets;
        presets.Load();
        EXPECT_EQ(Names(presets), (std::vector<std::string>{"One", "Two"})) << count.pszCase;
        EXPECT_EQ(presets.Add(Preset(7, kPeanoRecord), "Three"), "") << count.pszCase;
        CUserPresets again;
        again.Load();
        EXPECT_EQ(Names(again), (std::vector<std::string>{"One", "Two", "Three"})) << count.pszCase;
    }
}
