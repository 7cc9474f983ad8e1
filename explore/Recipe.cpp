// SPDX-License-Identifier: MIT
#include "explore/Recipe.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include "explore/PictureEdits.h"
#include "fractals/FractalCatalog.h"
#include "lsystem/LSystemGrammar.h"
#include "platform/gdi/DigestDC.h"
#include "platform/ui/ViewHost.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n\v\f";
// How much of a value a message quotes.
constexpr std::size_t kQuotedLength = 40;

// Returns a view into the caller's text, not a copy. For example, "  ab " gives nFirst 2 and a
// last non-space at 3, so the length is 3 - 2 + 1 = 2 and the result is "ab". Empty or all-space
// text gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t nFirst = text.find_first_not_of(kSpaces);
    if (nFirst == std::string_view::npos) {
        return {};
    }
    return text.substr(nFirst, text.find_last_not_of(kSpaces) - nFirst + 1);
}

// Compares without regard to case, but folds only ASCII A to Z; any other byte, UTF-8 included,
// must match exactly. Words of different lengths never match.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// A value as a message shows it: cut short, and nothing but printable ASCII.
std::string Quoted(std::string_view value) {
    // A 50-character value keeps its first 40 characters and ends in "...'". A tab or any byte
    // outside ' ' to '~' shows as '?'.
    std::string strQuoted = "'";
    for (char c : value.substr(0, kQuotedLength)) {
        strQuoted += c >= ' ' && c <= '~' ? c : '?';
    }
    return strQuoted + (value.size() > kQuotedLength ? "...'" : "'");
}

// The text's lines, cut at line feeds, carriage returns or both.
std::vector<std::string_view> Lines(std::string_view text) {
    // Each line is a view into the text. A final line feed yields a trailing empty line, because
    // the loop runs once more when nStart equals the size. Empty text yields one empty line.
    std::vector<std::string_view> lines;
    std::size_t nStart = 0;
    while (nStart <= text.size()) {
        const std::size_t nEnd = text.find_first_of("\r\n", nStart);
        if (nEnd == std::string_view::npos) {
            lines.push_back(text.substr(nStart));
            break;
        }
        lines.push_back(text.substr(nStart, nEnd - nStart));
        // "\r\n" is one break and moves past two bytes. For example, "a\r\nb" gives "a" and "b".
        // "\n\r" counts as two breaks, so it leaves an empty line between them.
        nStart = nEnd + (text.compare(nEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// nCount integers separated by chSeparator, each within [nMin, nMax].
bool Integers(std::string_view text, char chSeparator, int* pValues, int nCount, int nMin,
              int nMax) {
    // Every field but the last is cut at the next separator; the last takes the whole remainder.
    // So with nCount 2, "1x2x3" passes "2x3" as its second field. Each field is trimmed before
    // ParseWholeNumber checks it against the range. On failure, pValues may already be partly
    // written.
    for (int i = 0; i < nCount; ++i) {
        const std::size_t nEnd = i + 1 < nCount ? text.find(chSeparator) : std::string_view::npos;
        if (i + 1 < nCount && nEnd == std::string_view::npos) {
            return false;
        }
        const auto value = ParseWholeNumber(Trim(text.substr(0, nEnd)), nMin, nMax);
        if (!value) {
            return false;
        }
        pValues[i] = int(*value);
        text = nEnd == std::string_view::npos ? std::string_view() : text.substr(nEnd + 1);
    }
    return true;
}

// Matches either the render name or the tab name, in any case. The first catalog entry that
// matches wins; the result is -1 when none does.
int FindCurve(std::string_view name) {
    for (const CFractalInfo& info : FractalCatalog()) {
        if (SameWord(name, info.pszRenderName) || SameWord(name, info.pszTabName)) {
            return info.nPosition;
        }
    }
    return -1;
}

// Indexes the catalog without a check, so nPosition must be a valid catalog position.
std::string_view CurveName(int nPosition) {
    return FractalCatalog()[std::size_t(nPosition)].pszRenderName;
}

// The record the settings string gives the curve, read the way the view reads its stored
// string; none when the view would keep its own.
std::optional<CParameterRecord> RecordOfSettings(int nPosition, const std::string& strSettings) {
    // A fresh view of the curve parses the string exactly as it parses its stored settings. A zero
    // return means it rejected the string, and then no record results.
    const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nPosition);
    if (pView == nullptr || pView->ParseSettings(pView->GetSettingsName(), strSettings) == 0) {
        return std::nullopt;
    }
    return TakeParameterRecord(*pView);
}

// The grammar on one line: a line break as \n, a carriage return as \r, a tab as \t, a
// backslash (which the grammar's own turns use) as \\, and a space at either end, which the
// recipe's reading would trim, as \s.
std::string EscapedGrammar(std::string_view grammar) {
    // nFirst and nLast bound the span between the first and last non-space. Only spaces outside
    // that span become \s: "  A B " gives "\s\sA B\s". An all-space grammar has nFirst at npos, so
    // every space becomes \s. A leading tab needs no such rule, since it becomes \t anyway.
    std::string strLine;
    const std::size_t nFirst = grammar.find_first_not_of(' ');
    const std::size_t nLast = grammar.find_last_not_of(' ');
    for (std::size_t i = 0; i < grammar.size(); ++i) {
        const char c = grammar[i];
        if (c == ' ' && (nFirst == std::string_view::npos || i < nFirst || i > nLast)) {
            strLine += "\\s";
            continue;
        }
        switch (c) {
        case '\n':
            strLine += "\\n";
            break;
        case '\r':
            strLine += "\\r";
            break;
        case '\t':
            strLine += "\\t";
            break;
        case '\\':
            strLine += "\\\\";
            break;
        default:
            strLine += c;
            break;
        }
    }
    return strLine;
}

// The grammar again; none for an escape it does not know.
std::optional<std::string> UnescapedGrammar(std::string_view line) {
    // Reverses EscapedGrammar. A lone backslash at the end, or one followed by a letter outside
    // the table, gives no grammar.
    std::string strGrammar;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            strGrammar += line[i];
            continue;
        }
        if (++i == line.size()) {
            return std::nullopt;
        }
        const std::string_view kEscapes = "nrts\\";
        const std::size_t nEscape = kEscapes.find(line[i]);
        if (nEscape == std::string_view::npos) {
            return std::nullopt;
        }
        // The position in "nrts\\" picks the character at the same place in "\n\r\t \\". For
        // example, 's' is at index 3, which yields a space.
        strGrammar += "\n\r\t \\"[nEscape];
    }
    return strGrammar;
}

// Writes left, top, right, bottom, the order in which ReadFraming builds CRect{v[0], v[1], v[2],
// v[3]} again.
std::string RectText(const CRect& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) +
           "," + std::to_string(rc.bottom);
}

// The fields as they were found, each at most once.
struct CFields {
    // Each field is a view into the parsed text, so it is valid only while that text lives.
    std::optional<std::string_view> name, curve, settings, size, background, draw, origin, detail,
        seed, pen, drawn;
    std::optional<std::string_view> grammar;
};

std::string ReadFields(const std::vector<std::string_view>& lines, std::size_t nFirst,
                       CFields& fields) {
    // Maps each known key to the member it fills, so one loop serves every field.
    const struct {
        const char* pszKey;
        std::optional<std::string_view> CFields::*pField;
    } keys[] = {{"name", &CFields::name},
                {"curve", &CFields::curve},
                {"settings", &CFields::settings},
                {"size", &CFields::size},
                {"background", &CFields::background},
                {"draw", &CFields::draw},
                {"origin", &CFields::origin},
                {"detail", &CFields::detail},
                {"seed", &CFields::seed},
                {"pen", &CFields::pen},
                {"drawn", &CFields::drawn},
                {"grammar", &CFields::grammar}};
    // Stops at the first blank line or line without a colon. Lines with keys outside the table are
    // passed over, and an empty return means success.
    for (std::size_t i = nFirst; i < lines.size(); ++i) {
        const std::size_t nColon = lines[i].find(':');
        if (Trim(lines[i]).empty() || nColon == std::string_view::npos) {
            break;
        }
        const std::string_view key = Trim(lines[i].substr(0, nColon));
        for (const auto& known : keys) {
            if (!SameWord(key, known.pszKey)) {
                continue;
            }
            // A key given twice is an error rather than a silent overwrite.
            if (fields.*known.pField) {
                return std::string("The recipe gives its ") + known.pszKey + " twice.";
            }
            // The value is everything after the first colon, so a value that holds colons of its
            // own, such as a grammar, stays whole.
            fields.*known.pField = Trim(lines[i].substr(nColon + 1));
        }
    }
    return {};
}

// The own curve's grammar, when the recipe gives one (else the curve's default); a recipe of
// another curve passes it over.
std::string ReadGrammar(const CFields& fields, CRecipe& recipe) {
    // A missing grammar, or a curve without one, returns success and leaves the record's
    // strGrammar as the settings gave it.
    if (!fields.grammar || !FractalCatalog()[std::size_t(recipe.picture.nCurve)].bGrammar) {
        return {};
    }
    // The checks run in order: escapes, then size, then the parser's errors (only the first is
    // reported), then the entry count.
    const std::optional<std::string> strGrammar = UnescapedGrammar(*fields.grammar);
    if (!strGrammar) {
        return "The recipe's grammar holds a backslash that is not \\n, \\r, \\t, \\s or \\\\.";
    }
    if (strGrammar->size() > kMaxLSystemGrammarBytes) {
        return "The recipe's grammar is longer than the " +
               std::to_string(kMaxLSystemGrammarBytes) + " bytes a grammar may have.";
    }
    const CLSystemFile grammar = ParseLSystem(*strGrammar);
    if (!grammar.errors.empty()) {
        const CLSystemError& error = grammar.errors.front();
        return "The recipe's grammar has an error at line " + std::to_string(error.nLine) +
               ", column " + std::to_string(error.nColumn) + ": " + error.strMessage;
    }
    if (grammar.entries.empty()) {
        return "The recipe's grammar has no entry.";
    }
    // The grammar is stored only once every check has passed.
    recipe.picture.record.strGrammar = *strGrammar;
    return {};
}

std::string ReadCurveAndSettings(const CFields& fields, CRecipe& recipe) {
    // The curve must come first, because its own view reads the settings string.
    if (!fields.curve || fields.curve->empty()) {
        return "The recipe names no curve.";
    }
    const int nPosition = FindCurve(*fields.curve);
    if (nPosition < 0) {
        return "The recipe is for the curve " + Quoted(*fields.curve) +
               ", which Nimbrel does not draw.";
    }
    // nCurve is set even when a later check fails.
    recipe.picture.nCurve = nPosition;
    if (!fields.settings || fields.settings->empty()) {
        return "The recipe gives no settings string.";
    }
    if (fields.settings->size() > kMaxRecipeSettings) {
        return "The recipe's settings string is longer than the " +
               std::to_string(kMaxRecipeSettings) + " characters a stored one may have.";
    }
    const std::string strSettings(*fields.settings);
    const std::optional<CParameterRecord> record = RecordOfSettings(nPosition, strSettings);
    if (!record) {
        // The message gives the field count by the curve's bFolds flag: 21 numbers when it folds,
        // otherwise 10.
        const CFractalInfo& info = FractalCatalog()[std::size_t(nPosition)];
        return "The recipe's settings string " + Quoted(strSettings) + " is not one of the " +
               info.pszTabName + ": it takes " + (info.bFolds ? "21" : "10") +
               " whole numbers, each within the 32-bit range, separated by commas.";
    }
    // The whole record is replaced before ReadGrammar writes strGrammar into it; in the other
    // order, this assignment would overwrite the grammar.
    recipe.picture.record = *record;
    return ReadGrammar(fields, recipe);
}

std::string ReadFraming(const CFields& fields, CPictureDescription& picture) {
    // Runs before the rectangles are read, so rectangles the text gives are assigned after
    // FrameWhole. The size must be two numbers from 1 to kMaxRecipeSide separated by 'x', as in
    // 800x600.
    if (fields.size) {
        int size[2];
        if (!Integers(*fields.size, 'x', size, 2, 1, kMaxRecipeSide)) {
            return "The recipe's size " + Quoted(*fields.size) + " is not a width and a height " +
                   "from 1 to " + std::to_string(kMaxRecipeSide) + ", as in 800x600.";
        }
        picture.FrameWhole(size[0], size[1]);
    }
    // Each entry holds references to the field and its rectangle, so one loop reads both keys. For
    // example, "background: 0,0,800,600" becomes CRect{0,0,800,600}. Each coordinate lies within
    // plus or minus 1 << 24.
    const struct {
        const char* pszKey;
        const std::optional<std::string_view>& value;
        std::optional<CRect>& rc;
    } rects[] = {{"background", fields.background, picture.rcBackground},
                 {"draw", fields.draw, picture.rcDraw}};
    for (const auto& rect : rects) {
        int v[4];
        if (!rect.value) {
            continue;
        }
        if (!Integers(*rect.value, ',', v, 4, -kMaxRecipeCoordinate, kMaxRecipeCoordinate)) {
            return std::string("The recipe's ") + rect.pszKey + " " + Quoted(*rect.value) +
                   " is not four numbers from " + std::to_string(-kMaxRecipeCoordinate) + " to " +
                   std::to_string(kMaxRecipeCoordinate) + ", separated by commas.";
        }
        rect.rc = CRect{v[0], v[1], v[2], v[3]};
    }
    if (fields.origin) {
        int v[2];
        if (!Integers(*fields.origin, ',', v, 2, -kMaxRecipeCoordinate, kMaxRecipeCoordinate)) {
            return "The recipe's origin " + Quoted(*fields.origin) + " is not two numbers from " +
                   std::to_string(-kMaxRecipeCoordinate) + " to " +
                   std::to_string(kMaxRecipeCoordinate) + ", separated by a comma.";
        }
        picture.ptOrigin = CPoint{v[0], v[1]};
    }
    // The values were already trimmed in ReadFields, so ParseWholeNumber gets them as they are.
    if (fields.detail) {
        const auto nDetail = ParseWholeNumber(*fields.detail, 1, kMaxRecipeDetail);
        if (!nDetail) {
            return "The recipe's detail " + Quoted(*fields.detail) + " is not a level from 1 to " +
                   std::to_string(kMaxRecipeDetail) + ".";
        }
        picture.nDetailLevel = int(*nDetail);
    }
    // Takes the whole 64-bit range, and the result goes straight into the optional seed; nullopt
    // marks failure.
    if (fields.seed) {
        picture.nSeed = ParseWholeNumber(*fields.seed, std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max());
        if (!picture.nSeed) {
            return "The recipe's seed " + Quoted(*fields.seed) + " is not a whole number.";
        }
    }
    if (fields.pen) {
        const auto nScale = ParseWholeNumber(*fields.pen, 1, kMaxPenScale);
        if (!nScale) {
            return "The recipe's pen " + Quoted(*fields.pen) + " is not a whole number from 1 to " +
                   std::to_string(kMaxPenScale) + ".";
        }
        picture.nPenScale = int(*nScale);
    }
    if (fields.drawn) {
        const std::optional<int> nDrawn = ParseDrawn(*fields.drawn);
        if (!nDrawn) {
            return "The recipe's drawn share " + Quoted(*fields.drawn) +
                   " is not a percentage from 0 to 100 with at most two decimals, as in 37.5%.";
        }
        picture.nDrawn = *nDrawn;
    }
    return {};
}

// The line that starts the recipe; lines.size() when there is none.
std::size_t FirstLine(const std::vector<std::string_view>& lines) {
    // The recipe starts at the first line that equals the keyword once trimmed, in any case. Any
    // text before it is ignored.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (SameWord(Trim(lines[i]), kRecipeKeyword)) {
            return i;
        }
    }
    return lines.size();
}

} // namespace

std::string SettingsOfRecord(int nCurve, const CParameterRecord& record) {
    // Without a view for the curve, the settings string is empty.
    const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nCurve);
    if (pView == nullptr) {
        return {};
    }
    SetParameterRecord(*pView, record);
    std::string strSettings = pView->FormatSettings(pView->GetSettingsName());
    // Strips trailing line feeds, because FormatRecipe ends each field's line itself.
    while (!strSettings.empty() && strSettings.back() == '\n') {
        strSettings.pop_back();
    }
    return strSettings;
}

CRecipe RecipeOfPicture(const CPictureDescription& picture) {
    CRecipe recipe;
    CPictureDescription& framed = recipe.picture;
    framed.nCurve = picture.nCurve;
    // The record goes through its settings string and back, so the recipe holds what a reader of
    // that string would rebuild. If reading it back fails, the picture's own record is kept.
    framed.record =
        RecordOfSettings(picture.nCurve, SettingsOfRecord(picture.nCurve, picture.record))
            .value_or(picture.record);
    // The record read back from the settings string is given the picture's grammar again.
    framed.record.strGrammar = picture.record.strGrammar;
    // A description without a picture gives only the curve and the record: no framing, origin,
    // detail, seed, pen or drawn share.
    if (!picture.HasPicture()) {
        return recipe;
    }
    framed.FrameWhole(picture.nWidth, picture.nHeight);
    const std::unique_ptr<CNimbrelBaseView> pDrawn = MakePictureView(picture);
    CRect rcBackground, rcDraw;
    // Lays out a whole window of the picture's size and compares it with the view built for the
    // picture. Both rectangles are written together, and only when either differs.
    CNimbrelBaseView::LayOutDrawing(framed.rcLayout, rcBackground, rcDraw);
    if (pDrawn != nullptr &&
        (pDrawn->m_rcBackground != rcBackground || pDrawn->m_rcDraw != rcDraw)) {
        framed.rcBackground = pDrawn->m_rcBackground;
        framed.rcDraw = pDrawn->m_rcDraw;
    }
    framed.ptOrigin = picture.ptOrigin;
    framed.nDetailLevel = picture.nDetailLevel;
    framed.nPenScale = picture.nPenScale;
    framed.nDrawn = picture.nDrawn;
    // The seed is kept only when it changes the drawing, so two recipes of a picture that ignores
    // the clock come out the same.
    if (DrawsWithTheClock(picture.nCurve, framed.record)) {
        framed.nSeed = picture.nSeed;
    }
    return recipe;
}

std::string PictureRecipeText(const CPictureDescription& picture) {
    return FormatRecipe(RecipeOfPicture(picture));
}

namespace {

// The probe walks the record's whole curve, twice: an animation's frames, whose recipes are
// written one after another from a few records, ask about the same ones again and again.
class CClockAnswers {
public:
    // Searches the 16 slots linearly under the mutex, so threads writing frames' recipes can share
    // the cache.
    std::optional<bool> Find(int nCurve, const CParameterRecord& record) {
        const std::lock_guard lock(m_mutex);
        for (const CAnswer& answer : m_answers) {
            if (answer.nCurve == nCurve && answer.record == record) {
                return answer.bClock;
            }
        }
        return std::nullopt;
    }
    void Keep(int nCurve, const CParameterRecord& record, bool bClock) {
        const std::lock_guard lock(m_mutex);
        m_answers[m_nNext] = {nCurve, record, bClock};
        // Works as a ring: the seventeenth answer overwrites the first, and so on.
        m_nNext = (m_nNext + 1) % m_answers.size();
    }

private:
    struct CAnswer {
        int nCurve = -1;
        CParameterRecord record;
        bool bClock = false;
    };
    std::mutex m_mutex;
    std::array<CAnswer, 16> m_answers;
    std::size_t m_nNext = 0;
};

bool ProbeTheClock(int nCurve, const CParameterRecord& record) {
    // Large enough for a few levels of any curve, small enough to cost next to nothing.
    constexpr int kProbeSide = 64;
    // Draws a 64 by 64 picture twice, with seeds 1 and 2. Different digests mean the seed changed
    // the drawing. A view that cannot be made counts as not using the clock.
    CPictureDescription probe;
    probe.nCurve = nCurve;
    probe.record = record;
    probe.FrameWhole(kProbeSide, kProbeSide);
    // Compared by digest: a deep record's calls would take hundreds of megabytes.
    std::uint64_t digests[2] = {};
    for (int nClock = 0; nClock < 2; ++nClock) {
        probe.nSeed = nClock + 1;
        const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(probe);
        if (pView == nullptr) {
            return false;
        }
        CDigestDC dc;
        dc.SetClipBox(CRect{0, 0, kProbeSide, kProbeSide});
        PaintHostedView(*pView, dc);
        digests[nClock] = dc.Digest();
    }
    return digests[0] != digests[1];
}

} // namespace

// The bounds test guards the catalog index; any other curve number goes on to the cache and the
// probe.
bool DrawsWithTheClock(int nCurve, const CParameterRecord& record) {
    // A grammar has no random part; its probe could walk a level of any size.
    if (nCurve >= 0 && nCurve < kFractalCount && FractalCatalog()[std::size_t(nCurve)].bGrammar) {
        return false;
    }
    // A function-local static is initialized once, even with several threads. Its cache is shared
    // by every caller.
    static CClockAnswers answers;
    if (const std::optional<bool> bClock = answers.Find(nCurve, record)) {
        return *bClock;
    }
    const bool bClock = ProbeTheClock(nCurve, record);
    answers.Keep(nCurve, record, bClock);
    return bClock;
}

std::string FormatRecipe(const CRecipe& recipe) {
    // A field's line is written only when its value differs from the default: a name that is not
    // empty, an origin that is not 0,0, a detail above 0, and a seed that is present.
    std::string strText = std::string(kRecipeKeyword) + "\n";
    if (!recipe.strName.empty()) {
        strText += "name: " + recipe.strName + "\n";
    }
    const CPictureDescription& picture = recipe.picture;
    // CurveName indexes the catalog unchecked, so picture.nCurve must be a valid position.
    strText += "curve: " + std::string(CurveName(picture.nCurve)) + "\n";
    strText += "settings: " + SettingsOfRecord(picture.nCurve, picture.record) + "\n";
    if (FractalCatalog()[std::size_t(picture.nCurve)].bGrammar) {
        strText += "grammar: " + EscapedGrammar(picture.record.strGrammar) + "\n";
    }
    if (picture.HasPicture()) {
        strText += "size: " + std::to_string(picture.nWidth) + "x" +
                   std::to_string(picture.nHeight) + "\n";
    }
    if (picture.rcBackground) {
        strText += "background: " + RectText(*picture.rcBackground) + "\n";
    }
    if (picture.rcDraw) {
        strText += "draw: " + RectText(*picture.rcDraw) + "\n";
    }
    if (picture.ptOrigin != CPoint{}) {
        strText += "origin: " + std::to_string(picture.ptOrigin.x) + "," +
                   std::to_string(picture.ptOrigin.y) + "\n";
    }
    if (picture.nDetailLevel > 0) {
        strText += "detail: " + std::to_string(picture.nDetailLevel) + "\n";
    }
    if (picture.nSeed) {
        strText += "seed: " + std::to_string(*picture.nSeed) + "\n";
    }
    // Only a picture drawn with other pens than the window's says so: every other recipe reads
    // as it always did.
    if (picture.nPenScale != 1) {
        strText += "pen: " + std::to_string(picture.nPenScale) + "\n";
    }
    // Likewise only a picture drawn in part.
    if (picture.nDrawn != kDrawnWhole) {
        strText += "drawn: " + FormatDrawn(picture.nDrawn) + "\n";
    }
    return strText;
}

bool HoldsRecipe(std::string_view text) {
    // Looks only at the first kMaxRecipeBytes, so a keyword line further on is not found.
    const std::vector<std::string_view> lines = Lines(text.substr(0, kMaxRecipeBytes));
    return FirstLine(lines) < lines.size();
}

CRecipeResult ParseRecipe(std::string_view text) {
    // Oversized text and text with a zero byte are refused before any line is split.
    if (text.size() > kMaxRecipeBytes) {
        return {std::nullopt, "The recipe is longer than " + std::to_string(kMaxRecipeBytes) +
                                  " bytes; a recipe is a few hundred."};
    }
    if (text.find('\0') != std::string_view::npos) {
        return {std::nullopt, "The recipe holds a zero byte, which no text has."};
    }
    const std::vector<std::string_view> lines = Lines(text);
    const std::size_t nFirst = FirstLine(lines);
    if (nFirst == lines.size()) {
        return {std::nullopt, "It holds no Nimbrel recipe."};
    }
    CFields fields;
    CRecipe recipe;
    // ReadFields starts on the line after the keyword. Each later step runs only while strError is
    // still empty, so only the first error is reported.
    std::string strError = ReadFields(lines, nFirst + 1, fields);
    if (strError.empty()) {
        strError = ReadCurveAndSettings(fields, recipe);
    }
    if (strError.empty()) {
        strError = ReadFraming(fields, recipe.picture);
    }
    if (strError.empty() && fields.name) {
        if (fields.name->size() > kMaxRecipeName) {
            strError =
                "The recipe's name is longer than " + std::to_string(kMaxRecipeName) + " bytes.";
        }
        recipe.strName = std::string(*fields.name);
    }
    // Any error discards the partly filled recipe.
    if (!strError.empty()) {
        return {std::nullopt, strError};
    }
    return {recipe, {}};
}
