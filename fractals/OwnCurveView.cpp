// SPDX-License-Identifier: MIT
#include "fractals/OwnCurveView.h"

#include <algorithm>
#include <new>

#include "lsystem/LSystemDrawing.h"
#include "lsystem/ShippedGrammars.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/CurveSquare.h"

COwnCurveView::COwnCurveView()
    : CNimbrelBaseView(kOwnCurveSettings) {
    SetDefaults();
    BindSlider(ID_OWN_CURVE_SLIDER_RECURSION, ID_OWN_CURVE_RECURSION, &COwnCurveView::m_nLevel);
    MapColourCommand(ID_OWN_CURVE_COLOR);
    MapClipboardCommand(ID_OWN_CURVE_CLIPBOARD);
}

COwnCurveView::~COwnCurveView() {
    // A grammar that changed but was not kept through KeepChangedSettings is written as the view
    // goes; the write's result is dropped.
    KeepGrammar();
}

void COwnCurveView::SetDefaults() {
    ResetParameters();
    m_nLevel = 4;
    m_strGrammar = std::string(ShippedGrammar("Gosper"));
    m_crCurve = RGB(0, 84, 147);
    m_Background.m_crFirst = RGB(255, 255, 255);
    m_Background.m_crSecond = RGB(190, 220, 250);
    m_Background.m_nFading = 1;
}

void COwnCurveView::OnInitialUpdate() {
    // Only a host that loads from the store replaces the default grammar. A grammar read here is
    // marked as kept, so KeepGrammar writes it back only once it changes.
    if (GetHosting().bLoadsStore) {
        long nBusy = 0;
        if (const std::optional<std::string> strGrammar = ReadOwnCurveGrammar(&nBusy)) {
            m_strGrammar = *strGrammar;
            m_strKeptGrammar = *strGrammar;
            m_bGrammarKept = true;
        }
    }
    CNimbrelBaseView::OnInitialUpdate();
}

bool COwnCurveView::KeepChangedSettings() {
    const bool bSettingsKept = CNimbrelBaseView::KeepChangedSettings();
    // The base result is held first, so the grammar is still written when the settings fail; a
    // failure of either gives false.
    return KeepGrammar() && bSettingsKept;
}

bool COwnCurveView::KeepGrammar() {
    if (!GetHosting().bKeepsInStore || (m_bGrammarKept && m_strGrammar == m_strKeptGrammar)) {
        return true;
    }
    // A nonzero result is a failure, and the kept copy stays as it was, so the next call tries the
    // write again.
    if (WriteOwnCurveGrammar(m_strGrammar) != 0) {
        return false;
    }
    m_strKeptGrammar = m_strGrammar;
    m_bGrammarKept = true;
    return true;
}

void COwnCurveView::Replan() const {
    // The cache is keyed on the grammar text alone.
    if (m_bPlanned && m_strPlanned == m_strGrammar) {
        return;
    }
    // The grammar is marked as planned before it is parsed, so one that has errors or runs out of
    // memory is not parsed again until its text changes.
    m_bPlanned = true;
    m_strPlanned = m_strGrammar;
    // The old plan is dropped first, so any path that makes no new plan leaves null.
    m_pPlan.reset();
    // Without the memory for its plan the grammar draws nothing, as one with an error.
    try {
        m_grammar = ParseLSystem(m_strGrammar);
        // Only the first entry is planned, and only when the file has no error.
        if (m_grammar.errors.empty() && !m_grammar.entries.empty()) {
            m_pPlan = std::make_unique<CLSystemPlan>(m_grammar.entries.front());
        }
    } catch (const std::bad_alloc&) {
        m_grammar = CLSystemFile{};
        m_pPlan.reset();
    }
}

const CLSystemFile& COwnCurveView::Grammar() {
    Replan();
    return m_grammar;
}

CLSystemPlan* COwnCurveView::Plan() {
    Replan();
    return m_pPlan.get();
}

int COwnCurveView::DeepestShownLevel(const CRect& /*rcDraw*/) const {
    Replan();
    const CLSystemPlan* pPlan = m_pPlan.get();
    // Without a plan, no level below the ceiling is reported.
    return pPlan != nullptr ? pPlan->DeepestLevelWithin(kMaxLSystemLevel) : kMaxLSystemLevel;
}

std::string COwnCurveView::ShownLevelMessage(int nAsked, int nShown) const {
    return "Level " + std::to_string(nAsked) + " of this grammar walks more than " +
           FormatLSystemCount(kMaxLSystemSymbols) + " symbols: the picture is drawn at level " +
           std::to_string(nShown) + ", the deepest within them.";
}

void COwnCurveView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    m_Background.Fill(*prcBackground, pDC);
    CLSystemPlan* pPlan = Plan();
    if (pPlan == nullptr || !HasRoomForCurve(*prcDraw)) {
        return;
    }
    // The asked level is clamped to 0..kMaxLSystemLevel, then lowered to the deepest level whose
    // walk stays within the symbol budget.
    const int nLevel = pPlan->DeepestLevelWithin(std::clamp(m_nLevel, 0, kMaxLSystemLevel));
    // The surfaces never throw; the walk's own memory (its stacks, the plan's tables) may run
    // out, and then the picture is what was drawn so far.
    try {
        DrawLSystem(pDC, *pPlan, nLevel, *prcDraw, CLSystemPen{m_crCurve, 1});
    } catch (const std::bad_alloc&) {
    }
}
