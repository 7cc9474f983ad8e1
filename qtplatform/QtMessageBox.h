// SPDX-License-Identifier: MIT
// The windowed program's message boxes: installs the handler of the one message function
// that shows each text in a modal Qt message box over the active window.
#pragma once

#include <memory>
#include <string>

#include <QMessageBox>

#include "platform/WinTypes.h"

void InstallQtMessageBoxHandler();

// The box the handler shows for a text, caption and type (MB_...), not yet shown.
std::unique_ptr<QMessageBox> MakeQtMessageBox(const std::string& text, const std::string& caption,
                                              UINT nType, QWidget* pParent);
// The answer (IDOK, IDCANCEL, IDRETRY, IDYES, IDNO) of the button the box was closed with.
int MessageBoxAnswer(const QMessageBox& box, UINT nType);
