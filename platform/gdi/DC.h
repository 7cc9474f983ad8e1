// SPDX-License-Identifier: MIT
// The drawing surface the curves draw on: the few device-context operations the pictures
// need. The raster surface paints pixels by the Windows rules; the recording surface keeps
// the calls for tests and for the trace and SVG writers.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

// A solid pen. A width of 0 or 1 draws one-pixel lines.
struct CPen {
    int nWidth = 1;
    COLORREF crColor = 0;

    friend bool operator==(const CPen&, const CPen&) = default;
};

// A solid brush.
struct CBrush {
    COLORREF crColor = 0x00FFFFFF;

    friend bool operator==(const CBrush&, const CBrush&) = default;
};

enum { ALTERNATE = 1, WINDING = 2 };

// Separate lines that a drawing draws again and again at other places (the pieces of a deep
// curve at one level come back moved thousands of times): their ends, in pairs as for
// CDC::DrawSegments, from the figure's own origin. A surface may keep in it what it made of
// the figure for the next time (the raster surface keeps its pixels), so its ends do not change
// once it has been drawn.
struct CSegmentFigure {
    std::vector<CPoint> ends;

    // The raster surface's: the box of the ends, once measured; how often the figure was drawn
    // wholly on surfaces of nStride pixels a row, and once it came back, its pixels as offsets
    // from its box's top left pixel.
    bool bMeasured = false;
    CRect rcBox;
    std::ptrdiff_t nStride = 0;
    int nDrawn = 0;
    std::vector<std::int32_t> pixels;
};

class CDC {
public:
    // What a fresh paint context holds: a black one-pixel pen and a white brush.
    static constexpr CPen DefaultPen{1, 0x00000000};
    static constexpr CBrush DefaultBrush{0x00FFFFFF};

    virtual ~CDC() = default;

    // Each returns the pen or brush selected before, so that it can be selected back.
    virtual CPen SelectObject(const CPen& pen) = 0;
    virtual CBrush SelectObject(const CBrush& brush) = 0;
    virtual int SetPolyFillMode(int nMode) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current position up to, but not including, (x, y), which becomes the
    // current position.
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const CPoint* pPoints, int nCount) = 0;
    // Draws nSegments separate lines, each from one point of pEnds to the next: exactly
    // MoveTo(pEnds[2 i]) then LineTo(pEnds[2 i + 1]) for each i in order, which is what the
    // recording surface records. The raster surface draws them without the two calls each,
    // which is most of the cost of the many short lines of a deep curve.
    virtual void DrawSegments(const CPoint* pEnds, int nSegments) {
        for (int i = 0; i < nSegments; ++i) {
            MoveTo(pEnds[2 * i]);
            LineTo(pEnds[2 * i + 1]);
        }
    }
    // Draws the figure's segments moved by (x, y): exactly DrawSegments of the moved ends.
    virtual void DrawFigure(CSegmentFigure& figure, int x, int y);
    // Fills the interior with the brush (by the polygon fill mode), then outlines it with
    // the pen; the figure is closed implicitly.
    virtual void Polygon(const CPoint* pPoints, int nCount) = 0;
    // Outline in the pen, interior in the brush; right and bottom edges left out.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void SetPixel(int x, int y, COLORREF cr) = 0;
    // Paints the rectangle with a solid brush, left and top edges in, right and bottom edges
    // out; an empty rectangle paints nothing. An inverted one is painted as Windows does,
    // between the same four edges with the given left and top kept and the others left out.
    virtual void FillRect(const CRect& rc, const CBrush& brush) = 0;
    // One rectangle of FillRects and the colour of its solid brush.
    struct CFill {
        CRect rc;
        COLORREF cr;
    };
    // Paints the rectangles as that many FillRect calls in this order would, a later one
    // covering an earlier one where they overlap. A surface may paint them in another order
    // that gives the same pixels (the raster surface goes row by row, so that thin upright
    // strips do not fall into cache aliasing); the recording surface records the FillRects.
    virtual void FillRects(const CFill* pFills, int nCount) {
        for (int i = 0; i < nCount; ++i) {
            FillRect(pFills[i].rc, CBrush{pFills[i].cr});
        }
    }
    // Paints the whole surface in cr, covering whatever was drawn before.
    virtual void Erase(COLORREF cr) = 0;
    // The part of the drawing's plane the surface shows: a figure wholly outside it leaves no
    // pixel, so a curve may skip drawing it. The whole plane unless a surface says less (a
    // recording keeps every call).
    virtual CRect GetClipBox() const { return CRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}; }
    // Whether the surface keeps nothing but the pixels drawn, each call setting its pixels to its
    // pen's or brush's colour: a figure drawn again in the same colours then changes none of
    // them, so a curve may leave out the figures it would draw twice. Surfaces that keep the
    // calls (a recording, a vector file, a digest) answer false and get every call.
    virtual bool KeepsOnlyPixels() const { return false; }

    void MoveTo(CPoint pt) { MoveTo(pt.x, pt.y); }
    void LineTo(CPoint pt) { LineTo(pt.x, pt.y); }

protected:
    // A figure's end moved by d, held at the edge of the int range beyond it.
    static int MoveBy(int v, int d) {
        const long long moved = static_cast<long long>(v) + d;
        return moved < INT_MIN ? INT_MIN : moved > INT_MAX ? INT_MAX : int(moved);
    }
};

// Selects a pen or brush for one scope and selects the previous one back when it ends, as
// every drawing does with the objects it creates. No surface throws from a call (the recording
// reports running out of memory instead), so selecting back is safe on any path; the guard
// costs nothing more in the loops that select a pen a motif.
template <class Object> class CSelectObject {
public:
    CSelectObject(CDC* pDC, const Object& object)
        : m_pDC(pDC)
        , m_previous(pDC->SelectObject(object)) {}
    ~CSelectObject() { m_pDC->SelectObject(m_previous); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    CDC* m_pDC;
    Object m_previous;
};

using CSelectPen = CSelectObject<CPen>;
using CSelectBrush = CSelectObject<CBrush>;
