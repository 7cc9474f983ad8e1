// SPDX-License-Identifier: MIT
// The own curve: an L-system of the user's own, drawn exactly as the ten are drawn. Its
// grammar is the record's m_strGrammar (the ".l" format; its first entry is drawn), kept in
// the store beside its settings string; a grammar with an error draws the background alone.
#pragma once

#include <memory>
#include <string>

#include "lsystem/LSystemPlan.h"
#include "views/NimbrelBaseView.h"

// The record: m_nLevel, the level (ribbon 0, the axiom, to kMaxLSystemLevel); m_strGrammar;
// the colours and the fading. m_nFrame, m_nGrain and the three parameters are unused.
class COwnCurveView : public CNimbrelBaseView {
public:
    COwnCurveView();
    // Keeps the grammar in the store when the host said so and it changed.
    ~COwnCurveView() override;

    void SetDefaults() override;
    void DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) override;
    // The deepest level whose walk stays within kMaxLSystemSymbols.
    int DeepestShownLevel(const CRect& rcDraw) const override;
    std::string ShownLevelMessage(int nAsked, int nShown) const override;
    // Loads the grammar from the store before the settings string, when the host says so.
    void OnInitialUpdate() override;
    bool KeepChangedSettings() override;

    // The grammar read: its entries and errors, as of the grammar the record holds now.
    const CLSystemFile& Grammar();
    // The plan of its first entry; null while the grammar has an error or no entry.
    CLSystemPlan* Plan();

private:
    // Reads the grammar again when the record's changed since: a cache of the record, which
    // the const questions about the picture fill too.
    void Replan() const;
    bool KeepGrammar();

    mutable bool m_bPlanned = false;
    mutable std::string m_strPlanned; // the grammar m_grammar and m_pPlan were made from
    mutable CLSystemFile m_grammar;
    mutable std::unique_ptr<CLSystemPlan> m_pPlan;
    // The grammar as the store held it when loaded or last written.
    std::string m_strKeptGrammar;
    bool m_bGrammarKept = false;
};
