// SPDX-License-Identifier: MIT
#include "fractals/HeighwayView.h"

#include <algorithm>

#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/CurveSquare.h"

namespace {

// The direction after a turn: +1 turns left as seen on the screen (right-going becomes
// up-going), -1 turns right.
CPoint Turn(CPoint dir, int t) {
    return {t * dir.y, -t * dir.x};
}

} // namespace

CHeighwayView::CHeighwayView()
    : CNimbrelBaseView(kHeighwaySettings) {
    SetDefaults();
    OnCommand(ID_HEIGHWAY_CODE, [this] { OnFoldCode(); });
    MapColourCommand(ID_HEIGHWAY_COLOR);
    MapClipboardCommand(ID_HEIGHWAY_CLIPBOARD);
}

void CHeighwayView::SetDefaults() {
    ResetParameters();
    m_crCurve = RGB(0, 0, 139);
    m_nParam1 = 8;
    m_strFoldCode = "10101111";
    m_Background.m_crFirst = RGB(160, 85, 148);
    m_Background.m_crSecond = RGB(192, 192, 192);
    m_Background.m_nFading = 4;
}

// The edit element is shared by nothing else, but every view shows its own code in it.
void CHeighwayView::OnShowWindow(bool bShow) {
    if (bShow) {
        m_nParam1 = SetFoldCodeText(m_strFoldCode);
    }
}

void CHeighwayView::OnFoldCode() {
    m_nParam1 = GetFoldCodeText(m_strFoldCode);
    if (m_nParam1 > kMaxFolds) {
        m_strFoldCode.resize(kMaxFolds);
        m_nParam1 = SetFoldCodeText(m_strFoldCode);
    }
    Invalidate();
}

// Each fold k after the first keeps the creases so far at the odd positions and adds
// alternating creases d, -d, d, ... at the even ones, d given by character k of the code.
// The first fold is always the middle turn +1. A fold count the code does not reach
// folds the missing characters as a '0'.
int CHeighwayView::BuildTurns(int nFolds) const {
    nFolds = std::clamp(nFolds, 0, kMaxFolds);
    m_aTurns[0] = 1;
    int nTurns = 1;
    for (int k = 1; k < nFolds; ++k) {
        const bool bOne = std::size_t(k) < m_strFoldCode.size() && m_strFoldCode[k] == '1';
        const signed char d = bOne ? 1 : -1;
        // From the back, so that no turn is overwritten before it has moved.
        for (int i = nTurns - 1; i >= 0; --i) {
            m_aTurns[2 * i + 1] = m_aTurns[i];
        }
        for (int j = 0; j <= nTurns; ++j) {
            m_aTurns[2 * j] = static_cast<signed char>(j % 2 == 0 ? d : -d);
        }
        nTurns = 2 * nTurns + 1;
    }
    return nTurns;
}

CHeighwayView::CWalkBox CHeighwayView::MeasureWalk(int nTurns) const {
    // The walk on the unit lattice, from (0, 0) to (1, 0) and on by the turns.
    CWalkBox box;
    CPoint pt{1, 0};
    CPoint dir{1, 0};
    for (int i = 0; i < nTurns; ++i) {
        dir = Turn(dir, m_aTurns[i]);
        pt = {pt.x + dir.x, pt.y + dir.y};
        box.xMin = std::min(box.xMin, pt.x);
        box.xMax = std::max(box.xMax, pt.x);
        box.yMin = std::min(box.yMin, pt.y);
        box.yMax = std::max(box.yMax, pt.y);
    }
    return box;
}

// One segment is unit pixels, with a free unit of margin on every side.
int CHeighwayView::SegmentLength(const CWalkBox& box, const CRect& rcDraw) {
    return std::min(rcDraw.Height() / (box.yMax - box.yMin + 2),
                    rcDraw.Width() / (box.xMax - box.xMin + 2));
}

int CHeighwayView::DeepestShownLevel(const CRect& rcDraw) const {
    for (int nFolds = std::clamp(m_nParam1, 0, kMaxFolds); nFolds > 1; --nFolds) {
        if (SegmentLength(MeasureWalk(BuildTurns(nFolds)), rcDraw) >= 1) {
            return nFolds;
        }
    }
    return 1;
}

std::string CHeighwayView::ShownLevelMessage(int nAsked, int nShown) const {
    return "A folding code of " + std::to_string(nAsked) +
           " folds is beyond what this size can show: the picture is drawn with its first " +
           std::to_string(nShown) + ". Zoom in or enlarge the window to see all the folds.";
}

CRect CHeighwayView::GetDrawingFrame() const {
    if (!HasRoomForCurve(m_rcDraw)) {
        return m_rcDraw;
    }
    const CWalkBox box = MeasureWalk(BuildTurns(DrawnLevel()));
    const int unit = SegmentLength(box, m_rcDraw);
    if (unit <= 0) {
        return m_rcDraw;
    }
    // As DrawFractal places the walk: its box centred in the square.
    const int spanX = box.xMax - box.xMin;
    const int spanY = box.yMax - box.yMin;
    const int left = m_rcDraw.left + (m_rcDraw.Width() - spanX * unit) / 2;
    const int top = m_rcDraw.top + (m_rcDraw.Height() - spanY * unit) / 2;
    return {left, top, left + spanX * unit, top + spanY * unit};
}

void CHeighwayView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    m_Background.Fill(*prcBackground, pDC);
    if (!HasRoomForCurve(*prcDraw)) {
        return;
    }
    CSelectPen pen(pDC, CPen{1, m_crCurve});
    const int nTurns = BuildTurns(m_nParam1);
    const CWalkBox box = MeasureWalk(nTurns);
    const int spanX = box.xMax - box.xMin;
    const int spanY = box.yMax - box.yMin;

    // The bounding box is centred in the square. The corners are cut by gap pixels.
    const int W = prcDraw->Width();
    const int H = prcDraw->Height();
    const int unit = SegmentLength(box, *prcDraw);
    const int gap = std::min((unit - 1) / 5, 4);
    const CPoint origin{prcDraw->left + (W - spanX * unit) / 2 - unit * box.xMin,
                        prcDraw->top + (H - spanY * unit) / 2 - unit * box.yMin};

    // Every segment stops gap pixels short of each inner end; a diagonal joins it to the
    // next one across the corner.
    CPoint v{origin.x + unit, origin.y};
    CPoint dir{1, 0};
    pDC->MoveTo(origin);
    pDC->LineTo(v.x - gap * dir.x, v.y - gap * dir.y);
    for (int i = 0; i < nTurns; ++i) {
        dir = Turn(dir, m_aTurns[i]);
        pDC->LineTo(v.x + gap * dir.x, v.y + gap * dir.y);
        v = {v.x + unit * dir.x, v.y + unit * dir.y};
        pDC->LineTo(v.x - gap * dir.x, v.y - gap * dir.y);
    }
    pDC->LineTo(v);
}
