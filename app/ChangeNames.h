// SPDX-License-Identifier: MIT
// What the user would call a change a ribbon command made, for the Undo and Redo tooltips:
// the panel and the value for a slider ("Recursion Level 7"), the panel and the button for
// a small button or a check box ("Frame Triangle"), the label and the text for an edit
// ("Folding Code 1011"), the text of a large button ("Curve and Background Color").
#pragma once

#include <functional>
#include <string>

#include "platform/ui/RibbonData.h"

// The value a slider or an edit shows now, as text.
using CElementValue = std::function<std::string(const CRibbonElementData& element)>;

// The name in UTF-8; "Change" for a command the layout does not hold.
std::string NameOfChange(const CRibbonLayoutData& layout, UINT nID, const CElementValue& valueOf);
