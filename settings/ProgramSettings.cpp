// SPDX-License-Identifier: MIT
#include "settings/ProgramSettings.h"

#include "resources/Resource.h"
#include "settings/FrameworkProfile.h"
#include "settings/RegistryFunctions.h"

namespace {

// These names go to the parameter key through the registry functions, except ApplicationLook and
// the Workspace values, which go through the framework profile.
constexpr const char* kApplicationLookName = "ApplicationLook";
constexpr const char* kImgListStyleName = "ImgListStyle";
constexpr const char* kOutputPaneVisibleName = "OutputPaneVisible";
constexpr const char* kDetailFollowsZoomName = "DetailFollowsZoom";
constexpr const char* kLastSaveFolderName = "LastSaveFolder";
constexpr const char* kOwnCurveGrammarName = "OwnCurveGrammar";
// The framework profile keeps the window in a subkey of its own.
constexpr const char* kWorkspaceSection = "Workspace";
constexpr const char* kPlacementName = "WindowGeometry";
constexpr const char* kDockingName = "DockingState";

constexpr int kDefaultApplicationLook = ID_VIEW_APPLOOK_VS_2008;

} // namespace

void CreateParameterKey() {
    // On failure a message box is shown and start-up carries on; later reads then fail and give
    // their defaults.
    CreateRegistryBranch(kParameterKey);
}

std::optional<std::string> ReadViewSettings(const std::string& strName) {
    // For callers that do not care whether the store was busy, the busy code is thrown away.
    long nBusy = 0;
    return ReadViewSettings(strName, &nBusy);
}

std::optional<std::string> ReadViewSettings(const std::string& strName, long* pnBusy) {
    std::string strText;
    // Only a sharing violation is reported as busy; a missing value reports 0, so the caller can
    // tell "try again" apart from "use the defaults". The value must fit kRegistryTextBuffer, or
    // the read fails.
    const long nResult = ReadRegistryString(kParameterKey, strName, strText);
    *pnBusy = nResult == ERROR_SHARING_VIOLATION ? nResult : ERROR_SUCCESS;
    if (nResult != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return strText;
}

long WriteViewSettings(const std::string& strName, const std::string& strText) {
    return WriteRegistryString(kParameterKey, strName, REG_SZ, strText);
}

std::optional<std::string> ReadOwnCurveGrammar(long* pnBusy) {
    std::string strGrammar;
    // The long buffer is used because a grammar does not fit the settings string's buffer.
    const long nResult = ReadRegistryLongString(kParameterKey, kOwnCurveGrammarName, strGrammar);
    *pnBusy = nResult == ERROR_SHARING_VIOLATION ? nResult : ERROR_SUCCESS;
    if (nResult != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return strGrammar;
}

long WriteOwnCurveGrammar(const std::string& strGrammar) {
    return WriteRegistryLongString(kParameterKey, kOwnCurveGrammarName, strGrammar);
}

int ReadApplicationLook() {
    // When the profile has no such value, kDefaultApplicationLook is returned.
    return GetProfileInt("", kApplicationLookName, kDefaultApplicationLook);
}

void WriteApplicationLook(int nLook) {
    WriteProfileInt("", kApplicationLookName, nLook);
}

bool ReadSmallThumbnails() {
    // Initialising to 0 matters because a stored value shorter than four bytes replaces only the
    // low bytes of this variable.
    DWORD dwStyle = 0;
    if (ReadRegistryDword(kParameterKey, kImgListStyleName, dwStyle) != ERROR_SUCCESS) {
        return true;
    }
    // Only the low byte is tested: 0x100 reads as large thumbnails and 0x01 as small; the writer
    // stores only 1 or 0.
    return (dwStyle & 0xFF) != 0;
}

void WriteSmallThumbnails(bool bSmall) {
    WriteRegistryDword(kParameterKey, kImgListStyleName, REG_DWORD, bSmall ? 1 : 0);
}

bool ReadDetailFollowsZoom() {
    // The initial 1 fills the bytes that a shorter stored value does not replace; a failed read
    // also gives true.
    DWORD dwFollows = 1;
    if (ReadRegistryDword(kParameterKey, kDetailFollowsZoomName, dwFollows) != ERROR_SUCCESS) {
        return true;
    }
    return dwFollows != 0;
}

void WriteDetailFollowsZoom(bool bFollows) {
    WriteRegistryDword(kParameterKey, kDetailFollowsZoomName, REG_DWORD, bFollows ? 1 : 0);
}

void WriteOutputPaneVisible(bool bVisible) {
    WriteRegistryDword(kParameterKey, kOutputPaneVisibleName, REG_DWORD, bVisible ? 1 : 0);
}

std::optional<std::string> ReadLastSaveFolder() {
    std::string strFolder;
    if (ReadRegistryString(kParameterKey, kLastSaveFolderName, strFolder) != ERROR_SUCCESS ||
        strFolder.empty()) {
        return std::nullopt;
    }
    return strFolder;
}

void WriteLastSaveFolder(const std::string& strFolder) {
    // The registry's error code is ignored, so a failed write simply leaves the previous folder in
    // place.
    WriteRegistryString(kParameterKey, kLastSaveFolderName, REG_SZ, strFolder);
}

std::optional<CLayoutBytes> ReadWindowPlacement() {
    // The placement is stored as raw bytes in the Workspace section, and the caller interprets
    // them.
    return GetProfileBinary(kWorkspaceSection, kPlacementName);
}

bool WriteWindowPlacement(const CLayoutBytes& placement) {
    return WriteProfileBinary(kWorkspaceSection, kPlacementName, placement);
}

std::optional<CLayoutBytes> ReadDockingState() {
    return GetProfileBinary(kWorkspaceSection, kDockingName);
}

bool WriteDockingState(const CLayoutBytes& state) {
    return WriteProfileBinary(kWorkspaceSection, kDockingName, state);
}
