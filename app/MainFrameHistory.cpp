// SPDX-License-Identifier: MIT
// The main window's history of record changes: every change a routed command makes to the
// visible curve's record is a step, one drag of a slider one step however far it goes;
// Undo and Redo put a step's record back into its curve, switching to that curve first.
#include <QSlider>

#include "app/ChangeNames.h"
#include "app/MainFrame.h"
#include "app/RibbonLayout.h"
#include "app/RibbonRanges.h"
#include "resources/Resource.h"
#include "ribbon/RibbonSlider.h"

// Undo and Redo run OnUndo and OnRedo; both items are enabled only while the history has a step in
// that direction, and the tooltip names it, so a step named "Zoom" shows "Undo Zoom".
void CMainFrame::MapHistoryCommands() {
    OnCommand(ID_EDIT_UNDO, [this] { OnUndo(); });
    OnCommand(ID_EDIT_REDO, [this] { OnRedo(); });
    OnUpdateCommandUI(ID_EDIT_UNDO, [this](CCmdUI* pCmdUI) {
        const CRecordStep* pStep = m_history.NextUndo();
        pCmdUI->Enable(pStep != nullptr);
        pCmdUI->SetToolTip(pStep != nullptr ? "Undo " + pStep->strName : "Undo");
    });
    OnUpdateCommandUI(ID_EDIT_REDO, [this](CCmdUI* pCmdUI) {
        const CRecordStep* pStep = m_history.NextRedo();
        pCmdUI->Enable(pStep != nullptr);
        pCmdUI->SetToolTip(pStep != nullptr ? "Redo " + pStep->strName : "Redo");
    });
}

// Each slider the ribbon layout lists and the bar actually holds bumps m_nSliderPresses when
// pressed, so every new press gets a new count for GestureOf; elements of other kinds, or ones the
// bar cannot find, are skipped.
void CMainFrame::CountSliderDrags() {
    for (const CRibbonCategoryData& category : RibbonLayout().categories) {
        for (const CRibbonPanelData& panel : category.panels) {
            for (const CRibbonElementData& element : panel.elements) {
                auto* pSlider =
                    element.kind == ERibbonElementKind::Slider
                        ? dynamic_cast<CRibbonSlider*>(m_wndRibbonBar.FindByID(element.nID, false))
                        : nullptr;
                if (pSlider != nullptr) {
                    connect(pSlider->GetSlider(), &QSlider::sliderPressed, this,
                            [this] { ++m_nSliderPresses; });
                }
            }
        }
    }
}

// While the slider of nID is held down, its ID goes in the high 32 bits and the press count in the
// low 32, so every change within one press gets the same key and the next press a different one:
// ID 0x8001 on the 5th press gives 0x0000800100000005. The count wraps after 2^32 presses; a
// released slider or a non-slider gives kNoGesture.
std::uint64_t CMainFrame::GestureOf(UINT nID) const {
    const auto* pSlider = dynamic_cast<const CRibbonSlider*>(m_wndRibbonBar.FindByID(nID));
    if (pSlider == nullptr || !pSlider->GetSlider()->isSliderDown()) {
        return CRecordHistory::kNoGesture;
    }
    return (std::uint64_t(nID) << 32) | (m_nSliderPresses & 0xFFFFFFFF);
}

// `before` is the record read before the command ran; nothing is added when the curve has no view
// or the command left the record unchanged.
void CMainFrame::AddStepOfCommand(UINT nID, const CPictureDescription& before) {
    CNimbrelBaseView* pView = GetView(before.nCurve);
    if (pView == nullptr) {
        return;
    }
    CPictureDescription after = DescribeView(*pView).Unframed();
    if (after == before) {
        return;
    }
    // The callback gives the element's current value for the name: a slider's position as decimal
    // text, an edit's text, and empty when the bar does not hold the element.
    const std::string strName =
        NameOfChange(RibbonLayout(), nID, [this](const CRibbonElementData& element) {
            if (element.kind == ERibbonElementKind::Slider) {
                CRibbonSliderLink* pSlider = m_wndRibbonBar.FindSlider(element.nID);
                return pSlider != nullptr ? std::to_string(pSlider->GetPos()) : std::string();
            }
            CRibbonEditLink* pEdit = m_wndRibbonBar.FindEdit(element.nID);
            return pEdit != nullptr ? pEdit->GetEditText() : std::string();
        });
    m_history.Add({before, std::move(after), strName}, GestureOf(nID));
}

// Values are first held to the ribbon's ranges, and each adjustment is logged; then the view's
// current record becomes the step's `before`, and the step is added under the caller's gesture.
void CMainFrame::ApplyPicture(const CPictureDescription& picture, const std::string& strName,
                              std::uint64_t nGesture) {
    CNimbrelBaseView* pView = GetView(picture.nCurve);
    if (pView == nullptr) {
        return;
    }
    m_bStepMade = true;
    // What comes from outside takes the ribbon's ranges, as a typed value does.
    CPictureDescription held = picture;
    for (const std::string& strChange : HoldToRibbonRanges(held)) {
        AddMessage(strChange);
    }
    // Read before PutRecord; read after it, `before` would equal the new record and Undo would
    // change nothing.
    CPictureDescription before = DescribeView(*pView).Unframed();
    PutRecord(held);
    m_history.Add({std::move(before), held.Unframed(), strName}, nGesture);
    UpdateRibbonCmdUI();
}

// An empty history does nothing; the step's old record goes back through PutRecord, which adds no
// step of its own.
void CMainFrame::OnUndo() {
    m_bStepMade = true;
    if (const std::optional<CRecordStep> step = m_history.Undo()) {
        PutRecord(step->before);
    }
}

void CMainFrame::OnRedo() {
    m_bStepMade = true;
    if (const std::optional<CRecordStep> step = m_history.Redo()) {
        PutRecord(step->after);
    }
}

// The curve is shown first so that its view holds the record when the ribbon is refreshed; a
// missing view still gets the grammar pane synced.
void CMainFrame::PutRecord(const CPictureDescription& picture) {
    ShowCurve(picture.nCurve);
    if (CNimbrelBaseView* pView = GetView(picture.nCurve)) {
        PutParameterRecord(*pView, picture.record);
        // The ribbon shows the record as it does when the view is shown.
        pView->OnShowWindow(true);
    }
    SyncGrammarPane();
}

// Nothing happens when the curve is already active or has no window; otherwise the position
// indexes the catalog, and its tab is activated before the switch.
void CMainFrame::ShowCurve(int nPosition) {
    if (nPosition == GetActivePosition() || GetViewWindow(nPosition) == nullptr) {
        return;
    }
    ActivateCategory(FractalCatalog()[std::size_t(nPosition)].pszTabName);
    SwitchToFractal(nPosition);
}
