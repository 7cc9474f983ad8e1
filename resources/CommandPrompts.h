// SPDX-License-Identifier: MIT
// What each command does, in a sentence or two: the description a ribbon control's tooltip
// shows under its name (and a screen reader reads), as a command's prompt string would.
#pragma once

#include <string>

#include "platform/WinTypes.h"

// Empty for a command without a description (or 0).
std::string CommandDescription(UINT nID);
