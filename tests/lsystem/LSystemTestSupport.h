// SPDX-License-Identifier: MIT
// What the L-system tests share: an entry read from a text, the expansion written out whole
// (small levels only), and a turtle of the tests' own in doubles, written from the format's
// description and nothing of the program's turtle, to hold the exact one to.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "lsystem/LSystemGrammar.h"
#include "lsystem/ShippedGrammars.h"

// The first entry of the text; a test fails when it has an error.
inline CLSystemEntry EntryOf(std::string_view text) {
    const CLSystemFile file = ParseLSystem(text);
    EXPECT_TRUE(file.errors.empty()) << (file.errors.empty() ? "" : file.errors[0].strMessage);
    EXPECT_FALSE(file.entries.empty());
    return file.entries.empty() ? CLSystemEntry() : file.entries.front();
}

inline CLSystemEntry ShippedEntry(std::string_view name) {
    return EntryOf(ShippedGrammar(name));
}

// The expansion of the axiom at nLevel, every symbol kept.
inline CLSystemString ExpandWhole(const CLSystemEntry& entry, int nLevel) {
    CLSystemString string = entry.axiom;
    for (int i = 0; i < nLevel; ++i) {
        CLSystemString next;
        for (const CLSystemToken& token : string) {
            const CLSystemRule* pRule = nullptr;
            for (const CLSystemRule& rule : entry.rules) {
                const bool bRewritable = token.op == ELSystemOp::Symbol ||
                                         token.op == ELSystemOp::Draw ||
                                         token.op == ELSystemOp::Move;
                if (bRewritable && rule.chSymbol == token.chSymbol) {
                    pRule = &rule;
                }
            }
            if (pRule != nullptr) {
                next.insert(next.end(), pRule->body.begin(), pRule->body.end());
            } else {
                next.push_back(token);
            }
        }
        string = std::move(next);
    }
    return string;
}

struct CTestSegment {
    double x0, y0, x1, y1;
    int nColour;
};

// The segments of the expansion, by a turtle in doubles: it starts at the origin heading along
// +x, + turns counter-clockwise (y up), steps are 1 long until @ scales them.
inline std::vector<CTestSegment> TestTurtle(const CLSystemEntry& entry, int nLevel) {
    struct CState {
        double x = 0, y = 0, fDegrees = 0, fLength = 1;
        bool bSwapped = false;
        int nColour = 0;
    };
    std::vector<CTestSegment> segments;
    std::vector<CState> stack;
    CState s;
    const double fTurn = 360.0 / entry.nAngle;
    const auto turn = [&s](double fDegrees) { s.fDegrees += s.bSwapped ? -fDegrees : fDegrees; };
    for (const CLSystemToken& token : ExpandWhole(entry, nLevel)) {
        switch (token.op) {
        case ELSystemOp::Draw:
        case ELSystemOp::Move: {
            const double fRadians = s.fDegrees * std::numbers::pi / 180.0;
            const double x = s.x + s.fLength * std::cos(fRadians);
            const double y = s.y + s.fLength * std::sin(fRadians);
            if (token.op == ELSystemOp::Draw) {
                segments.push_back({s.x, s.y, x, y, s.nColour});
            }
            s.x = x;
            s.y = y;
            break;
        }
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
            turn(token.fValue);
            break;
        case ELSystemOp::Scale:
            s.fLength *= token.fValue;
            break;
        case ELSystemOp::Swap:
            s.bSwapped = !s.bSwapped;
            break;
        case ELSystemOp::Push:
            stack.push_back(s);
            break;
        case ELSystemOp::Pop:
            if (!stack.empty()) {
                s = stack.back();
                stack.pop_back();
            }
            break;
        case ELSystemOp::ColourSet:
            s.nColour = ((token.nValue % 16) + 16) % 16;
            break;
        case ELSystemOp::ColourAdd:
            s.nColour = (((s.nColour + token.nValue) % 16) + 16) % 16;
            break;
        default:
            break;
        }
    }
    return segments;
}

// The test's own fit of the segments into (0, 0, nSize, nSize): the box of their ends scaled to
// nSize - 1 pixels along its longer side, centred, y down.
struct CTestFit {
    double fMinX = 0, fMaxY = 0, fScale = 0, fPadX = 0, fPadY = 0;

    CTestFit(const std::vector<CTestSegment>& segments, int nSize) {
        double fMaxX = -1e300, fMinY = 1e300;
        fMinX = 1e300;
        fMaxY = -1e300;
        for (const CTestSegment& s : segments) {
            fMinX = std::min({fMinX, s.x0, s.x1});
            fMaxX = std::max({fMaxX, s.x0, s.x1});
            fMinY = std::min({fMinY, s.y0, s.y1});
            fMaxY = std::max({fMaxY, s.y0, s.y1});
        }
        const double fSpan = std::max(fMaxX - fMinX, fMaxY - fMinY);
        fScale = fSpan > 0 ? (nSize - 1) / fSpan : 0;
        fPadX = ((nSize - 1) - (fMaxX - fMinX) * fScale) / 2;
        fPadY = ((nSize - 1) - (fMaxY - fMinY) * fScale) / 2;
    }
    double X(double x) const { return (x - fMinX) * fScale + fPadX; }
    double Y(double y) const { return (fMaxY - y) * fScale + fPadY; }
};
