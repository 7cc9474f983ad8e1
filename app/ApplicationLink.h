// SPDX-License-Identifier: MIT
// What the main frame asks of the application it belongs to: the last command target of the
// route, and the one way web pages are opened. The application answers both.
#pragma once

#include <string>

#include "platform/ui/CmdTarget.h"

class CApplicationLink : public CCmdTarget {
public:
    // Opens the address with the desktop's opener; a failure is reported.
    virtual void OpenWebPage(const std::string& strAddress) = 0;
};
