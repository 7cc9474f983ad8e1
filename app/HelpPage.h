// SPDX-License-Identifier: MIT
// The program's own help: a page installed with it, which the Help button, F1 and the other
// help commands open in the desktop's browser.
#pragma once

#include <optional>
#include <string>

// The page's address (a file: URL), found beside the program in a build
// (share/nimbrel/help.html) or in the share folder of the prefix it is installed under;
// nothing when neither holds it.
std::optional<std::string> FindHelpPage();
