// SPDX-License-Identifier: MIT
#include "app/ChangeNames.h"

#include "qtplatform/Text.h"

namespace {

// Converts the ANSI text to UTF-8 and trims whitespace from both ends.
std::string Utf8(const char* pszAnsi) {
    return FromAnsi(pszAnsi).trimmed().toStdString();
}

// Puts one space between the parts only when both are present, so "Frame" and "" gives "Frame"
// with no trailing space.
std::string Joined(const std::string& strFirst, const std::string& strSecond) {
    if (strFirst.empty() || strSecond.empty()) {
        return strFirst + strSecond;
    }
    return strFirst + " " + strSecond;
}

std::string NameIn(const CRibbonPanelData& panel, const CRibbonElementData& element,
                   const CElementValue& valueOf) {
    using K = ERibbonElementKind;
    switch (element.kind) {
    case K::Slider:
        // Without a valueOf, a slider is named by its panel alone.
        return Joined(Utf8(panel.pszName), valueOf ? valueOf(element) : std::string());
    case K::Edit: {
        std::string strLabel = Utf8(element.pszText);
        // Strips trailing colons and spaces, so a label "Folding Code: " becomes "Folding Code"
        // before the value is added.
        while (!strLabel.empty() && (strLabel.back() == ':' || strLabel.back() == ' ')) {
            strLabel.pop_back();
        }
        // An edit with no label text of its own is named by its panel instead.
        return Joined(strLabel.empty() ? Utf8(panel.pszName) : strLabel,
                      valueOf ? valueOf(element) : std::string());
    }
    case K::SmallButton:
    case K::CheckBox:
        return Joined(Utf8(panel.pszName), Utf8(element.pszText));
    default:
        return Utf8(element.pszText);
    }
}

} // namespace

std::string NameOfChange(const CRibbonLayoutData& layout, UINT nID, const CElementValue& valueOf) {
    for (const CRibbonCategoryData& category : layout.categories) {
        for (const CRibbonPanelData& panel : category.panels) {
            for (const CRibbonElementData& element : panel.elements) {
                // An ID of 0 never matches. When IDs repeat, the first element in category, panel
                // and element order wins.
                if (element.nID == nID && nID != 0) {
                    return NameIn(panel, element, valueOf);
                }
            }
        }
    }
    return "Change";
}
