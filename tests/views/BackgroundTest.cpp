// SPDX-License-Identifier: MIT
#include "views/Background.h"

#include <gtest/gtest.h>

#include "platform/gdi/RecordingDC.h"

namespace {

std::vector<CDrawCall> FillCalls(COLORREF crFirst, COLORREF crSecond, int nFading,
                                 const CRect& rc) {
    CBackground background;
    background.m_crFirst = crFirst;
    background.m_crSecond = crSecond;
    background.m_nFading = nFading;
    CRecordingDC dc;
    background.Fill(rc, &dc);
    return dc.Calls();
}

CRect FillRectOf(const CDrawCall& call) {
    return {call.a[0], call.a[1], call.a[2], call.a[3]};
}

// The pixels of w x h in crBeneath with the fills painted over them in order, each from its
// left and top edges to before its right and bottom ones (none of them inverted).
std::vector<COLORREF> Painted(int w, int h, COLORREF crBeneath,
                              const std::vector<CDC::CFill>& fills) {
    std::vector<COLORREF> pixels(std::size_t(w) * std::size_t(h), crBeneath);
    for (const CDC::CFill& fill : fills) {
        EXPECT_TRUE(fill.rc.left <= fill.rc.right && fill.rc.top <= fill.rc.bottom);
        for (int y = std::max(fill.rc.top, 0); y < std::min(fill.rc.bottom, h); ++y) {
            for (int x = std::max(fill.rc.left, 0); x < std::min(fill.rc.right, w); ++x) {
                pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = fill.cr;
            }
        }
    }
    return pixels;
}

} // namespace

TEST(BackgroundTest, PlainColourFillsTheWholeRectangle) {
    const auto calls = FillCalls(RGB(1, 2, 3), RGB(9, 9, 9), 0, {10, 20, 30, 40});
    CRecordingDC expected;
    expected.FillRect({10, 20, 30, 40}, CBrush{RGB(1, 2, 3)});
    EXPECT_EQ(calls, expected.Calls());
}

// Black to blue from the top down over 100 rows: 255 bands of blue k, about 100 of them one
// row high and the others empty; the bottom row is blue 254, never 255.
TEST(BackgroundTest, WorkedExampleBlackToBlueTopDown) {
    const auto calls = FillCalls(RGB(0, 0, 0), RGB(0, 0, 255), 1, {0, 0, 50, 100});
    ASSERT_EQ(calls.size(), 255u);
    const float sy = 100.0f / 255.0f;
    float p = 0.0f;
    int nPainted = 0;
    for (int k = 0; k < 255; ++k) {
        const CDrawCall& call = calls[std::size_t(k)];
        EXPECT_EQ(call.cr, RGB(0, 0, BYTE(k))) << "band " << k;
        EXPECT_EQ(FillRectOf(call), (CRect{0, int(p), 50, int(p + sy)})) << "band " << k;
        nPainted += call.a[3] > call.a[1] ? 1 : 0;
        p += sy;
    }
    EXPECT_EQ(calls.back().cr, RGB(0, 0, 254));
    EXPECT_EQ(calls.back().a[3], 100);
    EXPECT_NEAR(nPainted, 100, 1);
}

// Equal colours, or colours one unit apart, give one band in the start colour.
TEST(BackgroundTest, NearlyEqualColoursGiveOneBand) {
    const CRect rc{0, 0, 40, 30};
    for (int nFading = 1; nFading <= 4; ++nFading) {
        for (COLORREF crSecond : {RGB(10, 20, 30), RGB(11, 20, 30)}) {
            const auto calls = FillCalls(RGB(10, 20, 30), crSecond, nFading, rc);
            ASSERT_EQ(calls.size(), 1u) << "type " << nFading;
            EXPECT_EQ(FillRectOf(calls[0]), rc) << "type " << nFading;
            EXPECT_EQ(calls[0].cr, RGB(10, 20, 30));
        }
    }
}

// Equal colours paint one ring of four strips reaching the inset (W / 2, H / 2); with an
// odd width and height the centre pixel stays unpainted.
TEST(BackgroundTest, EqualColoursPaintOneRingToTheHalfInset) {
    const auto calls = FillCalls(RGB(5, 5, 5), RGB(5, 5, 5), 5, {0, 0, 11, 9});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(FillRectOf(calls[0]), (CRect{0, 0, 11, 4}));
    EXPECT_EQ(FillRectOf(calls[1]), (CRect{6, 0, 11, 5}));
    EXPECT_EQ(FillRectOf(calls[2]), (CRect{5, 5, 11, 9}));
    EXPECT_EQ(FillRectOf(calls[3]), (CRect{0, 4, 5, 9}));
}

TEST(BackgroundTest, RingsOfTypeSixRunFromTheSecondColourInward) {
    const auto calls = FillCalls(RGB(0, 0, 0), RGB(255, 255, 255), 6, {0, 0, 600, 600});
    ASSERT_EQ(calls.size(), 4u * 255u);
    EXPECT_EQ(calls.front().cr, RGB(255, 255, 255));
    EXPECT_EQ(calls.back().cr, RGB(1, 1, 1));
}

TEST(BackgroundTest, VerticalBandsNarrowerThanTheirCountStillRunTheWholeRange) {
    const auto calls = FillCalls(RGB(0, 0, 0), RGB(200, 0, 0), 4, {0, 0, 20, 10});
    ASSERT_EQ(calls.size(), 200u);
    EXPECT_EQ(calls.front().cr, RGB(0, 0, 0));
    EXPECT_EQ(calls.front().a[2], 20);
    EXPECT_EQ(calls.back().cr, RGB(199, 0, 0));
    EXPECT_EQ(calls.back().a[0], 0);
}

TEST(BackgroundTest, UnknownTypesPaintNothing) {
    for (int nFading : {7, -1, 1000}) {
        EXPECT_TRUE(FillCalls(RGB(0, 0, 0), RGB(255, 0, 0), nFading, {0, 0, 10, 10}).empty());
    }
}

// The colour a fading stops at is the last band's (or the innermost ring's): blue 254 in the
// worked example, never the end colour itself; type 6 runs the other way.
TEST(BackgroundTest, LastBandColourIsOneStepShortOfTheEnd) {
    CBackground background;
    background.m_crFirst = RGB(0, 0, 0);
    background.m_crSecond = RGB(0, 0, 255);
    for (int nFading = 1; nFading <= 5; ++nFading) {
        background.m_nFading = nFading;
        EXPECT_EQ(background.LastBandColour(), RGB(0, 0, 254)) << nFading;
        const auto calls =
            FillCalls(background.m_crFirst, background.m_crSecond, nFading, {0, 0, 600, 600});
        EXPECT_EQ(calls.back().cr, background.LastBandColour()) << nFading;
    }
    background.m_nFading = 6;
    EXPECT_EQ(background.LastBandColour(), RGB(0, 0, 1));
}

// The layers of a fading, painted one over another, are Fill's pixels, at sizes where bands
// are empty, one pixel or many, with a ring's centre left unpainted; and no layer's edge lies
// where two strips merely meet: each layer reaches over all the bands after it.
TEST(BackgroundTest, LayersPaintFillsPixels) {
    const COLORREF crBeneath = RGB(250, 251, 252);
    const CRect rects[] = {{0, 0, 11, 9}, {3, 2, 50, 41},   {0, 0, 300, 7},
                           {1, 1, 2, 2},  {0, 0, 600, 500}, {5, 5, 5, 20}};
    for (int nFading = 0; nFading <= 7; ++nFading) {
        for (const CRect& rc : rects) {
            for (const auto& [crFirst, crSecond] : {std::pair(RGB(0, 0, 0), RGB(0, 0, 255)),
                                                    std::pair(RGB(10, 200, 30), RGB(13, 190, 31)),
                                                    std::pair(RGB(5, 5, 5), RGB(5, 5, 5))}) {
                CBackground background;
                background.m_crFirst = crFirst;
                background.m_crSecond = crSecond;
                background.m_nFading = nFading;
                CRecordingDC dc;
                background.Fill(rc, &dc);
                std::vector<CDC::CFill> strips;
                for (const CDrawCall& call : dc.Calls()) {
                    strips.push_back({FillRectOf(call), call.cr});
                }
                const std::vector<CDC::CFill> layers = background.Layers(rc, crBeneath);
                EXPECT_EQ(Painted(rc.right, rc.bottom, crBeneath, layers),
                          Painted(rc.right, rc.bottom, crBeneath, strips))
                    << "type " << nFading << " in " << rc.Width() << " x " << rc.Height();
                // Nested: every layer holds the next one of the fading's colours.
                for (std::size_t i = 0; nFading >= 1 && nFading <= 6 && i + 1 < layers.size();
                     ++i) {
                    const CRect& a = layers[i].rc;
                    const CRect& b = layers[i + 1].rc;
                    EXPECT_TRUE(a.left <= b.left && a.top <= b.top && a.right >= b.right &&
                                a.bottom >= b.bottom)
                        << "type " << nFading << " layer " << i;
                }
            }
        }
    }
}
