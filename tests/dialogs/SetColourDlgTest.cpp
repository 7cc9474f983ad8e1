// SPDX-License-Identifier: MIT
// The colour dialog driven through its object, never shown modally: the palettes and the
// fading buttons change only the dialog and its preview, OK hands back exactly the four
// values, Cancel nothing, the store is never written, and the preview paints the calling
// view's own picture.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <tuple>

#include "dialogs/ColourDialogImages.h"
#include "dialogs/SetColourDlg.h"
#include "dialogs/SetColourDlgRunner.h"
#include "fractals/FractalCatalog.h"
#include "fractals/HeighwayView.h"
#include "hosting/HostedViewImage.h"
#include "hosting/KeptPicture.h"
#include "hosting/PreviewWnd.h"
#include "hosting/ViewWindow.h"
#include "raster/RasterDC.h"
#include "resources/ColourDialogTemplate.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryFunctions.h"
#include "settings/StoreKeys.h"
#include "support/FakeRibbon.h"
#include "support/GuiTestSupport.h"
#include "views/ColourDialogRunner.h"
#include "views/ParameterRecord.h"
#include "widgets/ColorBar.h"

namespace {

constexpr UINT kColourCommands[kFractalCount] = {
    ID_VON_KOCH_COLOR,  ID_MANDELBROT_COLOR, ID_HILBERT_COLOR,   ID_CESARO_COLOR,
    ID_MINKOWSKI_COLOR, ID_SIERPINSKI_COLOR, ID_SIERP_OBJ_COLOR, ID_PEANO_COLOR,
    ID_SQUARE_COLOR,    ID_HEIGHWAY_COLOR,   ID_OWN_CURVE_COLOR};

// Loaded from the store and kept there when it ends, like a main-window view, without a
// ribbon to reach.
constexpr CViewHosting kCallerHosting{true, true, false};

// Palette entries: 13 red, 4 dark blue, 9 sky blue.
constexpr int kRedCell = 13;
constexpr int kDarkBlueCell = 4;
// The colour the picker stub set in init returns, so clicking the Other entry of any bar yields
// RGB(1, 2, 3) without a modal picker; okTakesBackExactlyTheFourValues expects it as the first
// background colour.
constexpr COLORREF kPicked = RGB(1, 2, 3);

// Every curve's settings string as the store holds it.
std::vector<std::string> StoredSettings() {
    std::vector<std::string> settings;
    for (const CFractalInfo& info : FractalCatalog()) {
        const std::unique_ptr<CNimbrelBaseView> pView = info.pfnCreate();
        settings.push_back(ReadViewSettings(pView->GetSettingsName()).value_or("<none>"));
    }
    return settings;
}

// grab() renders the widget without showing it; the conversion gives the grab the same
// Format_RGB32 as the images the tests build to compare against.
QImage Picture(QWidget* pWidget) {
    return pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A control that is missing or is not a label gives a placeholder text rather than a null
// dereference, so a failing QCOMPARE prints something readable.
QString Label(const CSetColourDlg& dlg, int nID) {
    auto* pLabel = qobject_cast<QLabel*>(dlg.GetDlgItem(nID));
    return pLabel != nullptr ? pLabel->text() : QStringLiteral("<no label>");
}

// Clicks the centre of the cell's rectangle, so the choice goes through the bar's own mouse
// handling, as a user's click would.
void ClickCell(CColorBar* pBar, int nCell) {
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->CellRect(nCell).center());
}

// The Other entry asks whatever picker CColorBar::SetColourPicker last installed; under init's
// stub that is kPicked.
void ClickOther(CColorBar* pBar) {
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->OtherRect().center());
}

// Clicks the control the dialog maps to this ID, so buttons such as IDOK and IDC_FADING_5 go
// through their own click handlers.
void Click(const CSetColourDlg& dlg, int nID) {
    QTest::mouseClick(dlg.GetDlgItem(nID), Qt::LeftButton);
}

// Every colour and the fading changed through the dialog's own controls.
void ChangeEverything(CSetColourDlg& dlg) {
    // Touches all four values the dialog hands back: curve colour from a cell, first colour from
    // the picker, second colour from a cell, fading 5; okTakesBackExactlyTheFourValues builds its
    // expected record from exactly these.
    ClickCell(dlg.m_wndCurveBar, kRedCell);
    ClickOther(dlg.m_wndFirstBar);
    ClickCell(dlg.m_wndSecondBar, kDarkBlueCell);
    Click(dlg, IDC_FADING_5);
}

} // namespace

class CSetColourDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancelLeavesTheCallerAndTheStoreUnchanged_data();
    void cancelLeavesTheCallerAndTheStoreUnchanged();
    void okTakesBackExactlyTheFourValues_data();
    void okTakesBackExactlyTheFourValues();
    void fadingClickChangesOnlyThePreviewUntilOk();
    void previewIsDrawnOffTheInterfaceThread();
    void labelsShowRedGreenBlueBytes_data();
    void labelsShowRedGreenBlueBytes();
    void heighwayPreviewDrawsTheCallersFoldingCode();
    void unknownKindGivesLabelsButNoPreview_data();
    void unknownKindGivesLabelsButNoPreview();
    void otherEntryTakesThePickersColourAndACancelledPickerNothing();
    void controlsFollowTheTemplate();
    void fadingButtonsShowWhatTheBackgroundPaints();
    void currentFadingIsMarked();
    void previewLeavesTheRibbonAlone_data();
    void previewLeavesTheRibbonAlone();

private:
    // The caller of kind nKind in a window of its own, its record in the store.
    std::unique_ptr<CViewWindow> MakeCaller(int nKind);

    // Made anew in init and reset in cleanup, so every test function and every data row starts
    // from a fresh environment.
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    // Holds the picker in force before init's stub, so cleanup can put it back and no stub
    // outlives the test.
    CColorBar::CColourPicker m_previousPicker;
};

// Runs before each test function and each data row; the stub returns kPicked at once, so no modal
// colour picker ever opens.
void CSetColourDlgTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_previousPicker = CColorBar::SetColourPicker(
        [](const QColor&, QWidget*) { return std::optional<QColor>(ColourFromColorRef(kPicked)); });
}

// Undoes every global hook the tests may set (background drawing, the dialog runner, the picker)
// before the environment is released, so a failing test cannot leave them for the next one.
void CSetColourDlgTest::cleanup() {
    CKeptPicture::SetDrawsInBackground(false);
    SetColourDialogRunner({});
    CColorBar::SetColourPicker(m_previousPicker);
    m_pEnvironment.reset();
}

std::unique_ptr<CViewWindow> CSetColourDlgTest::MakeCaller(int nKind) {
    // As at start-up: the key the settings strings live under.
    CreateRegistryBranch(kParameterKey);
    // kCallerHosting makes the window load the view from the store and keep it there, with no
    // ribbon to reach.
    auto pWindow = std::make_unique<CViewWindow>(CreateFractalView(nKind), kCallerHosting, nullptr);
    pWindow->resize(400, 300);
    pWindow->OnInitialUpdate();
    auto* pView = static_cast<CNimbrelBaseView*>(pWindow->GetView());
    // A level the slowest curves draw quickly; then the record is what the store holds.
    pView->m_nLevel = 3;
    // Saving after the level is set makes the stored record match the view exactly, so the store
    // snapshots taken later compare against a known state.
    pView->SaveSettings(pView->GetSettingsName());
    if (!ReadViewSettings(pView->GetSettingsName())) {
        // qFatal stops the whole run, since every later comparison with the store would be
        // meaningless without this record.
        qFatal("the caller's record did not reach the store");
    }
    // The window is never shown: its view draws at a size of the test's choosing.
    pView->ComputeDrawingRects(CRect{0, 0, 200, 150});
    return pWindow;
}

void CSetColourDlgTest::cancelLeavesTheCallerAndTheStoreUnchanged_data() {
    QTest::addColumn<int>("nKind");
    for (const CFractalInfo& info : FractalCatalog()) {
        // One row per curve, named by its render name; nPosition also indexes kColourCommands.
        QTest::newRow(info.pszRenderName) << info.nPosition;
    }
}

void CSetColourDlgTest::cancelLeavesTheCallerAndTheStoreUnchanged() {
    QFETCH(int, nKind);
    std::unique_ptr<CViewWindow> pCaller = MakeCaller(nKind);
    auto* pView = static_cast<CNimbrelBaseView*>(pCaller->GetView());
    // Snapshots of the view and of the store taken before the command, to show Cancel leaves both
    // as they were.
    const CParameterRecord before = TakeParameterRecord(*pView);
    const std::vector<std::string> store = StoredSettings();
    bool bRan = false;
    // The runner stands in for the modal exec: it initialises the dialog, drives its controls, and
    // converts the QDialog result into the IDOK or IDCANCEL the command expects.
    InstallSetColourDlgRunner([&](CSetColourDlg& dlg) {
        dlg.OnInitDialog();
        ChangeEverything(dlg);
        Click(dlg, IDCANCEL);
        bRan = true;
        return dlg.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    });

    // The return value shows the view handled its own colour command.
    QVERIFY(pView->OnCmdMsg(kColourCommands[nKind]));
    // Without this check the test would also pass if the runner never ran, since an untouched
    // record equals its snapshot.
    QVERIFY(bRan);
    QVERIFY(TakeParameterRecord(*pView) == before);
    QCOMPARE(StoredSettings(), store);
}

void CSetColourDlgTest::okTakesBackExactlyTheFourValues_data() {
    // The same rows as the Cancel test: one per curve in the catalog.
    cancelLeavesTheCallerAndTheStoreUnchanged_data();
}

void CSetColourDlgTest::okTakesBackExactlyTheFourValues() {
    QFETCH(int, nKind);
    std::unique_ptr<CViewWindow> pCaller = MakeCaller(nKind);
    auto* pView = static_cast<CNimbrelBaseView*>(pCaller->GetView());
    CParameterRecord expected = TakeParameterRecord(*pView);
    expected.crCurve = CColorBar::StandardColour(kRedCell);
    expected.crFirst = kPicked;
    expected.crSecond = CColorBar::StandardColour(kDarkBlueCell);
    expected.nFading = 5;
    const std::vector<std::string> store = StoredSettings();
    // The picture before the change, drawn at the same 200 x 150 as MakeCaller's drawing
    // rectangle.
    const QImage pictureBefore = pCaller->RenderImage(QSize(200, 150));
    InstallSetColourDlgRunner([&](CSetColourDlg& dlg) {
        dlg.OnInitDialog();
        ChangeEverything(dlg);
        Click(dlg, IDOK);
        return dlg.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    });

    QVERIFY(pView->OnCmdMsg(kColourCommands[nKind]));
    QVERIFY(TakeParameterRecord(*pView) == expected);
    // OK changes only the view in memory: the store still holds what MakeCaller wrote.
    QCOMPARE(StoredSettings(), store);
    // The new colours and fading reach the caller's drawing, not only its record.
    QVERIFY(pCaller->RenderImage(QSize(200, 150)) != pictureBefore);
}

void CSetColourDlgTest::fadingClickChangesOnlyThePreviewUntilOk() {
    // Position 2, whose colour command is ID_HILBERT_COLOR, the command sent below.
    std::unique_ptr<CViewWindow> pCaller = MakeCaller(2);
    auto* pView = static_cast<CNimbrelBaseView*>(pCaller->GetView());
    const int nFading = pView->m_Background.m_nFading;
    // A fading among the seven 0 to 6 that differs from the current one: from 6 it wraps to 0.
    const int nNewFading = (nFading + 1) % 7;
    InstallSetColourDlgRunner([&](CSetColourDlg& dlg) {
        dlg.OnInitDialog();
        CPreviewWnd* pPreview = dlg.GetPreviewWnd();
        const QImage before = Picture(pPreview);
        Click(dlg, kFadingButtons[std::size_t(nNewFading)]);
        // QCOMPARE and QVERIFY return from the function they sit in, while the runner must return
        // an int, so the checks sit in a lambda of their own; after a failed check the runner
        // still clicks OK and returns.
        [&] {
            QCOMPARE(dlg.m_nFading, nNewFading);
            // The preview view for kind 2 takes the new fading at once, while the caller keeps its
            // own.
            QCOMPARE(dlg.m_pPreview[2]->m_Background.m_nFading, nNewFading);
            QVERIFY(Picture(pPreview) != before);
            QCOMPARE(pView->m_Background.m_nFading, nFading);
        }();
        Click(dlg, IDOK);
        return IDOK;
    });
    QVERIFY(pView->OnCmdMsg(ID_HILBERT_COLOR));
    // Only after OK does the caller take the new fading.
    QCOMPARE(pView->m_Background.m_nFading, nNewFading);
}

// In the background the preview's paint only starts its drawing: the preview shows the window
// colour until the picture is ready, then exactly the picture its view draws.
void CSetColourDlgTest::previewIsDrawnOffTheInterfaceThread() {
    std::unique_ptr<CViewWindow> pCaller = MakeCaller(3);
    auto* pView = static_cast<CNimbrelBaseView*>(pCaller->GetView());
    // Reset to false in cleanup, so the other tests keep drawing on the interface thread.
    CKeptPicture::SetDrawsInBackground(true);
    InstallSetColourDlgRunner([&](CSetColourDlg& dlg) {
        dlg.OnInitDialog();
        CPreviewWnd* pPreview = dlg.GetPreviewWnd();
        [&] {
            QVERIFY(pPreview != nullptr);
            // Right after OnInitDialog the background drawing cannot have finished, so the first
            // grab must be plain window colour.
            QImage blank(pPreview->size(), QImage::Format_RGB32);
            blank.fill(QColor(GetRValue(kWindowColour), GetGValue(kWindowColour),
                              GetBValue(kWindowColour)));
            QCOMPARE(Picture(pPreview), blank);
            // The expected picture is painted here on this thread from the preview's own view, at
            // the preview's size.
            QImage expected = MakeViewImage(pPreview->size());
            PaintHostedViewImage(*pPreview->GetView(), expected);
            // Polls for up to 30 seconds, running the event loop between tries, until the
            // background picture has been painted into the preview.
            QTRY_COMPARE_WITH_TIMEOUT(Picture(pPreview), expected, 30000);
        }();
        return IDCANCEL;
    });
    // The result is not checked: this test is only about what the preview shows while the dialog
    // is open.
    pView->OnCmdMsg(ID_CESARO_COLOR);
}

void CSetColourDlgTest::labelsShowRedGreenBlueBytes_data() {
    QTest::addColumn<uint>("crColour");
    QTest::addColumn<QString>("strLabel");
    // COLORREF keeps red in the low byte: 0x0000FFFF is red 255, green 255, blue 0, and 0x00030201
    // reads red 1, green 2, blue 3.
    QTest::newRow("yellow") << uint(0x0000FFFF) << "RGB: 255,255,0";
    QTest::newRow("bytes in order") << uint(0x00030201) << "RGB: 1,2,3";
    QTest::newRow("black") << uint(0) << "RGB: 0,0,0";
    QTest::newRow("white") << uint(0x00FFFFFF) << "RGB: 255,255,255";
}

void CSetColourDlgTest::labelsShowRedGreenBlueBytes() {
    QFETCH(uint, crColour);
    QFETCH(QString, strLabel);
    // Built directly, without the runner; the fields are set first because OnInitDialog reads them
    // to fill the labels.
    CSetColourDlg dlg;
    dlg.m_nCurve = 0;
    dlg.m_crCurve = crColour;
    dlg.m_crFirst = crColour;
    dlg.m_crSecond = crColour;
    dlg.OnInitDialog();
    for (int nID : {IDC_CURVE_VALUES, IDC_FIRST_VALUES, IDC_SECOND_VALUES}) {
        QCOMPARE(Label(dlg, nID), strLabel);
    }
    // A palette click sets its own label the same way.
    ClickCell(dlg.m_wndSecondBar, kRedCell);
    QCOMPARE(Label(dlg, IDC_SECOND_VALUES), QStringLiteral("RGB: 255,0,0"));
    // A click on one bar rewrites only that bar's label.
    QCOMPARE(Label(dlg, IDC_CURVE_VALUES), strLabel);
}

void CSetColourDlgTest::heighwayPreviewDrawsTheCallersFoldingCode() {
    // Made by the catalog, as every curve view is, so that it knows its kind.
    const std::unique_ptr<CNimbrelBaseView> pCaller = FindFractal("heighway")->pfnCreate();
    CNimbrelBaseView& caller = *pCaller;
    // A fold code and colours unlike the defaults, so the preview can only match by using the
    // caller's own values.
    caller.SetFoldParameters("1100101101", RGB(200, 0, 0), RGB(255, 255, 255), RGB(0, 0, 90), 3);
    QImage preview;
    InstallSetColourDlgRunner([&](CSetColourDlg& dlg) {
        dlg.OnInitDialog();
        preview = Picture(dlg.GetPreviewWnd());
        return IDCANCEL;
    });
    QVERIFY(caller.OnCmdMsg(ID_HEIGHWAY_COLOR));
    QVERIFY(!preview.isNull());

    // The calling view's own picture at the preview's size.
    const auto Draw = [&preview](CNimbrelBaseView& view) {
        QImage image(preview.size(), QImage::Format_RGB32);
        // The raster DC draws straight into the image's bits; the stride is bytesPerLine / 4
        // because each RGB32 pixel is four bytes.
        CRasterDC dc(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                     int(image.bytesPerLine() / 4));
        // The view draws at the preview's size, as the preview's view does.
        view.ComputeDrawingRects(CRect{0, 0, image.width(), image.height()});
        PaintHostedView(view, dc);
        return image;
    };
    QCOMPARE(preview, Draw(caller));
    // Not merely the default dragon.
    CHeighwayView defaults;
    // Same colours and fading as the caller but the default fold code, so a difference can only
    // come from the fold code.
    defaults.SetFoldParameters(defaults.m_strFoldCode, caller.m_crCurve,
                               caller.m_Background.m_crFirst, caller.m_Background.m_crSecond,
                               caller.m_Background.m_nFading);
    QVERIFY(preview != Draw(defaults));
}

void CSetColourDlgTest::unknownKindGivesLabelsButNoPreview_data() {
    QTest::addColumn<int>("nKind");
    // Kinds outside 0 to kFractalCount - 1: below, just past, and far past the catalog.
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the last") << kFractalCount;
    QTest::newRow("far") << 1000000;
}

void CSetColourDlgTest::unknownKindGivesLabelsButNoPreview() {
    QFETCH(int, nKind);
    CSetColourDlg dlg;
    dlg.m_nCurve = nKind;
    dlg.m_crCurve = RGB(1, 2, 3);
    dlg.m_crFirst = RGB(4, 5, 6);
    dlg.m_crSecond = RGB(7, 8, 9);
    dlg.OnInitDialog();
    // No preview window and no preview view for any kind, yet the dialog still opens.
    QVERIFY(dlg.GetPreviewWnd() == nullptr);
    for (CNimbrelBaseView* pPreview : dlg.m_pPreview) {
        QVERIFY(pPreview == nullptr);
    }
    QCOMPARE(Label(dlg, IDC_CURVE_VALUES), QStringLiteral("RGB: 1,2,3"));
    QCOMPARE(Label(dlg, IDC_FIRST_VALUES), QStringLiteral("RGB: 4,5,6"));
    QCOMPARE(Label(dlg, IDC_SECOND_VALUES), QStringLiteral("RGB: 7,8,9"));
    // The controls still work.
    ClickCell(dlg.m_wndCurveBar, kRedCell);
    Click(dlg, IDC_FADING_3);
    QCOMPARE(dlg.m_crCurve, CColorBar::StandardColour(kRedCell));
    QCOMPARE(dlg.m_nFading, 3);
}

void CSetColourDlgTest::otherEntryTakesThePickersColourAndACancelledPickerNothing() {
    CSetColourDlg dlg;
    dlg.m_nCurve = 1;
    dlg.m_crCurve = RGB(0, 255, 0);
    dlg.OnInitDialog();
    // Pure green matches palette cell 14, so the bar starts with that cell selected.
    QCOMPARE(dlg.m_wndCurveBar->GetSelectedIndex(), 14);
    QColor initial;
    // A stub that records the colour it was started with and returns nothing, as a cancelled
    // picker does.
    CColorBar::SetColourPicker([&initial](const QColor& colour, QWidget*) {
        initial = colour;
        return std::optional<QColor>();
    });
    ClickOther(dlg.m_wndCurveBar);
    QCOMPARE(initial, QColor(0, 255, 0));
    // A cancelled picker leaves the curve colour as it was.
    QCOMPARE(dlg.m_crCurve, RGB(0, 255, 0));
    CColorBar::SetColourPicker(
        [](const QColor&, QWidget*) { return std::optional<QColor>(QColor(10, 20, 30)); });
    ClickOther(dlg.m_wndCurveBar);
    QCOMPARE(dlg.m_crCurve, RGB(10, 20, 30));
    // A colour outside the palette leaves no cell selected.
    QCOMPARE(dlg.m_wndCurveBar->GetSelectedIndex(), -1);
    QCOMPARE(dlg.m_pPreview[1]->m_crCurve, RGB(10, 20, 30));
    QCOMPARE(Label(dlg, IDC_CURVE_VALUES), QStringLiteral("RGB: 10,20,30"));
}

void CSetColourDlgTest::controlsFollowTheTemplate() {
    CSetColourDlg dlg;
    dlg.m_nCurve = 0;
    // The widest values.
    dlg.m_crCurve = RGB(255, 255, 255);
    dlg.m_crFirst = RGB(255, 255, 255);
    dlg.m_crSecond = RGB(255, 255, 255);
    dlg.OnInitDialog();
    const CDialogBaseUnits units = dlg.GetBaseUnits();
    // The template's 560 x 400 dialog units mapped to pixels through the dialog's own base units.
    QCOMPARE(dlg.size(), MapDialogRect(0, 0, 560, 400, units).size());
    for (const CDialogControlData& item : kColourDialogItems) {
        if (item.nID == IDC_STATIC) {
            // IDC_STATIC is shared by many static items, so it names no single control to look up.
            continue;
        }
        QWidget* pControl = dlg.GetDlgItem(item.nID);
        QVERIFY2(pControl != nullptr, qPrintable(QString::number(item.nID)));
        const QRect rcTemplate = MapDialogRect(item.x, item.y, item.cx, item.cy, units);
        if (qobject_cast<QLabel*>(pControl) != nullptr) {
            // A value label grows until its text fits, inside its group box.
            QCOMPARE(pControl->y(), rcTemplate.y());
            QVERIFY(pControl->width() >= rcTemplate.width());
            QVERIFY(pControl->x() <= rcTemplate.x());
        } else {
            // Every control other than a label sits exactly at its template rectangle.
            QCOMPARE(pControl->geometry(), rcTemplate);
        }
    }
    // Nothing is cut off: the widest value fits its label.
    for (int nID : {IDC_CURVE_VALUES, IDC_FIRST_VALUES, IDC_SECOND_VALUES}) {
        auto* pLabel = qobject_cast<QLabel*>(dlg.GetDlgItem(nID));
        QCOMPARE(pLabel->text(), QStringLiteral("RGB: 255,255,255"));
        QVERIFY(pLabel->width() >= pLabel->sizeHint().width());
        QVERIFY(pLabel->geometry().right() < MapDialogRect(5, 5, 115, 120, units).right());
    }
    QCOMPARE(dlg.GetDlgItem(IDC_CURVE_BAR), static_cast<QWidget*>(dlg.m_wndCurveBar));
    QCOMPARE(dlg.m_btnOK->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.m_btnCancel->iconSize(), QSize(24, 24));
    // The preview paints the whole client area of control 1012.
    QWidget* pEdit = dlg.GetDlgItem(IDC_PREVIEW);
    // The preview is a child of the IDC_PREVIEW control and fills its contents rectangle, inside
    // the frame.
    QVERIFY(dlg.GetPreviewWnd()->parentWidget() == pEdit);
    QCOMPARE(dlg.GetPreviewWnd()->size(), pEdit->contentsRect().size());
    QCOMPARE(dlg.m_pPreview[0]->m_rcWindow,
             (CRect{0, 0, dlg.GetPreviewWnd()->width(), dlg.GetPreviewWnd()->height()}));
}

void CSetColourDlgTest::fadingButtonsShowWhatTheBackgroundPaints() {
    for (int nFading = 0; nFading < 7; ++nFading) {
        const QImage picture = FadingPicture(nFading);
        QCOMPARE(picture.size(), QSize(66, 66));
        // A 66 x 66 raster filled by the same background code, with green first and white second,
        // as the reference for each button's picture.
        CRasterDC dc(66, 66);
        CBackground background;
        background.m_crFirst = RGB(0, 255, 0);
        background.m_crSecond = RGB(255, 255, 255);
        background.m_nFading = nFading;
        background.Fill(CRect{0, 0, 66, 66}, &dc);
        for (int y = 0; y < 66; ++y) {
            for (int x = 0; x < 66; ++x) {
                // Only the red, green and blue bytes are compared; the top byte is masked off on
                // both sides.
                QCOMPARE(picture.pixel(x, y) & 0x00FFFFFF,
                         dc.Bits()[y * dc.StridePixels() + x] & 0x00FFFFFF);
            }
        }
    }
    // Plain green, and green at the top fading to white at the bottom.
    QCOMPARE(FadingPicture(0).pixel(33, 65) & 0x00FFFFFF, 0x0000FF00u);
    const QImage fading = FadingPicture(1);
    // The top row is full green with almost no red; the bottom row is near white.
    QVERIFY(qGreen(fading.pixel(33, 0)) == 255 && qRed(fading.pixel(33, 0)) < 16);
    QVERIFY(qRed(fading.pixel(33, 65)) > 240 && qBlue(fading.pixel(33, 65)) > 240);
}

// The current fading's button stays pressed, and only it; a hand-edited fading outside the
// seven marks none.
void CSetColourDlgTest::currentFadingIsMarked() {
    // Collects the fading buttons that are checked, in order from 0 to 6.
    const auto marked = [](const CSetColourDlg& dlg) {
        QList<int> fadings;
        for (int nFading = 0; nFading < 7; ++nFading) {
            const auto* pButton =
                qobject_cast<QPushButton*>(dlg.GetDlgItem(kFadingButtons[std::size_t(nFading)]));
            if (pButton->isChecked()) {
                fadings << nFading;
            }
        }
        return fadings;
    };
    // 9 lies outside the seven fadings, so no button should start pressed.
    for (const int nFading : {0, 3, 6, 9}) {
        CSetColourDlg dlg;
        dlg.m_nCurve = 8;
        dlg.m_nLevel = 2;
        dlg.m_nFading = nFading;
        dlg.OnInitDialog();
        QCOMPARE(marked(dlg), nFading < 7 ? QList<int>{nFading} : QList<int>{});
        Click(dlg, kFadingButtons[5]);
        QCOMPARE(marked(dlg), QList<int>{5});
        // A second click on the pressed button keeps it pressed rather than releasing it.
        Click(dlg, kFadingButtons[5]);
        QCOMPARE(marked(dlg), QList<int>{5});
        QCOMPARE(dlg.m_nFading, 5);
    }
}

void CSetColourDlgTest::previewLeavesTheRibbonAlone_data() {
    QTest::addColumn<int>("nKind");
    QTest::newRow("koch") << 0;
    QTest::newRow("heighway") << 9;
}

// The ribbon shows the calling view's values; a preview of another record must not put its
// own values there, nor redraw it.
void CSetColourDlgTest::previewLeavesTheRibbonAlone() {
    QFETCH(int, nKind);
    CFakeMainFrame frame;
    CFakeRibbon& ribbon = frame.m_ribbon;
    // The slider's position starts at 2 and is checked again after the dialog closes.
    ribbon.m_sliders.emplace(ID_VON_KOCH_SLIDER_RECURSION, CFakeSlider(0, 10, 2));
    // Assigned through a std::string: GCC 12 warns (-Wrestrict) on a short literal here.
    ribbon.m_edits[ID_VONKOCH_RECURSION].m_strText = std::string(1, '2');
    ribbon.m_edits[ID_HEIGHWAY_CODE].m_strText = std::string(4, '0');
    {
        CSetColourDlg dlg;
        dlg.m_nCurve = nKind;
        // A level and fold code unlike the ribbon's 2 and "0000", so any value the preview pushed
        // to the ribbon would show.
        dlg.m_nLevel = 7;
        dlg.m_strFoldCode = "1100110";
        dlg.OnInitDialog();
        // Shown and exposed so the preview really paints, which is when its view could reach the
        // ribbon.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        ClickCell(dlg.m_wndCurveBar, kRedCell);
        Click(dlg, IDC_FADING_2);
        // Lets the pending paints and redraws run before the dialog closes.
        QCoreApplication::processEvents();
        Click(dlg, IDCANCEL);
    }
    QCOMPARE(ribbon.m_sliders.at(ID_VON_KOCH_SLIDER_RECURSION).m_nPos, 2);
    QCOMPARE(ribbon.m_sliders.at(ID_VON_KOCH_SLIDER_RECURSION).m_nRedraws, 0);
    QCOMPARE(ribbon.m_edits.at(ID_VONKOCH_RECURSION).m_strText, std::string("2"));
    QCOMPARE(ribbon.m_edits.at(ID_HEIGHWAY_CODE).m_strText, std::string("0000"));
    // No redraw was asked of the ribbon either.
    QCOMPARE(ribbon.m_lastRedrawFlags, 0u);
}

// Creates the application and runs every private slot, with init and cleanup around each; the moc
// include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(CSetColourDlgTest)
#include "SetColourDlgTest.moc"
