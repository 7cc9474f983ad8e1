// SPDX-License-Identifier: MIT
#include "picture/ViewPainter.h"

#include "raster/RasterDC.h"
#include "platform/ui/core/PictureHost.h"

namespace {

class CViewPainter : public CStripPainter {
public:
    CViewPainter(const CNimbrelBaseView& prototype, std::unique_ptr<CNimbrelBaseView> pView,
                 std::int64_t nSeed)
        : m_pView(std::move(pView))
        , m_host(*m_pView, prototype.m_rcWindow, kPictureHosting) {
        CNimbrelBaseView& view = *m_pView;
        view.OnInitialUpdate();
        CopyRecord(prototype, view);
        view.m_rcWindow = prototype.m_rcWindow;
        view.m_rcBackground = prototype.m_rcBackground;
        view.m_rcDraw = prototype.m_rcDraw;
        view.SetClock([nSeed] { return nSeed; });
    }

    void Paint(CRasterDC& dc) override { PaintHostedView(*m_pView, dc); }

private:
    std::unique_ptr<CNimbrelBaseView> m_pView;
    CPictureHost m_host; // after the view, which it must not outlive
};

} // namespace

void CopyRecord(const CNimbrelBaseView& from, CNimbrelBaseView& to) {
    to.SetParameters(from.m_nLevel, from.m_nGrain, from.m_nParam1, from.m_nParam2, from.m_nParam3,
                     from.m_nFrame, from.m_crCurve, from.m_Background.m_crFirst,
                     from.m_Background.m_crSecond, from.m_Background.m_nFading);
    to.m_strFoldCode = from.m_strFoldCode;
}

std::vector<std::unique_ptr<CStripPainter>> MakeViewPainters(const CNimbrelBaseView& prototype,
                                                             CViewFactory pfnCreate,
                                                             std::int64_t nSeed, int nCount) {
    std::vector<std::unique_ptr<CStripPainter>> painters;
    for (int i = 0; i < nCount; ++i) {
        painters.push_back(std::make_unique<CViewPainter>(prototype, pfnCreate(), nSeed));
    }
    return painters;
}
