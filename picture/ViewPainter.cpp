// SPDX-License-Identifier: MIT
#include "picture/ViewPainter.h"

#include "platform/ui/PictureHost.h"
#include "raster/RasterDC.h"

namespace {

class CViewPainter : public CStripPainter {
public:
    CViewPainter(const CNimbrelBaseView& prototype, std::unique_ptr<CNimbrelBaseView> pView,
                 std::int64_t nSeed)
        : m_pView(std::move(pView))
        , m_host(*m_pView, prototype.m_rcWindow, kPictureHosting) {
        m_pView->OnInitialUpdate();
        prototype.CopyPictureTo(*m_pView, nSeed);
    }

    void Paint(CRasterDC& dc) override { PaintHostedView(*m_pView, dc); }

private:
    std::unique_ptr<CNimbrelBaseView> m_pView;
    CPictureHost m_host; // after the view, which it must not outlive
};

} // namespace

void CopyRecord(const CNimbrelBaseView& from, CNimbrelBaseView& to) {
    from.CopyRecordTo(to);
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
