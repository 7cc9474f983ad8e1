// SPDX-License-Identifier: MIT
#include "explore/UserPresets.h"

#include "settings/GallerySettings.h"

namespace {

// A preset keeps its record, not a picture's framing.
CRecipe Unframed(CRecipe recipe) {
    recipe.picture = recipe.picture.Unframed();
    return recipe;
}

} // namespace

void CUserPresets::Load() {
    m_presets.clear();
    for (const std::string& strText : ReadGalleryPresets()) {
        CRecipeResult read = ParseRecipe(strText);
        if (read.recipe && !read.recipe->strName.empty()) {
            m_presets.push_back(Unframed(std::move(*read.recipe)));
        }
    }
}

std::optional<std::string> CUserPresets::CheckName(const std::string& strName,
                                                   std::string* pstrError) {
    const std::size_t nFirst = strName.find_first_not_of(" \t");
    const std::size_t nLast = strName.find_last_not_of(" \t");
    const std::string strTrimmed =
        nFirst == std::string::npos ? std::string() : strName.substr(nFirst, nLast - nFirst + 1);
    std::string strError;
    if (strTrimmed.empty()) {
        strError = "A preset needs a name.";
    } else if (strTrimmed.size() > kMaxRecipeName) {
        strError = "A preset's name may have at most " + std::to_string(kMaxRecipeName) +
                   " bytes; this one has " + std::to_string(strTrimmed.size()) + ".";
    } else {
        for (char c : strTrimmed) {
            if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') {
                strError = "A preset's name is one line of text.";
                break;
            }
        }
    }
    if (!strError.empty()) {
        if (pstrError != nullptr) {
            *pstrError = strError;
        }
        return std::nullopt;
    }
    return strTrimmed;
}

std::string CUserPresets::Add(CRecipe recipe, const std::string& strName) {
    std::string strError;
    const std::optional<std::string> strChecked = CheckName(strName, &strError);
    if (!strChecked) {
        return strError;
    }
    if (m_presets.size() >= kMaxGalleryPresets) {
        return "The gallery keeps at most " + std::to_string(kMaxGalleryPresets) +
               " presets of your own; delete one first.";
    }
    recipe = Unframed(std::move(recipe));
    recipe.strName = *strChecked;
    std::vector<CRecipe> presets = m_presets;
    presets.push_back(std::move(recipe));
    return Keep(std::move(presets));
}

std::string CUserPresets::Rename(std::size_t nIndex, const std::string& strName) {
    std::string strError;
    const std::optional<std::string> strChecked = CheckName(strName, &strError);
    if (!strChecked) {
        return strError;
    }
    if (nIndex >= m_presets.size()) {
        return "There is no such preset.";
    }
    std::vector<CRecipe> presets = m_presets;
    presets[nIndex].strName = *strChecked;
    return Keep(std::move(presets));
}

std::string CUserPresets::Remove(std::size_t nIndex) {
    if (nIndex >= m_presets.size()) {
        return "There is no such preset.";
    }
    std::vector<CRecipe> presets = m_presets;
    presets.erase(presets.begin() + std::ptrdiff_t(nIndex));
    return Keep(std::move(presets));
}

std::string CUserPresets::Keep(std::vector<CRecipe> presets) {
    std::vector<std::string> texts;
    for (const CRecipe& preset : presets) {
        texts.push_back(FormatRecipe(preset));
    }
    if (WriteGalleryPresets(texts) != 0) {
        return "The presets could not be kept in the settings store.";
    }
    m_presets = std::move(presets);
    return {};
}
