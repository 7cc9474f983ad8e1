// SPDX-License-Identifier: MIT
// Writes a recording as an SVG picture of the same calls, with pixel centres at half
// coordinates so that one-pixel lines fall on the pixels the raster surface paints.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/gdi/Recording.h"

// Takes the text piece by piece; false once it cannot take more (a write failed), after
// which the writer stops.
using CTextSink = std::function<bool(std::string_view)>;

// Hands the SVG text to the sink in pieces of some tens of kilobytes, so that a picture of
// millions of lines never stands whole in memory. False when the sink refused a piece. A
// non-empty metadata text goes into the picture's <metadata> element, before the drawing.
bool WriteSvg(const CRecording& recording, const CTextSink& sink, std::string_view metadata = {});
// The whole text at once, for small pictures and tests.
std::string WriteSvg(const CRecording& recording, std::string_view metadata = {});
