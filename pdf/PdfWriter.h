// SPDX-License-Identifier: MIT
// The PDF of a vector picture, made by Qt's PDF writer: one page of the sheet's size drawn by
// the painter sink (pdf/PainterSink.h), the background's bands, fills and strokes as
// vectors, no image. The file's bytes go to a text sink as the writer makes them (the atomic
// file writer takes them).
#pragma once

#include <memory>

#include "platform/gdi/SvgWriter.h"
#include "vector/VectorSink.h"

std::unique_ptr<CVectorSink> MakePdfWriter(CTextSink sink);
