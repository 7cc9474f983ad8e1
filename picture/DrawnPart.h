// SPDX-License-Identifier: MIT
// A picture drawn in part: its background as the window paints it, then the curve's strokes as
// the vector surface writes them to an SVG or PDF (merged, in plotting order), as far as the
// picture's drawn share of their length goes, each drawn as the raster surface draws a line.
// Nothing is kept: the strokes are measured in one pass and drawn in another.
//
// Merging and ordering the strokes costs far more than drawing them, so a picture drawn in part
// again and again (a draw-on's frames, a still's strips) has its strokes plotted once and kept
// (CPlottedStrokes); one whose strokes would take too much memory walks the curve each time.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gdi/DC.h"
#include "views/PictureDescription.h"

class CVectorSink;

// The most memory a picture's kept strokes may take; beyond it the curve is walked each time.
inline constexpr std::size_t kPlottedStrokesBytes = std::size_t(256) << 20;

// The curve's strokes of a picture, merged and in plotting order, as the vector surface hands
// them to a file writer, kept.
class CPlottedStrokes {
public:
    // The strokes of the picture (whatever its drawn share); none without a view of the picture
    // or when they would take more than nMaxBytes.
    static std::shared_ptr<const CPlottedStrokes>
    Plot(const CPictureDescription& picture, std::size_t nMaxBytes = kPlottedStrokesBytes);

    // Their length in plotting order, in the picture's pixels; a filled shape counts its
    // outline's length, a point of a cloud one.
    double Length() const { return m_fLength; }
    // Hands the strokes to sink in their order, until it fails.
    void Replay(CVectorSink& sink) const;

private:
    friend class CStrokeRecorder;
    enum class EStep : unsigned char { Cells, Polygon, Style, Stroke, Dot };
    struct CStep {
        EStep eStep;
        bool bFlag; // a polygon's even-odd filling, a stroke's closing
        int nWidth; // a style's
        COLORREF cr;
        CRect rc;           // cells; a dot at its top left
        std::size_t nFirst; // a polygon's or a stroke's points
        int nCount;
    };

    std::vector<CStep> m_steps;
    std::vector<CPoint> m_points;
    double m_fLength = 0;
};

// The strokes of the last picture asked for, kept for the next one that differs only in its
// drawn share: the frames of a draw-on, drawn on several threads.
class CPlottedStrokesCache {
public:
    std::shared_ptr<const CPlottedStrokes> Of(const CPictureDescription& picture);

private:
    std::mutex m_mutex;
    std::optional<CPictureDescription> m_picture;
    std::shared_ptr<const CPlottedStrokes> m_pStrokes;
};

// The length of the curve's strokes in plotting order, in the picture's pixels (as Length above).
double CurveStrokeLength(const CPictureDescription& picture);

// Erases dc and draws the picture with the first fDrawnLength of its strokes (a stroke cut
// within its length ends at the point that far along it; a filled shape or a point is drawn
// when all of its length is within fDrawnLength). dc shows any part of the picture's drawing (a
// strip): the strokes are those of the whole picture whichever part it is. pStrokes, when
// given, are the picture's strokes, plotted before; else the curve is walked.
void PaintDrawnPart(const CPictureDescription& picture, double fDrawnLength, CDC& dc,
                    const CPlottedStrokes* pStrokes = nullptr);

// Paints the described picture as a host paints it: whole, its view's own calls; drawn in part,
// as above, from pStrokes when the picture's strokes were plotted before (else the curve is
// walked twice, to measure and to draw).
void PaintPicture(const CPictureDescription& picture, CDC& dc,
                  const CPlottedStrokes* pStrokes = nullptr);
