// SPDX-License-Identifier: MIT
// The sheets of paper a picture is exported on, by name, in the order the Export dialog
// lists them.
#pragma once

#include <optional>
#include <span>
#include <string>

struct CPaperSize {
    const char* pszName;
    double fWidthMm; // portrait
    double fHeightMm;
};

std::span<const CPaperSize> PaperSizes();
// A sheet by its name (case ignored), or "WxH" in millimetres (each between 1 and
// kMaxSheetMm); nothing for anything else.
std::optional<CPaperSize> FindPaperSize(const std::string& strName);

// The largest side of a sheet, in millimetres: ten metres.
inline constexpr double kMaxSheetMm = 10000;

// A number of millimetres as typed: digits with at most one point, from fMin to fMax;
// nothing for anything else.
std::optional<double> ParseMillimetres(const std::string& text, double fMin, double fMax);
