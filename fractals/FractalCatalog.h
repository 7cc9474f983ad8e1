// SPDX-License-Identifier: MIT
// The ten curves in their fixed order, and the own curve after them: the position is the same
// for creation, window identifiers, selection-pane items, thumbnails, ribbon tabs and the
// colour dialog's kind. A curve is named here once; everything else that lists the curves
// reads this table.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "views/NimbrelBaseView.h"
#include "views/PictureDescription.h"

struct CFractalInfo {
    int nPosition;
    const char* pszRenderName; // the renderer's --curve name
    const char* pszTabName;    // ribbon tab and selection-pane item text
    const char* pszClassName;  // for the failure message when its window cannot be made
    const char* pszSwitchMessage;
    // A view of the curve with its defaults, knowing its kind (its position) and how to make
    // copies of itself.
    std::unique_ptr<CNimbrelBaseView> (*pfnCreate)();
    // The curve is drawn from the record's fold code rather than its level and parameters
    // (the dragon): its settings string carries the code, and so does the colour preview.
    bool bFolds = false;
    // The curve is drawn from the record's grammar (the own curve): a recipe carries the
    // grammar beside the settings string.
    bool bGrammar = false;
};

inline constexpr int kFractalCount = 11;

std::span<const CFractalInfo> FractalCatalog();
// Null for a name the catalog does not know.
const CFractalInfo* FindFractal(std::string_view renderName);
// The row of the view's kind; null for a view the catalog did not make.
const CFractalInfo* FindFractal(const CNimbrelBaseView& view);
// Null outside 0 to kFractalCount - 1.
std::unique_ptr<CNimbrelBaseView> CreateFractalView(int nPosition);
// The view that draws a description's picture: LayOutPicture with its curve's creation
// function. Null for a curve the catalog does not know.
std::unique_ptr<CNimbrelBaseView> MakePictureView(const CPictureDescription& picture);
// The curve's defaults, without a picture of its own; none outside 0 to kFractalCount - 1.
std::optional<CPictureDescription> DefaultPicture(int nCurve);
