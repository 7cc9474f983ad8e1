// SPDX-License-Identifier: MIT
// What a strip of a picture is drawn by: one painter per thread, each drawing the whole
// picture onto the surface it is given; the surface's device origin makes that the strip.
#pragma once

class CRasterDC;

class CStripPainter {
public:
    virtual ~CStripPainter() = default;
    // Erases the surface and draws the picture, as a host paints its view; only the pixels
    // the surface covers are drawn.
    virtual void Paint(CRasterDC& dc) = 0;
};
