// SPDX-License-Identifier: MIT
#include "picture/ViewPainter.h"

#include "fractals/FractalCatalog.h"
#include "picture/DrawnPart.h"
#include "raster/RasterDC.h"

namespace {

class CViewPainter : public CStripPainter {
public:
    // Takes ownership of one view, built for this painter alone; threads never share a view.
    explicit CViewPainter(std::unique_ptr<CNimbrelBaseView> pView)
        : m_pView(std::move(pView)) {}

    void Paint(CRasterDC& dc) override { PaintHostedView(*m_pView, dc); }

private:
    std::unique_ptr<CNimbrelBaseView> m_pView;
};

// A picture drawn in part: every strip draws the same first part of the whole picture's
// strokes, plotted once for all of them (walked by each when they are too many to keep).
class CDrawnPartPainter : public CStripPainter {
public:
    CDrawnPartPainter(const CPictureDescription& picture,
                      std::shared_ptr<const CPlottedStrokes> pStrokes)
        : m_picture(picture)
        , m_pStrokes(std::move(pStrokes)) {}

    void Paint(CRasterDC& dc) override { PaintPicture(m_picture, dc, m_pStrokes.get()); }

private:
    CPictureDescription m_picture;
    std::shared_ptr<const CPlottedStrokes> m_pStrokes;
};

} // namespace

CStripPicture StripPictureOf(const CPictureDescription& picture) {
    return {picture.nWidth, picture.nHeight, picture.ptOrigin};
}

std::vector<std::unique_ptr<CStripPainter>> MakePicturePainters(const CPictureDescription& picture,
                                                                int nCount) {
    // Each view is made from this copy, and the copy's seed is then set to that view's
    // CurrentTime, so every later painter is built with the seed the previous view reported.
    CPictureDescription seeded = picture;
    std::vector<std::unique_ptr<CStripPainter>> painters;
    std::shared_ptr<const CPlottedStrokes> pStrokes;
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(seeded);
        if (pView == nullptr) {
            // If any view cannot be made, the result is an empty list rather than a partial set of
            // painters.
            return {};
        }
        seeded.nSeed = pView->CurrentTime();
        if (seeded.nDrawn < kDrawnWhole) {
            // The strokes are plotted only once, on the first pass, and the one shared pointer is
            // handed to every painter.
            if (i == 0) {
                pStrokes = CPlottedStrokes::Plot(seeded);
            }
            painters.push_back(std::make_unique<CDrawnPartPainter>(seeded, pStrokes));
            // For a partly drawn picture the view made above serves only to read the seed and is
            // dropped.
            continue;
        }
        // A whole picture is painted by the view itself, which moves into its painter.
        painters.push_back(std::make_unique<CViewPainter>(std::move(pView)));
    }
    return painters;
}
