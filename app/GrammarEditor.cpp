// SPDX-License-Identifier: MIT
#include "app/GrammarEditor.h"

#include <algorithm>

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace {

// Room beside the numbers, in pixels.
constexpr int kMarginPadding = 6;
const QColor kErrorLine(255, 228, 228);
const QColor kErrorMark(200, 0, 0);

} // namespace

// The margin the line numbers are painted in, by the editor.
class CGrammarEditor::CLineNumbers : public QWidget {
public:
    // A child of the editor, which owns it; it draws nothing itself and asks the editor for its
    // width and its painting.
    explicit CLineNumbers(CGrammarEditor* pEditor)
        : QWidget(pEditor)
        , m_pEditor(pEditor) {}

    QSize sizeHint() const override { return QSize(m_pEditor->LineNumberWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* pEvent) override { m_pEditor->PaintLineNumbers(pEvent); }

private:
    CGrammarEditor* m_pEditor;
};

CGrammarEditor::CGrammarEditor(QWidget* pParent)
    : QPlainTextEdit(pParent)
    , m_pLineNumbers(new CLineNumbers(this)) {
    setObjectName(QStringLiteral("GrammarEditor"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab inserts a tab character instead of moving the focus out of the editor.
    setTabChangesFocus(false);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    // A new line can add a digit to the numbers, so the margin's width is worked out again
    // whenever the line count changes.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargin(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rc, int nDy) {
        // On a scroll the numbers move by the same amount as the text; otherwise only the strip of
        // the margin beside the changed area is repainted.
        if (nDy != 0) {
            m_pLineNumbers->scroll(0, nDy);
        } else {
            m_pLineNumbers->update(0, rc.y(), m_pLineNumbers->width(), rc.height());
        }
    });
    UpdateMargin();
}

int CGrammarEditor::LineNumberWidth() const {
    int nDigits = 1;
    // One digit, plus one for each power of ten the line count reaches: 1234 lines give 4 digits,
    // and an empty document counts as one line.
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) {
        ++nDigits;
    }
    // The widest line number, at the width of '9', with padding on both sides.
    return 2 * kMarginPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * nDigits;
}

void CGrammarEditor::UpdateMargin() {
    setViewportMargins(LineNumberWidth(), 0, 0, 0);
}

void CGrammarEditor::resizeEvent(QResizeEvent* pEvent) {
    QPlainTextEdit::resizeEvent(pEvent);
    const QRect rc = contentsRect();
    // The margin covers the left edge of the contents, in the room UpdateMargin leaves by moving
    // the viewport right.
    m_pLineNumbers->setGeometry(QRect(rc.left(), rc.top(), LineNumberWidth(), rc.height()));
}

void CGrammarEditor::PaintLineNumbers(QPaintEvent* pEvent) {
    QPainter painter(m_pLineNumbers);
    painter.fillRect(pEvent->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // The block's top in the viewport's coordinates, which the margin shares, since both start at
    // the contents' top.
    int nTop = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Walks down from the first visible block and stops once a block starts below the area being
    // repainted.
    while (block.isValid() && nTop <= pEvent->rect().bottom()) {
        const int nHeight = qRound(blockBoundingRect(block).height());
        // Blocks that end above the area are skipped; numbers are 1-based and right-aligned,
        // keeping the padding clear of the text.
        if (block.isVisible() && nTop + nHeight >= pEvent->rect().top()) {
            painter.drawText(0, nTop, m_pLineNumbers->width() - kMarginPadding, nHeight,
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1));
        }
        nTop += nHeight;
        block = block.next();
    }
}

QTextCursor CGrammarEditor::CursorAt(int nLine, int nColumn) const {
    // nLine is 1-based; a line past the end gives an invalid block and a null cursor.
    const QTextBlock block = document()->findBlockByNumber(nLine - 1);
    if (!block.isValid()) {
        return {};
    }
    // The column counts characters; a character beyond the first plane takes two of Qt's.
    const QString strText = block.text();
    int nOffset = 0;
    // Columns are 1-based: for "a😀b", column 3 steps over 'a' (one unit) and the emoji (two units)
    // to offset 3, which is 'b'. A column of 1 or less stays at the start.
    for (int nCharacter = 1; nCharacter < nColumn && nOffset < strText.size(); ++nCharacter) {
        nOffset += strText[nOffset].isHighSurrogate() ? 2 : 1;
    }
    QTextCursor cursor(block);
    // A column beyond the line's end lands at the end of the line.
    cursor.setPosition(block.position() + std::min<int>(nOffset, int(strText.size())));
    return cursor;
}

void CGrammarEditor::MarkErrors(const std::vector<CLSystemError>& errors) {
    QList<QTextEdit::ExtraSelection> marks;
    // Each error gives two marks: a full-width background on its line, and a wavy underline
    // carrying the message as its tooltip. Errors whose line is not in the document are skipped.
    for (const CLSystemError& error : errors) {
        QTextCursor cursor = CursorAt(error.nLine, error.nColumn);
        if (cursor.isNull()) {
            continue;
        }
        QTextEdit::ExtraSelection line;
        line.cursor = cursor;
        line.format.setBackground(kErrorLine);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(line);
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        // The character at the column, or the end of the line when the error is there.
        if (!mark.cursor.atBlockEnd()) {
            mark.cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        }
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(kErrorMark);
        mark.format.setToolTip(QString::fromStdString(error.strMessage));
        marks.append(mark);
    }
    // Replaces any earlier marks, so an empty list clears them all.
    setExtraSelections(marks);
}

void CGrammarEditor::GoTo(int nLine, int nColumn) {
    const QTextCursor cursor = CursorAt(nLine, nColumn);
    // A position outside the document leaves the cursor and the focus as they were.
    if (!cursor.isNull()) {
        setTextCursor(cursor);
        ensureCursorVisible();
        setFocus();
    }
}
