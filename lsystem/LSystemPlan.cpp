// SPDX-License-Identifier: MIT
#include "lsystem/LSystemPlan.h"

#include <array>

namespace {

// The largest expansion written out flat: reading it costs a frame instead of one a level,
// and the walk replays it as one run of steps (most of a picture's segments are drawn so).
constexpr CLSystemCount kMaxFlatSymbols = 1024;
// The most tokens written out (8 bytes each, and 8 more for their steps): a grammar of many
// rules writes out its smaller expansions only.
constexpr std::size_t kMaxFlatTokens = std::size_t(1) << 17;
// The most summaries the tables keep (56 bytes each): every direction of a grammar of a few
// rules at the finest angles, at every level.
constexpr std::size_t kMaxSummaries = std::size_t(1) << 18;

// The remainder in 0..m-1 even for a negative n, where C++'s % keeps the sign of n: Modulo(-3, 8)
// gives -3 + 8 = 5. The turns below rely on this to wrap a direction index that a right turn took
// below 0.
int Modulo(std::int64_t n, int m) {
    const int r = int(n % m);
    return r < 0 ? r + m : r;
}

// The exact turtle's whole state as Push keeps it and Pop takes it back in Fill: its lattice
// position, its direction index and whether + and - are swapped.
struct CTurtleKept {
    std::int64_t x, y;
    int nDirection;
    bool bSwapped;
};

} // namespace

// The order matters: Compile builds the strings every later step indexes, CountLevels must come
// before FlattenSmallExpansions (which reads the counts), and MakePaths reads the flattened runs.
// The turns, paths and summary slots exist only for the exact turtle.
CLSystemPlan::CLSystemPlan(const CLSystemEntry& entry)
    : m_nAngle(entry.nAngle) {
    // An entry with free angles or scaling gets no lattice steps, so m_steps stays empty and
    // IsApproximate answers true.
    if (!entry.bApproximate) {
        m_steps = MakeLatticeSteps(entry.nAngle);
    }
    Compile(entry);
    CountLevels();
    FlattenSmallExpansions();
    if (m_steps) {
        ComputeTurns();
        MakePaths();
        // One empty slot per string and level; Fill allocates a slot's 2 * m summaries only when a
        // walk first asks for it.
        m_summaries.resize(m_strings.size() * (kMaxLSystemLevel + 1));
    }
}

// Rules are compiled first, in their order, so rule i becomes string i and the axiom comes last,
// as AxiomString expects.
void CLSystemPlan::Compile(const CLSystemEntry& entry) {
    // Maps a symbol's byte to its rule's string, or to -1 for a symbol that has no rule.
    std::array<std::int16_t, 256> rules;
    rules.fill(-1);
    for (std::size_t i = 0; i < entry.rules.size(); ++i) {
        rules[static_cast<unsigned char>(entry.rules[i].chSymbol)] = std::int16_t(i);
    }
    // Each string appends to two pools, m_tokens (with the symbols that carry rules) and
    // m_leafTokens (without Symbol ops), and records its range in each.
    const auto compile = [&](const CLSystemString& string) {
        const std::size_t nBegin = m_tokens.size();
        const std::size_t nLeafBegin = m_leafTokens.size();
        for (const CLSystemToken& token : string) {
            CPlanToken planned;
            planned.op = token.op;
            switch (token.op) {
            case ELSystemOp::Symbol:
            case ELSystemOp::Draw:
            case ELSystemOp::Move:
                planned.nRule = rules[static_cast<unsigned char>(token.chSymbol)];
                break;
            case ELSystemOp::ColourSet:
            case ELSystemOp::ColourAdd:
                // Colour numbers are brought into 0..15: C17 becomes colour 1, and a move by -1
                // becomes a move by 15, the same move modulo 16.
                planned.nArg = Modulo(token.nValue, kLSystemColours);
                break;
            case ELSystemOp::TurnDegrees:
            case ELSystemOp::Scale:
                // The floating-point value is kept aside in m_values and the token holds its
                // index, so every CPlanToken stays the same small size.
                planned.nArg = std::int32_t(m_values.size());
                m_values.push_back(token.fValue);
                break;
            default:
                break;
            }
            // A symbol without a rule does nothing at any level, one with a rule nothing at
            // level 0.
            if (planned.op != ELSystemOp::Symbol || planned.nRule >= 0) {
                m_tokens.push_back(planned);
            }
            if (planned.op != ELSystemOp::Symbol) {
                m_leafTokens.push_back(planned);
            }
        }
        m_strings.emplace_back(nBegin, m_tokens.size());
        m_leafStrings.emplace_back(nLeafBegin, m_leafTokens.size());
    };
    for (const CLSystemRule& rule : entry.rules) {
        compile(rule.body);
    }
    compile(entry.axiom);
}

// Works bottom-up by level, so that every string's counts at nLevel - 1 are ready before nLevel
// reads them. Each token counts as one symbol read, and a token with a rule at a level above 0
// also adds its rule's counts one level down. For the Snowflake at level 1, the axiom reads its 7
// tokens plus 3 × 8 for its F's, 31 symbols, and draws 3 × 4 = 12 segments.
void CLSystemPlan::CountLevels() {
    m_counts.resize(m_strings.size() * (kMaxLSystemLevel + 1));
    for (int nLevel = 0; nLevel <= kMaxLSystemLevel; ++nLevel) {
        for (int s = 0; s < StringCount(); ++s) {
            CLSystemCounts counts;
            for (const CPlanToken* p = Begin(s); p != End(s); ++p) {
                counts.nSymbols = SaturatingAdd(counts.nSymbols, 1);
                if (p->nRule >= 0 && nLevel > 0) {
                    counts.Add(StringCounts(p->nRule, nLevel - 1));
                } else if (p->op == ELSystemOp::Draw) {
                    // A drawing step is also a move, so nMoves counts every forward step, drawn or
                    // not.
                    counts.nSegments = SaturatingAdd(counts.nSegments, 1);
                    counts.nMoves = SaturatingAdd(counts.nMoves, 1);
                } else if (p->op == ELSystemOp::Move) {
                    counts.nMoves = SaturatingAdd(counts.nMoves, 1);
                }
            }
            m_counts[std::size_t(s) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)] = counts;
        }
    }
}

// Levels run from small to large, so the budget of kMaxFlatTokens goes to the smaller expansions
// first. Level 0 needs no flattening because the leaf strings already serve it. A string that is
// not written out keeps the range {0, 0}, which FlatBegin reads as null.
void CLSystemPlan::FlattenSmallExpansions() {
    m_flat.resize(m_strings.size() * (kMaxLSystemLevel + 1));
    for (int nLevel = 1; nLevel <= kMaxLSystemLevel; ++nLevel) {
        for (int s = 0; s < StringCount(); ++s) {
            const CLSystemCount nSymbols = StringCounts(s, nLevel).nSymbols;
            // nSymbols also counts the rule symbols that AppendFlat drops, so it bounds from above
            // the number of tokens that will be appended.
            if (nSymbols <= kMaxFlatSymbols &&
                m_flatTokens.size() + std::size_t(nSymbols) <= kMaxFlatTokens) {
                const std::size_t nBegin = m_flatTokens.size();
                AppendFlat(s, nLevel);
                m_flat[std::size_t(s) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)] = {
                    nBegin, m_flatTokens.size()};
            }
        }
    }
}

// Expands one level at a time, recursing at most kMaxLSystemLevel deep. At level 0 it copies the
// string's leaves; above that a token with a rule is replaced by its rule's expansion, and any
// other token is copied as it is.
void CLSystemPlan::AppendFlat(int nString, int nLevel) {
    if (nLevel == 0) {
        m_flatTokens.insert(m_flatTokens.end(), LeafBegin(nString), LeafEnd(nString));
        return;
    }
    for (const CPlanToken* p = Begin(nString); p != End(nString); ++p) {
        if (p->nRule >= 0) {
            AppendFlat(p->nRule, nLevel - 1);
        } else if (p->op != ELSystemOp::Symbol) {
            m_flatTokens.push_back(*p);
        }
    }
}

// Level 0 is built from the leaves. A level above 0 gets a path only where its expansion was
// written out, and otherwise keeps the default path, which is not replayable.
void CLSystemPlan::MakePaths() {
    m_paths.resize(m_strings.size() * (kMaxLSystemLevel + 1));
    for (int s = 0; s < StringCount(); ++s) {
        const std::size_t nAt = std::size_t(s) * (kMaxLSystemLevel + 1);
        m_paths[nAt] = MakePath(LeafBegin(s), LeafEnd(s));
        for (int nLevel = 1; nLevel <= kMaxLSystemLevel; ++nLevel) {
            if (const CPlanToken* pFlat = FlatBegin(s, nLevel)) {
                m_paths[nAt + std::size_t(nLevel)] = MakePath(pFlat, FlatEnd(s, nLevel));
            }
        }
    }
}

// The steps of the run from direction 0, as the walk's token loop would take them.
CLatticePath CLSystemPlan::MakePath(const CPlanToken* pBegin, const CPlanToken* pEnd) {
    // The first pass gives up on a run with brackets or colour commands before adding any steps,
    // so such a run leaves m_pathSteps unchanged.
    const int m = m_steps->nDirections, nTurn = m_steps->nTurn;
    for (const CPlanToken* p = pBegin; p != pEnd; ++p) {
        if (p->op == ELSystemOp::Push || p->op == ELSystemOp::Pop ||
            p->op == ELSystemOp::ColourSet || p->op == ELSystemOp::ColourAdd) {
            return CLatticePath{};
        }
    }
    CLatticePath path;
    path.bReplayable = true;
    // The run is walked twice, starting unswapped and then swapped. Swapping changes only the
    // turns, so both copies have the same number of steps.
    for (const bool bStartSwapped : {false, true}) {
        path.nBegin[bStartSwapped ? 1 : 0] = std::uint32_t(m_pathSteps.size());
        int nDirection = 0;
        bool bSwapped = bStartSwapped;
        const auto turnBy = [&](int nBy) {
            // A swapped turtle turns the opposite way. With m directions, a right turn of 1 from
            // direction 0 gives Modulo(-1, m) = m - 1.
            nDirection = Modulo(std::int64_t(nDirection) + (bSwapped ? -nBy : nBy), m);
        };
        for (const CPlanToken* p = pBegin; p != pEnd; ++p) {
            switch (p->op) {
            case ELSystemOp::Draw:
            case ELSystemOp::Move:
                m_pathSteps.push_back(
                    CLatticeStep{std::uint16_t(nDirection), p->op == ELSystemOp::Draw});
                break;
            case ELSystemOp::TurnLeft:
                turnBy(nTurn);
                break;
            case ELSystemOp::TurnRight:
                turnBy(-nTurn);
                break;
            case ELSystemOp::Reverse:
                nDirection = (nDirection + m / 2) % m;
                break;
            case ELSystemOp::Swap:
                bSwapped = !bSwapped;
                break;
            default:
                break;
            }
        }
        path.nEndDirection[bStartSwapped ? 1 : 0] = std::uint16_t(nDirection);
        // Only Swap tokens change bSwapped, so both passes give the same answer.
        path.bSwaps = bSwapped != bStartSwapped;
    }
    // The second copy begins where the first one ends, so the steps since nBegin[1] give the
    // length of each copy.
    path.nCount = std::uint32_t(m_pathSteps.size() - path.nBegin[1]);
    return path;
}

const CLSystemCounts& CLSystemPlan::Counts(int nLevel) const {
    // Clamps the level, so -1 reads level 0 and 50 reads level 40.
    return StringCounts(AxiomString(), nLevel < 0                  ? 0
                                       : nLevel > kMaxLSystemLevel ? kMaxLSystemLevel
                                                                   : nLevel);
}

// Stops at the first level over the limit. It returns level 0 even when level 0 is over the limit.
int CLSystemPlan::DeepestLevelWithin(int nLevel, CLSystemCount nMaxSymbols) const {
    int nDeepest = 0;
    for (int l = 1; l <= nLevel && l <= kMaxLSystemLevel; ++l) {
        if (Counts(l).nSymbols > nMaxSymbols) {
            break;
        }
        nDeepest = l;
    }
    return nDeepest;
}

// Bottom-up like CountLevels. A rule token adds the whole turn of its child, given for an
// unswapped turtle, through turnBy, so under a swap the child's turn is reversed. The swap states
// combine by exclusive-or, and the colour effects are chained.
void CLSystemPlan::ComputeTurns() {
    const int m = m_steps->nDirections, nTurn = m_steps->nTurn;
    m_turns.resize(m_strings.size() * (kMaxLSystemLevel + 1));
    for (int nLevel = 0; nLevel <= kMaxLSystemLevel; ++nLevel) {
        for (int s = 0; s < StringCount(); ++s) {
            CLatticeTurn turn;
            std::vector<CLatticeTurn> kept;
            const auto turnBy = [&](int nBy) {
                turn.nTurn = Modulo(std::int64_t(turn.nTurn) + (turn.bSwaps ? -nBy : nBy), m);
            };
            for (const CPlanToken* p = Begin(s); p != End(s); ++p) {
                if (p->nRule >= 0 && nLevel > 0) {
                    const CLatticeTurn& child = Turn(p->nRule, nLevel - 1);
                    turnBy(child.nTurn);
                    turn.bSwaps = turn.bSwaps != child.bSwaps;
                    turn.colour = turn.colour.Then(child.colour);
                    continue;
                }
                switch (p->op) {
                case ELSystemOp::TurnLeft:
                    turnBy(nTurn);
                    break;
                case ELSystemOp::TurnRight:
                    turnBy(-nTurn);
                    break;
                case ELSystemOp::Reverse:
                    turnBy(m / 2);
                    break;
                case ELSystemOp::Swap:
                    turn.bSwaps = !turn.bSwaps;
                    break;
                case ELSystemOp::Push:
                    kept.push_back(turn);
                    break;
                case ELSystemOp::Pop:
                    // A Pop without a Push is passed over; a Pop restores the turn, swap and
                    // colour together.
                    if (!kept.empty()) {
                        turn = kept.back();
                        kept.pop_back();
                    }
                    break;
                case ELSystemOp::ColourSet:
                    turn.colour = CColourEffect{true, p->nArg};
                    break;
                case ELSystemOp::ColourAdd:
                    turn.colour = turn.colour.Then(CColourEffect{false, p->nArg});
                    break;
                default:
                    break;
                }
            }
            m_turns[std::size_t(s) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)] = turn;
        }
    }
}

// m_bTablesFull stays set once any Fill runs out of memory, so every later call answers false.
bool CLSystemPlan::PrepareLevel(int nLevel) {
    // Beyond the walk's limit the positions would leave the fixed point's range.
    if (!m_steps || m_bTablesFull || nLevel < 0 || nLevel > kMaxLSystemLevel ||
        Counts(nLevel).nSymbols > kMaxLSystemSymbols) {
        return false;
    }
    return Fill(AxiomString(), nLevel, 0, false);
}

// Memoised per string and level in a slot of 2 * m summaries, indexed 2 * direction + swapped:
// direction 3 swapped is entry 7. Positions are relative to a start at (0, 0). m_summaries was
// sized once in the constructor, so pSlot keeps pointing at its slot while the recursive calls
// allocate other slots.
bool CLSystemPlan::Fill(int nString, int nLevel, int nDirection, bool bSwapped) {
    const int m = m_steps->nDirections, nTurn = m_steps->nTurn;
    std::unique_ptr<CLatticeSummary[]>& pSlot =
        m_summaries[std::size_t(nString) * (kMaxLSystemLevel + 1) + std::size_t(nLevel)];
    if (pSlot == nullptr) {
        if (m_nSummaries + std::size_t(2 * m) > kMaxSummaries) {
            m_bTablesFull = true;
            return false;
        }
        pSlot = std::make_unique<CLatticeSummary[]>(std::size_t(2 * m));
        m_nSummaries += std::size_t(2 * m);
    }
    // The recursion reaches only level nLevel - 1, so it never touches this summary while it is
    // being filled.
    CLatticeSummary& summary = pSlot[std::size_t(2 * nDirection + (bSwapped ? 1 : 0))];
    if (summary.bFilled) {
        return true;
    }
    const std::vector<std::int64_t>& dx = m_steps->dx;
    const std::vector<std::int64_t>& dy = m_steps->dy;
    CTurtleKept turtle{0, 0, nDirection, bSwapped};
    std::vector<CTurtleKept> kept;
    CLatticeBox box;
    const auto turnBy = [&](int nBy) {
        turtle.nDirection =
            Modulo(std::int64_t(turtle.nDirection) + (turtle.bSwapped ? -nBy : nBy), m);
    };
    for (const CPlanToken* p = Begin(nString); p != End(nString); ++p) {
        if (p->nRule >= 0 && nLevel > 0) {
            // The child is filled from the turtle's current direction and swap state, then shifted
            // to the turtle's position and stepped over whole.
            if (!Fill(p->nRule, nLevel - 1, turtle.nDirection, turtle.bSwapped)) {
                return false;
            }
            const CLatticeSummary& child =
                Summary(p->nRule, nLevel - 1, turtle.nDirection, turtle.bSwapped);
            box.Add(child.box, turtle.x, turtle.y);
            turtle.x += child.dx;
            turtle.y += child.dy;
            const CLatticeTurn& turn = Turn(p->nRule, nLevel - 1);
            turnBy(turn.nTurn);
            turtle.bSwapped = turtle.bSwapped != turn.bSwaps;
            continue;
        }
        switch (p->op) {
        case ELSystemOp::Draw:
            // A draw adds both of its ends to the box. A move adds neither, so a string that only
            // moves has an empty box.
            box.Add(turtle.x, turtle.y);
            turtle.x += dx[std::size_t(turtle.nDirection)];
            turtle.y += dy[std::size_t(turtle.nDirection)];
            box.Add(turtle.x, turtle.y);
            break;
        case ELSystemOp::Move:
            turtle.x += dx[std::size_t(turtle.nDirection)];
            turtle.y += dy[std::size_t(turtle.nDirection)];
            break;
        case ELSystemOp::TurnLeft:
            turnBy(nTurn);
            break;
        case ELSystemOp::TurnRight:
            turnBy(-nTurn);
            break;
        case ELSystemOp::Reverse:
            turnBy(m / 2);
            break;
        case ELSystemOp::Swap:
            turtle.bSwapped = !turtle.bSwapped;
            break;
        case ELSystemOp::Push:
            kept.push_back(turtle);
            break;
        case ELSystemOp::Pop:
            if (!kept.empty()) {
                turtle = kept.back();
                kept.pop_back();
            }
            break;
        default:
            break;
        }
    }
    // Since the walk started at (0, 0), the end position is the string's step.
    summary.dx = turtle.x;
    summary.dy = turtle.y;
    summary.box = box;
    summary.bFilled = true;
    return true;
}
