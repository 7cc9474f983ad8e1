// SPDX-License-Identifier: MIT
#include "raster/fast/MotifStamps.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "raster/rules/LineRule.h"

// The kept batch of the same points, moved, or null.
CMotifStamps::CMotif* CMotifStamps::Find(CPenMotifs& pen, const CPoint* pEnds, int nPoints) {
    for (CMotif& motif : pen.motifs) {
        bool bSame = motif.nPoints == nPoints;
        for (int i = 1; bSame && i < nPoints; ++i) {
            bSame = std::int64_t(pEnds[i].x) - pEnds[0].x == motif.relative[std::size_t(i)].x &&
                    std::int64_t(pEnds[i].y) - pEnds[0].y == motif.relative[std::size_t(i)].y;
        }
        if (bSame) {
            return &motif;
        }
    }
    return nullptr;
}

// The batch's key, and its pixels when they move with it: in a one-pixel pen, the line
// rule's; in a wider one, when every stroke is a kept shape whose rows all move exactly (so
// that its pixels are its rows' runs wherever it lies), the union of those runs.
void CMotifStamps::Make(CMotif& motif, CKeptWideShapes& shapes, int nPenWidth, const CPoint* pEnds,
                        int nSegments) const {
    const int nPoints = 2 * nSegments;
    motif.nPoints = nPoints;
    motif.bUsable = false;
    motif.offsets.clear();
    bool bNear = true;
    for (int i = 0; i < nPoints; ++i) {
        const std::int64_t dx = std::int64_t(pEnds[i].x) - pEnds[0].x;
        const std::int64_t dy = std::int64_t(pEnds[i].y) - pEnds[0].y;
        bNear = bNear && std::abs(dx) <= MaxReach && std::abs(dy) <= MaxReach;
        // Held in range: a batch too far apart is kept as unusable, and one that looks like
        // it after the clamp is only drawn stroke by stroke.
        motif.relative[std::size_t(i)] = {int(std::clamp<std::int64_t>(dx, INT_MIN, INT_MAX)),
                                          int(std::clamp<std::int64_t>(dy, INT_MIN, INT_MAX))};
    }
    if (!bNear) {
        return;
    }
    if (nPenWidth <= 1) {
        MakeThin(motif, nSegments);
        return;
    }
    // Each stroke's shape; none for a stroke of no length, which draws nothing.
    std::array<const CKeptWideShapes::CShape*, MaxPoints / 2> strokeShapes{};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < nSegments; ++i) {
        const CPoint from = motif.relative[std::size_t(2 * i)];
        const CPoint to = motif.relative[std::size_t(2 * i + 1)];
        if (from == to) {
            continue;
        }
        const CKeptWideShapes::CShape* pShape = shapes.Shape(to.x - from.x, to.y - from.y);
        if (pShape == nullptr || !pShape->bMovesExactly) {
            return;
        }
        strokeShapes[std::size_t(i)] = pShape;
        left = std::min(left, from.x + pShape->nLeft);
        right = std::max(right, from.x + pShape->nRight);
        top = std::min(top, from.y + pShape->nFirstRow);
        bottom = std::max(bottom, from.y + pShape->nFirstRow + pShape->nRows - 1);
    }
    if (left > right || top > bottom) {
        return;
    }
    const int nColumns = right - left + 1;
    std::vector<bool> covered(std::size_t(nColumns) * std::size_t(bottom - top + 1));
    for (int i = 0; i < nSegments; ++i) {
        const CKeptWideShapes::CShape* pShape = strokeShapes[std::size_t(i)];
        if (pShape == nullptr) {
            continue;
        }
        const CPoint from = motif.relative[std::size_t(2 * i)];
        const CKeptWideShapes::CRun* pRun = shapes.Runs(*pShape);
        for (int nRow = 0; nRow < pShape->nRows; ++nRow, ++pRun) {
            const int y = from.y + pShape->nFirstRow + nRow - top;
            for (int x = from.x + pRun->lo - left; x <= from.x + pRun->hi - left; ++x) {
                covered[std::size_t(y) * std::size_t(nColumns) + std::size_t(x)] = true;
            }
        }
    }
    Keep(motif, covered, left, top, right, bottom);
}

// A one-pixel pen's strokes: each segment's pixels by the line rule, its end left out, which
// stay within the box of the ends.
void CMotifStamps::MakeThin(CMotif& motif, int nSegments) const {
    const CRect box = BoxOfPoints(motif.relative.data(), std::size_t(2 * nSegments));
    const int nColumns = box.right - box.left + 1;
    std::vector<bool> covered(std::size_t(nColumns) * std::size_t(box.bottom - box.top + 1));
    for (int i = 0; i < nSegments; ++i) {
        const CPoint from = motif.relative[std::size_t(2 * i)];
        const CPoint to = motif.relative[std::size_t(2 * i + 1)];
        ForEachLinePixel(to.x - from.x, to.y - from.y, [&](std::int64_t dx, std::int64_t dy) {
            covered[std::size_t(from.y + dy - box.top) * std::size_t(nColumns) +
                    std::size_t(from.x + dx - box.left)] = true;
        });
    }
    Keep(motif, covered, box.left, box.top, box.right, box.bottom);
}

// The covered pixels of the box as offsets from the first point's pixel, padded, and the
// box: the motif is usable when it has a pixel.
void CMotifStamps::Keep(CMotif& motif, const std::vector<bool>& covered, int left, int top,
                        int right, int bottom) const {
    const int nColumns = right - left + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (covered[std::size_t(y - top) * std::size_t(nColumns) + std::size_t(x - left)]) {
                motif.offsets.push_back(std::ptrdiff_t(y) * m_nStride + x);
            }
        }
    }
    if (motif.offsets.empty()) {
        return;
    }
    PadStamp(motif.offsets);
    motif.nLeft = left;
    motif.nTop = top;
    motif.nRight = right;
    motif.nBottom = bottom;
    motif.bUsable = true;
}
