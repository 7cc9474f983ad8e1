// SPDX-License-Identifier: MIT
#include "tools/render/RenderRecipe.h"

#include <algorithm>
#include <ctime>

#include "explore/RecipeFile.h"
#include "fractals/FractalCatalog.h"
#include "lsystem/LSystemFile.h"
#include "platform/ui/PictureHost.h"

namespace {

// A read error may span several lines; turning newlines into spaces keeps the message on the one
// line that the exit-status rule promises.
CRenderPicture FromRecipe(const std::string& strPath) {
    const CRecipeResult read = ReadRecipeFile(strPath);
    if (!read.recipe) {
        std::string strError = read.strError;
        std::replace(strError.begin(), strError.end(), '\n', ' ');
        return {std::nullopt, "no picture from the recipe of '" + strPath + "': " + strError};
    }
    return {read.recipe->picture, {}};
}

// A recipe without a size of its own (a preset's) is drawn in a window of --size.
void FrameUnsized(CPictureDescription& picture, const CRenderOptions& options) {
    // Only a recipe without a picture of its own takes its size and a whole-window layout from the
    // options.
    if (!picture.HasPicture()) {
        picture.nWidth = options.nWidth;
        picture.nHeight = options.nHeight;
        picture.rcLayout = CRect{0, 0, options.nWidth, options.nHeight};
    }
}

// The curve's record, from the store when asked (the view loads it as a window's would, and
// leaves the store and the ribbon alone otherwise).
CParameterRecord StartingRecord(const CFractalInfo& info, bool bStored) {
    // The view is hosted in an empty rectangle, and bStored chooses the stored settings over the
    // defaults. The record is taken only after OnInitialUpdate, which loads it the way a window's
    // view would.
    const std::unique_ptr<CNimbrelBaseView> pView = info.pfnCreate();
    CPictureHost host(*pView, CRect{}, CViewHosting{bStored, false, false});
    pView->OnInitialUpdate();
    return TakeParameterRecord(*pView);
}

// The curve's record (stored or its defaults) in a window of --size, drawn in --draw.
CPictureDescription CurvePicture(const CFractalInfo& info, const CRenderOptions& options) {
    CPictureDescription picture;
    picture.nCurve = info.nPosition;
    picture.record = StartingRecord(info, options.bStored);
    // FrameWhole lays out the whole window first; --draw then replaces both the background and the
    // drawing rectangle with the same square.
    picture.FrameWhole(options.nWidth, options.nHeight);
    if (options.rcDraw) {
        picture.rcBackground = options.rcDraw;
        picture.rcDraw = options.rcDraw;
    }
    return picture;
}

// The own curve with the chosen entry of the file as its grammar.
CRenderPicture FromLSystem(const CRenderOptions& options) {
    const CLSystemText read = ReadLSystemText(options.strLSystemPath);
    if (!read.text) {
        return {std::nullopt, "no picture from '" + options.strLSystemPath + "': " + read.strError};
    }
    const CLSystemFile file = ParseLSystem(*read.text);
    const CLSystemChoice choice = ChooseLSystemEntry(file, options.strEntry);
    if (choice.pEntry == nullptr) {
        return {std::nullopt, "no picture from '" + options.strLSystemPath +
                                  "': " + choice.strError + " See --list-entries."};
    }
    // Refuses an entry whose text exceeds kMaxLSystemGrammarBytes before it becomes the record's
    // grammar.
    if (choice.pEntry->strText.size() > kMaxLSystemGrammarBytes) {
        return {std::nullopt, "the entry " + choice.pEntry->strName + " is longer than the " +
                                  std::to_string(kMaxLSystemGrammarBytes) +
                                  " bytes a grammar may have"};
    }
    // The own curve is the first catalog entry marked bGrammar; its record is built as for any
    // curve, and then the entry's text is set as its grammar.
    const auto own = std::find_if(FractalCatalog().begin(), FractalCatalog().end(),
                                  [](const CFractalInfo& info) { return info.bGrammar; });
    CPictureDescription picture = CurvePicture(*own, options);
    picture.record.strGrammar = choice.pEntry->strText;
    return {picture, {}};
}

} // namespace

CRenderPicture DescribeRenderPicture(const CRenderOptions& options) {
    CRenderPicture described;
    // The sources are tried in this order: an L-system file, then a recipe, then the curve's name.
    // ParseRenderOptions refuses the pairings that would make this order matter.
    if (!options.strLSystemPath.empty()) {
        described = FromLSystem(options);
    } else if (!options.strRecipePath.empty()) {
        described = FromRecipe(options.strRecipePath);
        if (described.picture) {
            FrameUnsized(*described.picture, options);
        }
    } else if (const CFractalInfo* pInfo = FindFractal(options.strCurve)) {
        described.picture = CurvePicture(*pInfo, options);
    } else {
        described.strError = "unknown curve '" + options.strCurve + "' (see --list)";
    }
    if (!described.picture) {
        return described;
    }
    // Edits are applied over whichever picture was built, including a recipe's, in the order
    // given.
    for (const CPictureEdit& edit : options.edits) {
        edit(*described.picture);
    }
    // Without a seed from the recipe or an edit, the current clock in seconds seeds the picture,
    // and it is then recorded in any written recipe.
    if (!described.picture->nSeed) {
        described.picture->nSeed = std::int64_t(std::time(nullptr));
    }
    return described;
}
