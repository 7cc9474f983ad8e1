// SPDX-License-Identifier: MIT
#include "explore/PictureEdits.h"

#include <charconv>
#include <limits>

#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"

// from_chars takes a leading '-' but no spaces. pStop must reach the end, so "12x" fails. A value
// beyond 64 bits sets error. A value outside the range is refused: "-5" with [0, 100] gives none.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t nMin,
                                             std::int64_t nMax) {
    std::int64_t nValue = 0;
    const char* pEnd = text.data() + text.size();
    const auto [pStop, error] = std::from_chars(text.data(), pEnd, nValue);
    if (text.empty() || text[0] == '+' || error != std::errc() || pStop != pEnd || nValue < nMin ||
        nValue > nMax) {
        return std::nullopt;
    }
    return nValue;
}

std::optional<COLORREF> ParseColour(std::string_view text) {
    // The hex form is swapped into COLORREF order: "#102030" gives RGB(0x10, 0x20, 0x30), which is
    // 0x00302010. The decimal form is taken as the COLORREF itself.
    if (text.size() == 7 && text[0] == '#') {
        std::uint32_t nRgb = 0;
        const char* pEnd = text.data() + text.size();
        const auto [pStop, error] = std::from_chars(text.data() + 1, pEnd, nRgb, 16);
        if (error != std::errc() || pStop != pEnd) {
            return std::nullopt;
        }
        return RGB((nRgb >> 16) & 0xFF, (nRgb >> 8) & 0xFF, nRgb & 0xFF);
    }
    const auto value = ParseWholeNumber(text, 0, 0x00FFFFFF);
    return value ? std::optional<COLORREF>(COLORREF(*value)) : std::nullopt;
}

// "37.5%" splits into "37" and "5" and gives 3750. Rejected: "37." (a point without decimals),
// ".5" (no whole part), "1.234" (three decimals) and "-1", because of the digit check before
// ParseWholeNumber. The total must not pass kDrawnWhole.
std::optional<int> ParseDrawn(std::string_view text) {
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    const std::size_t nPoint = text.find('.');
    const std::string_view whole = text.substr(0, nPoint);
    std::string_view decimals =
        nPoint == std::string_view::npos ? std::string_view() : text.substr(nPoint + 1);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos ||
        decimals.size() > 2 || decimals.find_first_not_of("0123456789") != std::string_view::npos ||
        (nPoint != std::string_view::npos && decimals.empty())) {
        return std::nullopt;
    }
    const auto nPercent = ParseWholeNumber(whole, 0, 100);
    int nHundredths = 0;
    // Decimals are padded to two digits: "5" gives 50 and "05" gives 5.
    for (std::size_t i = 0; i < 2; ++i) {
        nHundredths = nHundredths * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    }
    if (!nPercent || *nPercent * 100 + nHundredths > kDrawnWhole) {
        return std::nullopt;
    }
    return int(*nPercent * 100 + nHundredths);
}

// 3750 gives "37.5%", 3705 gives "37.05%" and 3700 gives "37%": a trailing zero decimal is
// dropped.
std::string FormatDrawn(int nDrawn) {
    std::string strText = std::to_string(nDrawn / 100);
    const int nHundredths = nDrawn % 100;
    if (nHundredths != 0) {
        strText.push_back('.');
        strText.push_back(char('0' + nHundredths / 10));
        if (nHundredths % 10 != 0) {
            strText.push_back(char('0' + nHundredths % 10));
        }
    }
    strText.push_back('%');
    return strText;
}

namespace {

std::optional<int> ParseInt(std::string_view text) {
    const auto value =
        ParseWholeNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

bool IsFoldCode(std::string_view text) {
    // An empty text passes, so "code=" sets an empty code and a fold count of 0.
    return text.size() <= 16 && text.find_first_not_of("01") == std::string_view::npos;
}

// The edit that puts a parsed value into a member of the record.
template <class T, class Parse>
std::optional<CPictureEdit> RecordEdit(T CParameterRecord::*pMember, Parse parse,
                                       std::string_view text) {
    // The value is parsed when the edit is made, so a bad value fails at once. The lambda holds it
    // already converted to T.
    const auto value = parse(text);
    if (!value) {
        return std::nullopt;
    }
    return CPictureEdit([pMember, value = T(*value)](CPictureDescription& picture) {
        picture.record.*pMember = value;
    });
}

std::optional<CPictureEdit> FoldCodeEdit(std::string_view value) {
    if (!IsFoldCode(value)) {
        return std::nullopt;
    }
    // The dragon relies on its fold count being the code's length.
    return CPictureEdit([code = std::string(value)](CPictureDescription& picture) {
        picture.record.strFoldCode = code;
        picture.record.nParam1 = int(code.size());
    });
}

// The seed takes the whole 64-bit range, including negatives.
std::optional<CPictureEdit> SeedEdit(std::string_view value) {
    const auto nSeed = ParseWholeNumber(value, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max());
    if (!nSeed) {
        return std::nullopt;
    }
    return CPictureEdit([nSeed](CPictureDescription& picture) { picture.nSeed = nSeed; });
}

// The level drawn instead of the record's, as a zoomed window whose detail follows the zoom
// draws it; 0 for the record's.
std::optional<CPictureEdit> DetailEdit(std::string_view value) {
    const auto nDetail = ParseWholeNumber(value, 0, kMaxRecipeDetail);
    if (!nDetail) {
        return std::nullopt;
    }
    return CPictureEdit(
        [nDetail](CPictureDescription& picture) { picture.nDetailLevel = int(*nDetail); });
}

std::optional<CPictureEdit> PenEdit(std::string_view value) {
    // The pen scale starts at 1, so 0 and negatives are refused.
    const auto nScale = ParseWholeNumber(value, 1, kMaxPenScale);
    if (!nScale) {
        return std::nullopt;
    }
    return CPictureEdit(
        [nScale = int(*nScale)](CPictureDescription& picture) { picture.nPenScale = nScale; });
}

std::optional<CPictureEdit> DrawnEdit(std::string_view value) {
    const std::optional<int> nDrawn = ParseDrawn(value);
    if (!nDrawn) {
        return std::nullopt;
    }
    return CPictureEdit(
        [nDrawn = *nDrawn](CPictureDescription& picture) { picture.nDrawn = nDrawn; });
}

using R = CParameterRecord;
// Both IsPictureValue and PictureEdit search this table by name, and the first match wins. A name
// added here is known to both, and a duplicate name would never be reached.
const struct {
    std::string_view name;
    std::optional<CPictureEdit> (*pfnEdit)(std::string_view value);
} kValues[] = {
    {"level", [](std::string_view v) { return RecordEdit(&R::nLevel, ParseInt, v); }},
    {"frame", [](std::string_view v) { return RecordEdit(&R::nFrame, ParseInt, v); }},
    {"grain", [](std::string_view v) { return RecordEdit(&R::nGrain, ParseInt, v); }},
    {"param1", [](std::string_view v) { return RecordEdit(&R::nParam1, ParseInt, v); }},
    {"param2", [](std::string_view v) { return RecordEdit(&R::nParam2, ParseInt, v); }},
    {"param3", [](std::string_view v) { return RecordEdit(&R::nParam3, ParseInt, v); }},
    {"fading", [](std::string_view v) { return RecordEdit(&R::nFading, ParseInt, v); }},
    {"code", FoldCodeEdit},
    {"curve-colour", [](std::string_view v) { return RecordEdit(&R::crCurve, ParseColour, v); }},
    {"first-colour", [](std::string_view v) { return RecordEdit(&R::crFirst, ParseColour, v); }},
    {"second-colour", [](std::string_view v) { return RecordEdit(&R::crSecond, ParseColour, v); }},
    {"seed", SeedEdit},
    {"detail", DetailEdit},
    {"pen", PenEdit},
    {"drawn", DrawnEdit},
};

} // namespace

bool IsPictureValue(std::string_view name) {
    for (const auto& known : kValues) {
        if (known.name == name) {
            return true;
        }
    }
    return false;
}

// An unknown name and a bad value both give none. IsPictureValue tells the two apart.
std::optional<CPictureEdit> PictureEdit(std::string_view name, std::string_view value) {
    for (const auto& known : kValues) {
        if (known.name == name) {
            return known.pfnEdit(value);
        }
    }
    return std::nullopt;
}

// Words are split on single spaces, and the empty words from runs of spaces are skipped. Edits
// apply in order after the seed is set, so "koch level=3 level=5 seed=7" ends with level 5 and
// seed 7.
std::optional<CPictureDescription> DescribePicture(std::string_view text, int nWidth, int nHeight,
                                                   std::int64_t nSeed, std::string* pstrError) {
    const auto fail = [pstrError](std::string strError) {
        if (pstrError != nullptr) {
            *pstrError = std::move(strError);
        }
        return std::nullopt;
    };
    std::optional<CPictureDescription> picture;
    std::size_t nStart = 0;
    while (nStart < text.size()) {
        // With no further space, find gives npos and min clamps it to the end. nStart then goes
        // past the end and the loop stops.
        const std::size_t nEnd = std::min(text.find(' ', nStart), text.size());
        const std::string_view word = text.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (word.empty()) {
            continue;
        }
        if (!picture) {
            const CFractalInfo* pInfo = FindFractal(word);
            if (pInfo == nullptr) {
                return fail("no curve '" + std::string(word) + "'");
            }
            picture = DefaultPicture(pInfo->nPosition);
            picture->FrameWhole(nWidth, nHeight);
            picture->nSeed = nSeed;
            continue;
        }
        // A word without '=' fails. "level=" passes an empty value, which ParseWholeNumber
        // refuses.
        const std::size_t nEquals = word.find('=');
        const std::optional<CPictureEdit> edit =
            nEquals == std::string_view::npos
                ? std::nullopt
                : PictureEdit(word.substr(0, nEquals), word.substr(nEquals + 1));
        if (!edit) {
            return fail("no value '" + std::string(word) + "'");
        }
        (*edit)(*picture);
    }
    // An empty or all-space line never names a curve.
    if (!picture) {
        return fail("no curve");
    }
    return picture;
}
