// SPDX-License-Identifier: MIT
#include "ribbon/RibbonInputValidator.h"

#include <QLineEdit>
#include <QToolTip>

#include "qtplatform/Text.h"

namespace {

// Long enough to read two lines.
constexpr int kHintMilliseconds = 6000;

} // namespace

// Parented to the edit box, so it is deleted with it; the rule is held by reference and must
// outlive the validator.
CRibbonInputValidator::CRibbonInputValidator(const CRibbonInputRule& rule, QLineEdit* pEdit)
    : QValidator(pEdit)
    , m_rule(rule)
    , m_pEdit(pEdit) {}

// Any character outside the rule's allowed set makes the whole text Invalid, so the box keeps its
// previous text; a text that is only too long is cut and stays Acceptable. With nMaxLength 4,
// "12345" becomes "1234" and a cursor at 5 moves to 4.
QValidator::State CRibbonInputValidator::validate(QString& input, int& nPos) const {
    const QString allowed = FromAnsi(m_rule.pszAllowed);
    for (const QChar c : input) {
        if (!allowed.contains(c)) {
            ShowHint(m_rule.pszRefused);
            return Invalid;
        }
    }
    if (m_rule.nMaxLength > 0 && input.size() > m_rule.nMaxLength) {
        input.truncate(m_rule.nMaxLength);
        nPos = qMin(nPos, int(m_rule.nMaxLength));
        ShowHint(m_rule.pszCut);
    }
    return Acceptable;
}

void CRibbonInputValidator::ShowHint(const char* pszHint) const {
    if (m_pEdit->hasFocus()) {
        // Placed just under the box's bottom-left corner, in screen coordinates.
        QToolTip::showText(m_pEdit->mapToGlobal(QPoint(0, m_pEdit->height())), FromAnsi(pszHint),
                           m_pEdit, QRect(), kHintMilliseconds);
    }
}
