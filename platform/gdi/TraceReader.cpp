// SPDX-License-Identifier: MIT
#include "platform/gdi/TraceReader.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// How a call's numbers are read: a fixed count, or pairs of coordinates; which of them is a
// colour (a 32-bit COLORREF rather than a signed int).
struct CCallSyntax {
    std::string_view name;
    CDrawCall::EKind kind;
    int nNumbers;     // -1: any count of x y pairs
    int nColourIndex; // -1: none
};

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

// Takes the trace a line at a time, so a file is parsed as it is read. The words and the call
// are members: their room, once grown, serves every later line.
class CTraceParser {
public:
    explicit CTraceParser(CTraceSink* pSink)
        : m_pSink(pSink) {}
    // False (with the error) when the line does not fit; the line is without its '\n'.
    bool AddLine(std::string_view line);
    // The error of a trace without a size line, or nothing.
    std::string Finish() const;
    std::string Parse(std::string_view text);
    bool Fail(const std::string& strWhat) {
        m_strError = "line " + std::to_string(m_nLine) + ": " + strWhat;
        return false;
    }
    // The line the next AddLine reads.
    int NextLine() const { return m_nLine + 1; }
    const std::string& Error() const { return m_strError; }

private:
    bool ParseSize();
    bool ParseCall();
    bool ParseFillMode();
    bool ParseNumbers(const CCallSyntax& syntax);
    bool StoreNumbers(const CCallSyntax& syntax);

    CTraceSink* m_pSink;
    std::vector<std::string_view> m_words;
    CDrawCall m_call;
    int m_nLine = 0;
    bool m_bSized = false;
    std::string m_strError;
};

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

// A descriptor closed on every way out.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int nFd)
        : m_nFd(nFd) {}
    ~CFileDescriptor() {
        if (m_nFd >= 0) {
            close(m_nFd);
        }
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

std::string NotRegularText(mode_t nMode) {
    if (S_ISDIR(nMode)) {
        return "is a directory, not a trace";
    }
    if (S_ISFIFO(nMode)) {
        return "is a FIFO: only regular files are read as traces";
    }
    if (S_ISCHR(nMode) || S_ISBLK(nMode)) {
        return "is a device: only regular files are read as traces";
    }
    return "is not a regular file";
}

std::string TooLargeText() {
    return "the trace is larger than " + std::to_string(MaxTraceBytes) + " bytes";
}

// Opens a regular file of at most MaxTraceBytes; the error, naming the file, when it cannot.
std::string OpenTrace(const std::string& strPath, int* pFd) {
    struct stat info {};
    if (stat(strPath.c_str(), &info) != 0) {
        return "cannot open '" + strPath + "': " + std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return strPath + ": " + NotRegularText(info.st_mode);
    }
    // Non-blocking, and checked again once open: the name may have been replaced meanwhile.
    *pFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (*pFd < 0) {
        return "cannot open '" + strPath + "': " + std::strerror(errno);
    }
    if (fstat(*pFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return strPath + ": " + NotRegularText(info.st_mode);
    }
    if (std::uint64_t(info.st_size) > MaxTraceBytes) {
        return strPath + ": " + TooLargeText();
    }
    return {};
}

// Feeds the parser the lines of a file read in chunks. A line inside one chunk is parsed
// where it lies; only a line across chunks is gathered, in a string whose room is kept.
class CTraceFileReader {
public:
    CTraceFileReader(int nFd, CTraceParser* pParser)
        : m_nFd(nFd)
        , m_pParser(pParser) {}
    // The error, naming the file, or nothing when every line was parsed.
    std::string Read(const std::string& strPath);

private:
    // The error, or nothing; the file's name is the caller's to add.
    std::string AddChunk(std::string_view chunk);

    int m_nFd;
    CTraceParser* m_pParser;
    std::string m_strPending;
};

std::string CTraceFileReader::Read(const std::string& strPath) {
    std::vector<char> buffer(std::size_t(1) << 16);
    std::size_t nTotal = 0;
    for (;;) {
        const ssize_t nRead = read(m_nFd, buffer.data(), buffer.size());
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead < 0) {
            return "cannot read '" + strPath + "': " + std::strerror(errno);
        }
        if (nRead == 0) {
            break;
        }
        nTotal += std::size_t(nRead);
        if (nTotal > MaxTraceBytes) {
            return strPath + ": " + TooLargeText();
        }
        if (std::string strError = AddChunk({buffer.data(), std::size_t(nRead)});
            !strError.empty()) {
            return strPath + ": " + strError;
        }
    }
    if (!m_strPending.empty() && !m_pParser->AddLine(m_strPending)) {
        return strPath + ": " + m_pParser->Error();
    }
    return {};
}

std::string CTraceFileReader::AddChunk(std::string_view chunk) {
    for (std::size_t nEnd; (nEnd = chunk.find('\n')) != std::string_view::npos;) {
        if (m_strPending.size() + nEnd > MaxTraceLine) {
            break;
        }
        std::string_view line = chunk.substr(0, nEnd);
        if (!m_strPending.empty()) {
            m_strPending.append(line);
            line = m_strPending;
        }
        if (!m_pParser->AddLine(line)) {
            return m_pParser->Error();
        }
        m_strPending.clear();
        chunk.remove_prefix(nEnd + 1);
    }
    if (m_strPending.size() + chunk.size() > MaxTraceLine) {
        return "line " + std::to_string(m_pParser->NextLine()) + " is longer than " +
               std::to_string(MaxTraceLine) + " bytes";
    }
    m_strPending.append(chunk);
    return {};
}

} // namespace

std::string StreamTrace(std::string_view text, CTraceSink* pSink) {
    return CTraceParser(pSink).Parse(text);
}

std::string StreamTraceFile(const std::string& strPath, CTraceSink* pSink) {
    int nFd = -1;
    std::string strError = OpenTrace(strPath, &nFd);
    const CFileDescriptor file(nFd);
    if (!strError.empty()) {
        return strError;
    }
    CTraceParser parser(pSink);
    strError = CTraceFileReader(file.Get(), &parser).Read(strPath);
    if (strError.empty()) {
        strError = parser.Finish();
        if (!strError.empty()) {
            strError = strPath + ": " + strError;
        }
    }
    return strError;
}
