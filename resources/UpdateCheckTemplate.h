// SPDX-License-Identifier: MIT
// Dialog template 340, the update dialog, as constant data: caption, size and font, and every
// control with its identifier, kind, text and rectangle in dialog units.
#pragma once

#include "resources/DialogTemplate.h"

const CDialogTemplateData& UpdateCheckTemplate();
