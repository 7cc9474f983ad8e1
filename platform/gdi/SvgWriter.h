// SPDX-License-Identifier: MIT
// Writes a recording as an SVG picture of the same calls, with pixel centres at half
// coordinates so that one-pixel lines fall on the pixels the raster surface paints.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/Recording.h"

// A non-empty metadata text goes into the picture's <metadata> element, before the drawing.
std::string WriteSvg(const CRecording& recording, std::string_view metadata = {});
