// SPDX-License-Identifier: MIT
#include "views/ParameterRecord.h"

// Moves a view's parameter record into and out of one value. TakeParameterRecord copies every
// field, including the background's colours and fading. SetParameterRecord writes them back
// without a repaint, and PutParameterRecord adds the repaint. TakeColours copies only the four
// colour fields, so callers can merge what the colour dialog chose into a fresh record.
void TakeColours(CParameterRecord& to, const CParameterRecord& from) {
    to.crCurve = from.crCurve;
    to.crFirst = from.crFirst;
    to.crSecond = from.crSecond;
    to.nFading = from.nFading;
}

CParameterRecord TakeParameterRecord(const CNimbrelBaseView& view) {
    CParameterRecord record;
    record.nLevel = view.m_nLevel;
    record.crCurve = view.m_crCurve;
    record.nFrame = view.m_nFrame;
    record.nGrain = view.m_nGrain;
    record.nParam1 = view.m_nParam1;
    record.nParam2 = view.m_nParam2;
    record.nParam3 = view.m_nParam3;
    record.strFoldCode = view.m_strFoldCode;
    record.strGrammar = view.m_strGrammar;
    record.crFirst = view.m_Background.m_crFirst;
    record.crSecond = view.m_Background.m_crSecond;
    record.nFading = view.m_Background.m_nFading;
    return record;
}

void SetParameterRecord(CNimbrelBaseView& view, const CParameterRecord& record) {
    view.SetParameters(record.nLevel, record.nGrain, record.nParam1, record.nParam2, record.nParam3,
                       record.nFrame, record.crCurve, record.crFirst, record.crSecond,
                       record.nFading);
    // SetParameters does not touch the fold code or grammar, so they are set after it; the fold
    // code's length in nParam1 is not recomputed.
    view.m_strFoldCode = record.strFoldCode;
    view.m_strGrammar = record.strGrammar;
}

void PutParameterRecord(CNimbrelBaseView& view, const CParameterRecord& record) {
    SetParameterRecord(view, record);
    // The repaint asked for erases the view first.
    view.Invalidate(true);
}
