// SPDX-License-Identifier: MIT
// An entry made ready to walk: its strings as compact tokens with each symbol's rule looked up
// once, its small expansions written out, the exact counts of every level, and, for the exact
// turtle, those runs as its steps and what each rule's expansion does as a whole (its step,
// turn and box from every direction), filled as a level first needs them. The boxes give the
// picture's exact bounding box without a walk, and let a walk pass over a part that cannot
// show on the surface and still arrive exactly where the walk through it would.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "lsystem/CyclotomicLattice.h"
#include "lsystem/LSystemCount.h"
#include "lsystem/LSystemGrammar.h"

// The deepest level a grammar is expanded to.
inline constexpr int kMaxLSystemLevel = 40;
// The most symbols a picture's walk reads: about two minutes on one core at the turtle's
// speed. A deeper level is drawn as the deepest within it.
inline constexpr CLSystemCount kMaxLSystemSymbols = 10'000'000'000ULL;
// The colours of the colour commands: C0 is the curve's colour, then fifteen of the classic
// sixteen; numbers beyond are taken modulo 16.
inline constexpr int kLSystemColours = 16;

// One token as the walk reads it.
struct CPlanToken {
    ELSystemOp op = ELSystemOp::Symbol;
    // The string of the token's rule; -1 when its symbol has none.
    std::int16_t nRule = -1;
    // ColourSet: the colour, 0..15; ColourAdd: the step, 0..15; TurnDegrees, Scale: the index
    // of the value in Values().
    std::int32_t nArg = 0;
};

// The box of the points a string draws, relative to where it starts; empty when it draws
// nothing.
struct CLatticeBox {
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t minY = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxY = std::numeric_limits<std::int64_t>::min();

    bool IsEmpty() const { return minX > maxX; }
    void Add(std::int64_t x, std::int64_t y) {
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
    // The other box moved by (x, y).
    void Add(const CLatticeBox& other, std::int64_t x, std::int64_t y) {
        if (!other.IsEmpty()) {
            Add(other.minX + x, other.minY + y);
            Add(other.maxX + x, other.maxY + y);
        }
    }
    bool operator==(const CLatticeBox&) const = default;
};

// What the colour commands of a string do to the colour as a whole: set it, or move it.
struct CColourEffect {
    bool bSet = false;
    int nValue = 0; // 0..15

    int Apply(int nColour) const { return bSet ? nValue : (nColour + nValue) % kLSystemColours; }
    // This effect, then the next one.
    CColourEffect Then(const CColourEffect& next) const {
        return next.bSet ? next : CColourEffect{bSet, (nValue + next.nValue) % kLSystemColours};
    }
};

// A string's expansion at a level as a whole, for the exact turtle: its turn (in directions,
// from a turtle not swapped; a swapped one turns the other way), whether it swaps + and -,
// its colour's change. Brackets are closed within each string, so the state they keep comes
// back within it.
struct CLatticeTurn {
    int nTurn = 0;
    bool bSwaps = false;
    CColourEffect colour;
};

// One step of a run of leaves replayed by the exact turtle: its direction relative to the one
// the run starts in, and whether it draws.
struct CLatticeStep {
    std::uint16_t nDirection = 0;
    bool bDraw = false;
};

// A run of leaves (a string at level 0, or a small expansion written out) as its steps alone,
// once from a turtle not swapped and once from a swapped one: the walk replays it without
// reading its turns. Only a run without brackets and colour commands has one (their state
// is the token loop's).
struct CLatticePath {
    bool bReplayable = false;
    std::uint32_t nBegin[2] = {0, 0}; // into the steps, not swapped and swapped
    std::uint32_t nCount = 0;
    // The direction it ends in, relative to its start, from either swap state.
    std::uint16_t nEndDirection[2] = {0, 0};
    bool bSwaps = false;
};

// Its step and box from one direction and swap state.
struct CLatticeSummary {
    std::int64_t dx = 0, dy = 0;
    CLatticeBox box;
    bool bFilled = false;
};

class CLSystemPlan {
public:
    // A valid entry's plan; the entry need not outlive it.
    explicit CLSystemPlan(const CLSystemEntry& entry);
    CLSystemPlan(const CLSystemPlan&) = delete;
    CLSystemPlan& operator=(const CLSystemPlan&) = delete;

    bool IsApproximate() const { return !m_steps.has_value(); }
    int AngleNumber() const { return m_nAngle; }
    // The exact turtle's steps; only when not approximate.
    const CLatticeSteps& Steps() const { return *m_steps; }

    // What the axiom becomes at a level, 0 to kMaxLSystemLevel.
    const CLSystemCounts& Counts(int nLevel) const;
    // The deepest level, up to nLevel, whose walk reads at most kMaxLSystemSymbols symbols.
    int DeepestLevelWithin(int nLevel, CLSystemCount nMaxSymbols = kMaxLSystemSymbols) const;

    // The strings: the rules' bodies, then the axiom (AxiomString()).
    int StringCount() const { return int(m_strings.size()); }
    int AxiomString() const { return int(m_strings.size()) - 1; }
    const CPlanToken* Begin(int nString) const {
        return m_tokens.data() + m_strings[std::size_t(nString)].first;
    }
    const CPlanToken* End(int nString) const {
        return m_tokens.data() + m_strings[std::size_t(nString)].second;
    }
    // The string as level 0 reads it: without the symbols that only carry rules, which do
    // nothing there (a third of the tokens of most space-filling curves).
    const CPlanToken* LeafBegin(int nString) const {
        return m_leafTokens.data() + m_leafStrings[std::size_t(nString)].first;
    }
    const CPlanToken* LeafEnd(int nString) const {
        return m_leafTokens.data() + m_leafStrings[std::size_t(nString)].second;
    }
    // A small expansion (up to a thousand symbols) written out as the tokens level 0 reads,
    // so that the walk reads it in one frame: null when the expansion is larger (or the
    // tokens written out reached their limit).
    const CPlanToken* FlatBegin(int nString, int nLevel) const {
        const auto& range =
            m_flat[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)];
        return range.second > range.first ? m_flatTokens.data() + range.first : nullptr;
    }
    const CPlanToken* FlatEnd(int nString, int nLevel) const {
        return m_flatTokens.data() +
               m_flat[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)].second;
    }
    // The run FrameOf reads for the string at level 0 (its leaves) or written out at nLevel,
    // as the exact turtle's steps; not bReplayable when the run has brackets or colour
    // commands, or no run was written out. Only when not approximate.
    const CLatticePath& Path(int nString, int nLevel) const {
        return m_paths[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)];
    }
    const CLatticeStep* PathSteps(const CLatticePath& path, bool bSwapped) const {
        return m_pathSteps.data() + path.nBegin[bSwapped ? 1 : 0];
    }
    const std::vector<double>& Values() const { return m_values; }
    const CLSystemCounts& StringCounts(int nString, int nLevel) const {
        return m_counts[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)];
    }

    // The exact turtle's summaries. PrepareLevel fills every one a walk of the axiom at nLevel
    // can ask for and answers whether it could within its memory (it cannot for the
    // finest angles of a grammar of many rules: the walk then measures and reads every
    // symbol). Until it has answered true for a level, Summary of that level's strings is not
    // to be asked.
    bool PrepareLevel(int nLevel);
    const CLatticeTurn& Turn(int nString, int nLevel) const {
        return m_turns[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)];
    }
    const CLatticeSummary& Summary(int nString, int nLevel, int nDirection, bool bSwapped) const {
        return m_summaries[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)]
                          [std::size_t(2 * nDirection + (bSwapped ? 1 : 0))];
    }
    // The box of what the axiom draws at a prepared level, from direction 0.
    const CLatticeBox& PreparedBox(int nLevel) const {
        return Summary(AxiomString(), nLevel, 0, false).box;
    }

private:
    void Compile(const CLSystemEntry& entry);
    void CountLevels();
    void FlattenSmallExpansions();
    void AppendFlat(int nString, int nLevel);
    void MakePaths();
    CLatticePath MakePath(const CPlanToken* p, const CPlanToken* pEnd);
    void ComputeTurns();
    // Fills the summary; false when the tables' memory ran out.
    bool Fill(int nString, int nLevel, int nDirection, bool bSwapped);

    int m_nAngle = 0;
    std::optional<CLatticeSteps> m_steps;
    std::vector<CPlanToken> m_tokens;
    std::vector<std::pair<std::size_t, std::size_t>> m_strings;
    std::vector<CPlanToken> m_leafTokens;
    std::vector<std::pair<std::size_t, std::size_t>> m_leafStrings;
    std::vector<CPlanToken> m_flatTokens;
    std::vector<std::pair<std::size_t, std::size_t>> m_flat;
    std::vector<CLatticePath> m_paths;
    std::vector<CLatticeStep> m_pathSteps;
    std::vector<double> m_values;
    std::vector<CLSystemCounts> m_counts;
    std::vector<CLatticeTurn> m_turns;
    std::vector<std::unique_ptr<CLatticeSummary[]>> m_summaries;
    std::size_t m_nSummaries = 0;
    bool m_bTablesFull = false;
};
