// SPDX-License-Identifier: MIT
// The Grammar pane's text editor: a plain text editor with the line numbers in a margin, and
// the errors of the grammar marked where they are (the character underlined, its line
// tinted), so that a message's line and column are seen in the text.
#pragma once

#include <vector>

#include <QPlainTextEdit>

#include "lsystem/LSystemGrammar.h"

class CGrammarEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CGrammarEditor(QWidget* pParent = nullptr);

    // Marks each error at its line and column (from 1, in characters); none clears the marks.
    void MarkErrors(const std::vector<CLSystemError>& errors);
    // Puts the cursor at the line and column, and shows it.
    void GoTo(int nLine, int nColumn);
    // The margin's width for the number of lines the text has.
    int LineNumberWidth() const;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    class CLineNumbers;

    // The cursor at a line and column; null cursor when the text has no such line.
    QTextCursor CursorAt(int nLine, int nColumn) const;
    void PaintLineNumbers(QPaintEvent* pEvent);
    void UpdateMargin();

    CLineNumbers* m_pLineNumbers;
};
