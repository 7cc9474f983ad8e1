// SPDX-License-Identifier: MIT
#include "widgets/ColorBar.h"

#include <utility>

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The system palette's twenty static colours: the sixteen of the VGA, the four the system
// adds (money green, sky blue, cream, medium grey) in the middle.
constexpr COLORREF kStandard[CColorBar::kStandardColours] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// QColorDialog::getColor returns an invalid colour when the user cancels, which becomes no answer
// here.
std::optional<QColor> PickWithQtDialog(const QColor& initial, QWidget* pParent) {
    const QColor colour = QColorDialog::getColor(initial, pParent);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

// A function-local static shared by every bar, built on first use, so a picker set through
// SetColourPicker applies to all bars at once.
CColorBar::CColourPicker& CurrentPicker() {
    static CColorBar::CColourPicker picker = &PickWithQtDialog;
    return picker;
}

} // namespace

QColor ColourFromColorRef(COLORREF cr) {
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF ColorRefFromColour(const QColor& colour) {
    // Alpha is dropped, since a COLORREF holds only red, green and blue, red in its low byte.
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

// At least one column, so Rows and CellRect never divide by zero; a zero or negative count gives a
// single column of 20 rows.
CColorBar::CColorBar(int nColumns, QWidget* pParent)
    : QWidget(pParent)
    , m_nColumns(nColumns > 0 ? nColumns : 1) {
    setFocusPolicy(Qt::StrongFocus);
}

void CColorBar::SetHorzMargin(int nMargin) {
    // A negative margin counts as 0.
    m_nHorzMargin = qMax(nMargin, 0);
    update();
}

void CColorBar::SetVertMargin(int nMargin) {
    m_nVertMargin = qMax(nMargin, 0);
    update();
}

void CColorBar::EnableOtherButton(const QString& text) {
    m_strOther = text;
    update();
}

void CColorBar::SetColor(COLORREF cr) {
    // The top byte is cleared, so a COLORREF with bits there still matches its palette entry:
    // 0x01FF0000 is stored as 0x00FF0000, RGB(0, 0, 255), entry 16.
    m_crColour = cr & 0x00FFFFFF;
    update();
}

COLORREF CColorBar::StandardColour(int nIndex) {
    if (nIndex < 0 || nIndex >= kStandardColours) {
        // An index out of range gives 0, the same black as entry 0.
        return 0;
    }
    return kStandard[nIndex];
}

int CColorBar::Rows() const {
    // Rounded up: 20 colours in 5 columns make 4 rows, in 3 columns 7 rows (the last holding two);
    // the extra entry adds a row below.
    const int nPaletteRows = (kStandardColours + m_nColumns - 1) / m_nColumns;
    return m_strOther.isEmpty() ? nPaletteRows : nPaletteRows + 1;
}

int CColorBar::RowHeight() const {
    // All rows share the height left inside the margins, the remainder unused at the bottom: 104
    // pixels with margins 2 and 5 rows give 100 / 5 = 20. At least 1 pixel, so cells never vanish.
    return qMax((height() - 2 * m_nVertMargin) / Rows(), 1);
}

QRect CColorBar::CellRect(int nIndex) const {
    if (nIndex < 0 || nIndex >= kStandardColours) {
        return {};
    }
    // Entry 7 in 5 columns sits at column 2, row 1.
    const int nWidth = qMax((width() - 2 * m_nHorzMargin) / m_nColumns, 1);
    const int nHeight = RowHeight();
    return QRect(m_nHorzMargin + (nIndex % m_nColumns) * nWidth,
                 m_nVertMargin + (nIndex / m_nColumns) * nHeight, nWidth, nHeight);
}

QRect CColorBar::OtherRect() const {
    if (m_strOther.isEmpty()) {
        return {};
    }
    const int nHeight = RowHeight();
    // The extra entry spans the whole width inside the margins on the last row.
    return QRect(m_nHorzMargin, m_nVertMargin + (Rows() - 1) * nHeight, width() - 2 * m_nHorzMargin,
                 nHeight);
}

int CColorBar::GetSelectedIndex() const {
    // A colour not in the table gives -1, so only the extra entry shows it as selected.
    for (int i = 0; i < kStandardColours; ++i) {
        if (kStandard[i] == m_crColour) {
            return i;
        }
    }
    return -1;
}

CColorBar::CColourPicker CColorBar::SetColourPicker(CColourPicker picker) {
    // Returning the previous picker lets the caller put it back later; an empty picker makes the
    // extra entry do nothing.
    return std::exchange(CurrentPicker(), std::move(picker));
}

void CColorBar::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const int nSelected = GetSelectedIndex();
    for (int i = 0; i < kStandardColours; ++i) {
        const QRect rcCell = CellRect(i);
        if (i == nSelected) {
            // The current colour: a sunken frame around its cell, as a pressed button.
            painter.fillRect(rcCell, pal.color(QPalette::Highlight));
        }
        // The swatch is inset 3 pixels, so a selected cell's highlight shows as a ring around it;
        // the outline is shrunk by one pixel because a one-pixel pen draws a rectangle's right and
        // bottom edge one pixel outside it.
        const QRect rcSwatch = rcCell.adjusted(3, 3, -3, -3);
        painter.fillRect(rcSwatch, ColourFromColorRef(kStandard[i]));
        painter.setPen(pal.color(QPalette::Shadow));
        painter.drawRect(rcSwatch.adjusted(0, 0, -1, -1));
    }
    if (m_strOther.isEmpty()) {
        return;
    }
    // Its top is moved down 3 pixels, apart from the last palette row.
    const QRect rcOther = OtherRect().adjusted(1, 3, -1, -1);
    // The extra entry is highlighted only when no palette entry matches the current colour.
    if (nSelected < 0) {
        painter.fillRect(rcOther, pal.color(QPalette::Highlight));
    }
    painter.setPen(pal.color(QPalette::Mid));
    // The button face is inset 2 pixels so the highlight stays visible around it.
    painter.fillRect(rcOther.adjusted(2, 2, -2, -2), pal.color(QPalette::Button));
    painter.drawRect(rcOther.adjusted(2, 2, -3, -3));
    // A colour of no palette entry is shown beside the extra entry's text.
    QRect rcText = rcOther.adjusted(4, 2, -4, -2);
    if (nSelected < 0) {
        // The sample is a square 4 pixels shorter than the text area (at least 1), centred
        // vertically; the text then starts 4 pixels to its right.
        const int nSide = qMax(rcText.height() - 4, 1);
        const QRect rcSample(rcText.left(), rcText.center().y() - nSide / 2, nSide, nSide);
        painter.fillRect(rcSample, ColourFromColorRef(m_crColour));
        painter.setPen(pal.color(QPalette::Shadow));
        painter.drawRect(rcSample.adjusted(0, 0, -1, -1));
        rcText.setLeft(rcSample.right() + 4);
    }
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.drawText(rcText, Qt::AlignCenter, m_strOther);
}

void CColorBar::mouseReleaseEvent(QMouseEvent* pEvent) {
    // Other buttons go on to QWidget's usual handling.
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    // Palette cells are tested before the extra entry; a release in a margin or the unused strip
    // below the rows chooses nothing.
    const QPoint pt = pEvent->position().toPoint();
    for (int i = 0; i < kStandardColours; ++i) {
        if (CellRect(i).contains(pt)) {
            Choose(kStandard[i]);
            return;
        }
    }
    if (OtherRect().contains(pt)) {
        OnOther();
    }
}

void CColorBar::Choose(COLORREF cr) {
    // The colour is stored before the signal, so slots reading GetColor see the new one.
    SetColor(cr);
    emit colourSelected();
}

void CColorBar::OnOther() {
    const CColourPicker& picker = CurrentPicker();
    // With an empty picker the extra entry does nothing.
    if (!picker) {
        return;
    }
    // Cancelling leaves the colour unchanged and emits nothing.
    if (const std::optional<QColor> colour = picker(ColourFromColorRef(m_crColour), this)) {
        Choose(ColorRefFromColour(*colour));
    }
}
