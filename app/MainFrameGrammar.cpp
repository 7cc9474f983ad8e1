// SPDX-License-Identifier: MIT
// The main window's part in the own curve: the Grammar pane's toggle, each checked edit of the
// pane one step of the history on the own curve, the pane following the curve's record
// (undo, a preset, a recipe, the level) and the status bar saying when the grammar is drawn
// approximately.
#include "app/GrammarEditor.h"
#include "app/MainFrame.h"
#include "fractals/OwnCurveView.h"
#include "platform/ui/MessageBox.h"
#include "resources/Resource.h"

namespace {

// Edits of the grammar closer together than this are one burst of typing, one step of the
// history (the pane checks and draws the text after a much shorter pause).
constexpr qint64 kGrammarBurstGapMs = 1000;
// The gestures of the grammar's bursts, apart from the sliders' (which carry their command).
constexpr std::uint64_t kGrammarGestures = std::uint64_t(ID_OWN_CURVE_GRAMMAR) << 32;

} // namespace

void CMainFrame::MapGrammarCommands() {
    OnCommand(ID_OWN_CURVE_GRAMMAR, [this] {
        const bool bShow = m_wndGrammar.isHidden();
        m_wndGrammar.setVisible(bShow);
        if (bShow) {
            SyncGrammarPane();
            m_wndGrammar.raise();
            m_wndGrammar.GetEditor()->setFocus();
        }
    });
    OnUpdateCommandUI(ID_OWN_CURVE_GRAMMAR,
                      [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(!m_wndGrammar.isHidden()); });
}

void CMainFrame::ConnectGrammarPane() {
    connect(&m_wndGrammar, &CGrammarPane::GrammarEdited, this, &CMainFrame::OnGrammarEdited);
    connect(this, &CMainFrame::ActiveViewChanged, this, [this] { SyncGrammarPane(); });
}

CNimbrelBaseView* CMainFrame::OwnCurveView() const {
    for (const CFractalInfo& info : FractalCatalog()) {
        if (info.bGrammar) {
            return GetView(info.nPosition);
        }
    }
    return nullptr;
}

void CMainFrame::OnGrammarEdited(const QString& strGrammar) {
    CNimbrelBaseView* pView = OwnCurveView();
    if (pView == nullptr) {
        return;
    }
    CPictureDescription picture = DescribeView(*pView).Unframed();
    picture.record.strGrammar = strGrammar.toStdString();
    if (!m_sinceGrammarEdit.isValid() || m_sinceGrammarEdit.elapsed() > kGrammarBurstGapMs) {
        ++m_nGrammarBursts;
    }
    m_sinceGrammarEdit.start();
    ApplyPicture(picture, "Grammar Edit", kGrammarGestures | (m_nGrammarBursts & 0xFFFFFFFF));
}

void CMainFrame::SyncGrammarPane() {
    auto* pView = dynamic_cast<COwnCurveView*>(OwnCurveView());
    if (pView == nullptr) {
        return;
    }
    m_wndGrammar.ShowRecord(pView->m_strGrammar, pView->m_nLevel);
    const CLSystemPlan* pPlan = GetActiveView() == pView ? pView->Plan() : nullptr;
    m_pApproximatePane->setVisible(pPlan != nullptr && pPlan->IsApproximate());
}

bool CMainFrame::OpenGrammarFile(const QString& strPath) {
    // A file opened is a step of its own, not a part of the typing before it.
    m_sinceGrammarEdit.invalidate();
    m_wndGrammar.show();
    m_wndGrammar.raise();
    SyncGrammarPane();
    const std::string strError = m_wndGrammar.OpenFile(strPath);
    if (!strError.empty()) {
        const std::string strMessage =
            "Nothing was opened from " + strPath.toStdString() + ".\n" + strError;
        AfxMessageBox(strMessage, MB_OK | MB_ICONERROR);
        ShowStatusMessage(strMessage);
        return false;
    }
    AddMessage("Grammar taken from " + strPath.toStdString());
    return true;
}
