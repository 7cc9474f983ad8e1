// SPDX-License-Identifier: MIT
// The gallery's presets of the user's own: recipes with a name, kept in the settings store
// change by change (settings/GallerySettings.h), so that two programs on one store keep each
// other's. A stored preset that cannot be read as a recipe is passed over, as damaged
// settings are, and stays in the store as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "explore/Recipe.h"
#include "settings/GallerySettings.h"

class CUserPresets {
public:
    // The presets the store keeps now; every change below loads them again, with what other
    // programs changed meanwhile.
    void Load();
    const std::vector<CRecipe>& All() const { return m_presets; }

    // Each answers empty when done and kept, else why not, in a sentence, and then changes
    // nothing. The name is taken trimmed; it must hold something and at most kMaxRecipeName
    // bytes on one line.
    std::string Add(CRecipe recipe, const std::string& strName);
    std::string Rename(std::size_t nIndex, const std::string& strName);
    std::string Remove(std::size_t nIndex);

    // The name as it would be kept, or nothing when it cannot be used (see strError).
    static std::optional<std::string> CheckName(const std::string& strName, std::string* pstrError);

private:
    // Loads the presets again after a change that answered nResult, or found its preset
    // gone: empty when it was kept, else why not.
    std::string Reload(long nResult, bool bGone);

    std::vector<CRecipe> m_presets;
    // Where each of them is stored, and as what text.
    std::vector<CStoredPreset> m_stored;
};
