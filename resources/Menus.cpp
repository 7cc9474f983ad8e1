// SPDX-License-Identifier: MIT
#include "resources/Menus.h"

#include "resources/Resource.h"

namespace {

// The entry {0, ""} is a separator between the editing commands and Hide. The ampersands mark each
// item's mnemonic letter.
constexpr CMenuItemData kOutputPopup[] = {
    {ID_EDIT_COPY, "&Copy"},
    {ID_EDIT_CLEAR, "&Clear"},
    {0, ""},
    {ID_OUTPUT_PANE, "&Hide"},
};

// One item per look, in menu order, each with its own command identifier. Unlike the popup above,
// this list has no separator.
constexpr CMenuItemData kApplicationLook[] = {
    {ID_VIEW_APPLOOK_WIN_2000, "Windows &2000"},
    {ID_VIEW_APPLOOK_OFF_XP, "Office &XP"},
    {ID_VIEW_APPLOOK_WIN_XP, "&Windows XP"},
    {ID_VIEW_APPLOOK_OFF_2003, "Office 200&3"},
    {ID_VIEW_APPLOOK_VS_2005, "Visual Studio 200&5"},
    {ID_VIEW_APPLOOK_VS_2008, "Visual Studio 200&8"},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, "Office 2007 (&Blue Style)"},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, "Office 2007 (B&lack Style)"},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, "Office 2007 (&Silver Style)"},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, "Office 2007 (&Aqua Style)"},
};

// Each entry binds one key, so a command with two keys takes two entries. ID_EDIT_UNDO, for
// example, has Ctrl+Z and Alt+Backspace, and identifiers repeat here.
constexpr CAcceleratorData kFrameAccelerators[] = {
    {ID_FILE_NEW, "Ctrl+N"},
    {ID_FILE_OPEN, "Ctrl+O"},
    {ID_FILE_SAVE, "Ctrl+S"},
    {ID_FILE_PRINT, "Ctrl+P"},
    {ID_EDIT_UNDO, "Ctrl+Z"},
    {ID_EDIT_UNDO, "Alt+Backspace"},
    {ID_EDIT_CUT, "Ctrl+X"},
    {ID_EDIT_CUT, "Shift+Del"},
    {ID_EDIT_COPY, "Ctrl+C"},
    {ID_EDIT_COPY, "Ctrl+Ins"},
    {ID_EDIT_PASTE, "Ctrl+V"},
    {ID_EDIT_PASTE, "Shift+Ins"},
    {ID_NEXT_PANE, "F6"},
    {ID_PREV_PANE, "Shift+F6"},
    {ID_HELP, "F1"},
    {ID_CONTEXT_HELP, "Shift+F1"},
    {ID_FILE_EXPORT, "Ctrl+E"},
    {ID_VIEW_REDRAW, "F5"},
    {ID_FILE_ANIMATE, "Ctrl+Shift+A"},
};

// Kept apart from kFrameAccelerators, which mirrors table 128. Zoom in has both Ctrl++ and Ctrl+=,
// and Redo has both Ctrl+Y and Ctrl+Shift+Z.
constexpr CAcceleratorData kOwnAccelerators[] = {
    {ID_EDIT_REDO, "Ctrl+Y"},    {ID_EDIT_REDO, "Ctrl+Shift+Z"}, {ID_VIEW_ZOOM_IN, "Ctrl++"},
    {ID_VIEW_ZOOM_IN, "Ctrl+="}, {ID_VIEW_ZOOM_OUT, "Ctrl+-"},   {ID_VIEW_FIT, "Ctrl+0"},
};

} // namespace

// Each accessor returns a read-only span over a constexpr array with static storage, so the view
// stays valid for the whole run.
std::span<const CMenuItemData> OutputPopupMenu() {
    return kOutputPopup;
}

std::span<const CMenuItemData> ApplicationLookMenu() {
    return kApplicationLook;
}

std::span<const CAcceleratorData> FrameAccelerators() {
    return kFrameAccelerators;
}

std::span<const CAcceleratorData> OwnAccelerators() {
    return kOwnAccelerators;
}
