// SPDX-License-Identifier: MIT
#include "explore/Recipe.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ViewHost.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n\v\f";
// How much of a value a message quotes.
constexpr std::size_t kQuotedLength = 40;

std::string_view Trim(std::string_view text) {
    const std::size_t nFirst = text.find_first_not_of(kSpaces);
    if (nFirst == std::string_view::npos) {
        return {};
    }
    return text.substr(nFirst, text.find_last_not_of(kSpaces) - nFirst + 1);
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// A value as a message shows it: cut short, and nothing but printable ASCII.
std::string Quoted(std::string_view value) {
    std::string strQuoted = "'";
    for (char c : value.substr(0, kQuotedLength)) {
        strQuoted += c >= ' ' && c <= '~' ? c : '?';
    }
    return strQuoted + (value.size() > kQuotedLength ? "...'" : "'");
}

// The text's lines, cut at line feeds, carriage returns or both.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t nStart = 0;
    while (nStart <= text.size()) {
        const std::size_t nEnd = text.find_first_of("\r\n", nStart);
        if (nEnd == std::string_view::npos) {
            lines.push_back(text.substr(nStart));
            break;
        }
        lines.push_back(text.substr(nStart, nEnd - nStart));
        nStart = nEnd + (text.compare(nEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// Exactly an optional '-' and decimal digits within [nMin, nMax].
std::optional<std::int64_t> Integer(std::string_view text, std::int64_t nMin, std::int64_t nMax) {
    std::int64_t nValue = 0;
    const char* pEnd = text.data() + text.size();
    const auto [pStop, error] = std::from_chars(text.data(), pEnd, nValue);
    if (text.empty() || text[0] == '+' || error != std::errc() || pStop != pEnd || nValue < nMin ||
        nValue > nMax) {
        return std::nullopt;
    }
    return nValue;
}

// nCount integers separated by chSeparator, each within [nMin, nMax].
bool Integers(std::string_view text, char chSeparator, int* pValues, int nCount, int nMin,
              int nMax) {
    for (int i = 0; i < nCount; ++i) {
        const std::size_t nEnd = i + 1 < nCount ? text.find(chSeparator) : std::string_view::npos;
        if (i + 1 < nCount && nEnd == std::string_view::npos) {
            return false;
        }
        const auto value = Integer(Trim(text.substr(0, nEnd)), nMin, nMax);
        if (!value) {
            return false;
        }
        pValues[i] = int(*value);
        text = nEnd == std::string_view::npos ? std::string_view() : text.substr(nEnd + 1);
    }
    return true;
}

int FindCurve(std::string_view name) {
    for (const CFractalInfo& info : FractalCatalog()) {
        if (SameWord(name, info.pszRenderName) || SameWord(name, info.pszTabName)) {
            return info.nPosition;
        }
    }
    return -1;
}

std::string_view CurveName(int nPosition) {
    return FractalCatalog()[std::size_t(nPosition)].pszRenderName;
}

// The record the settings string gives the curve, read the way the view reads its stored
// string; none when the view would keep its own.
std::optional<CParameterRecord> RecordOfSettings(int nPosition, const std::string& strSettings) {
    const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nPosition);
    if (pView == nullptr || pView->ParseSettings(pView->GetSettingsName(), strSettings) == 0) {
        return std::nullopt;
    }
    return TakeParameterRecord(*pView);
}

std::string RectText(const CRect& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) +
           "," + std::to_string(rc.bottom);
}

// The fields as they were found, each at most once.
struct CFields {
    std::optional<std::string_view> name, curve, settings, size, background, draw, origin, seed;
};

std::string ReadFields(const std::vector<std::string_view>& lines, std::size_t nFirst,
                       CFields& fields) {
    const struct {
        const char* pszKey;
        std::optional<std::string_view> CFields::*pField;
    } keys[] = {{"name", &CFields::name},
                {"curve", &CFields::curve},
                {"settings", &CFields::settings},
                {"size", &CFields::size},
                {"background", &CFields::background},
                {"draw", &CFields::draw},
                {"origin", &CFields::origin},
                {"seed", &CFields::seed}};
    for (std::size_t i = nFirst; i < lines.size(); ++i) {
        const std::size_t nColon = lines[i].find(':');
        if (Trim(lines[i]).empty() || nColon == std::string_view::npos) {
            break;
        }
        const std::string_view key = Trim(lines[i].substr(0, nColon));
        for (const auto& known : keys) {
            if (!SameWord(key, known.pszKey)) {
                continue;
            }
            if (fields.*known.pField) {
                return std::string("The recipe gives its ") + known.pszKey + " twice.";
            }
            fields.*known.pField = Trim(lines[i].substr(nColon + 1));
        }
    }
    return {};
}

std::string ReadCurveAndSettings(const CFields& fields, CRecipe& recipe) {
    if (!fields.curve || fields.curve->empty()) {
        return "The recipe names no curve.";
    }
    const int nPosition = FindCurve(*fields.curve);
    if (nPosition < 0) {
        return "The recipe is for the curve " + Quoted(*fields.curve) +
               ", which Nimbrel does not draw.";
    }
    recipe.nPosition = nPosition;
    if (!fields.settings || fields.settings->empty()) {
        return "The recipe gives no settings string.";
    }
    if (fields.settings->size() > kMaxRecipeSettings) {
        return "The recipe's settings string is longer than the " +
               std::to_string(kMaxRecipeSettings) + " characters a stored one may have.";
    }
    recipe.strSettings = std::string(*fields.settings);
    const std::optional<CParameterRecord> record = RecordOfSettings(nPosition, recipe.strSettings);
    if (!record) {
        const CFractalInfo& info = FractalCatalog()[std::size_t(nPosition)];
        return "The recipe's settings string " + Quoted(recipe.strSettings) +
               " is not one of the " + info.pszTabName + ": it takes " +
               (info.bFolds ? "21" : "10") +
               " whole numbers, each within the 32-bit range, separated by commas.";
    }
    recipe.record = *record;
    return {};
}

std::string ReadFraming(const CFields& fields, CRecipe& recipe) {
    if (fields.size) {
        int size[2];
        if (!Integers(*fields.size, 'x', size, 2, 1, kMaxRecipeSide)) {
            return "The recipe's size " + Quoted(*fields.size) + " is not a width and a height " +
                   "from 1 to " + std::to_string(kMaxRecipeSide) + ", as in 800x600.";
        }
        recipe.nWidth = size[0];
        recipe.nHeight = size[1];
    }
    const struct {
        const char* pszKey;
        const std::optional<std::string_view>& value;
        std::optional<CRect>& rc;
    } rects[] = {{"background", fields.background, recipe.rcBackground},
                 {"draw", fields.draw, recipe.rcDraw}};
    for (const auto& rect : rects) {
        int v[4];
        if (!rect.value) {
            continue;
        }
        if (!Integers(*rect.value, ',', v, 4, -kMaxRecipeCoordinate, kMaxRecipeCoordinate)) {
            return std::string("The recipe's ") + rect.pszKey + " " + Quoted(*rect.value) +
                   " is not four numbers from " + std::to_string(-kMaxRecipeCoordinate) + " to " +
                   std::to_string(kMaxRecipeCoordinate) + ", separated by commas.";
        }
        rect.rc = CRect{v[0], v[1], v[2], v[3]};
    }
    if (fields.origin) {
        int v[2];
        if (!Integers(*fields.origin, ',', v, 2, -kMaxRecipeCoordinate, kMaxRecipeCoordinate)) {
            return "The recipe's origin " + Quoted(*fields.origin) + " is not two numbers from " +
                   std::to_string(-kMaxRecipeCoordinate) + " to " +
                   std::to_string(kMaxRecipeCoordinate) + ", separated by a comma.";
        }
        recipe.ptOrigin = CPoint{v[0], v[1]};
    }
    if (fields.seed) {
        recipe.nSeed = Integer(*fields.seed, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
        if (!recipe.nSeed) {
            return "The recipe's seed " + Quoted(*fields.seed) + " is not a whole number.";
        }
    }
    return {};
}

// The line that starts the recipe; lines.size() when there is none.
std::size_t FirstLine(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (SameWord(Trim(lines[i]), kRecipeKeyword)) {
            return i;
        }
    }
    return lines.size();
}

} // namespace

CRecipe RecipeOfView(int nPosition, const CNimbrelBaseView& view) {
    CRecipe recipe;
    recipe.nPosition = nPosition;
    recipe.strSettings = view.FormatSettings(view.GetSettingsName());
    while (!recipe.strSettings.empty() && recipe.strSettings.back() == '\n') {
        recipe.strSettings.pop_back();
    }
    recipe.record =
        RecordOfSettings(nPosition, recipe.strSettings).value_or(TakeParameterRecord(view));
    return recipe;
}

void FramePicture(CRecipe& recipe, const CNimbrelBaseView& view, int nWidth, int nHeight,
                  CPoint ptOrigin) {
    recipe.nWidth = nWidth;
    recipe.nHeight = nHeight;
    recipe.rcBackground.reset();
    recipe.rcDraw.reset();
    // Where a view of the same curve puts them in a whole window of the picture's size.
    const std::unique_ptr<CNimbrelBaseView> pWhole = CreateFractalView(recipe.nPosition);
    if (pWhole != nullptr) {
        pWhole->ComputeDrawingRects(CRect{0, 0, nWidth, nHeight});
    }
    if (pWhole == nullptr || pWhole->m_rcBackground != view.m_rcBackground ||
        pWhole->m_rcDraw != view.m_rcDraw) {
        recipe.rcBackground = view.m_rcBackground;
        recipe.rcDraw = view.m_rcDraw;
    }
    recipe.ptOrigin.reset();
    if (ptOrigin != CPoint{}) {
        recipe.ptOrigin = ptOrigin;
    }
}

std::string RecipeTextOfPicture(int nPosition, const CNimbrelBaseView& view, int nWidth,
                                int nHeight, CPoint ptOrigin, std::optional<std::int64_t> nSeed) {
    CRecipe recipe = RecipeOfView(nPosition, view);
    FramePicture(recipe, view, nWidth, nHeight, ptOrigin);
    if (DrawsWithTheClock(nPosition, recipe.record)) {
        recipe.nSeed = nSeed;
    }
    return FormatRecipe(recipe);
}

bool DrawsWithTheClock(int nPosition, const CParameterRecord& record) {
    // Large enough for a few levels of any curve, small enough to cost next to nothing.
    constexpr int kProbeSide = 64;
    CRecording pictures[2];
    for (int nClock = 0; nClock < 2; ++nClock) {
        const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nPosition);
        if (pView == nullptr) {
            return false;
        }
        PutParameterRecord(*pView, record);
        pView->SetClock([nClock] { return std::int64_t(nClock + 1); });
        pView->ComputeDrawingRects(CRect{0, 0, kProbeSide, kProbeSide});
        CRecordingDC dc(kProbeSide, kProbeSide);
        dc.SetClipBox(CRect{0, 0, kProbeSide, kProbeSide});
        PaintHostedView(*pView, dc);
        pictures[nClock] = dc.TakeRecording();
    }
    return pictures[0].calls != pictures[1].calls;
}

std::string FormatRecipe(const CRecipe& recipe) {
    std::string strText = std::string(kRecipeKeyword) + "\n";
    if (!recipe.strName.empty()) {
        strText += "name: " + recipe.strName + "\n";
    }
    strText += "curve: " + std::string(CurveName(recipe.nPosition)) + "\n";
    strText += "settings: " + recipe.strSettings + "\n";
    if (recipe.nWidth > 0 && recipe.nHeight > 0) {
        strText +=
            "size: " + std::to_string(recipe.nWidth) + "x" + std::to_string(recipe.nHeight) + "\n";
    }
    if (recipe.rcBackground) {
        strText += "background: " + RectText(*recipe.rcBackground) + "\n";
    }
    if (recipe.rcDraw) {
        strText += "draw: " + RectText(*recipe.rcDraw) + "\n";
    }
    if (recipe.ptOrigin) {
        strText += "origin: " + std::to_string(recipe.ptOrigin->x) + "," +
                   std::to_string(recipe.ptOrigin->y) + "\n";
    }
    if (recipe.nSeed) {
        strText += "seed: " + std::to_string(*recipe.nSeed) + "\n";
    }
    return strText;
}

bool HoldsRecipe(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text.substr(0, kMaxRecipeBytes));
    return FirstLine(lines) < lines.size();
}

CRecipeResult ParseRecipe(std::string_view text) {
    if (text.size() > kMaxRecipeBytes) {
        return {std::nullopt, "The recipe is longer than " + std::to_string(kMaxRecipeBytes) +
                                  " bytes; a recipe is a few hundred."};
    }
    if (text.find('\0') != std::string_view::npos) {
        return {std::nullopt, "The recipe holds a zero byte, which no text has."};
    }
    const std::vector<std::string_view> lines = Lines(text);
    const std::size_t nFirst = FirstLine(lines);
    if (nFirst == lines.size()) {
        return {std::nullopt, "It holds no Nimbrel recipe."};
    }
    CFields fields;
    CRecipe recipe;
    std::string strError = ReadFields(lines, nFirst + 1, fields);
    if (strError.empty()) {
        strError = ReadCurveAndSettings(fields, recipe);
    }
    if (strError.empty()) {
        strError = ReadFraming(fields, recipe);
    }
    if (strError.empty() && fields.name) {
        if (fields.name->size() > kMaxRecipeName) {
            strError =
                "The recipe's name is longer than " + std::to_string(kMaxRecipeName) + " bytes.";
        }
        recipe.strName = std::string(*fields.name);
    }
    if (!strError.empty()) {
        return {std::nullopt, strError};
    }
    return {recipe, {}};
}
