// SPDX-License-Identifier: MIT
// A picture as one value: which curve, its record, how the drawing is laid out, which part of
// the drawing the picture shows and the clock its random parts are seeded from. Every front
// end (the window, the Export dialog, the renderer, the history, the gallery, Save and the
// clipboard) builds one and every drawer takes one; a recipe is its text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdi/GdiTypes.h"
#include "views/NimbrelBaseView.h"
#include "views/ParameterRecord.h"

// The widest pen scale a picture is drawn with.
inline constexpr int kMaxPenScale = 256;
// A picture drawn to the end: its drawn share, in hundredths of a percent.
inline constexpr int kDrawnWhole = 10000;

struct CPictureDescription {
    int nCurve = 0; // the curve's catalog position
    CParameterRecord record;
    // The window the drawing is laid out for, as a view lays itself out in its host; a zoomed
    // window's is that many times larger than the part it shows.
    CRect rcLayout;
    // Where the background and the curve are drawn when not where the layout puts them (the
    // renderer's --draw, a recipe's background and draw).
    std::optional<CRect> rcBackground;
    std::optional<CRect> rcDraw;
    // The picture: nWidth x nHeight pixels of the drawing, its point ptOrigin on the top left
    // pixel. 0 x 0 for a record without a picture of its own (a preset, a step of the
    // history), which is drawn at whatever size it is shown.
    int nWidth = 0;
    int nHeight = 0;
    CPoint ptOrigin;
    // The clock, in seconds, that seeds the random parts; none: read when it is laid out.
    std::optional<std::int64_t> nSeed;
    // The level drawn instead of the record's where detail follows the zoom (deeper than the
    // record asks for, up to the curve's ceiling, as deep as the drawing square resolves at
    // most); 0: the record's level. Part of the picture, not of the record.
    int nDetailLevel = 0;
    // Every pen the curve draws with this many times as wide as in the window (a one-pixel
    // line nPenScale pixels wide), from 1 (the window's) to kMaxPenScale: a poster's lines
    // keep their weight. The curve's geometry is the same at any scale.
    int nPenScale = 1;
    // How much of the curve is drawn, in hundredths of a percent of the length of its strokes
    // in the order a plotter draws them (the vector surface's merged strokes), from 0 (the
    // background alone) to kDrawnWhole (the whole picture, the only one drawn call by call).
    int nDrawn = kDrawnWhole;

    bool operator==(const CPictureDescription&) const = default;

    bool HasPicture() const { return nWidth > 0 && nHeight > 0; }
    // The curve and its record alone, without a picture or its pens (a preset, a step of the
    // history).
    CPictureDescription Unframed() const;
    // The picture is the whole drawing of a window of its size: no other layout, no part, and
    // the record's level (no zoom's detail).
    void FrameWhole(int nPictureWidth, int nPictureHeight);
};

// The description of the picture a view draws now: its kind, record and rectangles, as the
// picture of its whole window, seeded from its clock read now.
CPictureDescription DescribeView(const CNimbrelBaseView& view);

// The one way a picture's view is made: a view of pfnCreate's curve with the description's
// record, laid out as it says, its clock fixed at the seed (read now when it names none). It
// has no host: nothing it does reaches the store, the ribbon or the window.
std::unique_ptr<CNimbrelBaseView> LayOutPicture(CNimbrelBaseView::CCreateFunction pfnCreate,
                                                const CPictureDescription& picture);
