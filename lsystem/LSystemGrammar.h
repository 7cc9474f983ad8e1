// SPDX-License-Identifier: MIT
// A user's curve as an L-system in the classic ".l" format: named entries, each an angle, an
// axiom and rules, read into tokens the turtle understands, with every error placed at its line
// and column. Nothing here draws; the plan (LSystemPlan.h) walks what this reads.
//
//   ; a comment runs to the end of the line
//   Snowflake {          ; the entry's name, then its statements, one a line
//     Angle 6            ; + and - turn by 360/6 degrees
//     Axiom F--F--F
//     F=F+F--F+F         ; a rule: each F of a level is this string at the next
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the turtle does for a symbol of an expanded string.
enum class ELSystemOp : std::uint8_t {
    Symbol,      // a symbol that draws nothing (kept in the expansion for its rule)
    Draw,        // F, D: forward one step, drawing
    Move,        // G, M: forward one step, not drawing
    TurnLeft,    // +: the entry's angle counter-clockwise
    TurnRight,   // -: the entry's angle clockwise
    Reverse,     // |: half a turn
    Swap,        // !: + and - (and \ and /) exchange their meanings
    Push,        // [: the turtle's state kept
    Pop,         // ]: the state kept last taken back
    TurnDegrees, // \nn (counter-clockwise) and /nn (clockwise, a negative value): degrees
    Scale,       // @nn, @Inn, @Qnn, @IQnn: the step's length multiplied
    ColourSet,   // Cnn: colour nn
    ColourAdd,   // <nn and >nn: the colour moved by nn (1 without a number)
};

struct CLSystemToken {
    ELSystemOp op = ELSystemOp::Symbol;
    // The symbol as the rules name it: an upper-case letter or another printable character.
    char chSymbol = 0;
    int nValue = 0;      // ColourSet, ColourAdd
    double fValue = 0.0; // TurnDegrees (degrees), Scale (the factor)

    bool operator==(const CLSystemToken&) const = default;
};

using CLSystemString = std::vector<CLSystemToken>;

struct CLSystemRule {
    char chSymbol = 0;
    CLSystemString body;
};

struct CLSystemError {
    int nLine = 0;   // from 1
    int nColumn = 0; // from 1, in characters
    std::string strMessage;

    bool operator==(const CLSystemError&) const = default;
};

struct CLSystemEntry {
    std::string strName;
    int nLine = 0; // the line of its name
    // Its text from the first character of its name to its closing brace, as written.
    std::string strText;
    int nAngle = 0; // + and - turn by 360 / nAngle degrees
    CLSystemString axiom;
    std::vector<CLSystemRule> rules; // one a symbol at most
    // Free angles or scaling (\, /, @): drawn in floating point, approximately.
    bool bApproximate = false;
    // Whether the entry can be drawn: it has no errors of its own.
    bool bValid = false;
};

struct CLSystemFile {
    std::vector<CLSystemEntry> entries; // in the order of the text, the faulty ones too
    std::vector<CLSystemError> errors;  // in the order of the text
};

// The largest angle number: + and - turn by at least a tenth of a degree.
inline constexpr int kMaxLSystemAngle = 3600;
// Brackets nest at most this deep within one string, so that the turtle's stack stays small at
// any level.
inline constexpr int kMaxLSystemNesting = 64;
// The most bytes of a ".l" file read; a file of many entries is rarely a tenth of it.
inline constexpr std::size_t kMaxLSystemFileBytes = 4 * 1024 * 1024;
// The longest grammar a picture carries (in its recipe, the store, the Grammar pane): a
// hundred rules of a hundred symbols.
inline constexpr std::size_t kMaxLSystemGrammarBytes = 16 * 1024;
// The most errors reported for one text; the first is the one to mend first.
inline constexpr std::size_t kMaxLSystemErrors = 100;

// Reads every entry of the text. Symbols are read without regard to case (f is F), as the
// format has it; whitespace inside a string is passed over. An entry with an error is kept,
// marked invalid, so that a list of a file's entries shows it too.
CLSystemFile ParseLSystem(std::string_view text);

// The first valid entry of that name (any case); null when there is none.
const CLSystemEntry* FindLSystemEntry(const CLSystemFile& file, std::string_view name);

// The string written back in the format's letters, one character or command a token.
std::string FormatLSystemString(const CLSystemString& string);
