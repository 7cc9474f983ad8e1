// SPDX-License-Identifier: MIT
// How a view's colour command reaches the colour dialog without the view knowing Qt: the
// windowed program installs a runner at start-up; the view hands it the description of its
// picture, whose record the dialog edits.
#pragma once

#include <functional>

#include "platform/ui/MessageBox.h"
#include "views/PictureDescription.h"

// Runs the dialog modally on the picture; answers IDOK when the user kept the choice (the
// record's curve colour, background colours and fading are then the chosen ones), IDCANCEL
// otherwise.
using CColourDialogRunner = std::function<int(CPictureDescription& picture)>;

// Without an installed runner (the renderer, the tests of the lower half) the dialog is
// cancelled at once: nothing changes.
int RunColourDialog(CPictureDescription& picture);
// Installs a runner and returns the previous one.
CColourDialogRunner SetColourDialogRunner(CColourDialogRunner runner);
