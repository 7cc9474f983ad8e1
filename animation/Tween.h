// SPDX-License-Identifier: MIT
// A record part of the way between two: what a morph, a growth and a colour change show. The
// record is integers and is interpolated in integers: each member rounded from its straight
// line, the level one after another (each level as long as the next), each colour channel on
// its own. What has no way between (a fold code, an own curve's grammar, a curve of another
// kind) changes half way.
#pragma once

#include "views/ParameterRecord.h"

// The level fE of the way from nFrom to nTo (fE from 0 to 1): each level of the range shown
// for an equal share of the move, nTo from the last share on.
int TweenLevel(int nFrom, int nTo, double fE);
// A whole number fE of the way, rounded to the nearer (half away from zero).
int TweenInteger(int nFrom, int nTo, double fE);
// A colour fE of the way, each of its channels by TweenInteger.
COLORREF TweenColour(COLORREF crFrom, COLORREF crTo, double fE);
// The record fE of the way: the level by TweenLevel, the other numbers and the colours by
// TweenInteger; the fold code, and for a curve drawn from it (bFolds) the fold count with it,
// and the grammar from the nearer record.
CParameterRecord TweenRecord(const CParameterRecord& from, const CParameterRecord& to, double fE,
                             bool bFolds);
