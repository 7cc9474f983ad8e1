// SPDX-License-Identifier: MIT
// Values that come from outside the ribbon (a recipe opened, dropped or pasted, a preset) held
// to the ranges of the sliders that show them, by the rule a typed value follows: no slider
// stands at its end beside a box that shows a value beyond it. The settings strings a view keeps
// for itself are read as they always were; only what a user brings in is held.
#pragma once

#include <string>
#include <vector>

#include "views/PictureDescription.h"

// Holds each member of the picture's record that a slider of its curve's tab shows to that
// slider's range. One line for the output pane per value changed ("Recursion Level 99 is
// beyond the slider's 1 to 10: 10 is used, as if typed.").
std::vector<std::string> HoldToRibbonRanges(CPictureDescription& picture);
