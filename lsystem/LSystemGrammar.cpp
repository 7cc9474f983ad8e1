// SPDX-License-Identifier: MIT
#include "lsystem/LSystemGrammar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Read cuts each line at this character before any statement is read, so it never reaches a string
// of symbols.
constexpr char kCommentStart = ';';

// A line break is not listed: SplitLines has removed it already. A '\r' counts as a space, so text
// with CRLF endings reads like text with LF endings.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII letters only, whatever the locale; bytes 0x80 and above are returned unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

// Characters that are commands of the turtle or of the format, which no rule can replace.
bool IsCommandCharacter(char c) {
    return std::string_view("+-|![]\\/@<>{}=;").find(c) != std::string_view::npos;
}

// A character as a message names it.
std::string Shown(char c) {
    // Printable ASCII without the space, which cannot reach here because strings skip spaces.
    if (c >= '!' && c <= '~') {
        return std::string("'") + c + "'";
    }
    return "a character that is not printable ASCII";
}

// One line of the text: its bytes without the line break, and where it begins in the text.
struct CLine {
    std::string_view text;
    std::size_t nOffset = 0;
    int nNumber = 0;
};

std::vector<CLine> SplitLines(std::string_view text) {
    std::vector<CLine> lines;
    std::size_t nStart = 0;
    int nNumber = 1;
    while (nStart <= text.size()) {
        const std::size_t nEnd = text.find('\n', nStart);
        const std::size_t nStop = nEnd == std::string_view::npos ? text.size() : nEnd;
        lines.push_back({text.substr(nStart, nStop - nStart), nStart, nNumber++});
        if (nEnd == std::string_view::npos) {
            break;
        }
        nStart = nEnd + 1;
    }
    return lines;
}

// Reads one text: the entries, and the errors placed at their line and column.
class CReader {
public:
    explicit CReader(std::string_view text)
        : m_text(text) {}

    CLSystemFile Read();

private:
    // The column of byte nByte of the line: characters, not bytes, from 1.
    static int Column(const CLine& line, std::size_t nByte);
    void Error(const CLine& line, std::size_t nByte, std::string strMessage);
    void ErrorAtEntry(std::string strMessage);

    // Each reads from byte i of the line and answers where it stopped.
    std::size_t ReadOutside(const CLine& line, std::size_t i);
    std::size_t ReadStatement(const CLine& line, std::size_t i);
    std::size_t ReadAngle(const CLine& line, std::size_t i);
    // A string up to the end of the line or a closing brace.
    std::size_t ReadString(const CLine& line, std::size_t i, CLSystemString& string);
    // The number at byte i, as many digits as follow (and a fraction when bFraction); none
    // when no digit is there.
    std::optional<double> ReadNumber(const CLine& line, std::size_t& i, bool bFraction);
    std::size_t ReadScale(const CLine& line, std::size_t i, CLSystemString& string);

    void OpenEntry(const CLine& line, std::size_t nNameStart, std::string_view name);
    void CloseEntry(const CLine& line, std::size_t nBrace);

    std::string_view m_text;
    CLSystemFile m_file;
    // True between an entry's opening { and its closing }: it sends the line's bytes to
    // ReadStatement instead of ReadOutside.
    bool m_bInside = false;
    CLSystemEntry m_entry;
    // The offset in the whole text of the entry's name, where its strText begins.
    std::size_t m_nEntryStart = 0;
    // Set by each error; it becomes the entry's bValid when the entry closes. OpenEntry clears it,
    // so an error between entries does not mark the next one.
    bool m_bEntryFaulty = false;
    bool m_bHasAngle = false;
    bool m_bHasAxiom = false;
};

// Counts each byte before nByte that starts a character. In "é=F", '=' is byte 2 but column 2: é's
// first byte adds one, its continuation byte adds none.
int CReader::Column(const CLine& line, std::size_t nByte) {
    int nColumn = 1;
    for (std::size_t i = 0; i < nByte && i < line.text.size(); ++i) {
        // UTF-8 continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(line.text[i]) & 0xC0) != 0x80) {
            ++nColumn;
        }
    }
    return nColumn;
}

// Errors past kMaxLSystemErrors are not kept, but they still mark the entry faulty.
void CReader::Error(const CLine& line, std::size_t nByte, std::string strMessage) {
    m_bEntryFaulty = true;
    if (m_file.errors.size() < kMaxLSystemErrors) {
        m_file.errors.push_back({line.nNumber, Column(line, nByte), std::move(strMessage)});
    }
}

void CReader::ErrorAtEntry(std::string strMessage) {
    m_bEntryFaulty = true;
    if (m_file.errors.size() < kMaxLSystemErrors) {
        m_file.errors.push_back({m_entry.nLine, 1, std::move(strMessage)});
    }
}

// Each reader takes the line cut before its comment and returns a byte past i, so the loop always
// ends. Spaces between statements are skipped here.
CLSystemFile CReader::Read() {
    if (m_text.size() > kMaxLSystemFileBytes) {
        m_file.errors.push_back({1, 1,
                                 "The text is longer than " +
                                     std::to_string(kMaxLSystemFileBytes / (1024 * 1024)) +
                                     " MiB; an L-system file is rarely a tenth of that."});
        return m_file;
    }
    for (const CLine& line : SplitLines(m_text)) {
        const std::size_t nComment = line.text.find(kCommentStart);
        const std::size_t nEnd = nComment == std::string_view::npos ? line.text.size() : nComment;
        std::size_t i = 0;
        while (i < nEnd) {
            if (IsSpace(line.text[i])) {
                ++i;
            } else if (m_bInside) {
                i = ReadStatement(CLine{line.text.substr(0, nEnd), line.nOffset, line.nNumber}, i);
            } else {
                i = ReadOutside(CLine{line.text.substr(0, nEnd), line.nOffset, line.nNumber}, i);
            }
        }
    }
    // An entry still open at the end is kept, its text running to the end of the text, so that
    // FirstErrorOf can place its errors.
    if (m_bInside) {
        ErrorAtEntry("The entry " + m_entry.strName + " is not closed by a }.");
        m_entry.strText = std::string(m_text.substr(m_nEntryStart));
        m_file.entries.push_back(std::move(m_entry));
    }
    // Errors arrive out of order: CloseEntry reports a missing Angle or Axiom at the entry's first
    // line after the errors of later lines. The stable sort orders them by line, then column, and
    // keeps those at one place in the order they were reported.
    std::stable_sort(m_file.errors.begin(), m_file.errors.end(),
                     [](const CLSystemError& a, const CLSystemError& b) {
                         return a.nLine != b.nLine ? a.nLine < b.nLine : a.nColumn < b.nColumn;
                     });
    return m_file;
}

// The name is every byte up to a space or a brace, and { must follow on the same line: "Koch {"
// and "Koch{" both open Koch. A stray } or a name alone on its line is an error, and the rest of
// the line is skipped.
std::size_t CReader::ReadOutside(const CLine& line, std::size_t i) {
    const std::size_t nName = i;
    while (i < line.text.size() && !IsSpace(line.text[i]) && line.text[i] != '{' &&
           line.text[i] != '}') {
        ++i;
    }
    const std::string_view name = line.text.substr(nName, i - nName);
    while (i < line.text.size() && IsSpace(line.text[i])) {
        ++i;
    }
    if (name.empty() || i == line.text.size() || line.text[i] != '{') {
        Error(line, name.empty() ? nName : i,
              name.empty() ? "An entry begins with its name, then {."
                           : "The entry's name is followed by {, on the same line.");
        return line.text.size();
    }
    OpenEntry(line, nName, name);
    return i + 1;
}

void CReader::OpenEntry(const CLine& line, std::size_t nNameStart, std::string_view name) {
    m_bInside = true;
    m_entry = CLSystemEntry();
    m_entry.strName = std::string(name);
    m_entry.nLine = line.nNumber;
    m_nEntryStart = line.nOffset + nNameStart;
    m_bEntryFaulty = false;
    m_bHasAngle = false;
    m_bHasAxiom = false;
}

// An entry is approximate when its axiom or any rule body holds a turn of free degrees or a scale.
// Its text runs from the name through this closing brace.
void CReader::CloseEntry(const CLine& line, std::size_t nBrace) {
    if (!m_bHasAngle) {
        ErrorAtEntry("The entry " + m_entry.strName + " gives no Angle.");
    }
    if (!m_bHasAxiom) {
        ErrorAtEntry("The entry " + m_entry.strName + " gives no Axiom.");
    }
    const auto approximate = [](const CLSystemString& string) {
        return std::any_of(string.begin(), string.end(), [](const CLSystemToken& token) {
            return token.op == ELSystemOp::TurnDegrees || token.op == ELSystemOp::Scale;
        });
    };
    m_entry.bApproximate =
        approximate(m_entry.axiom) ||
        std::any_of(m_entry.rules.begin(), m_entry.rules.end(),
                    [&](const CLSystemRule& rule) { return approximate(rule.body); });
    m_entry.bValid = !m_bEntryFaulty;
    const std::size_t nEnd = line.nOffset + nBrace + 1;
    m_entry.strText = std::string(m_text.substr(m_nEntryStart, nEnd - m_nEntryStart));
    m_file.entries.push_back(std::move(m_entry));
    m_entry = CLSystemEntry();
    m_bInside = false;
}

std::size_t CReader::ReadStatement(const CLine& line, std::size_t i) {
    const std::string_view rest = line.text.substr(i);
    // rest is never empty: Read calls here only at a byte before nEnd that is not a space.
    if (rest.front() == '}') {
        CloseEntry(line, i);
        return i + 1;
    }
    // A keyword is a word not followed by '=', which would make its first letter a rule's.
    const auto keyword = [&](std::string_view word) {
        if (rest.size() < word.size() || !SameWord(rest.substr(0, word.size()), word)) {
            return false;
        }
        const std::size_t nNext = rest.find_first_not_of(" \t\v\f\r", word.size());
        return nNext == std::string_view::npos || rest[nNext] != '=';
    };
    if (keyword("angle")) {
        // Both keywords have five letters, so i + 5 is the byte after the word.
        return ReadAngle(line, i + 5);
    }
    if (keyword("axiom")) {
        if (m_bHasAxiom) {
            Error(line, i, "The entry gives its Axiom twice.");
        }
        m_bHasAxiom = true;
        // A second Axiom is reported, then replaces the first.
        m_entry.axiom.clear();
        return ReadString(line, i + 5, m_entry.axiom);
    }
    // A rule's symbol is one character, uppercased, so f=... and F=... give rules for the same
    // symbol.
    const char chSymbol = Upper(rest.front());
    std::size_t nEquals = i + 1;
    while (nEquals < line.text.size() && IsSpace(line.text[nEquals])) {
        ++nEquals;
    }
    if (nEquals == line.text.size() || line.text[nEquals] != '=') {
        Error(line, i, "Expected Angle, Axiom, a rule such as F=F+F, or the closing }.");
        return line.text.size();
    }
    // Commands, bytes of 0x80 and above, and control characters cannot be rule symbols. The body
    // is still read into a string that is thrown away, so that its own errors are reported and the
    // line is consumed.
    if (IsCommandCharacter(chSymbol) || static_cast<unsigned char>(chSymbol) >= 0x80 ||
        chSymbol < '!') {
        Error(line, i, Shown(chSymbol) + " is a command of the turtle, which no rule can replace.");
        CLSystemString ignored;
        return ReadString(line, nEquals + 1, ignored);
    }
    // For a second rule of a symbol, the first rule stays; the second's body is read only for its
    // errors.
    const bool bTwice =
        std::any_of(m_entry.rules.begin(), m_entry.rules.end(),
                    [chSymbol](const CLSystemRule& rule) { return rule.chSymbol == chSymbol; });
    if (bTwice) {
        Error(line, i, "The entry gives a rule for " + Shown(chSymbol) + " twice.");
    }
    CLSystemRule rule;
    rule.chSymbol = chSymbol;
    const std::size_t nNext = ReadString(line, nEquals + 1, rule.body);
    if (!bTwice) {
        m_entry.rules.push_back(std::move(rule));
    }
    return nNext;
}

// The word ends at a space or '}', so "Angle 6}" also closes the entry. "Angle 6.5" is refused:
// from_chars stops at the '.', short of the word's end. A refused value leaves nAngle as it was.
std::size_t CReader::ReadAngle(const CLine& line, std::size_t i) {
    if (m_bHasAngle) {
        Error(line, i, "The entry gives its Angle twice.");
    }
    m_bHasAngle = true;
    while (i < line.text.size() && IsSpace(line.text[i])) {
        ++i;
    }
    const std::size_t nStart = i;
    while (i < line.text.size() && !IsSpace(line.text[i]) && line.text[i] != '}') {
        ++i;
    }
    const std::string_view word = line.text.substr(nStart, i - nStart);
    int nAngle = 0;
    const auto [pEnd, error] = std::from_chars(word.data(), word.data() + word.size(), nAngle);
    if (word.empty() || error != std::errc() || pEnd != word.data() + word.size() || nAngle < 1 ||
        nAngle > kMaxLSystemAngle) {
        Error(line, nStart,
              "Angle takes a whole number from 1 to " + std::to_string(kMaxLSystemAngle) +
                  ": the turns of a full circle.");
    } else {
        m_entry.nAngle = nAngle;
    }
    while (i < line.text.size() && IsSpace(line.text[i])) {
        ++i;
    }
    // Anything but '}' after the number is an error, and the rest of the line is skipped.
    if (i < line.text.size() && line.text[i] != '}') {
        Error(line, i, "Angle takes one number; the rest of the line is not read.");
        return line.text.size();
    }
    return i;
}

// Takes digits, and dots too when bFraction is set. With no digit at all, i is put back and the
// result is empty. Text that has digits but is not one number, such as "1.2.3" (from_chars stops
// at the second dot), is reported here and gives 0, so callers do not also report a missing
// number.
std::optional<double> CReader::ReadNumber(const CLine& line, std::size_t& i, bool bFraction) {
    const std::size_t nStart = i;
    while (i < line.text.size() && (IsDigit(line.text[i]) || (bFraction && line.text[i] == '.'))) {
        ++i;
    }
    const std::string_view digits = line.text.substr(nStart, i - nStart);
    if (digits.find_first_of("0123456789") == std::string_view::npos) {
        i = nStart;
        return std::nullopt;
    }
    double fValue = 0.0;
    const auto [pEnd, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), fValue);
    if (error != std::errc() || pEnd != digits.data() + digits.size() || !std::isfinite(fValue)) {
        Error(line, nStart, "This number cannot be read.");
        return 0.0;
    }
    return fValue;
}

// i is at '@'. The flags I (inverse) and Q (square root) may come in either order, once each:
// "@IQ4" gives the root 2, then the inverse 0.5. The range is checked on the written number,
// before the root and the inverse, which keep the factor within the same range.
std::size_t CReader::ReadScale(const CLine& line, std::size_t i, CLSystemString& string) {
    // The longest factor either way: a step that grows or shrinks further than this a time
    // leaves the picture at once.
    constexpr double kMaxFactor = 1e6;
    const std::size_t nAt = i++;
    bool bInverse = false, bRoot = false;
    while (i < line.text.size() && (Upper(line.text[i]) == 'I' || Upper(line.text[i]) == 'Q')) {
        bool& bFlag = Upper(line.text[i]) == 'I' ? bInverse : bRoot;
        if (bFlag) {
            Error(line, i, "@ takes I and Q once each.");
        }
        bFlag = true;
        ++i;
    }
    const std::optional<double> value = ReadNumber(line, i, true);
    if (!value) {
        Error(line, nAt, "@ takes a factor, as in @2, @I3 (a third), @Q2 or @IQ2.");
        return i;
    }
    if (!(*value >= 1.0 / kMaxFactor && *value <= kMaxFactor)) {
        Error(line, nAt, "@ takes a factor from 0.000001 to 1000000.");
        return i;
    }
    double fFactor = bRoot ? std::sqrt(*value) : *value;
    fFactor = bInverse ? 1.0 / fFactor : fFactor;
    string.push_back({ELSystemOp::Scale, '@', 0, fFactor});
    return i;
}

// Stops at '}' without consuming it, so the caller's next read closes the entry. Brackets must
// balance within this one string; a [ past the nesting limit is reported but still kept.
std::size_t CReader::ReadString(const CLine& line, std::size_t i, CLSystemString& string) {
    // The largest turn and colour a command takes.
    constexpr double kMaxDegrees = 1e9;
    constexpr double kMaxColour = 1e9;
    std::vector<std::size_t> open; // the bytes of the brackets still open
    while (i < line.text.size() && line.text[i] != '}') {
        const char c = line.text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (u >= 0x80 || u < 0x20 || c == 0x7F || c == '{' || c == '=') {
            Error(line, i, Shown(c) + " cannot stand in a string of symbols.");
            ++i;
            // Skips the continuation bytes too, so a character of several UTF-8 bytes gives one
            // error, not one for each byte.
            while (i < line.text.size() &&
                   (static_cast<unsigned char>(line.text[i]) & 0xC0) == 0x80) {
                ++i;
            }
            continue;
        }
        const std::size_t nAt = i++;
        switch (Upper(c)) {
        case 'F':
        case 'D':
            string.push_back({ELSystemOp::Draw, Upper(c)});
            break;
        case 'G':
        case 'M':
            string.push_back({ELSystemOp::Move, Upper(c)});
            break;
        case '+':
            string.push_back({ELSystemOp::TurnLeft, c});
            break;
        case '-':
            string.push_back({ELSystemOp::TurnRight, c});
            break;
        case '|':
            string.push_back({ELSystemOp::Reverse, c});
            break;
        case '!':
            string.push_back({ELSystemOp::Swap, c});
            break;
        case '[':
            if (open.size() == std::size_t(kMaxLSystemNesting)) {
                Error(line, nAt,
                      "Brackets nest deeper than " + std::to_string(kMaxLSystemNesting) +
                          " here; a string may nest them that deep.");
            }
            open.push_back(nAt);
            string.push_back({ELSystemOp::Push, c});
            break;
        case ']':
            if (open.empty()) {
                Error(line, nAt, "This ] closes no [ of its string.");
            } else {
                open.pop_back();
            }
            string.push_back({ELSystemOp::Pop, c});
            break;
        case '\\':
        case '/': {
            const std::optional<double> value = ReadNumber(line, i, true);
            if (!value) {
                Error(line, nAt,
                      std::string(1, c) + " takes a number of degrees, as in " + c + "22.5.");
            } else if (*value > kMaxDegrees) {
                Error(line, nAt, "A turn takes at most 1000000000 degrees.");
            } else {
                // '\' keeps its degrees positive and '/' stores them negated; FormatLSystemString
                // turns the sign back into the character.
                string.push_back({ELSystemOp::TurnDegrees, c, 0, c == '/' ? -*value : *value});
            }
            break;
        }
        case '@':
            i = ReadScale(line, nAt, string);
            break;
        case '<':
        case '>': {
            const std::optional<double> value = ReadNumber(line, i, false);
            if (value && *value > kMaxColour) {
                Error(line, nAt, "A colour step takes at most 1000000000.");
                break;
            }
            // With no digits the step is 1; '<' adds the step and '>' subtracts it, so ">3" stores
            // -3. After the check above, int() gets at most 1e9, which fits.
            const int nStep = value ? int(*value) : 1;
            string.push_back({ELSystemOp::ColourAdd, c, c == '<' ? nStep : -nStep});
            break;
        }
        // A C followed by a digit is a colour command ("C12" sets colour 12). A C followed by
        // anything else is an ordinary symbol, so "CF" is the symbol C, then a drawn step.
        case 'C':
            if (i < line.text.size() && IsDigit(line.text[i])) {
                const std::optional<double> value = ReadNumber(line, i, false);
                if (value && *value > kMaxColour) {
                    Error(line, nAt, "A colour takes at most 1000000000.");
                    break;
                }
                string.push_back({ELSystemOp::ColourSet, 'C', int(value.value_or(0))});
                break;
            }
            string.push_back({ELSystemOp::Symbol, 'C'});
            break;
        default:
            // Every other printable character is a symbol, uppercased, which a rule of the same
            // letter can replace.
            string.push_back({ELSystemOp::Symbol, Upper(c)});
            break;
        }
    }
    // Each [ left open is reported at its own byte.
    for (const std::size_t nOpen : open) {
        Error(line, nOpen, "This [ is not closed by a ] of its string.");
    }
    return i;
}

} // namespace

CLSystemFile ParseLSystem(std::string_view text) {
    return CReader(text).Read();
}

// Unlike ChooseLSystemEntry, an empty name finds nothing here: ReadOutside opens no entry without
// a name.
const CLSystemEntry* FindLSystemEntry(const CLSystemFile& file, std::string_view name) {
    for (const CLSystemEntry& entry : file.entries) {
        if (entry.bValid && SameWord(entry.strName, name)) {
            return &entry;
        }
    }
    return nullptr;
}

// Writes tokens back in the reader's own syntax. Numbers are written with to_chars in their
// shortest form that reads back to the same value, so a scale read from "@I2" is written as
// "@0.5". Other tokens are written as their stored character, letters uppercased.
std::string FormatLSystemString(const CLSystemString& string) {
    std::string strText;
    const auto number = [](double fValue) {
        char buffer[64];
        const auto [pEnd, error] = std::to_chars(buffer, buffer + sizeof buffer, fValue);
        return error == std::errc() ? std::string(buffer, pEnd) : std::string("0");
    };
    for (const CLSystemToken& token : string) {
        switch (token.op) {
        case ELSystemOp::TurnDegrees:
            strText += token.fValue < 0 ? '/' : '\\';
            strText += number(std::fabs(token.fValue));
            break;
        case ELSystemOp::Scale:
            strText += '@';
            strText += number(token.fValue);
            break;
        case ELSystemOp::ColourSet:
            strText += 'C';
            strText += std::to_string(token.nValue);
            break;
        case ELSystemOp::ColourAdd:
            // A ColourAdd is always written with its step, so a bare '<' is written back as "<1".
            strText += token.nValue < 0 ? '>' : '<';
            strText += std::to_string(std::abs(token.nValue));
            break;
        default:
            strText += token.chSymbol;
            break;
        }
    }
    return strText;
}
