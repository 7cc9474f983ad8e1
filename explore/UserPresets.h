// SPDX-License-Identifier: MIT
// The gallery's presets of the user's own: recipes with a name, kept in the settings store
// as they change (settings/GallerySettings.h). A stored preset that cannot be read as a
// recipe is passed over, as damaged settings are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "explore/Recipe.h"

class CUserPresets {
public:
    // The presets the store keeps.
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
    // Writes the presets to the store and takes them when it succeeds.
    std::string Keep(std::vector<CRecipe> presets);

    std::vector<CRecipe> m_presets;
};
