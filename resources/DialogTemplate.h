// SPDX-License-Identifier: MIT
// A dialog template as constant data: the caption, size and font, and every control with its
// kind, identifier, text and rectangle in dialog units. The dialogs are built from such
// tables (widgets/DialogTemplateBuilder.h); the tables themselves live with the other
// resources.
#pragma once

#include <span>

// The identifier of a control nothing looks up: a label, a group box, the icon.
inline constexpr int IDC_STATIC = -1;

enum class EDialogControl {
    // The application icon, scaled to the rectangle.
    Icon,
    // Text shown as it is (never as markup) on one line, from the top left.
    Static,
    // The same, wrapped over as many lines as the rectangle holds.
    WrappedStatic,
    // A plain framed box that another window is placed in.
    Edit,
    // A one-line edit the user cannot change.
    ReadOnlyEdit,
    // A hyperlink showing the text.
    Link,
    Button,
    // The button Enter presses.
    DefaultButton,
    GroupBox,
    CheckBox,
    // Only the rectangle counts: the dialog builds its own control over it.
    Placeholder,
};

struct CDialogControlData {
    int nID;
    EDialogControl kind;
    // Windows-1252; unused for the icon, the edits and the placeholders.
    const char* pszText;
    // Dialog units.
    int x, y, cx, cy;
};

struct CDialogTemplateData {
    int nID;
    const char* pszCaption;
    // Dialog units.
    int cx, cy;
    const char* pszFont;
    int nPointSize;
    std::span<const CDialogControlData> controls;
};
