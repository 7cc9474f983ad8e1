// SPDX-License-Identifier: MIT
// What a ribbon edit box takes as the user types or pastes: only the characters of its
// input rule, and no more of them than the rule allows. A refused character leaves the box
// as it was; a longer text is cut; either way a hint beside the box says why.
#pragma once

#include <QValidator>

#include "platform/ui/RibbonData.h"

class QLineEdit;

class CRibbonInputValidator : public QValidator {
public:
    CRibbonInputValidator(const CRibbonInputRule& rule, QLineEdit* pEdit);

    State validate(QString& input, int& nPos) const override;

private:
    // Shown while the user types in the box; text the program sets says nothing.
    void ShowHint(const char* pszHint) const;

    const CRibbonInputRule& m_rule;
    QLineEdit* m_pEdit;
};
