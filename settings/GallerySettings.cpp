// SPDX-License-Identifier: MIT
#include "settings/GallerySettings.h"

#include <algorithm>

#include "platform/registry/RegistryBatch.h"
#include "settings/RegistryFunctions.h"

namespace {

constexpr const char* kCountName = "GalleryPresets";
constexpr DWORD kCountDefault = 0;

std::string PresetName(std::size_t nIndex) {
    return "GalleryPreset" + std::to_string(nIndex + 1);
}

std::size_t ReadCount() {
    DWORD dwCount = kCountDefault;
    if (ReadRegistryDword(kParameterKey, kCountName, dwCount) != ERROR_SUCCESS) {
        return kCountDefault;
    }
    return std::min<std::size_t>(dwCount, kMaxGalleryPresets);
}

} // namespace

std::vector<std::string> ReadGalleryPresets() {
    std::vector<std::string> texts;
    const std::size_t nCount = ReadCount();
    for (std::size_t i = 0; i < nCount; ++i) {
        std::string strText;
        if (ReadRegistryString(kParameterKey, PresetName(i), strText) == ERROR_SUCCESS &&
            !strText.empty()) {
            texts.push_back(std::move(strText));
        }
    }
    return texts;
}

long WriteGalleryPresets(const std::vector<std::string>& texts) {
    const std::size_t nOld = ReadCount();
    const std::size_t nNew = std::min(texts.size(), kMaxGalleryPresets);
    CRegistryBatch batch;
    long nResult = WriteRegistryDword(kParameterKey, kCountName, REG_DWORD, DWORD(nNew));
    for (std::size_t i = 0; i < std::max(nOld, nNew) && nResult == ERROR_SUCCESS; ++i) {
        nResult = WriteRegistryString(kParameterKey, PresetName(i), REG_SZ,
                                      i < nNew ? texts[i] : std::string());
    }
    if (nResult != ERROR_SUCCESS) {
        batch.Discard();
        return nResult;
    }
    return batch.Commit();
}
