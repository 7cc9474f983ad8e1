// SPDX-License-Identifier: MIT
// The program's own icon, a rounded tile with its initial: the ribbon's application button
// and the icon control of the dialogs' templates (the About box) show it.
#pragma once

#include <QIcon>

QIcon ApplicationIcon();
