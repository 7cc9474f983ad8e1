// SPDX-License-Identifier: MIT
#include "picture/PaperSize.h"

#include <cctype>
#include <cstdlib>

namespace {

// Each sheet is listed portrait, width before height, in millimetres; PaperSizes hands out this
// order.
constexpr CPaperSize kSheets[] = {
    {"A4", 210, 297},  {"A3", 297, 420},         {"A2", 420, 594},          {"A1", 594, 841},
    {"A0", 841, 1189}, {"Letter", 215.9, 279.4}, {"Tabloid", 279.4, 431.8},
};

// Compares letter by letter with case ignored, and is true only when both names end together: "a4"
// matches "A4", but "A" or "A40" does not.
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

} // namespace

std::optional<double> ParseMillimetres(const std::string& text, double fMin, double fMax) {
    // Rejects empty text, any character but a digit or a point, a second point (first and last
    // differ) and a lone point. So "-3" and "1e3" fail, while "5." reads as 5.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        text.find('.') != text.rfind('.') || text == ".") {
        return std::nullopt;
    }
    const double fMm = std::strtod(text.c_str(), nullptr);
    if (fMm < fMin || fMm > fMax) {
        return std::nullopt;
    }
    return fMm;
}

std::span<const CPaperSize> PaperSizes() {
    return kSheets;
}

std::optional<CPaperSize> FindPaperSize(const std::string& strName) {
    for (const CPaperSize& sheet : kSheets) {
        if (SameName(strName, sheet.pszName)) {
            return sheet;
        }
    }
    // Splits at the first lowercase 'x': "210x297" gives 210 by 297. An uppercase "X", or a second
    // 'x', leaves a side that does not parse.
    const std::size_t nX = strName.find('x');
    if (nX == std::string::npos) {
        return std::nullopt;
    }
    const auto width = ParseMillimetres(strName.substr(0, nX), 1, kMaxSheetMm);
    const auto height = ParseMillimetres(strName.substr(nX + 1), 1, kMaxSheetMm);
    if (!width || !height) {
        return std::nullopt;
    }
    return CPaperSize{"custom", *width, *height};
}
