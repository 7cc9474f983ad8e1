// SPDX-License-Identifier: MIT
// The background behind every curve: a plain colour or one of six fadings between two
// colours, built from solid bands or rings that differ by at most one unit per channel.
#pragma once

#include <vector>

#include "platform/gdi/DC.h"

class CBackground {
public:
    virtual ~CBackground() = default;

    // Paints rc: type 0 plain m_crFirst; 1 and 2 horizontal bands from the top or the
    // bottom; 3 and 4 vertical bands from the left or the right; 5 and 6 rings from the
    // edge inward. Any other type paints nothing.
    void Fill(const CRect& rc, CDC* pDC) const;
    // The same picture as rectangles painted one over another in order, for a picture drawn
    // with antialiasing at any scale (a vector file, a printed page): each band's rectangle
    // reaches over every band after it, so that each of its edges lies between two neighbouring
    // bands, never where Fill's strips merely meet. Painted in order over crBeneath, they give
    // exactly Fill's pixels (a ring's centre that Fill leaves unpainted ends in crBeneath).
    std::vector<CDC::CFill> Layers(const CRect& rc, COLORREF crBeneath) const;
    // The colour of the last band or the innermost ring (types 1 to 6), where the fading
    // stops, one step short of its end colour; the colour it starts from is m_crFirst (types 1
    // to 5) or m_crSecond (type 6).
    COLORREF LastBandColour() const;

    // The owner sets the defaults; these are the values a view starts with.
    COLORREF m_crFirst = 0x0000FF00;
    COLORREF m_crSecond = 0x00FFFFFF;
    int m_nFading = 3;

private:
    struct CRunningColour;
    void Prepare(int& nBands, CRunningColour& colour) const;
    // Fill's strips of a fading (types 1 to 6), in order.
    std::vector<CDC::CFill> Strips(const CRect& rc) const;
    void FillBands(const CRect& rc, std::vector<CDC::CFill>& strips, int nBands, float fStepX,
                   float fStepY, CRunningColour colour) const;
    void FillRings(const CRect& rc, std::vector<CDC::CFill>& strips, int nBands, float fStepX,
                   float fStepY, CRunningColour colour, float fSign) const;
};
