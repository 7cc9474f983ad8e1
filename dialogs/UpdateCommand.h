// SPDX-License-Identifier: MIT
// The "Check for Update" command. The build decides what it does (NIMBREL_UPDATE_CHECK): the
// update dialog checking at once, or, in a build made without the update check, a message
// that says so and where new versions are published.
#pragma once

class QWidget;

// Runs the command for the window pParent; it returns once whatever it showed is closed.
void OnCheckForUpdate(QWidget* pParent);
