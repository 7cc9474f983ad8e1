// SPDX-License-Identifier: MIT
// The walk of an expansion, depth first: a frame a level holds where its string is read, so
// the expansion is never held as a string and the memory grows with the level, not with the
// number of segments. The turtle follows each symbol as it comes and hands its segments to a
// sink; every few thousand symbols the sink, the stop flag and the limit are asked whether to
// go on. Two turtles: the exact one on the lattice of the entry's angle (integers, from
// CLSystemPlan::Steps), which replays a run of leaves by its steps alone and can pass over a
// whole expansion at once where its sink says it cannot show, and the one in floating point
// for free angles and scaling.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "lsystem/LSystemPlan.h"

struct CWalkControl {
    // Raised from another thread: the walk ends at its next look.
    const std::atomic<bool>* pStop = nullptr;
    // The walk ends once it has read more than this many symbols (it looks every few
    // thousand).
    CLSystemCount nMaxSymbols = kSaturatedCount;
};

enum class EWalkEnd { Done, Stopped, Cut };

namespace lsystem_walk {

// How many symbols are read between two looks at the stop flag and the sink.
inline constexpr std::uint64_t kLookInterval = 1 << 14;
// An expansion of fewer symbols is walked rather than tested against the sink.
inline constexpr CLSystemCount kSmallestPassedOver = 64;

struct CFrame {
    const CPlanToken* p;
    const CPlanToken* pEnd;
    int nLevel;
    // A run of leaves (nLevel 0): the string and the level of the expansion it is.
    int nString = -1;
    int nRunLevel = 0;
};

// The frame that reads a string at a level: at level 0 without its symbols that only carry
// rules; a small expansion written out, as level 0 reads it.
inline CFrame FrameOf(const CLSystemPlan& plan, int nString, int nLevel) {
    if (nLevel == 0) {
        return CFrame{plan.LeafBegin(nString), plan.LeafEnd(nString), 0, nString, 0};
    }
    if (const CPlanToken* pFlat = plan.FlatBegin(nString, nLevel)) {
        return CFrame{pFlat, plan.FlatEnd(nString, nLevel), 0, nString, nLevel};
    }
    return CFrame{plan.Begin(nString), plan.End(nString), nLevel};
}

// Counts the symbols read and says when to look.
class CLookout {
public:
    explicit CLookout(const CWalkControl& control)
        : m_control(control) {}

    // True once kLookInterval symbols were read since the last look.
    bool Tick() { return ++m_nSinceLook >= kLookInterval; }
    bool Advance(std::uint64_t nRead) {
        m_nSinceLook += nRead;
        return m_nSinceLook >= kLookInterval;
    }
    // Whether to end, after a Tick: the stop flag or the limit.
    template <class Sink> std::optional<EWalkEnd> Look(Sink& sink) {
        m_nRead += m_nSinceLook;
        m_nSinceLook = 0;
        if ((m_control.pStop != nullptr && m_control.pStop->load(std::memory_order_relaxed)) ||
            sink.Stopped()) {
            return EWalkEnd::Stopped;
        }
        if (m_nRead > m_control.nMaxSymbols) {
            return EWalkEnd::Cut;
        }
        return std::nullopt;
    }

private:
    const CWalkControl& m_control;
    CLSystemCount m_nRead = 0;
    std::uint64_t m_nSinceLook = 0;
};

} // namespace lsystem_walk

// A run of leaves replayed from a turtle: its steps (CLSystemPlan::PathSteps) from the point
// and direction the turtle is at, in its colour.
struct CLatticeRun {
    std::int64_t x = 0, y = 0;
    int nDirection = 0;
    int nColour = 0;
    const CLatticeStep* pSteps = nullptr;
    const CLatticeStep* pStepsEnd = nullptr;
    const CLatticeSteps* pLattice = nullptr;
    // The box of what it draws, relative to its start, when the plan's level is prepared.
    const CLatticeBox* pBox = nullptr;
};

struct CLatticePoint {
    std::int64_t x = 0, y = 0;
};

// Takes the run's steps, calling step(x, y, bDraw) with the point each arrives at, and answers
// the point the run ends at. Inline in the loop of the sink that calls it, whose own state
// then stays in registers.
template <class Step> CLatticePoint StepThrough(const CLatticeRun& run, Step&& step) {
    // Copies: the loop's stores (a sink's batch) cannot change them.
    const std::int64_t* const dx = run.pLattice->dx.data();
    const std::int64_t* const dy = run.pLattice->dy.data();
    const int m = run.pLattice->nDirections;
    const int nStart = run.nDirection;
    const CLatticeStep* const pEnd = run.pStepsEnd;
    std::int64_t x = run.x, y = run.y;
    for (const CLatticeStep* pStep = run.pSteps; pStep != pEnd; ++pStep) {
        int d = nStart + pStep->nDirection;
        d -= d >= m ? m : 0;
        x += dx[d];
        y += dy[d];
        step(x, y, pStep->bDraw);
    }
    return CLatticePoint{x, y};
}

// The exact turtle's state: its point in lattice units, its direction (0 .. M-1), whether +
// and - are swapped, its colour.
struct CLatticeTurtle {
    std::int64_t x = 0, y = 0;
    int nDirection = 0;
    bool bSwapped = false;
    int nColour = 0;
};

// The sink takes Draw(x0, y0, x1, y1, nColour) in lattice units, answers Stopped(), and, when
// bPassOver and the plan's level is prepared, MayShow(x, y, box) for an expansion about to be
// walked from (x, y) whose drawing stays in box moved there: false passes over it. A sink may
// take a whole run of leaves at once, DrawRun(run) answering where it ends (StepThrough), in
// place of a Draw for each of its segments.
template <class Sink>
EWalkEnd WalkLattice(const CLSystemPlan& plan, int nLevel, Sink& sink, bool bPassOver,
                     const CWalkControl& control = {}) {
    using namespace lsystem_walk;
    const CLatticeSteps& steps = plan.Steps();
    const std::int64_t* const dx = steps.dx.data();
    const std::int64_t* const dy = steps.dy.data();
    const int m = steps.nDirections;
    int nLeft = steps.nTurn, nRight = m - steps.nTurn;
    const int nHalf = m / 2;
    CLatticeTurtle turtle;
    std::vector<CLatticeTurtle> kept;
    std::vector<CFrame> frames;
    frames.reserve(std::size_t(nLevel) + 1);
    const int nAxiom = plan.AxiomString();
    frames.push_back(FrameOf(plan, nAxiom, nLevel));
    CLookout lookout(control);
    const auto turn = [&](int nBy) {
        turtle.nDirection += nBy;
        turtle.nDirection -= turtle.nDirection >= m ? m : 0;
    };
    // What a token of level 0 does to the turtle (and what any token without a rule does).
    const auto execute = [&](const CPlanToken& token) {
        switch (token.op) {
        case ELSystemOp::Draw: {
            const std::int64_t x = turtle.x + dx[turtle.nDirection];
            const std::int64_t y = turtle.y + dy[turtle.nDirection];
            sink.Draw(turtle.x, turtle.y, x, y, turtle.nColour);
            turtle.x = x;
            turtle.y = y;
            break;
        }
        case ELSystemOp::Move:
            turtle.x += dx[turtle.nDirection];
            turtle.y += dy[turtle.nDirection];
            break;
        case ELSystemOp::TurnLeft:
            turn(nLeft);
            break;
        case ELSystemOp::TurnRight:
            turn(nRight);
            break;
        case ELSystemOp::Reverse:
            turn(nHalf);
            break;
        case ELSystemOp::Swap:
            turtle.bSwapped = !turtle.bSwapped;
            std::swap(nLeft, nRight);
            break;
        case ELSystemOp::Push:
            kept.push_back(turtle);
            break;
        case ELSystemOp::Pop:
            if (!kept.empty()) {
                if (kept.back().bSwapped != turtle.bSwapped) {
                    std::swap(nLeft, nRight);
                }
                turtle = kept.back();
                kept.pop_back();
            }
            break;
        case ELSystemOp::ColourSet:
            turtle.nColour = token.nArg;
            break;
        case ELSystemOp::ColourAdd:
            turtle.nColour = (turtle.nColour + token.nArg) % kLSystemColours;
            break;
        default:
            break;
        }
    };
    // A run of leaves by its steps alone: what its tokens would do, without a switch a token
    // (its turns are folded into the steps' directions).
    const auto replay = [&](const CFrame& frame, const CLatticePath& path) {
        CLatticeRun run;
        run.x = turtle.x;
        run.y = turtle.y;
        run.nDirection = turtle.nDirection;
        run.nColour = turtle.nColour;
        run.pSteps = plan.PathSteps(path, turtle.bSwapped);
        run.pStepsEnd = run.pSteps + path.nCount;
        run.pLattice = &steps;
        if (bPassOver) {
            run.pBox =
                &plan.Summary(frame.nString, frame.nRunLevel, turtle.nDirection, turtle.bSwapped)
                     .box;
        }
        CLatticePoint end;
        if constexpr (requires { sink.DrawRun(run); }) {
            end = sink.DrawRun(run);
        } else {
            std::int64_t x0 = run.x, y0 = run.y;
            end = StepThrough(run, [&](std::int64_t x, std::int64_t y, bool bDraw) {
                if (bDraw) {
                    sink.Draw(x0, y0, x, y, run.nColour);
                }
                x0 = x;
                y0 = y;
            });
        }
        turtle.x = end.x;
        turtle.y = end.y;
        turn(path.nEndDirection[turtle.bSwapped ? 1 : 0]);
        if (path.bSwaps) {
            turtle.bSwapped = !turtle.bSwapped;
            std::swap(nLeft, nRight);
        }
    };
    while (!frames.empty()) {
        CFrame& frame = frames.back();
        if (frame.nLevel == 0) {
            // A run of leaves (level 0, or a small expansion written out), read in one loop:
            // most of a walk's symbols are read here.
            const CFrame leaves = frame;
            frames.pop_back();
            if (lookout.Advance(std::uint64_t(leaves.pEnd - leaves.p))) {
                if (const std::optional<EWalkEnd> end = lookout.Look(sink)) {
                    return *end;
                }
            }
            const CLatticePath& path = plan.Path(leaves.nString, leaves.nRunLevel);
            if (path.bReplayable) {
                replay(leaves, path);
                continue;
            }
            for (const CPlanToken* p = leaves.p; p != leaves.pEnd; ++p) {
                execute(*p);
            }
            continue;
        }
        if (frame.p == frame.pEnd) {
            frames.pop_back();
            continue;
        }
        const CPlanToken& token = *frame.p++;
        if (lookout.Tick()) {
            if (const std::optional<EWalkEnd> end = lookout.Look(sink)) {
                return *end;
            }
        }
        if (token.nRule < 0) {
            execute(token);
            continue;
        }
        const int nChild = frame.nLevel - 1;
        if (bPassOver && plan.StringCounts(token.nRule, nChild).nSymbols >= kSmallestPassedOver) {
            const CLatticeSummary& summary =
                plan.Summary(token.nRule, nChild, turtle.nDirection, turtle.bSwapped);
            if (!sink.MayShow(turtle.x, turtle.y, summary.box)) {
                const CLatticeTurn& whole = plan.Turn(token.nRule, nChild);
                turtle.x += summary.dx;
                turtle.y += summary.dy;
                turn(turtle.bSwapped ? (m - whole.nTurn) % m : whole.nTurn);
                if (whole.bSwaps) {
                    turtle.bSwapped = !turtle.bSwapped;
                    std::swap(nLeft, nRight);
                }
                turtle.nColour = whole.colour.Apply(turtle.nColour);
                continue;
            }
        }
        frames.push_back(FrameOf(plan, token.nRule, nChild));
    }
    return EWalkEnd::Done;
}

// The turtle in floating point: its point in steps of the first length, its heading in
// degrees, the length of its step.
struct CFloatTurtle {
    double x = 0.0, y = 0.0;
    double fHeading = 0.0;
    double fLength = 1.0;
    bool bSwapped = false;
    int nColour = 0;
};

// The sink takes Draw(x0, y0, x1, y1, nColour) in steps, and answers Stopped().
template <class Sink>
EWalkEnd WalkFloat(const CLSystemPlan& plan, int nLevel, Sink& sink,
                   const CWalkControl& control = {}) {
    using namespace lsystem_walk;
    const double fTurn = 360.0 / plan.AngleNumber();
    const std::vector<double>& values = plan.Values();
    CFloatTurtle turtle;
    std::vector<CFloatTurtle> kept;
    std::vector<CFrame> frames;
    frames.reserve(std::size_t(nLevel) + 1);
    const int nAxiom = plan.AxiomString();
    frames.push_back(FrameOf(plan, nAxiom, nLevel));
    CLookout lookout(control);
    // The step of the heading, computed again only when the heading or the length changed.
    double fStepX = 1.0, fStepY = 0.0;
    bool bStepKnown = true;
    const auto turn = [&](double fDegrees) {
        turtle.fHeading =
            std::fmod(turtle.fHeading + (turtle.bSwapped ? -fDegrees : fDegrees), 360.0);
        bStepKnown = false;
    };
    const auto step = [&] {
        if (!bStepKnown) {
            const double fRadians = turtle.fHeading * (std::numbers::pi / 180.0);
            fStepX = turtle.fLength * std::cos(fRadians);
            fStepY = turtle.fLength * std::sin(fRadians);
            bStepKnown = true;
        }
    };
    while (!frames.empty()) {
        CFrame& frame = frames.back();
        if (frame.p == frame.pEnd) {
            frames.pop_back();
            continue;
        }
        const CPlanToken& token = *frame.p++;
        if (lookout.Tick()) {
            if (const std::optional<EWalkEnd> end = lookout.Look(sink)) {
                return *end;
            }
        }
        if (token.nRule >= 0 && frame.nLevel > 0) {
            frames.push_back(FrameOf(plan, token.nRule, frame.nLevel - 1));
            continue;
        }
        switch (token.op) {
        case ELSystemOp::Draw: {
            step();
            const double x = turtle.x + fStepX, y = turtle.y + fStepY;
            sink.Draw(turtle.x, turtle.y, x, y, turtle.nColour);
            turtle.x = x;
            turtle.y = y;
            break;
        }
        case ELSystemOp::Move:
            step();
            turtle.x += fStepX;
            turtle.y += fStepY;
            break;
        case ELSystemOp::TurnLeft:
            turn(fTurn);
            break;
        case ELSystemOp::TurnRight:
            turn(-fTurn);
            break;
        case ELSystemOp::Reverse:
            turn(180.0);
            break;
        case ELSystemOp::TurnDegrees:
            turn(values[std::size_t(token.nArg)]);
            break;
        case ELSystemOp::Scale:
            turtle.fLength *= values[std::size_t(token.nArg)];
            bStepKnown = false;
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
                bStepKnown = false;
            }
            break;
        case ELSystemOp::ColourSet:
            turtle.nColour = token.nArg;
            break;
        case ELSystemOp::ColourAdd:
            turtle.nColour = (turtle.nColour + token.nArg) % kLSystemColours;
            break;
        default:
            break;
        }
    }
    return EWalkEnd::Done;
}
