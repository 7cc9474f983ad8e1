// SPDX-License-Identifier: MIT
// Dialog template 100, the About box, as constant data: caption, size and font, and every
// control with its identifier, kind, text and rectangle in dialog units.
#pragma once

#include "resources/DialogTemplate.h"

// The maker's mail address, the link text of the About box's mail link; its address is a
// mailto: of it with the subject "Nimbrel 2.0".
inline constexpr const char* kMakerMail = "nimbrel@korvat.com";
inline constexpr const char* kMakerMailLink = "mailto:nimbrel@korvat.com?Subject=Nimbrel 2.0";

const CDialogTemplateData& AboutTemplate();
