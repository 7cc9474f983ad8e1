// SPDX-License-Identifier: MIT
#include "views/Background.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The band colour runs in single precision, accumulated band by band from the start
// colour, and is truncated when a band's brush is made: the last band stops one step
// short of the end colour.
struct CBackground::CRunningColour {
    float r, g, b;
    float stR, stG, stB;

    COLORREF Current() const { return RGB(BYTE(int(r)), BYTE(int(g)), BYTE(int(b))); }
    void Advance(float fSign) {
        r += fSign * stR;
        g += fSign * stG;
        b += fSign * stB;
    }
};

namespace {

// The strips of one fill, handed to the surface together: upright strips painted one
// after another touch every row of the surface for a few pixels each, and at widths where
// rows are a multiple of 4 KiB apart those pixels collide in the cache (1.4 ms for 255
// upright bands at 1024 x 1024, 0.56 ms row by row); the raster surface paints them in
// bands of rows.
void FillStrip(std::vector<CDC::CFill>& strips, int left, int top, int right, int bottom,
               COLORREF cr) {
    strips.push_back({CRect{left, top, right, bottom}, cr});
}

} // namespace

// The band count and the running colour at the first band, as Fill computes them.
void CBackground::Prepare(int& nBands, CRunningColour& colour) const {
    const int dR = int(GetRValue(m_crSecond)) - int(GetRValue(m_crFirst));
    const int dG = int(GetGValue(m_crSecond)) - int(GetGValue(m_crFirst));
    const int dB = int(GetBValue(m_crSecond)) - int(GetBValue(m_crFirst));
    nBands = std::max({std::abs(dR), std::abs(dG), std::abs(dB), 1});
    const COLORREF crStart = m_nFading == 6 ? m_crSecond : m_crFirst;
    colour = {float(GetRValue(crStart)), float(GetGValue(crStart)), float(GetBValue(crStart)),
              float(dR) / float(nBands), float(dG) / float(nBands), float(dB) / float(nBands)};
}

COLORREF CBackground::LastBandColour() const {
    int nBands = 1;
    CRunningColour colour{};
    Prepare(nBands, colour);
    for (int k = 1; k < nBands; ++k) {
        colour.Advance(m_nFading == 6 ? -1.0f : 1.0f);
    }
    return colour.Current();
}

void CBackground::Fill(const CRect& rc, CDC* pDC) const {
    if (m_nFading == 0) {
        pDC->FillRect(rc, CBrush{m_crFirst});
        return;
    }
    if (m_nFading < 1 || m_nFading > 6) {
        return;
    }
    const std::vector<CDC::CFill> strips = Strips(rc);
    pDC->FillRects(strips.data(), int(strips.size()));
}

std::vector<CDC::CFill> CBackground::Layers(const CRect& rc, COLORREF crBeneath) const {
    if (m_nFading == 0) {
        return {{rc, m_crFirst}};
    }
    if (m_nFading < 1 || m_nFading > 6) {
        return {};
    }
    std::vector<CDC::CFill> layers = Strips(rc);
    // An inverted rectangle's strips are left as Fill paints them.
    if (layers.empty() || rc.right < rc.left || rc.bottom < rc.top) {
        return layers;
    }
    if (m_nFading <= 4) {
        // The bands meet edge to edge in order, so the strips from k on make one rectangle.
        for (std::size_t k = layers.size() - 1; k-- > 0;) {
            CRect& layer = layers[k].rc;
            const CRect& next = layers[k + 1].rc;
            layer = {std::min(layer.left, next.left), std::min(layer.top, next.top),
                     std::max(layer.right, next.right), std::max(layer.bottom, next.bottom)};
        }
        return layers;
    }
    // A ring's four strips are its outer rectangle less the next ring's: the outer rectangles
    // in order, then the innermost ring's hole as it was beneath.
    std::vector<CDC::CFill> rings;
    rings.reserve(layers.size() / 4 + 1);
    for (std::size_t i = 0; i + 3 < layers.size(); i += 4) {
        const CRect& top = layers[i].rc;
        const CRect& bottom = layers[i + 2].rc;
        rings.push_back({CRect{top.left, top.top, top.right, bottom.bottom}, layers[i].cr});
    }
    if (!layers.empty()) {
        const CRect& right = layers[layers.size() - 3].rc;
        const CRect& bottom = layers[layers.size() - 2].rc;
        const CRect& left = layers[layers.size() - 1].rc;
        const CRect hole{left.right, left.top, right.left, bottom.top};
        if (!hole.IsRectEmpty()) {
            rings.push_back({hole, crBeneath});
        }
    }
    return rings;
}

std::vector<CDC::CFill> CBackground::Strips(const CRect& rc) const {
    int nBands = 1;
    CRunningColour colour{};
    Prepare(nBands, colour);
    const bool bRings = m_nFading >= 5;
    const float fFactor = bRings ? 2.0f : 1.0f;
    const float fStepX = float(rc.Width()) / (float(nBands) * fFactor);
    const float fStepY = float(rc.Height()) / (float(nBands) * fFactor);
    std::vector<CDC::CFill> strips;
    strips.reserve(std::size_t(bRings ? 4 * nBands : nBands));
    if (bRings) {
        FillRings(rc, strips, nBands, fStepX, fStepY, colour, m_nFading == 6 ? -1.0f : 1.0f);
    } else {
        FillBands(rc, strips, nBands, fStepX, fStepY, colour);
    }
    return strips;
}

void CBackground::FillBands(const CRect& rc, std::vector<CDC::CFill>& strips, int nBands,
                            float fStepX, float fStepY, CRunningColour colour) const {
    float p = m_nFading == 1   ? float(rc.top)
              : m_nFading == 2 ? float(rc.bottom)
              : m_nFading == 3 ? float(rc.left)
                               : float(rc.right);
    for (int k = 0; k < nBands; ++k) {
        const COLORREF cr = colour.Current();
        switch (m_nFading) {
        case 1:
            FillStrip(strips, rc.left, int(p), rc.right, int(p + fStepY), cr);
            p += fStepY;
            break;
        case 2:
            FillStrip(strips, rc.left, int(p - fStepY), rc.right, int(p), cr);
            p -= fStepY;
            break;
        case 3:
            FillStrip(strips, int(p), rc.top, int(p + fStepX), rc.bottom, cr);
            p += fStepX;
            break;
        default:
            FillStrip(strips, int(p - fStepX), rc.top, int(p), rc.bottom, cr);
            p -= fStepX;
            break;
        }
        colour.Advance(1.0f);
    }
}

void CBackground::FillRings(const CRect& rc, std::vector<CDC::CFill>& strips, int nBands,
                            float fStepX, float fStepY, CRunningColour colour, float fSign) const {
    for (int i = 0; i < nBands; ++i) {
        const int xi = int(float(i) * fStepX);
        const int yi = int(float(i) * fStepY);
        const int xn = int(float(i + 1) * fStepX);
        const int yn = int(float(i + 1) * fStepY);
        const COLORREF cr = colour.Current();
        FillStrip(strips, rc.left + xi, rc.top + yi, rc.right - xi, rc.top + yn, cr);
        FillStrip(strips, rc.right - xn, rc.top + yi, rc.right - xi, rc.bottom - yn, cr);
        FillStrip(strips, rc.left + xn, rc.bottom - yn, rc.right - xi, rc.bottom - yi, cr);
        FillStrip(strips, rc.left + xi, rc.top + yn, rc.left + xn, rc.bottom - yi, cr);
        colour.Advance(fSign);
    }
}
