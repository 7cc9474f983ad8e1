// SPDX-License-Identifier: MIT
// A curve's parameter record as one value: what the history of changes, the presets and the
// recipes keep of a view, taken from it whole and put back whole.
#pragma once

#include <string>

#include "views/NimbrelBaseView.h"

struct CParameterRecord {
    int nLevel = 0;
    COLORREF crCurve = 0;
    int nFrame = 0;
    int nGrain = 0;
    int nParam1 = 0;
    int nParam2 = 0;
    int nParam3 = 0;
    std::string strFoldCode;
    COLORREF crFirst = 0;
    COLORREF crSecond = 0;
    int nFading = 0;
    // The own curve's grammar: an L-system in the ".l" format; empty for the ten.
    std::string strGrammar;

    bool operator==(const CParameterRecord&) const = default;
};

// Copies the record's colours, what the colour dialog chooses: the curve's colour, the two
// background colours and the fading.
void TakeColours(CParameterRecord& to, const CParameterRecord& from);

CParameterRecord TakeParameterRecord(const CNimbrelBaseView& view);
// Puts the record into the view and nothing more: no repaint is asked for (a copy of a
// picture, which no host shows).
void SetParameterRecord(CNimbrelBaseView& view, const CParameterRecord& record);
// Puts the record into the view and asks its host for the repaint, the way every change of
// the record goes (a host that keeps the record in the store hears of it there).
void PutParameterRecord(CNimbrelBaseView& view, const CParameterRecord& record);
