// SPDX-License-Identifier: MIT
#include "views/PictureDescription.h"

#include <algorithm>

// Describes a picture as a value and turns it back into a view. DescribeView records the kind, the
// record, the layout and the seed. It records the drawing rectangles only when they differ from
// what LayOutDrawing would give the window. LayOutPicture creates the view, lays it out from
// rcLayout, then applies any recorded rectangles over it. FrameWhole drops those rectangles and
// the detail, so the picture fills the given size.
void CPictureDescription::FrameWhole(int nPictureWidth, int nPictureHeight) {
    nWidth = nPictureWidth;
    nHeight = nPictureHeight;
    rcLayout = CRect{0, 0, nPictureWidth, nPictureHeight};
    rcBackground.reset();
    rcDraw.reset();
    ptOrigin = CPoint{};
    nDetailLevel = 0;
}

CPictureDescription CPictureDescription::Unframed() const {
    CPictureDescription unframed;
    unframed.nCurve = nCurve;
    unframed.record = record;
    return unframed;
}

CPictureDescription DescribeView(const CNimbrelBaseView& view) {
    CPictureDescription picture;
    picture.nCurve = view.GetKind();
    picture.record = TakeParameterRecord(view);
    picture.rcLayout = view.m_rcWindow;
    CRect rcBackground, rcDraw;
    CNimbrelBaseView::LayOutDrawing(view.m_rcWindow, rcBackground, rcDraw);
    // Rectangles a curve moved (for example, onto a grid square of its own) are recorded; the
    // default layout is left out and recomputed.
    if (rcBackground != view.m_rcBackground || rcDraw != view.m_rcDraw) {
        picture.rcBackground = view.m_rcBackground;
        picture.rcDraw = view.m_rcDraw;
    }
    picture.nWidth = view.m_rcWindow.Width();
    picture.nHeight = view.m_rcWindow.Height();
    picture.nSeed = view.CurrentTime();
    picture.nDetailLevel = view.DetailLevel();
    picture.nPenScale = view.GetPenScale();
    return picture;
}

std::unique_ptr<CNimbrelBaseView> LayOutPicture(CNimbrelBaseView::CCreateFunction pfnCreate,
                                                const CPictureDescription& picture) {
    std::unique_ptr<CNimbrelBaseView> pView = pfnCreate();
    pView->SetCreateFunction(pfnCreate);
    SetParameterRecord(*pView, picture.record);
    pView->ComputeDrawingRects(picture.rcLayout);
    if (picture.rcDraw) {
        // A recorded drawing square without a background takes the square as its background.
        pView->m_rcBackground = picture.rcBackground.value_or(*picture.rcDraw);
        pView->m_rcDraw = *picture.rcDraw;
    } else if (picture.rcBackground) {
        pView->m_rcBackground = *picture.rcBackground;
    }
    pView->SetDetailLevel(picture.nDetailLevel);
    // Without a recorded seed, the new view's clock is read once and then frozen, so each repaint
    // draws the same random picture.
    const std::int64_t nSeed = picture.nSeed.value_or(pView->CurrentTime());
    pView->SetClock([nSeed] { return nSeed; });
    // The pen scale is held between 1 and kMaxPenScale.
    pView->SetPenScale(std::clamp(picture.nPenScale, 1, kMaxPenScale));
    return pView;
}
