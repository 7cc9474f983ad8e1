// SPDX-License-Identifier: MIT
#include "vector/VectorSvgWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The text gathered before it goes to the sink.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Two hex digits per channel in lower case, red first: red 255, green 128, blue 0 gives "#ff8000";
// the eight bytes hold the seven characters and the terminator.
std::string Colour(COLORREF cr) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return text;
}

// A length of the sheet: millimetres to the hundredth, or pixels.
std::string SheetLength(int nUnits, const CVectorPage& page) {
    char text[32];
    if (page.bPaper) {
        // Fifty units to the millimetre, printed to the hundredth, then trailing zeros and a bare
        // point dropped: 10500 units give "210.00", then "210mm"; 1225 give "24.50", then
        // "24.5mm"; 0 gives "0mm". "%.2f" always writes a point, so the loop stops there at worst.
        std::snprintf(text, sizeof text, "%.2f", double(nUnits) / kPaperUnitsPerMm);
        std::string strText = text;
        while (strText.back() == '0') {
            strText.pop_back();
        }
        if (strText.back() == '.') {
            strText.pop_back();
        }
        return strText + "mm";
    }
    std::snprintf(text, sizeof text, "%dpx", nUnits);
    return text;
}

// Only &, < and > are replaced, enough for text between tags; the result is never placed inside an
// attribute's quotes.
std::string Escaped(const std::string& text) {
    std::string strOut;
    for (char c : text) {
        switch (c) {
        case '&':
            strOut += "&amp;";
            break;
        case '<':
            strOut += "&lt;";
            break;
        case '>':
            strOut += "&gt;";
            break;
        default:
            strOut += c;
        }
    }
    return strOut;
}

} // namespace

CVectorSvgWriter::CVectorSvgWriter(CTextSink sink)
    : m_sink(std::move(sink)) {}

// std::to_chars writes no terminator, so the range up to result.ptr is appended; 24 bytes hold any
// 64-bit value with its sign.
void CVectorSvgWriter::AppendNumber(std::int64_t n) {
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, n);
    m_text.append(digits, result.ptr);
}

// n is the cell's index on the sheet and its edge lies at n - 0.5: n = 13 writes "12" and ".5"; n
// = 0 writes "-0.5"; n = -3 writes "-3.5". The sum is taken in 64 bits so a large offset cannot
// overflow.
void CVectorSvgWriter::AppendEdge(int v, int nOffset) {
    // The edge half a unit before the centre of the cell.
    const std::int64_t n = std::int64_t(v) + nOffset;
    if (n <= 0) {
        m_text += '-';
        AppendNumber(-n);
    } else {
        AppendNumber(n - 1);
    }
    m_text += ".5";
}

void CVectorSvgWriter::Begin(const CVectorPage& page) {
    m_page = page;
    // The viewBox starts half a unit before the origin, so cell (x, y) spans x - 0.5 to x + 0.5
    // and a pen on integer coordinates runs along the cell centres; width and height give the
    // physical size.
    m_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
             SheetLength(page.nWidth, page) + "\" height=\"" + SheetLength(page.nHeight, page) +
             "\" viewBox=\"-0.5 -0.5 " + std::to_string(page.nWidth) + " " +
             std::to_string(page.nHeight) + "\">\n";
    // What the file says about itself, for whoever reads it again.
    if (!page.strMetadata.empty()) {
        m_text += "<metadata>" + Escaped(page.strMetadata) + "</metadata>\n";
    }
    m_bClipped = page.bClipToPicture;
    if (m_bClipped) {
        m_text += "<clipPath id=\"picture\">";
        // Grid coordinates are relative to the picture, and AppendCellRect adds rcPicture's top
        // left, so this rectangle covers exactly the picture's cells on the sheet.
        AppendCellRect(CRect{0, 0, page.rcPicture.Width(), page.rcPicture.Height()});
        // The clipping group opened here stays open until End closes it, after every other
        // element.
        m_text += "/></clipPath>\n<g clip-path=\"url(#picture)\">\n";
    }
    Pass();
}

// The element is left open, so the caller adds a fill or just "/>". Width and height are
// differences taken in 64 bits.
void CVectorSvgWriter::AppendCellRect(const CRect& rc) {
    m_text += "<rect x=\"";
    AppendEdge(rc.left, m_page.rcPicture.left);
    m_text += "\" y=\"";
    AppendEdge(rc.top, m_page.rcPicture.top);
    m_text += "\" width=\"";
    AppendNumber(std::int64_t(rc.right) - rc.left);
    m_text += "\" height=\"";
    AppendNumber(std::int64_t(rc.bottom) - rc.top);
    m_text += '"';
}

void CVectorSvgWriter::FillCells(const CRect& rc, COLORREF cr) {
    if (rc.IsRectEmpty()) {
        return;
    }
    // Otherwise the rectangle would land inside a paper dot group and inherit its stroke, getting
    // an outline.
    CloseDots();
    AppendCellRect(rc);
    m_text += " fill=\"" + Colour(cr) + "\"/>\n";
    Pass();
}

// Needs at least one point. Only the first point is absolute (offset by the picture's top left);
// relative steps cancel the offset. (0,0), (5,0), (5,3), (2,1) give "M0 0h5v3l-3-2"; (0,0), (2,0),
// (5,0) give "M0 0h2 3".
void CVectorSvgWriter::AppendPath(const CPoint* pPoints, int nCount, bool bClosed) {
    m_text += 'M';
    AppendNumber(std::int64_t(pPoints[0].x) + m_page.rcPicture.left);
    m_text += ' ';
    AppendNumber(std::int64_t(pPoints[0].y) + m_page.rcPicture.top);
    // Relative moves, the shortest of h, v and l, the letter left out when it repeats; a
    // number follows another after a space unless its minus sign parts them.
    char cLast = 'M';
    const auto number = [this](std::int64_t n, bool bAfterNumber) {
        if (bAfterNumber && n >= 0) {
            m_text += ' ';
        }
        AppendNumber(n);
    };
    for (int i = 1; i < nCount; ++i) {
        const std::int64_t dx = std::int64_t(pPoints[i].x) - pPoints[i - 1].x;
        const std::int64_t dy = std::int64_t(pPoints[i].y) - pPoints[i - 1].y;
        // A zero step has dy == 0 and is written as "h0".
        const char c = dy == 0 ? 'h' : dx == 0 ? 'v' : 'l';
        const bool bRepeat = c == cLast;
        if (!bRepeat) {
            m_text += c;
            cLast = c;
        }
        if (c == 'h') {
            number(dx, bRepeat);
        } else if (c == 'v') {
            number(dy, bRepeat);
        } else {
            number(dx, bRepeat);
            // dy always follows dx, so it needs a space unless it is negative.
            number(dy, true);
        }
    }
    if (bClosed) {
        m_text += 'z';
    }
}

void CVectorSvgWriter::FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) {
    // Fewer than three points enclose no area, so nothing is written.
    if (nCount < 3) {
        return;
    }
    CloseDots();
    m_text += "<path fill=\"" + Colour(cr) + "\"";
    if (bEvenOdd) {
        m_text += " fill-rule=\"evenodd\"";
    }
    m_text += " d=\"";
    AppendPath(pPoints, nCount, true);
    m_text += "\"/>\n";
    Pass();
}

void CVectorSvgWriter::AppendStrokeWidth(int nWidth) {
    m_text += " stroke-width=\"";
    if (nWidth > 0) {
        AppendNumber(nWidth);
    } else {
        char text[32];
        // With "%g", a page width of 1 prints "1" and 0.5 prints "0.5", with no trailing zeros.
        std::snprintf(text, sizeof text, "%g", m_page.fStrokeWidth);
        m_text += text;
    }
    m_text += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

// This group stays open until EndStrokes; nothing is passed to the sink here, so the opening tag
// goes out with the first stroke's text.
void CVectorSvgWriter::BeginStrokes(const CStrokeStyle& style) {
    CloseDots();
    m_text += "<g fill=\"none\" stroke=\"" + Colour(style.cr) + "\"";
    AppendStrokeWidth(style.nWidth);
    m_text += ">\n";
}

void CVectorSvgWriter::Stroke(const CPoint* pPoints, int nCount, bool bClosed) {
    if (nCount < 1) {
        return;
    }
    m_text += "<path d=\"";
    AppendPath(pPoints, nCount, bClosed);
    m_text += "\"/>\n";
    Pass();
}

void CVectorSvgWriter::EndStrokes() {
    m_text += "</g>\n";
    Pass();
}

void CVectorSvgWriter::CloseDots() {
    if (m_bDotsOpen) {
        m_text += "</g>\n";
        m_bDotsOpen = false;
    }
}

// Dots in a row of one colour share one group; a new colour, or a dot after a fill or strokes,
// opens another. Three red dots and then a blue one make two groups.
void CVectorSvgWriter::Dot(CPoint pt, COLORREF cr) {
    if (!m_bDotsOpen || cr != m_crDots) {
        CloseDots();
        // A picture of pixels sets the pixel; on paper a point is a short stroke, which a
        // plotter draws as a dot of its pen.
        if (m_page.bPaper) {
            m_text += "<g fill=\"none\" stroke=\"" + Colour(cr) + "\"";
            AppendStrokeWidth(0);
            m_text += ">\n";
        } else {
            m_text += "<g fill=\"" + Colour(cr) + "\">\n";
        }
        m_bDotsOpen = true;
        m_crDots = cr;
    }
    if (m_page.bPaper) {
        m_text += "<path d=\"M";
        AppendNumber(std::int64_t(pt.x) + m_page.rcPicture.left);
        m_text += ' ';
        AppendNumber(std::int64_t(pt.y) + m_page.rcPicture.top);
        // A one-unit step from the cell centre, with round caps, draws a short stroke of the
        // page's width.
        m_text += "h1\"/>\n";
    } else {
        AppendCellRect(CRect{pt.x, pt.y, pt.x + 1, pt.y + 1});
        m_text += "/>\n";
    }
    Pass();
}

// Elements close innermost first: any dot group, then the clipping group, then the root.
std::string CVectorSvgWriter::End() {
    CloseDots();
    if (m_bClipped) {
        m_text += "</g>\n";
    }
    m_text += "</svg>\n";
    // End's text goes to the sink whatever its size.
    Pass(true);
    return m_bRefused ? "the picture could not be written" : std::string();
}

void CVectorSvgWriter::Pass(bool bAll) {
    // Text builds up to kPieceBytes (64 KiB) before it is handed over, unless bAll is set.
    if (!m_bRefused && !bAll && m_text.size() < kPieceBytes) {
        return;
    }
    // Once refused, the text is dropped as it comes.
    m_bRefused = m_bRefused || !m_sink(m_text);
    m_text.clear();
}
