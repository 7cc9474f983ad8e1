// SPDX-License-Identifier: MIT
#include "picture/ViewPainter.h"

#include "fractals/FractalCatalog.h"
#include "raster/RasterDC.h"

namespace {

class CViewPainter : public CStripPainter {
public:
    explicit CViewPainter(std::unique_ptr<CNimbrelBaseView> pView)
        : m_pView(std::move(pView)) {}

    void Paint(CRasterDC& dc) override { PaintHostedView(*m_pView, dc); }

private:
    std::unique_ptr<CNimbrelBaseView> m_pView;
};

} // namespace

CStripPicture StripPictureOf(const CPictureDescription& picture) {
    return {picture.nWidth, picture.nHeight, picture.ptOrigin};
}

std::vector<std::unique_ptr<CStripPainter>> MakePicturePainters(const CPictureDescription& picture,
                                                                int nCount) {
    CPictureDescription seeded = picture;
    std::vector<std::unique_ptr<CStripPainter>> painters;
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(seeded);
        if (pView == nullptr) {
            return {};
        }
        seeded.nSeed = pView->CurrentTime();
        painters.push_back(std::make_unique<CViewPainter>(std::move(pView)));
    }
    return painters;
}
