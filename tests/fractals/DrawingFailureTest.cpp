// SPDX-License-Identifier: MIT
// A drawing that fails part way (its surface out of memory) is abandoned as it stands: no
// guard of a curve draws or selects again while the failure unwinds, since a recording would
// allocate for it, and a second failure then ends the program instead of being reported.
#include <gtest/gtest.h>

#include <exception>
#include <new>

#include "fractals/CatalogCurve.h"
#include "fractals/FractalCatalog.h"

namespace {

// A recording that runs out of memory at its nth call, and counts the calls that still reach
// it after that, while the failure unwinds.
class CFailingDC : public CRecordingDC {
public:
    explicit CFailingDC(int nFailAt)
        : m_nFailAt(nFailAt) {}

    CPen SelectObject(const CPen& pen) override {
        Call();
        return CRecordingDC::SelectObject(pen);
    }
    CBrush SelectObject(const CBrush& brush) override {
        Call();
        return CRecordingDC::SelectObject(brush);
    }
    void MoveTo(int x, int y) override {
        Call();
        CRecordingDC::MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        Call();
        CRecordingDC::LineTo(x, y);
    }
    void DrawSegments(const CPoint* pEnds, int nSegments) override {
        Call();
        CRecordingDC::DrawSegments(pEnds, nSegments);
    }
    void DrawFigure(CSegmentFigure& figure, int x, int y) override {
        Call();
        CRecordingDC::DrawFigure(figure, x, y);
    }
    void Polyline(const CPoint* pPoints, int nCount) override {
        Call();
        CRecordingDC::Polyline(pPoints, nCount);
    }
    void Polygon(const CPoint* pPoints, int nCount) override {
        Call();
        CRecordingDC::Polygon(pPoints, nCount);
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        Call();
        CRecordingDC::Rectangle(left, top, right, bottom);
    }
    void SetPixel(int x, int y, COLORREF cr) override {
        Call();
        CRecordingDC::SetPixel(x, y, cr);
    }
    void FillRect(const CRect& rc, const CBrush& brush) override {
        Call();
        CRecordingDC::FillRect(rc, brush);
    }
    using CDC::LineTo;
    using CDC::MoveTo;

    int m_nCallsWhileUnwinding = 0;

private:
    void Call() {
        if (std::uncaught_exceptions() > 0) {
            ++m_nCallsWhileUnwinding;
        } else if (++m_nCalls == m_nFailAt) {
            throw std::bad_alloc();
        }
    }

    int m_nFailAt;
    int m_nCalls = 0;
};

class DrawingFailureTest : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(DrawingFailureTest, NothingIsDrawnWhileAFailureUnwinds) {
    const CFractalInfo& info = FractalCatalog()[std::size_t(GetParam())];
    for (const int nFailAt : {1, 2, 3, 5, 10, 50, 300, 2000}) {
        const std::unique_ptr<CNimbrelBaseView> pView =
            MakeCatalogCurve(info.pszRenderName, CRecordSetup{.nLevel = 4});
        CFailingDC dc(nFailAt);
        CRect rcBackground{0, 0, 400, 300};
        CRect rcDraw{20, 20, 380, 280};
        bool bFailed = false;
        try {
            pView->DrawFractal(&dc, &rcBackground, &rcDraw);
        } catch (const std::bad_alloc&) {
            bFailed = true;
        }
        EXPECT_EQ(dc.m_nCallsWhileUnwinding, 0) << info.pszRenderName << " failing at " << nFailAt;
        if (!bFailed) {
            break; // the drawing has fewer calls
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCurve, DrawingFailureTest, ::testing::Range(0, int(kFractalCount)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Curve" + std::to_string(info.param);
                         });
