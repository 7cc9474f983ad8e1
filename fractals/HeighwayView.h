// SPDX-License-Identifier: MIT
// The paper-folding curve (Heighway dragon and its relatives): a strip folded in the
// directions of a folding code, unfolded to right angles, drawn with cut corners.
#pragma once

#include <array>

#include "views/NimbrelBaseView.h"

// The record: m_strFoldCode, one character a fold, first fold first ('1' one way, any other
// character the other way, at most 16); m_nParam1, the number of folds, always the code's
// length; m_nLevel, m_nFrame, m_nGrain, m_nParam2 and m_nParam3 unused.
class CHeighwayView : public CNimbrelBaseView {
public:
    // The ribbon takes at most 16 folds; a longer typed code is cut to them. The drawing
    // also reads at most this many, whatever the record holds.
    static constexpr int kMaxFolds = 16;
    // 2^16 - 1 turns for 16 folds.
    static constexpr int kMaxTurns = (1 << kMaxFolds) - 1;

    CHeighwayView();

    void SetDefaults() override;
    void DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) override;
    void OnShowWindow(bool bShow) override;

    // The folds are this curve's depth: a code whose segments would come out shorter than a
    // pixel shrinks the whole curve to a dot, so the picture shows the most folds of the
    // code whose segments are at least a pixel long.
    CRecordMember LevelMember() const override { return &CHeighwayView::m_nParam1; }
    int DeepestShownLevel(const CRect& rcDraw) const override;
    std::string ShownLevelMessage(int nAsked, int nShown) const override;
    // The folds are the curve itself: there is nothing finer to draw than the code asks for,
    // and the base's "none" stays (DeepestDetailLevel). The walk's box, a whole number of
    // segments, is what the drawing grows with.
    CRect GetDrawingFrame() const override;

private:
    // The walk's extremes on the unit lattice.
    struct CWalkBox {
        int xMin = 0, xMax = 1, yMin = 0, yMax = 0;
    };

    void OnFoldCode();
    // Unfolds the first nFolds characters of the code into m_aTurns (+1 left, -1 right);
    // returns the number of turns.
    int BuildTurns(int nFolds) const;
    // The box of the walk through the first nTurns turns of m_aTurns.
    CWalkBox MeasureWalk(int nTurns) const;
    // One segment's length in pixels for a walk of this box in the drawing square.
    static int SegmentLength(const CWalkBox& box, const CRect& rcDraw);

    // Rebuilt on every paint and every look at the picture's size; sized once for the largest
    // code so that a paint allocates nothing.
    mutable std::array<signed char, kMaxTurns> m_aTurns{};
};
