// SPDX-License-Identifier: MIT
#include "explore/UserPresets.h"

namespace {

// A preset keeps its record, not a picture's framing.
CRecipe Unframed(CRecipe recipe) {
    recipe.picture = recipe.picture.Unframed();
    return recipe;
}

} // namespace

// Both vectors are cleared and filled together, so index i names the same preset in each; Rename
// and Remove depend on that pairing. A stored text that does not parse, or parses without a name,
// gets no index and is never touched here.
void CUserPresets::Load() {
    m_presets.clear();
    m_stored.clear();
    for (CStoredPreset& stored : ReadStoredGalleryPresets()) {
        CRecipeResult read = ParseRecipe(stored.strText);
        if (read.recipe && !read.recipe->strName.empty()) {
            m_presets.push_back(Unframed(std::move(*read.recipe)));
            m_stored.push_back(std::move(stored));
        }
    }
}

std::optional<std::string> CUserPresets::CheckName(const std::string& strName,
                                                   std::string* pstrError) {
    // Only spaces and tabs are trimmed. For "  Spiral \t", nFirst is 2 and nLast is 7, so
    // substr(2, 6) gives "Spiral". A blank name yields npos and becomes empty.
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
            // The cast keeps bytes from 0x80 up from reading as negative, so they pass. Any
            // control character left inside the name, a tab included, or DEL, rejects it.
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
    // Add runs the same check as Rename, first, so a rejected name leaves the store untouched.
    recipe = Unframed(std::move(recipe));
    recipe.strName = *strChecked;
    bool bFull = false;
    const long nResult = AddGalleryPreset(FormatRecipe(recipe), &bFull);
    // A full store wins over nResult. The list is still loaded again, as every other outcome does
    // through Reload.
    if (bFull) {
        Load();
        return "The gallery keeps at most " + std::to_string(kMaxGalleryPresets) +
               " presets of your own; delete one first.";
    }
    return Reload(nResult, false);
}

std::string CUserPresets::Rename(std::size_t nIndex, const std::string& strName) {
    std::string strError;
    const std::optional<std::string> strChecked = CheckName(strName, &strError);
    if (!strChecked) {
        return strError;
    }
    // The name is checked before the index, so a bad name is reported even for an index that is
    // out of range.
    if (nIndex >= m_presets.size()) {
        return "There is no such preset.";
    }
    // m_presets already holds unframed recipes, so only the name differs from what was loaded.
    CRecipe renamed = m_presets[nIndex];
    renamed.strName = *strChecked;
    bool bGone = false;
    // The entry as last loaded tells the store which preset to replace.
    const long nResult = ReplaceGalleryPreset(m_stored[nIndex], FormatRecipe(renamed), &bGone);
    return Reload(nResult, bGone);
}

std::string CUserPresets::Remove(std::size_t nIndex) {
    if (nIndex >= m_presets.size()) {
        return "There is no such preset.";
    }
    bool bGone = false;
    const long nResult = RemoveGalleryPreset(m_stored[nIndex], &bGone);
    return Reload(nResult, bGone);
}

// Load runs before any answer, even on failure, so indexes taken from All() before the call may
// name other presets after it. A store failure outranks bGone.
std::string CUserPresets::Reload(long nResult, bool bGone) {
    Load();
    if (nResult != 0) {
        return "The presets could not be kept in the settings store.";
    }
    if (bGone) {
        return "The preset was changed or deleted in another Nimbrel window meanwhile; the "
               "gallery now shows the presets as they are kept.";
    }
    return {};
}
