// SPDX-License-Identifier: MIT
#include "tools/render/RenderRecipe.h"

#include <algorithm>

#include "explore/RecipeFile.h"
#include "fractals/FractalCatalog.h"

std::string TakeRecipe(CRenderOptions& options) {
    const CRecipeResult read = ReadRecipeFile(options.strRecipePath);
    if (!read.recipe) {
        std::string strError = read.strError;
        std::replace(strError.begin(), strError.end(), '\n', ' ');
        return "no picture from the recipe of '" + options.strRecipePath + "': " + strError;
    }
    const CRecipe& recipe = *read.recipe;
    const CParameterRecord& record = recipe.record;
    options.strCurve = FractalCatalog()[std::size_t(recipe.nPosition)].pszRenderName;
    if (recipe.nWidth > 0) {
        options.nWidth = recipe.nWidth;
        options.nHeight = recipe.nHeight;
    }
    options.rcBackground = recipe.rcBackground;
    options.rcDraw = recipe.rcDraw;
    options.ptOrigin = recipe.ptOrigin;
    auto take = [](auto& option, const auto& value) {
        if (!option) {
            option = value;
        }
    };
    take(options.nLevel, record.nLevel);
    take(options.nFrame, record.nFrame);
    take(options.nGrain, record.nGrain);
    take(options.nParam1, record.nParam1);
    take(options.nParam2, record.nParam2);
    take(options.nParam3, record.nParam3);
    take(options.crCurve, record.crCurve);
    take(options.crFirst, record.crFirst);
    take(options.crSecond, record.crSecond);
    take(options.nFading, record.nFading);
    if (!record.strFoldCode.empty()) {
        take(options.strCode, record.strFoldCode);
    }
    if (recipe.nSeed) {
        take(options.nSeed, *recipe.nSeed);
    }
    return {};
}
