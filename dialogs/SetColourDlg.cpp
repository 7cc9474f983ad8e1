// SPDX-License-Identifier: MIT
#include "dialogs/SetColourDlg.h"

#include <cstdio>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "dialogs/ColourDialogImages.h"
#include "hosting/PreviewWnd.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"
#include "resources/ColourDialogTemplate.h"
#include "views/NimbrelBaseView.h"
#include "widgets/ColorBar.h"

namespace {

// The number of columns each palette lays its colours in, handed to every CColorBar this dialog
// creates.
constexpr int kPaletteColumns = 5;

// The template's font by its name; on a desktop without it, a font of its metrics (Tahoma,
// or the Arial-metric Liberation Sans the program depends on) rather than a wider default.
QFont DialogFont() {
    const QString strFamily = QString::fromLatin1(kColourDialogTemplate.pszFont);
    // Substitutes are added only while the family has none, so a family that already has
    // substitutes keeps them and repeated dialogs add nothing further.
    if (QFont::substitutes(strFamily).isEmpty()) {
        QFont::insertSubstitutions(
            strFamily,
            {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    }
    // When the template's family is not installed, Qt's font matching tries the substitutes in the
    // order given above.
    QFont font(strFamily);
    font.setPointSize(kColourDialogTemplate.nPointSize);
    return font;
}

} // namespace

CSetColourDlg::CSetColourDlg(QWidget* pParent)
    : QDialog(pParent) {
    // The font must be set before the base units are measured: the template's dialog units are
    // converted with these units, and DoDataExchange builds the controls at that scale.
    setFont(DialogFont());
    m_baseUnits = DialogBaseUnits(font());
    DoDataExchange();
}

CSetColourDlg::~CSetColourDlg() = default;

void CSetColourDlg::DoDataExchange() {
    // The template's controls must exist before any Item lookup below; the three bar items are
    // placeholders that OnInitDialog later covers with palettes.
    m_items.Build(*this, kColourDialogTemplate, m_baseUnits);
    m_wndCurveStatic = m_items.Item<QWidget>(IDC_CURVE_BAR);
    m_wndFirstStatic = m_items.Item<QWidget>(IDC_FIRST_BAR);
    m_wndSecondStatic = m_items.Item<QWidget>(IDC_SECOND_BAR);
    m_btnFading0 = m_items.Item<QPushButton>(IDC_FADING_0);
    m_btnFading1 = m_items.Item<QPushButton>(IDC_FADING_1);
    m_btnFading2 = m_items.Item<QPushButton>(IDC_FADING_2);
    m_btnOK = m_items.Item<QPushButton>(IDOK);
    m_btnCancel = m_items.Item<QPushButton>(IDCANCEL);
    m_btnFading3 = m_items.Item<QPushButton>(IDC_FADING_3);
    m_btnFading4 = m_items.Item<QPushButton>(IDC_FADING_4);
    m_btnFading5 = m_items.Item<QPushButton>(IDC_FADING_5);
    m_btnFading6 = m_items.Item<QPushButton>(IDC_FADING_6);

    // Each button's lambda captures its own index, so a click on button n reaches OnFading(n); the
    // connections exist from construction, before OnInitDialog runs.
    for (int nFading = 0; nFading < int(kFadingButtons.size()); ++nFading) {
        connect(FadingButton(nFading), &QPushButton::clicked, this,
                [this, nFading] { OnFading(nFading); });
    }
}

QWidget* CSetColourDlg::GetDlgItem(int nID) const {
    return m_items.Find(nID);
}

void CSetColourDlg::OnInitDialog() {
    // DoModal calls this again after a caller or test may already have run it; a second run would
    // lay duplicate palettes and a second preview over the first.
    if (m_bInitialised) {
        return;
    }
    m_bInitialised = true;

    for (int nFading = 0; nFading < int(kFadingButtons.size()); ++nFading) {
        QPushButton* pButton = FadingButton(nFading);
        pButton->setIcon(QPixmap::fromImage(FadingPicture(nFading)));
        pButton->setIconSize(QSize(kFadingPictureSide, kFadingPictureSide));
        // The current fading's button stays pressed, framed in the selection's colour as the
        // palettes frame their current colour; choosing another releases it.
        pButton->setCheckable(true);
        // Auto-exclusion applies among checkable siblings only, so the non-checkable OK and Cancel
        // buttons are left out of the fading group.
        pButton->setAutoExclusive(true);
        pButton->setStyleSheet(QStringLiteral("QPushButton:checked { background: palette(base); "
                                              "border: 2px solid palette(highlight); "
                                              "border-radius: 3px; }"));
    }
    // This must come after setCheckable, because setChecked has no effect on a button that cannot
    // be checked.
    MarkFading();
    m_btnOK->setIcon(QPixmap::fromImage(OkMark()));
    m_btnCancel->setIcon(QPixmap::fromImage(CancelMark()));
    for (QPushButton* pButton : {m_btnOK, m_btnCancel}) {
        pButton->setIconSize(QSize(kButtonMarkSide, kButtonMarkSide));
    }

    // The palettes are made here rather than in the constructor because they start at the colours
    // that SetPicture fills in after construction.
    m_wndCurveBar = CreateColourBar(IDC_CURVE_BAR, m_wndCurveStatic, m_crCurve);
    m_wndFirstBar = CreateColourBar(IDC_FIRST_BAR, m_wndFirstStatic, m_crFirst);
    m_wndSecondBar = CreateColourBar(IDC_SECOND_BAR, m_wndSecondStatic, m_crSecond);
    connect(m_wndCurveBar, &CColorBar::colourSelected, this, &CSetColourDlg::OnCurveColour);
    connect(m_wndFirstBar, &CColorBar::colourSelected, this, &CSetColourDlg::OnFirstColour);
    connect(m_wndSecondBar, &CColorBar::colourSelected, this, &CSetColourDlg::OnSecondColour);

    // The preview comes last: it needs m_nCurve and the other values from SetPicture, and it also
    // sets the three RGB labels.
    CreatePreview();
}

int CSetColourDlg::DoModal() {
    OnInitDialog();
    // Any result other than acceptance, including closing the window, is reported as IDCANCEL.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

CColorBar* CSetColourDlg::CreateColourBar(int nID, QWidget* pPlaceholder, COLORREF crCurrent) {
    auto* pBar = new CColorBar(kPaletteColumns, this);
    pBar->SetHorzMargin(0);
    pBar->SetVertMargin(0);
    pBar->EnableOtherButton(QStringLiteral("Other..."));
    // The palette takes the placeholder's rectangle and sits over it; the placeholder itself stays
    // in the dialog.
    pBar->setGeometry(pPlaceholder->geometry());
    m_items.Keep(nID, pBar);
    pBar->SetColor(crCurrent);
    pBar->show();
    return pBar;
}

void CSetColourDlg::CreatePreview() {
    QWidget* pControl = GetDlgItem(IDC_PREVIEW);
    // The view is a new instance chosen by m_nCurve, so the preview draws the same kind of curve
    // as the calling view.
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(m_nCurve);
    // Without the template control or a view there is no preview, and m_pPreview stays all null;
    // the labels below are still filled in.
    if (pControl != nullptr && pView != nullptr) {
        // The raw pointer stays valid after the move below, because moving a unique_ptr hands over
        // ownership without moving the view; CPreviewWnd owns it from then on.
        m_pPreview[std::size_t(m_nCurve)] = pView.get();
        // The choices go in before OnInitialUpdate, so the first paint already shows the chosen
        // colours.
        PutChoicesInto(*pView);
        // The preview paints inside the control's border, in its whole client area.
        m_pPreviewWnd = new CPreviewWnd(std::move(pView), pControl);
        // The template's preview control must be a QFrame; the preview fills the rectangle inside
        // its frame.
        m_pPreviewWnd->setGeometry(static_cast<QFrame*>(pControl)->contentsRect());
        m_pPreviewWnd->OnInitialUpdate();
        m_pPreviewWnd->show();
    }
    SetColourLabel(IDC_CURVE_VALUES, m_crCurve);
    SetColourLabel(IDC_FIRST_VALUES, m_crFirst);
    SetColourLabel(IDC_SECOND_VALUES, m_crSecond);
}

void CSetColourDlg::SetPicture(const CPictureDescription& picture) {
    const CParameterRecord& record = picture.record;
    // Everything is copied, so the caller's picture is left untouched until TakeColoursInto.
    m_nCurve = picture.nCurve;
    m_nLevel = record.nLevel;
    m_nFrame = record.nFrame;
    m_nGrain = record.nGrain;
    m_nParam1 = record.nParam1;
    m_nParam2 = record.nParam2;
    m_nParam3 = record.nParam3;
    m_crCurve = record.crCurve;
    m_crFirst = record.crFirst;
    m_crSecond = record.crSecond;
    m_nFading = record.nFading;
    m_strFoldCode = record.strFoldCode;
    m_strGrammar = record.strGrammar;
}

void CSetColourDlg::TakeColoursInto(CPictureDescription& picture) const {
    // Only the four chosen values are set on this record; the other fields keep their defaults,
    // and TakeColours merges it into the picture's record.
    CParameterRecord chosen;
    chosen.crCurve = m_crCurve;
    chosen.crFirst = m_crFirst;
    chosen.crSecond = m_crSecond;
    chosen.nFading = m_nFading;
    TakeColours(picture.record, chosen);
}

void CSetColourDlg::PutChoicesInto(CNimbrelBaseView& view) const {
    // m_nCurve must index the catalog here. A curve with folds gets only its fold code, colours
    // and fading; the level, grain, frame and parameters go only to the other curves.
    if (FractalCatalog()[std::size_t(m_nCurve)].bFolds) {
        view.SetFoldParameters(m_strFoldCode, m_crCurve, m_crFirst, m_crSecond, m_nFading);
    } else {
        view.SetParameters(m_nLevel, m_nGrain, m_nParam1, m_nParam2, m_nParam3, m_nFrame, m_crCurve,
                           m_crFirst, m_crSecond, m_nFading);
    }
    view.m_strGrammar = m_strGrammar;
}

void CSetColourDlg::UpdatePreview() {
    // A curve index outside the catalog, for example from a hand-edited record, leaves the preview
    // as it is instead of indexing past the array.
    if (m_nCurve < 0 || m_nCurve >= kFractalCount) {
        return;
    }
    CNimbrelBaseView* pView = m_pPreview[std::size_t(m_nCurve)];
    // The entry is null when CreatePreview made no view, so colour changes then update only the
    // labels.
    if (pView == nullptr) {
        return;
    }
    PutChoicesInto(*pView);
    pView->Invalidate(true);
}

void CSetColourDlg::OnCurveColour() {
    // The member follows the palette, and the label and preview are then refreshed from the
    // member; the two handlers below do the same for their colours.
    m_crCurve = m_wndCurveBar->GetColor();
    SetColourLabel(IDC_CURVE_VALUES, m_crCurve);
    UpdatePreview();
}

void CSetColourDlg::OnFirstColour() {
    m_crFirst = m_wndFirstBar->GetColor();
    SetColourLabel(IDC_FIRST_VALUES, m_crFirst);
    UpdatePreview();
}

void CSetColourDlg::OnSecondColour() {
    m_crSecond = m_wndSecondBar->GetColor();
    SetColourLabel(IDC_SECOND_VALUES, m_crSecond);
    UpdatePreview();
}

void CSetColourDlg::OnFading(int nFading) {
    // The auto-exclusive group has already checked the clicked button; MarkFading keeps the shown
    // state tied to m_nFading in every case.
    m_nFading = nFading;
    MarkFading();
    UpdatePreview();
}

QPushButton* CSetColourDlg::FadingButton(int nFading) const {
    // Indices below 0 or at or beyond the table's size, such as -1 or 7, give null instead of
    // reading outside kFadingButtons.
    return nFading >= 0 && nFading < int(kFadingButtons.size())
               ? m_items.Item<QPushButton>(kFadingButtons[std::size_t(nFading)])
               : nullptr;
}

void CSetColourDlg::MarkFading() {
    // A fading outside the seven (a hand-edited setting) leaves every button released.
    if (QPushButton* pButton = FadingButton(m_nFading)) {
        pButton->setChecked(true);
    }
}

void CSetColourDlg::SetColourLabel(int nID, COLORREF cr) {
    auto* pLabel = m_items.Item<QLabel>(nID);
    // The widest text, "RGB: 255,255,255", is 16 characters plus the terminator, well within 32.
    char szText[32];
    std::snprintf(szText, sizeof szText, "RGB: %d,%d,%d", GetRValue(cr), GetGValue(cr),
                  GetBValue(cr));
    pLabel->setText(FromAnsi(szText));
    // The template's label is narrower than "RGB: 255,255,255" in most fonts: it grows to
    // the right, and moves left when it would cross the frame of its group box.
    const int nWidth = pLabel->sizeHint().width();
    // The label only grows: a label already wide enough keeps its template width.
    if (pLabel->width() >= nWidth) {
        return;
    }
    pLabel->resize(nWidth, pLabel->height());
    for (QGroupBox* pGroup : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        const QRect rcGroup = pGroup->geometry();
        // One horizontal base unit is kept clear of the frame. For example, a group ending at x
        // 200 with cx 6 gives nRight 194, and a 90-pixel label that would end at 219 moves to x
        // 105, so it ends at 194; qMax never puts it left of the group.
        const int nRight = rcGroup.right() - m_baseUnits.cx;
        if (rcGroup.contains(pLabel->pos()) && pLabel->geometry().right() > nRight) {
            pLabel->move(qMax(nRight - nWidth + 1, rcGroup.left()), pLabel->y());
        }
    }
}
