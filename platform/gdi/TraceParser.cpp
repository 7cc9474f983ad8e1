// SPDX-License-Identifier: MIT
#include "platform/gdi/TraceParser.h"

#include <charconv>
#include <limits>

// How a call's numbers are read: a fixed count, or pairs of coordinates; which of them is a
// colour (a 32-bit COLORREF rather than a signed int).
struct CCallSyntax {
    std::string_view name;
    CDrawCall::EKind kind;
    int nNumbers;     // -1: any count of x y pairs
    int nColourIndex; // -1: none
};

namespace {

constexpr CCallSyntax CallSyntaxes[] = {
    {"pen", CDrawCall::Pen, 2, 1},
    {"brush", CDrawCall::Brush, 1, 0},
    {"moveto", CDrawCall::MoveTo, 2, -1},
    {"lineto", CDrawCall::LineTo, 2, -1},
    {"polyline", CDrawCall::Polyline, -1, -1},
    {"polygon", CDrawCall::Polygon, -1, -1},
    {"rectangle", CDrawCall::Rectangle, 4, -1},
    {"setpixel", CDrawCall::SetPixel, 3, 2},
    {"fillrect", CDrawCall::FillRect, 5, 4},
};

// Null for a name that is no call.
const CCallSyntax* FindSyntax(std::string_view name) {
    for (const CCallSyntax& syntax : CallSyntaxes) {
        if (name == syntax.name) {
            return &syntax;
        }
    }
    return nullptr;
}

// Into the caller's vector, so that its room serves every line.
void SplitWords(std::string_view line, std::vector<std::string_view>* pWords) {
    pWords->clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            pWords->push_back(line.substr(start, i - start));
        }
    }
}

// Appending instead of "'" + word + "'" keeps GCC 12's -Wrestrict false alarm away.
std::string Quoted(std::string_view word) {
    std::string text(1, '\'');
    text += word;
    text += '\'';
    return text;
}

// Reads one decimal number within [low, high]; false with an error text when it is not one.
bool ParseNumberFully(std::string_view word, long long low, long long high, long long* pValue,
                      std::string* pError) {
    const char* pEnd = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), pEnd, *pValue);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && ptr == pEnd && (*pValue < low || *pValue > high))) {
        *pError = Quoted(word) + " is out of range (" + std::to_string(low) + " to " +
                  std::to_string(high) + ")";
        return false;
    }
    if (ec != std::errc() || ptr != pEnd) {
        *pError = Quoted(word) + " is not a number";
        return false;
    }
    return true;
}

// Nearly every number of a trace is a short one in range: read at once, digit by digit.
// Anything else takes the full way, which also says what is wrong. The value comes back
// through a pointer: GCC returns an optional through memory, and reading it back whole
// stalls on every number.
inline bool ParseNumber(std::string_view word, long long low, long long high, long long* pValue,
                        std::string* pError) {
    const std::size_t nFirst = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() > nFirst && word.size() - nFirst <= 18) {
        long long value = 0;
        std::size_t i = nFirst;
        for (; i < word.size() && unsigned(word[i] - '0') <= 9; ++i) {
            value = value * 10 + (word[i] - '0');
        }
        value = nFirst != 0 ? -value : value;
        if (i == word.size() && value >= low && value <= high) {
            *pValue = value;
            return true;
        }
    }
    return ParseNumberFully(word, low, high, pValue, pError);
}

constexpr long long IntMin = std::numeric_limits<int>::min();
constexpr long long IntMax = std::numeric_limits<int>::max();
constexpr long long ColourMax = std::numeric_limits<COLORREF>::max();

} // namespace

bool CTraceParser::AddLine(std::string_view line) {
    ++m_nLine;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    SplitWords(line, &m_words);
    if (m_words.empty()) {
        return true;
    }
    if (!(m_bSized ? ParseCall() : ParseSize())) {
        return false;
    }
    m_bSized = true;
    return true;
}

std::string CTraceParser::Finish() const {
    return m_bSized ? std::string()
                    : "the trace is empty: it must start with 'size W H BACKGROUND'";
}

std::string CTraceParser::Parse(std::string_view text) {
    while (!text.empty()) {
        const std::size_t nEnd = text.find('\n');
        if (!AddLine(text.substr(0, nEnd))) {
            return m_strError;
        }
        text = nEnd == std::string_view::npos ? std::string_view() : text.substr(nEnd + 1);
    }
    return Finish();
}

bool CTraceParser::ParseSize() {
    if (m_words[0] != "size") {
        return Fail("expected 'size W H BACKGROUND' first, found " + Quoted(m_words[0]));
    }
    if (m_words.size() != 4) {
        return Fail("'size' takes 3 numbers, found " + std::to_string(m_words.size() - 1));
    }
    std::string strError;
    long long w = 0, h = 0, cr = 0;
    if (!ParseNumber(m_words[1], 0, MaxTraceSide, &w, &strError) ||
        !ParseNumber(m_words[2], 0, MaxTraceSide, &h, &strError) ||
        !ParseNumber(m_words[3], 0, ColourMax, &cr, &strError)) {
        return Fail(strError);
    }
    // No picture can be made of a surface without pixels: better said here than when drawing.
    if (w == 0 || h == 0) {
        return Fail("the surface must be at least 1 x 1 pixels, not " + std::to_string(w) + " x " +
                    std::to_string(h));
    }
    m_pSink->OnSize(int(w), int(h), COLORREF(cr));
    return true;
}

bool CTraceParser::ParseCall() {
    const std::string_view name = m_words[0];
    if (name == "size") {
        return Fail("a second 'size' line");
    }
    m_call.a[0] = m_call.a[1] = m_call.a[2] = m_call.a[3] = 0;
    m_call.cr = 0;
    m_call.points.clear();
    if (name == "polyfillmode") {
        return ParseFillMode();
    }
    const CCallSyntax* pSyntax = FindSyntax(name);
    if (pSyntax == nullptr) {
        return Fail("unknown call " + Quoted(name));
    }
    m_call.kind = pSyntax->kind;
    if (!ParseNumbers(*pSyntax)) {
        return false;
    }
    m_pSink->OnCall(m_call);
    return true;
}

bool CTraceParser::ParseFillMode() {
    if (m_words.size() != 2 || (m_words[1] != "alternate" && m_words[1] != "winding")) {
        return Fail("'polyfillmode' takes 'alternate' or 'winding'");
    }
    m_call.kind = CDrawCall::PolyFillMode;
    m_call.a[0] = m_words[1] == "alternate" ? ALTERNATE : WINDING;
    m_pSink->OnCall(m_call);
    return true;
}

bool CTraceParser::ParseNumbers(const CCallSyntax& syntax) {
    const int nFound = int(m_words.size()) - 1;
    if (syntax.nNumbers < 0 && nFound % 2 != 0) {
        return Fail(Quoted(syntax.name) + " takes x y pairs, found " + std::to_string(nFound) +
                    " numbers");
    }
    if (syntax.nNumbers >= 0 && nFound != syntax.nNumbers) {
        return Fail(Quoted(syntax.name) + " takes " + std::to_string(syntax.nNumbers) +
                    " numbers, found " + std::to_string(nFound));
    }
    return StoreNumbers(syntax);
}

// Coordinates go straight to their place in the call: the point list of a polyline or
// polygon, the four numbers of the others.
bool CTraceParser::StoreNumbers(const CCallSyntax& syntax) {
    const std::size_t nFound = m_words.size() - 1;
    if (syntax.nNumbers < 0) {
        m_call.points.resize(nFound / 2);
    }
    std::string strError;
    std::size_t nCoordinate = 0;
    for (std::size_t i = 0; i < nFound; ++i) {
        const bool bColour = int(i) == syntax.nColourIndex;
        long long value = 0;
        if (!ParseNumber(m_words[i + 1], bColour ? 0 : IntMin, bColour ? ColourMax : IntMax, &value,
                         &strError)) {
            return Fail(strError);
        }
        if (bColour) {
            m_call.cr = COLORREF(value);
        } else if (syntax.nNumbers < 0) {
            CPoint& point = m_call.points[nCoordinate / 2];
            (nCoordinate++ % 2 == 0 ? point.x : point.y) = int(value);
        } else {
            m_call.a[nCoordinate++] = int(value);
        }
    }
    return true;
}
