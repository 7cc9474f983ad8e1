// SPDX-License-Identifier: MIT
#include "resources/UpdateCheckTemplate.h"

#include "platform/ui/MessageBox.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

using enum EDialogControl;

// The version edits sit beside their labels inside the group box, the message and the link
// below them; the check box and OK under the box.
constexpr CDialogControlData kUpdateCheckControls[] = {
    {IDC_UPDATE_GROUP, GroupBox, " Update Informations ", 7, 7, 265, 124},
    {IDC_STATIC, Static, "Local Nimbrel Version:", 15, 29, 128, 13},
    {IDC_LOCAL_VERSION, ReadOnlyEdit, "", 147, 29, 117, 13},
    {IDC_STATIC, Static, "Latest Nimbrel Version on Web: ", 15, 50, 128, 14},
    {IDC_WEB_VERSION, ReadOnlyEdit, "", 147, 50, 117, 14},
    {IDC_UPDATE_MESSAGE, WrappedStatic, "", 15, 72, 250, 30},
    {IDC_UPDATE_LINK, Link, kProductPage, 15, 110, 249, 9},
    {IDC_NO_UPDATE_CHECK, CheckBox, "Do Not Check for Update in the Future", 7, 138, 170, 12},
    {IDOK, DefaultButton, "OK", 219, 135, 53, 18},
};

constexpr const char* kCaption = "Check for Nimbrel Update on Korvat Web Site";
constexpr CDialogTemplateData kUpdateCheck{
    IDD_UPDATE_CHECK, kCaption, 280, 160, "MS Shell Dlg", 8, kUpdateCheckControls};

} // namespace

const CDialogTemplateData& UpdateCheckTemplate() {
    return kUpdateCheck;
}
