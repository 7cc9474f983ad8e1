// SPDX-License-Identifier: MIT
// Builds a dialog from its template: the caption, the fixed size and a widget for every
// control, placed at its rectangle converted from dialog units. The controls are kept by
// identifier: Find answers whether there is one, Item hands out one of a known type.
#pragma once

#include <functional>
#include <map>

#include <QRect>
#include <QWidget>

#include "resources/DialogTemplate.h"
#include "widgets/DialogUnits.h"

class QDialog;

class CDialogTemplateBuilder {
public:
    // Builds a control of the dialog's own; a null answer leaves it to the builder.
    using CCustomControl = std::function<QWidget*(const CDialogControlData&, const QRect&)>;

    CDialogTemplateBuilder() = default;
    CDialogTemplateBuilder(const CDialogTemplateBuilder&) = delete;
    CDialogTemplateBuilder& operator=(const CDialogTemplateBuilder&) = delete;

    // Gives the dialog the template's caption, identifier (its object name) and size, and
    // builds the controls in the template's order in the dialog's base units. The OK button
    // accepts the dialog and Cancel rejects it.
    void Build(QDialog& dialog, const CDialogTemplateData& data, CDialogBaseUnits units,
               const CCustomControl& custom = {});

    // A template rectangle in pixels.
    QRect Rect(const CDialogControlData& control) const {
        return MapDialogRect(control.x, control.y, control.cx, control.cy, m_units);
    }
    // Keeps another control under an identifier, in place of the one built there.
    void Keep(int nID, QWidget* pControl);
    // The control with this identifier; null for none.
    QWidget* Find(int nID) const;
    // The control with this identifier, which must exist and be a T: anything else is a
    // fault of the program, and it stops with a message naming the identifier.
    template <class T> T* Item(int nID) const;

private:
    QWidget* CreateControl(QDialog& dialog, const CDialogControlData& control) const;
    [[noreturn]] static void MissingItem(int nID, const char* pszType);

    CDialogBaseUnits m_units = kEightPointDialogUnits;
    std::map<int, QWidget*> m_controls;
};

template <class T> T* CDialogTemplateBuilder::Item(int nID) const {
    T* pControl = dynamic_cast<T*>(Find(nID));
    if (pControl == nullptr) {
        MissingItem(nID, T::staticMetaObject.className());
    }
    return pControl;
}
