// SPDX-License-Identifier: MIT
// The common base of the ten curve views: the parameter record every curve shares, the
// rectangles it draws in, the ribbon helpers, the command helpers each curve declares its
// own commands with, and the settings string that keeps the record between runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/crt/CrtRandom.h"
#include "platform/gdi/DC.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FrameLink.h"
#include "platform/ui/RibbonData.h"
#include "platform/ui/ViewHost.h"
#include "views/Background.h"

class CNimbrelBaseView : public CCmdTarget, public CHostedView {
public:
    // Seconds since 1970-01-01 UTC; the clock the random pictures are seeded from.
    using CClock = std::function<std::int64_t()>;
    // The creation function of a curve's class (the catalog's): a view of the same curve with
    // its defaults.
    using CCreateFunction = std::unique_ptr<CNimbrelBaseView> (*)();

    // pszSettingsName is the value name of the view's settings string ("VonKochView", ...),
    // a string that outlives the view.
    explicit CNimbrelBaseView(const char* pszSettingsName);
    // Keeps the record in the settings store when the view's host said so and it changed.
    ~CNimbrelBaseView() override;
    CNimbrelBaseView(const CNimbrelBaseView&) = delete;
    CNimbrelBaseView& operator=(const CNimbrelBaseView&) = delete;

    const char* GetSettingsName() const { return m_pszSettingsName; }

    // ResetParameters, then the curve's own defaults.
    virtual void SetDefaults() = 0;
    // Paints the background into prcBackground, then the curve inside prcDraw.
    virtual void DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) = 0;

    // How deep the curve goes: the record member a picture too small for its finest detail
    // is drawn with less of (the recursion level by default). Where a curve's detail
    // vanishes below a pixel instead of merely crowding, the deepest value whose picture
    // a drawing square of this size still shows; INT_MAX where every value shows.
    virtual int CNimbrelBaseView::*LevelMember() const { return &CNimbrelBaseView::m_nLevel; }
    virtual int DeepestShownLevel(const CRect& rcDraw) const;
    // The output pane's line when a picture is drawn at nShown rather than nAsked.
    virtual std::string ShownLevelMessage(int nAsked, int nShown) const;
    // Where detail follows the picture's size (a zoomed window): the deepest level whose
    // finest detail a drawing square of this size still resolves, about two pixels, up to the
    // deepest the curve's integer geometry allows (its ceiling), beyond the ribbon's maximum;
    // 0 for a curve with nothing finer to draw than its record asks for.
    virtual int DeepestDetailLevel(const CRect& rcDraw) const;
    // The widest pen the curve selects for its record, in the window's pixels: what it culls
    // its recursion with in mind. One-pixel lines by default.
    virtual int WidestPen() const { return 1; }

    // The level a paint draws: the record's, held to what the drawing square shows, or where
    // detail follows the size, the deepest level the square resolves when that is deeper.
    // The record keeps the level asked for.
    int DrawnLevel() const;
    // The level drawn where it is not the record's (detail that follows the size, deeper than
    // the record asks for); 0 when the record's level is drawn. A description of the picture
    // carries it, so that it draws again the same.
    int DetailLevel() const;
    // A picture drawn at nLevel instead of the record's (a description's detail), as deep as
    // the drawing square resolves at most; 0: the record's.
    void SetDetailLevel(int nLevel) { m_nDetailLevel = nLevel; }
    // The host wants the detail to follow the picture's size (a zoomed window).
    void SetDetailFollowsSize(bool bFollows) override { m_bDetailFollowsSize = bFollows; }
    // The drawing square, where most curves' geometry grows with the picture; a curve drawn
    // on a square of its own within it (a power of two, whole grid steps) gives that one.
    CRect GetDrawingFrame() const override { return m_rcDraw; }

    // The host and the view's life in it: attached first, then the initial update (loads
    // the stored settings when the host says so, shows the record on the ribbon), paint,
    // resize and show. A view no host has taken behaves as kUnhosted.
    void AttachHost(CViewHost* pHost) override;
    void DetachHost() override;
    CViewHost* GetHost() const { return m_pHost; }
    const CViewHosting& GetHosting() const { return m_hosting; }
    void OnInitialUpdate() override;
    // DrawFractal with the drawing rectangles, the level held to what the picture can show;
    // the main window's view says so in the output pane, once for each new limit.
    void OnDraw(CDC* pDC) override;
    // Lays the drawing rectangles out in the host's picture.
    void OnSize(const CRect& rcPicture) override;
    // Showing the view puts the values of its bound sliders on the ribbon.
    void OnShowWindow(bool bShow) override;
    // When the host keeps the record: writes it when it differs from what the store held
    // when it was loaded or last written, so that a window never writes back an old copy
    // of a record another window changed. A record the store did not hold (or could not
    // read) is written as long as the store still holds what it held then.
    bool KeepChangedSettings() override;

    void ResetParameters();
    void SetParameters(int nLevel, int nGrain, int nParam1, int nParam2, int nParam3, int nFrame,
                       COLORREF crCurve, COLORREF crFirst, COLORREF crSecond, int nFading);
    void SetFoldParameters(const std::string& strFoldCode, COLORREF crCurve, COLORREF crFirst,
                           COLORREF crSecond, int nFading);

    // Recomputes the three rectangles from the window rectangle given in client coordinates;
    // the form without arguments asks the host for it.
    void ComputeDrawingRects(const CRect& rcWindow);
    void ComputeDrawingRects();
    // The background and drawing rectangles ComputeDrawingRects gives a window.
    static void LayOutDrawing(const CRect& rcWindow, CRect& rcBackground, CRect& rcDraw);

    // A record member the ribbon shows on a slider, and that slider.
    struct CBoundSlider {
        UINT nSliderID;
        int CNimbrelBaseView::*pMember;
    };
    // The members BindSlider tied to sliders, in the order they were bound.
    std::vector<CBoundSlider> BoundSliders() const;

    int ReadRibbonSlider(UINT nSliderID, UINT nEditID);
    int ReadRibbonSlider(UINT nSliderID, UINT nEditID, const std::string& strLabel);
    void SetRibbonSlider(UINT nSliderID, UINT nEditID, int nValue, const std::string& strLabel);
    int GetFoldCodeText(std::string& strCode);
    int SetFoldCodeText(const std::string& strCode);
    void CopyToClipboard();

    // Writes the record as the settings string under strName; reads it back, leaving the
    // record unchanged and answering FALSE when the value is missing or malformed.
    void SaveSettings(const std::string& strName) const;
    BOOL LoadSettings(const std::string& strName);
    // The settings string SaveSettings stores, and the parse LoadSettings applies.
    std::string FormatSettings(const std::string& strName) const;
    BOOL ParseSettings(const std::string& strName, const std::string& strText);

    // Asks the host to repaint the whole view, erasing first.
    void Invalidate(bool bErase = true);

    void SetClock(CClock clock) { m_Clock = std::move(clock); }
    // Every pen the curve selects drawn this many times as wide (a picture's description
    // gives it; the window's is 1): the curve's geometry stays, its strokes grow.
    void SetPenScale(int nScale) { m_nPenScale = nScale; }
    int GetPenScale() const { return m_nPenScale; }

    // The creation function of the view's own class, which its picture copies are made with;
    // a view without one cannot be copied.
    void SetCreateFunction(CCreateFunction pfnCreate) { m_pfnCreate = pfnCreate; }
    // The curve's kind, its position in the catalog, which the catalog gives a view it
    // creates; -1 for a view made otherwise.
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    CCreateFunction GetCreateFunction() const { return m_pfnCreate; }
    // A view of the same class with this one's picture and the clock read now
    // (LayOutPicture of DescribeView); null without a creation function.
    std::unique_ptr<CHostedView> MakePictureCopy() const override;
    // The same class, record and rectangles.
    bool SamePictureAs(const CHostedView& other) const override;
    // Tells the output pane when the picture to come shows less than the level asked for.
    void OnPictureRequested() override;

    // The main window, as the view found it when it was made and again at its initial
    // update; the ribbon helpers reach the ribbon through it when the host allows.
    CMainFrameLink* m_pMainFrame = nullptr;
    CRect m_rcWindow;
    CRect m_rcBackground;
    CRect m_rcDraw;
    int m_nLevel = 0;
    COLORREF m_crCurve = 0;
    int m_nFrame = 0;
    int m_nGrain = 0;
    int m_nParam1 = 0;
    int m_nParam2 = 0;
    int m_nParam3 = 0;
    std::string m_strFoldCode;
    // The own curve's grammar, kept beside its settings string; empty for the ten.
    std::string m_strGrammar;
    CBackground m_Background;

protected:
    using CRecordMember = int CNimbrelBaseView::*;

    // The deepest level a recursion of the paint under way goes to: nRecordLimit for the
    // record (a stored level beyond the ribbon draws as its maximum), and for detail drawn
    // beyond it that detail's level, at most nCeiling.
    int LevelLimit(int nRecordLimit, int nCeiling) const {
        return std::clamp(m_nPaintDetail, nRecordLimit, std::max(nRecordLimit, nCeiling));
    }
    // The same for the next paint, outside one (where a curve places its drawing).
    int NextLevelLimit(int nRecordLimit, int nCeiling) const {
        return std::clamp(DetailLevel(), nRecordLimit, std::max(nRecordLimit, nCeiling));
    }
    // Whether the paint under way draws detail beyond its record, and the level the record
    // itself would have drawn (the level the paint draws otherwise).
    bool PaintsDetail() const { return m_nPaintDetail > 0; }
    int RecordLevelOfPaint() const {
        return PaintsDetail() ? m_nPaintRecordLevel : this->*LevelMember();
    }
    struct CValueCommand {
        UINT nID;
        int nValue;
    };

    // A slider bound to a record member: its command reads the slider into the member and
    // repaints, and showing the view puts the member back on the slider.
    void BindSlider(UINT nSliderID, UINT nEditID, CRecordMember pMember);
    // Buttons that set the start figure or the generator variant to their value and repaint;
    // the button of the value the record holds shows pressed.
    void MapFrameCommands(std::initializer_list<CValueCommand> commands);
    void MapGrainCommands(std::initializer_list<CValueCommand> commands);
    void MapClipboardCommand(UINT nID);
    // The "Curve and Background Color" command: the colour dialog of the view's curve kind
    // edits a copy of the record; on OK the curve colour, the two background colours and the
    // fading come back and the view repaints. The store is left alone.
    void MapColourCommand(UINT nID);

public:
    // The clock read now: seconds since 1970, or what SetClock gave.
    std::int64_t CurrentTime() const;

protected:
    CCrtRandom m_Random;

private:
    struct CSliderBinding {
        UINT nSliderID;
        UINT nEditID;
        CRecordMember pMember;
    };

    CRibbonBarLink* FindRibbonBar() const;
    void MapValueCommands(CRecordMember pMember, std::initializer_list<CValueCommand> commands);
    void OnColour();
    // The level this size shows of the one asked for: the deepest its square resolves.
    int ShownLevel() const;
    // Tells the output pane that the picture shows nShown of nAsked, when the limit is news.
    void TellShownLevel(int nAsked, int nShown);

    const char* m_pszSettingsName;
    // The settings string as the store holds it, as far as this view knows, and whether the
    // store held a record the view could read (else the text the store held, if any).
    std::string m_strKept;
    bool m_bKeptInStore = false;
    std::optional<std::string> m_strFoundInStore;
    CViewHost* m_pHost = nullptr;
    CViewHosting m_hosting = kUnhosted;
    std::vector<CSliderBinding> m_sliders;
    CClock m_Clock;
    int m_nPenScale = 1;
    // The deepest level shown that the output pane was told of last; zero before any.
    int m_nToldShown = 0;
    CCreateFunction m_pfnCreate = nullptr;
    int m_nKind = -1;
    // A description's detail level (SetDetailLevel), whether detail follows the size
    // (SetDetailFollowsSize), and the detail level of the paint under way (0 outside one, or
    // when it draws the record's level) with the level its record shows.
    int m_nDetailLevel = 0;
    bool m_bDetailFollowsSize = false;
    int m_nPaintDetail = 0;
    int m_nPaintRecordLevel = 0;
};
