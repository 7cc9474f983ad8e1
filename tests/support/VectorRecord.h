// SPDX-License-Identifier: MIT
// A vector sink that keeps what it is given, for tests to look at: the page, the fills, the
// groups of strokes in order, the dots.
#pragma once

#include <string>
#include <vector>

#include "vector/VectorSink.h"

// The points are copied out of the caller's array when Stroke is called, so the record stays valid
// after the caller's buffer is reused; bClosed is whatever flag that call passed.
struct CRecordedStroke {
    std::vector<CPoint> points;
    bool bClosed = false;
};

struct CRecordedGroup {
    CStrokeStyle style;
    std::vector<CRecordedStroke> strokes;
};

// Each call is appended to a public field in the order it came, for the test to read directly.
// Failed is always false and End returns an empty string, so the record yields no output of its
// own.
class CVectorRecord : public CVectorSink {
public:
    void Begin(const CVectorPage& page) override {
        m_page = page;
        m_bBegun = true;
    }
    void FillCells(const CRect& rc, COLORREF cr) override { m_cells.push_back({rc, cr}); }
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override {
        m_polygons.push_back({std::vector<CPoint>(pPoints, pPoints + nCount), cr, bEvenOdd});
    }
    // Each BeginStrokes opens a new group with that style. Every later Stroke goes into the group
    // opened last.
    void BeginStrokes(const CStrokeStyle& style) override { m_groups.push_back({style, {}}); }
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override {
        m_groups.back().strokes.push_back(
            {std::vector<CPoint>(pPoints, pPoints + nCount), bClosed});
    }
    // Nothing is recorded here: a group ends only where the next BeginStrokes opens another.
    void EndStrokes() override {}
    void Dot(CPoint pt, COLORREF cr) override { m_dots.push_back({pt, cr}); }
    std::string End() override {
        m_bEnded = true;
        return {};
    }
    bool Failed() const override { return false; }

    // Every stroke of every group, in the order written.
    std::vector<CRecordedStroke> AllStrokes() const {
        std::vector<CRecordedStroke> strokes;
        for (const CRecordedGroup& group : m_groups) {
            strokes.insert(strokes.end(), group.strokes.begin(), group.strokes.end());
        }
        return strokes;
    }

    struct CCells {
        CRect rc;
        COLORREF cr;
    };
    struct CPolygon {
        std::vector<CPoint> points;
        COLORREF cr;
        bool bEvenOdd;
    };
    struct CDot {
        CPoint pt;
        COLORREF cr;
    };

    CVectorPage m_page;
    // These only show that Begin and End were called. A second Begin overwrites m_page.
    bool m_bBegun = false;
    bool m_bEnded = false;
    std::vector<CCells> m_cells;
    std::vector<CPolygon> m_polygons;
    std::vector<CRecordedGroup> m_groups;
    std::vector<CDot> m_dots;
};
