// SPDX-License-Identifier: MIT
// The Von Koch family: every edge of a start figure split in thirds, its middle third
// replaced by a triangular or square bump, recursively. A measuring pass finds the extremes
// of the figure, then the drawing pass fits a shrunk and shifted start figure into the square.
#pragma once

#include <array>
#include <cstdint>

#include "views/NimbrelBaseView.h"

class CFigureTable;

// The record: m_nLevel, edge subdivisions (ribbon 1..10); m_nFrame, start figure (2 line,
// 3 triangle, 4 square, 5 pentagon, 6 hexagon); m_nGrain, bump shape (1 triangle, any other
// square); m_nParam1, orientation factor (1 outside, -1 inside, 2 random); m_nParam2,
// similarity ratio, the bump height in thousandths of the edge (ribbon 150..1000);
// m_nParam3 unused.
class CVonKochView : public CNimbrelBaseView {
public:
    // The deepest subdivision drawn. The ribbon goes up to it, and a stored level above it
    // or below 0 (which would subdivide "until pieces are shorter than 2 pixels", something
    // a square bump or a tall triangle never reaches) subdivides at most this often.
    static constexpr int kMaxLevel = 10;
    // Where detail follows the zoom: the deepest subdivision drawn, thirds of a pixel on an
    // edge of 3^15 pixels, beyond the geometry's range.
    static constexpr int kDetailCeiling = 15;

    CVonKochView();

    void SetDefaults() override;
    // Draws the edge subdivided nLevel times, as DrawStepPlain does, call for call, skipping
    // only what cannot reach the surface, and faster: pieces batched, pieces that come back
    // drawn as figures.
    virtual void DrawStep(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel);
    // The curve as its definition reads, one piece at a time.
    void DrawStepPlain(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel);
    void DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) override;
    // Each level splits its pieces in thirds and raises a bump on the middle one: below a
    // pixel a bump is lost in its piece's line. The deepest level is the one whose longest
    // pieces from the start figure's shortest edge still split into thirds of a pixel; every
    // level shows where the bumps are as long as their edge.
    int DeepestShownLevel(const CRect& rcDraw) const override;
    // Where detail follows the zoom, the same for thirds of two pixels beyond the ribbon's
    // maximum, but only where the pieces thin out as fast as they multiply, so that what a
    // window shows of a deeper level costs no more (bumps up to about half their edge); and not
    // for the random orientation, whose every piece is drawn wherever it lies.
    int DeepestDetailLevel(const CRect& rcDraw) const override;

    void MeasureStep(int x1, int y1, int x2, int y2, int nLevel);

    int m_nMinX = 0;
    int m_nMaxX = 0;
    int m_nMinY = 0;
    int m_nMaxY = 0;
    std::int64_t m_tSeed = 0;

private:
    // The pieces of this many levels are drawn as figures where they come back (see DrawStep).
    static constexpr int kFigureLevel = 3;

    // A box in the drawing's coordinates, edges included.
    struct CPieceBox {
        double left, top, right, bottom;
    };
    // For each number of subdivisions left, the pieces of an edge stay within
    // scale * (|dx| + |dy|) + base of the edge's box.
    struct CPieceReach {
        std::array<double, kDetailCeiling + 1> scale{};
        std::array<double, kDetailCeiling + 1> base{};
        bool bKnown = false; // false for the random orientation

        bool GetBox(int x1, int y1, int x2, int y2, int nLevel, CPieceBox& box) const;
    };

    // The passes over the subdivision (see Subdivide): DrawStep's two, MeasureStep's, and
    // the one that keeps a figure's pieces.
    class CDrawWithinBound;
    class CDrawAnywhere;
    class CMeasure;
    class CKeepPieces;

    template <bool bPlain, class Pass>
    void Subdivide(int x1, int y1, int x2, int y2, int nLevel, Pass& pass);
    template <bool bPlain, class Pass>
    void Split(int x1, int y1, int x2, int y2, int nLevel, Pass& pass);
    // The side of an edge's bump: m_nParam1, or at random for the random orientation.
    std::int64_t Orientation();
    CPieceReach PieceReach() const;
    template <class Step> void PassEdges(const CRect& rc, bool bMeasuring, Step step) const;
    int EffectiveLevel() const;
    // The level the measuring pass measures the figure at.
    int MeasuredLevel() const;
    // The longest piece an edge is split into, as a part of the edge.
    double LongestPiece() const;
    // The deepest level up to nDeepest whose pieces in rcDraw still split into thirds of
    // dSmallestThird pixels; INT_MAX where the pieces do not shrink.
    int DeepestResolved(const CRect& rcDraw, int nDeepest, double dSmallestThird) const;
    void OnOrientation(int nParam1);

    // The figures the edges of the paint under way share; null outside DrawFractal.
    CFigureTable* m_pFigures = nullptr;
};
