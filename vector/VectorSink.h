// SPDX-License-Identifier: MIT
// What a vector picture is made of, as the vector surface hands it to a file writer (SVG or
// PDF): the page, the background's bands, filled shapes, and strokes in the order a plotter
// draws them. Coordinates are the picture's grid: a unit is a pixel of a picture of pixels, or a
// fiftieth of a millimetre on paper; a pen draws along the centre of the grid cell it names
// (as the raster surface paints pixel (x, y)), and a filled area covers whole cells.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/GdiTypes.h"

// The grid units in a millimetre on paper: a step of 0.02 mm.
inline constexpr int kPaperUnitsPerMm = 50;
// A pixel of a picture given in pixels, in millimetres, as SVG and PDF readers take it.
inline constexpr double kMmPerPixel = 25.4 / 96;

struct CVectorPage {
    int nWidth = 0; // the sheet, in grid units
    int nHeight = 0;
    // The picture on the sheet: the margins are the rest.
    CRect rcPicture;
    // Paper: the sheet's size is given in millimetres, else in pixels.
    bool bPaper = false;
    // A part of a larger drawing: what lies beyond the picture is cut off.
    bool bClipToPicture = false;
    // The width of every stroke on paper, in grid units; a picture of pixels strokes with
    // each pen's own width.
    double fStrokeWidth = 1;
    // A block of text the file keeps about itself (written as it is, escaped); none if empty.
    std::string strMetadata;
    // The document's title where the format keeps one (a PDF's): the curve's name, as a printed
    // page's document has.
    std::string strTitle;
    // One colour for every stroke, fill and dot of the curve, a plotter's pen (black on white
    // paper where the curve's colour would hardly show); none: the curve's own colours.
    std::optional<COLORREF> crInk;

    double UnitsPerMm() const { return bPaper ? kPaperUnitsPerMm : 1 / kMmPerPixel; }
};

// The pen of strokes: its colour, and its width in grid units, or 0 for the page's width.
struct CStrokeStyle {
    COLORREF cr = 0;
    int nWidth = 0;

    friend bool operator==(const CStrokeStyle&, const CStrokeStyle&) = default;
};

class CVectorSink {
public:
    virtual ~CVectorSink() = default;

    virtual void Begin(const CVectorPage& page) = 0;
    // The cells from rc.left to rc.right - 1 and rc.top to rc.bottom - 1, in one colour, over
    // whatever was filled there before (the background's bands, each over the ones before it).
    virtual void FillCells(const CRect& rc, COLORREF cr) = 0;
    // A polygon through the centres of the cells named, closed; even-odd or non-zero winding.
    virtual void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) = 0;
    // Strokes, all in one style, between BeginStrokes and EndStrokes.
    virtual void BeginStrokes(const CStrokeStyle& style) = 0;
    // A polyline through the points, back to the first one when bClosed.
    virtual void Stroke(const CPoint* pPoints, int nCount, bool bClosed) = 0;
    virtual void EndStrokes() = 0;
    // A point of a cloud, in its colour: a cell, or a dot of the stroke width on paper.
    virtual void Dot(CPoint pt, COLORREF cr) = 0;
    // Empty when the file is complete, else what went wrong, in one line.
    virtual std::string End() = 0;
    // True once a write has failed: the writer may stop early.
    virtual bool Failed() const = 0;
};
