// SPDX-License-Identifier: MIT
#include "views/NimbrelBaseView.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <utility>
#include <typeinfo>

#include "platform/ui/MessageBox.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/ColourDialogRunner.h"
#include "views/CurveSquare.h"
#include "views/ParameterRecord.h"
#include "views/PictureDescription.h"
#include "views/ScaledPenDC.h"

namespace {

// The scroll window's total size: smaller windows show scroll bars.
constexpr int kScrollSize = 100;

// Carries a curve view through its host's life and keeps its parameter record in step with the
// ribbon and the settings store. OnInitialUpdate loads the stored record and remembers its text,
// and KeepChangedSettings, which the destructor runs again, compares against that text before it
// writes. Each paint holds the record's level to what the drawing square shows, or deepens it for
// detail. It writes that level into the record member only for the DrawFractal call. BindSlider
// and the Map helpers register handlers that change a record member and ask the host to repaint.
void ShowOnEdit(CRibbonEditLink* pEdit, int nValue, const std::string& strLabel) {
    pEdit->SetEditText(std::to_string(nValue));
    pEdit->SetTextAlign(ES_CENTER);
    pEdit->SetLabel(strLabel);
}

} // namespace

CNimbrelBaseView::CNimbrelBaseView(const char* pszSettingsName)
    : m_pMainFrame(AfxGetMainFrame())
    , m_pszSettingsName(pszSettingsName) {}

CNimbrelBaseView::~CNimbrelBaseView() {
    // The result is dropped here: a failed write leaves the store as it was.
    KeepChangedSettings();
}

void CNimbrelBaseView::AttachHost(CViewHost* pHost) {
    m_pHost = pHost;
    // A null host gives kUnhosted, so no ribbon, store or output pane is used.
    m_hosting = pHost != nullptr ? pHost->GetHosting() : kUnhosted;
}

void CNimbrelBaseView::DetachHost() {
    m_pHost = nullptr;
}

void CNimbrelBaseView::OnInitialUpdate() {
    if (m_pHost != nullptr) {
        m_pHost->SetScrollSizes(kScrollSize, kScrollSize);
    }
    if (m_hosting.bUsesRibbon) {
        // Read again here, since the frame may not have existed when the view was constructed.
        m_pMainFrame = AfxGetMainFrame();
        if (m_pMainFrame == nullptr) {
            AfxMessageBox("Internal Error: Unable to Grab Pointer to CMainFrame");
        }
    }
    if (m_hosting.bLoadsStore) {
        // Order matters: the raw text is what the store held, and LoadSettings applies it.
        // FormatSettings then gives the record's own text after the load, which is what later
        // changes are measured against.
        m_strFoundInStore = ReadViewSettings(m_pszSettingsName);
        m_bKeptInStore = LoadSettings(m_pszSettingsName) != 0;
        m_strKept = FormatSettings(m_pszSettingsName);
    }
    // Puts the loaded values of the bound sliders on the ribbon.
    OnShowWindow(true);
}

bool CNimbrelBaseView::KeepChangedSettings() {
    if (!m_hosting.bKeepsInStore) {
        return true;
    }
    const std::string strText = FormatSettings(m_pszSettingsName);
    // Unchanged, and the store held a record this view read: nothing to write.
    if (strText == m_strKept && m_bKeptInStore) {
        return true;
    }
    if (strText == m_strKept) {
        long nBusy = 0;
        const std::optional<std::string> strNow = ReadViewSettings(m_pszSettingsName, &nBusy);
        // A busy store cannot tell whether another window wrote, so nothing is written and false
        // is returned.
        if (nBusy != 0) {
            return false;
        }
        if (strNow != m_strFoundInStore) {
            // Unchanged here, and another window has stored the record since: its copy stays.
            m_bKeptInStore = true;
            return true;
        }
    }
    // Reached when the record changed, or when it is unchanged and the store still holds what it
    // held at load. An unread record's text is then written once. A nonzero answer is a failure,
    // and the kept text stays as it was.
    if (WriteViewSettings(m_pszSettingsName, strText) != 0) {
        return false;
    }
    m_strKept = strText;
    m_bKeptInStore = true;
    return true;
}

int CNimbrelBaseView::ShownLevel() const {
    // A pointer to member, so a curve can name another record field as its depth.
    const int nLevel = this->*LevelMember();
    // The shown level never drops below 1. For example, level 9 with DeepestShownLevel 6 shows 6.
    // The default INT_MAX leaves the level as asked.
    return HasRoomForCurve(m_rcDraw) ? std::min(nLevel, std::max(DeepestShownLevel(m_rcDraw), 1))
                                     : nLevel;
}

int CNimbrelBaseView::DrawnLevel() const {
    const int nShown = ShownLevel();
    if (!HasRoomForCurve(m_rcDraw)) {
        return nShown;
    }
    // A description's detail is drawn as deep as this square resolves, so that a picture
    // described for a large square never recurses without end in a small one.
    if (m_nDetailLevel > 0) {
        // For example, a detail level of 12, a square resolving 8 and a shown level of 5 give
        // min(12, max(8, 5)) = 8.
        return std::min(m_nDetailLevel, std::max(DeepestDetailLevel(m_rcDraw), nShown));
    }
    // With the default DeepestDetailLevel of 0, following the size never changes the shown level.
    return m_bDetailFollowsSize ? std::max(nShown, DeepestDetailLevel(m_rcDraw)) : nShown;
}

int CNimbrelBaseView::DetailLevel() const {
    const int nDrawn = DrawnLevel();
    // Zero when the drawn level is the record's, so a description carries detail only when it
    // differs.
    return nDrawn != ShownLevel() ? nDrawn : 0;
}

void CNimbrelBaseView::OnPictureRequested() {
    TellShownLevel(this->*LevelMember(), ShownLevel());
}

void CNimbrelBaseView::OnDraw(CDC* pDC) {
    int& nLevel = this->*LevelMember();
    const int nShown = ShownLevel();
    // Told before the level is swapped, with the level the record asks for.
    TellShownLevel(nLevel, nShown);
    const int nDrawn = DrawnLevel();
    // The record keeps the level asked for; only this paint draws less, or deeper where the
    // detail follows the size (and its recursions may then go beyond the ribbon's maximum).
    const int nAsked = std::exchange(nLevel, nDrawn);
    // Read by LevelLimit, PaintsDetail and RecordLevelOfPaint while DrawFractal runs.
    m_nPaintDetail = nDrawn != nShown ? nDrawn : 0;
    m_nPaintRecordLevel = nShown;
    if (m_nPenScale > 1) {
        // Scaled pens are drawn through a wrapper DC given the curve's widest pen.
        CScaledPenDC scaled(*pDC, m_nPenScale, WidestPen());
        DrawFractal(&scaled, &m_rcBackground, &m_rcDraw);
    } else {
        DrawFractal(pDC, &m_rcBackground, &m_rcDraw);
    }
    // Cleared after the paint, so LevelLimit outside a paint sees no detail.
    m_nPaintDetail = 0;
    nLevel = nAsked;
}

int CNimbrelBaseView::DeepestShownLevel(const CRect& /*rcDraw*/) const {
    return INT_MAX;
}

int CNimbrelBaseView::DeepestDetailLevel(const CRect& /*rcDraw*/) const {
    return 0;
}

std::string CNimbrelBaseView::ShownLevelMessage(int nAsked, int nShown) const {
    return "Level " + std::to_string(nAsked) +
           " is beyond what this size can show: the picture is drawn at level " +
           std::to_string(nShown) + ". Zoom in or enlarge the window to see the deeper levels.";
}

void CNimbrelBaseView::TellShownLevel(int nAsked, int nShown) {
    // Once for each limit: a drag down below it and back beyond it, or further beyond it,
    // is no news.
    if (nShown >= nAsked || nShown == m_nToldShown) {
        return;
    }
    m_nToldShown = nShown;
    // Only the main window's view writes to the output pane.
    if (m_hosting == kMainWindowHosting && m_pMainFrame != nullptr) {
        m_pMainFrame->AddMessage(ShownLevelMessage(nAsked, nShown));
    }
}

void CNimbrelBaseView::OnSize(const CRect& rcPicture) {
    ComputeDrawingRects(rcPicture);
}

void CNimbrelBaseView::OnShowWindow(bool bShow) {
    if (!bShow) {
        return;
    }
    for (const CSliderBinding& slider : m_sliders) {
        // Pushes each member's current value in binding order, so the ribbon shows this view's
        // record.
        SetRibbonSlider(slider.nSliderID, slider.nEditID, this->*slider.pMember,
                        kStandardRibbonLabel);
    }
}

void CNimbrelBaseView::ResetParameters() {
    // The reset record has level 5, black colours and no fading, and it clears the fold code and
    // grammar.
    m_nLevel = 5;
    m_crCurve = 0;
    m_nFrame = 0;
    m_nGrain = 0;
    m_nParam1 = 0;
    m_nParam2 = 0;
    m_nParam3 = 0;
    m_strFoldCode.clear();
    m_strGrammar.clear();
    m_Background.m_crFirst = 0;
    m_Background.m_crSecond = 0;
    m_Background.m_nFading = 0;
}

void CNimbrelBaseView::SetParameters(int nLevel, int nGrain, int nParam1, int nParam2, int nParam3,
                                     int nFrame, COLORREF crCurve, COLORREF crFirst,
                                     COLORREF crSecond, int nFading) {
    m_nLevel = nLevel;
    m_nGrain = nGrain;
    m_nParam1 = nParam1;
    m_nParam2 = nParam2;
    m_nParam3 = nParam3;
    m_nFrame = nFrame;
    m_crCurve = crCurve;
    m_Background.m_crFirst = crFirst;
    m_Background.m_crSecond = crSecond;
    m_Background.m_nFading = nFading;
}

void CNimbrelBaseView::SetFoldParameters(const std::string& strFoldCode, COLORREF crCurve,
                                         COLORREF crFirst, COLORREF crSecond, int nFading) {
    // The fold code's length goes to nParam1, and the level, grain and frame are set to zero.
    SetParameters(0, 0, int(strFoldCode.size()), 0, 0, 0, crCurve, crFirst, crSecond, nFading);
    m_strFoldCode = strFoldCode;
}

void CNimbrelBaseView::ComputeDrawingRects(const CRect& rcWindow) {
    m_rcWindow = rcWindow;
    LayOutDrawing(rcWindow, m_rcBackground, m_rcDraw);
}

void CNimbrelBaseView::LayOutDrawing(const CRect& rcWindow, CRect& rcBackground, CRect& rcDraw) {
    // The background sits 4 pixels inside the window, and the drawing square a further 4 inside a
    // centred square of the shorter side. For example, the window (0, 0, 208, 108) gives the
    // background (4, 4, 204, 104) and the square (58, 8, 150, 100). When the width and height
    // differ by an odd amount, the truncated halving leaves the square one pixel wider or taller.
    rcBackground = {rcWindow.left + 4, rcWindow.top + 4, rcWindow.right - 4, rcWindow.bottom - 4};
    const int w = rcBackground.Width();
    const int h = rcBackground.Height();
    const int m = w < h ? w : h;
    const int dx = (w - m) / 2;
    const int dy = (h - m) / 2;
    rcDraw = {rcBackground.left + dx + 4, rcBackground.top + dy + 4, rcBackground.right - dx - 4,
              rcBackground.bottom - dy - 4};
}

void CNimbrelBaseView::ComputeDrawingRects() {
    if (m_pHost != nullptr) {
        // Without a host, the rectangles stay as they were.
        ComputeDrawingRects(m_pHost->GetWindowRectInClient());
    }
}

std::vector<CNimbrelBaseView::CBoundSlider> CNimbrelBaseView::BoundSliders() const {
    std::vector<CBoundSlider> sliders;
    for (const CSliderBinding& binding : m_sliders) {
        sliders.push_back({binding.nSliderID, binding.pMember});
    }
    return sliders;
}

int CNimbrelBaseView::ReadRibbonSlider(UINT nSliderID, UINT nEditID) {
    return ReadRibbonSlider(nSliderID, nEditID, kStandardRibbonLabel);
}

int CNimbrelBaseView::ReadRibbonSlider(UINT nSliderID, UINT nEditID, const std::string& strLabel) {
    // A missing ribbon or slider reads as 1.
    int nResult = 1;
    CRibbonBarLink* pRibbon = FindRibbonBar();
    if (pRibbon == nullptr) {
        return nResult;
    }
    if (CRibbonSliderLink* pSlider = pRibbon->FindSlider(nSliderID)) {
        nResult = pSlider->GetPos();
    }
    if (CRibbonEditLink* pEdit = pRibbon->FindEdit(nEditID)) {
        // The edit beside the slider echoes the value read.
        ShowOnEdit(pEdit, nResult, strLabel);
    }
    return nResult;
}

void CNimbrelBaseView::SetRibbonSlider(UINT nSliderID, UINT nEditID, int nValue,
                                       const std::string& strLabel) {
    CRibbonBarLink* pRibbon = FindRibbonBar();
    if (pRibbon == nullptr) {
        return;
    }
    if (CRibbonSliderLink* pSlider = pRibbon->FindSlider(nSliderID)) {
        pSlider->SetPos(nValue, true);
        pSlider->Redraw();
    }
    if (CRibbonEditLink* pEdit = pRibbon->FindEdit(nEditID)) {
        ShowOnEdit(pEdit, nValue, strLabel);
        pEdit->Redraw();
    }
    // The whole ribbon is repainted at once so the slider and edit show together.
    pRibbon->RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CNimbrelBaseView::GetFoldCodeText(std::string& strCode) {
    // Without a ribbon or the code edit, the code is "11111". Its length is returned as nParam1's
    // value.
    strCode = "11111";
    if (CRibbonBarLink* pRibbon = FindRibbonBar()) {
        if (CRibbonEditLink* pEdit = pRibbon->FindEdit(ID_HEIGHWAY_CODE)) {
            strCode = pEdit->GetEditText();
        }
    }
    return int(strCode.size());
}

int CNimbrelBaseView::SetFoldCodeText(const std::string& strCode) {
    if (CRibbonBarLink* pRibbon = FindRibbonBar()) {
        if (CRibbonEditLink* pEdit = pRibbon->FindEdit(ID_HEIGHWAY_CODE)) {
            pEdit->SetEditText(strCode);
        }
    }
    // Returns the length even when there is no ribbon to show the code on.
    return int(strCode.size());
}

void CNimbrelBaseView::CopyToClipboard() {
    if (m_pHost != nullptr) {
        m_pHost->CopyToClipboard();
    }
}

void CNimbrelBaseView::Invalidate(bool bErase) {
    if (m_pHost != nullptr) {
        m_pHost->Invalidate(bErase);
    }
}

CRibbonBarLink* CNimbrelBaseView::FindRibbonBar() const {
    if (!m_hosting.bUsesRibbon || m_pMainFrame == nullptr) {
        return nullptr;
    }
    return m_pMainFrame->GetRibbonBar();
}

void CNimbrelBaseView::BindSlider(UINT nSliderID, UINT nEditID, CRecordMember pMember) {
    // Stored before the command so that OnShowWindow and BoundSliders know this slider.
    m_sliders.push_back({nSliderID, nEditID, pMember});
    OnCommand(nSliderID, [this, nSliderID, nEditID, pMember] {
        this->*pMember = ReadRibbonSlider(nSliderID, nEditID);
        Invalidate();
    });
}

void CNimbrelBaseView::MapFrameCommands(std::initializer_list<CValueCommand> commands) {
    MapValueCommands(&CNimbrelBaseView::m_nFrame, commands);
}

void CNimbrelBaseView::MapGrainCommands(std::initializer_list<CValueCommand> commands) {
    MapValueCommands(&CNimbrelBaseView::m_nGrain, commands);
}

void CNimbrelBaseView::MapValueCommands(CRecordMember pMember,
                                        std::initializer_list<CValueCommand> commands) {
    for (const CValueCommand& command : commands) {
        // Each button's value is captured by copy, so the initializer list need not outlive the
        // call.
        OnCommand(command.nID, [this, pMember, nValue = command.nValue] {
            this->*pMember = nValue;
            Invalidate();
        });
        // The button of the value the record holds shows pressed.
        OnUpdateCommandUI(command.nID, [this, pMember, nValue = command.nValue](CCmdUI* pCmdUI) {
            pCmdUI->SetRadio(this->*pMember == nValue);
        });
    }
}

void CNimbrelBaseView::MapClipboardCommand(UINT nID) {
    OnCommand(nID, [this] { CopyToClipboard(); });
}

void CNimbrelBaseView::MapColourCommand(UINT nID) {
    OnCommand(nID, [this] { OnColour(); });
}

void CNimbrelBaseView::OnColour() {
    // The dialog edits a description of the whole picture, not the view itself.
    CPictureDescription picture = DescribeView(*this);
    if (RunColourDialog(picture) != IDOK) {
        return;
    }
    // Only what the dialog chooses comes back.
    CParameterRecord record = TakeParameterRecord(*this);
    TakeColours(record, picture.record);
    PutParameterRecord(*this, record);
}

std::unique_ptr<CHostedView> CNimbrelBaseView::MakePictureCopy() const {
    if (m_pfnCreate == nullptr) {
        return nullptr;
    }
    return LayOutPicture(m_pfnCreate, DescribeView(*this));
}

bool CNimbrelBaseView::SamePictureAs(const CHostedView& other) const {
    const auto* pOther = dynamic_cast<const CNimbrelBaseView*>(&other);
    // Typeid keeps a derived view from matching its base. The drawn level is compared, so equal
    // records at different detail levels differ.
    return pOther != nullptr && typeid(*pOther) == typeid(*this) &&
           TakeParameterRecord(*pOther) == TakeParameterRecord(*this) &&
           pOther->m_rcWindow == m_rcWindow && pOther->m_rcBackground == m_rcBackground &&
           pOther->m_rcDraw == m_rcDraw && pOther->DrawnLevel() == DrawnLevel() &&
           pOther->m_nPenScale == m_nPenScale;
}

std::int64_t CNimbrelBaseView::CurrentTime() const {
    if (m_Clock) {
        // A clock given by SetClock replaces the system's. LayOutPicture gives a fixed seed this
        // way.
        return m_Clock();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
