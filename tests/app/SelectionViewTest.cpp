// SPDX-License-Identifier: MIT
// The selection pane on its own, docked in a plain main window, with a target that records
// what the pane asks of the frame: the thumbnail size from the store, clicks on items and
// on the empty part of the list, keyboard moves, refills, the thumbnails' pictures, and the
// pane's refusal of a caption menu.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QTimer>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "app/SelectionView.h"
#include "fractals/FractalCatalog.h"
#include "hosting/KeptPicture.h"
#include "hosting/Thumbnails.h"
#include "qtplatform/Text.h"
#include "raster/RasterDC.h"
#include "resources/Resource.h"
#include "settings/RegistryFunctions.h"
#include "support/GuiTestSupport.h"
#include "widgets/ListCtrl.h"

namespace {

// Keeps every request of the pane, in order, as one line each.
class CRecordingTarget : public CSelectionTarget {
public:
    // Each request becomes one line, the command word then its argument, so a test can compare the
    // exact order in which the pane called the frame.
    void ActivateCategory(const std::string& strName) override {
        m_calls.push_back("ActivateCategory " + strName);
    }
    // The position is recorded as it came, and the switch always reports success, so the pane
    // carries on as if the frame had switched.
    BOOL SwitchToFractal(int nPosition) override {
        m_calls.push_back("SwitchToFractal " + std::to_string(nPosition));
        return 1;
    }

    // Filled by the overrides in call order; init clears it and tests clear it again before the
    // steps they want to isolate, since the same target serves every test.
    std::vector<std::string> m_calls;
};

// The two lines one choice of a curve should leave: first its tab, named by the catalogue entry at
// that position, then the switch. For position 3 that is "ActivateCategory " plus entry 3's tab
// name, then "SwitchToFractal 3". The position doubles as the catalogue index, so it must lie
// within the catalogue.
std::vector<std::string> CallsFor(int nPosition) {
    return {std::string("ActivateCategory ") + FractalCatalog()[std::size_t(nPosition)].pszTabName,
            "SwitchToFractal " + std::to_string(nPosition)};
}

// The curve at cx by cy as its view draws it when asked directly, with the thumbnail's
// clock, and the mask applied: black pixels are transparent (0), all others opaque.
QImage DirectPicture(int nPosition, int cx, int cy) {
    // A fresh view, not the pane's, so the picture depends only on the curve and the size asked
    // for.
    auto pView = CreateFractalView(nPosition);
    // Pinning the clock to the thumbnails' value makes any time-dependent drawing match what the
    // pane drew.
    pView->SetClock([] { return kThumbnailClock; });
    pView->ComputeDrawingRects(CRect{0, 0, cx, cy});
    // The canvas starts white with a zero alpha byte; the loop below throws the alpha byte away
    // anyway.
    CRasterDC dc(cx, cy, 0x00FFFFFF);
    pView->OnDraw(&dc);
    QImage picture(cx, cy, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            // The stride is counted in pixels, so a row starts at y times the stride; masking
            // keeps only the red, green and blue bytes.
            const QRgb colour = dc.Bits()[y * dc.StridePixels() + x] & 0x00FFFFFF;
            // Pure black becomes 0, fully transparent; any other colour gets alpha 0xFF, so
            // 0x00FF8000 becomes 0xFFFF8000. Opaque pixels read the same in premultiplied form.
            picture.setPixel(x, y, colour == 0 ? 0 : colour | 0xFF000000);
        }
    }
    return picture;
}

} // namespace

// Each test either builds the pane alone in a QMainWindow over the recording target, or starts the
// whole program and uses the frame's own pane.
class CSelectionViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedStyleSelectsThumbnailSize_data();
    void storedStyleSelectsThumbnailSize();
    void itemsStandInPositionOrderWithTheirTabNames();
    void clickOnItemActivatesItsTabThenSwitches_data();
    void clickOnItemActivatesItsTabThenSwitches();
    void clickOnEmptyPartWithItemSelectedSwitchesAgain();
    void clickOnEmptyPartWithNothingSelectedDoesNothing();
    void keyboardSelectionSwitchesNothing();
    void returnOrSpaceSwitchesToTheHighlightedItem_data();
    void returnOrSpaceSwitchesToTheHighlightedItem();
    void changingThumbnailSizeClearsSelection();
    void thumbnailsAreTheCurvesDrawnByTheirViews_data();
    void thumbnailsAreTheCurvesDrawnByTheirViews();
    void thumbnailsArriveAfterThePaneOpens();
    void thumbnailViewsLeaveTheStoreAlone();
    void paneHasTheCloseButton();
    void captionRightClickShowsNoMenu();
    void frameClickShowsTheCurveAndLogsEachTime();
    void iconCommandsStoreTheSizeAndRefill();

private:
    // Makes the pane after the store holds what the test wrote, docked and shown.
    void MakePane();
    CListCtrl* List() const { return m_pPane->GetListCtrl(); }
    void ClickRow(int nRow);
    // A point of the list's viewport where no item is.
    QPoint EmptyPoint() const;

    // The frame of a real start-up, for the tests of the pane in its place.
    CMainFrame* StartFrame();
    std::string LastLogMessage() const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QMainWindow> m_pWindow;
    CSelectionView* m_pPane = nullptr;
    CRecordingTarget m_target;
};

// QtTest runs every slot on one object, so the recorded calls would carry over without clearing;
// the branch is created so the store has a key for the tests to write and read.
void CSelectionViewTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_target.m_calls.clear();
    CreateRegistryBranch(kParameterKey);
}

// Background drawing is switched back off for the next test; the app and window go before the
// environment, and any message the environment caught fails the test.
void CSelectionViewTest::cleanup() {
    CKeptPicture::SetDrawsInBackground(false);
    m_pApp.reset();
    m_pWindow.reset();
    m_pPane = nullptr;
    QCOMPARE(m_pEnvironment->messages.m_texts, std::vector<std::string>{});
    m_pEnvironment.reset();
}

// Window 700 by 900 with the dock widened to 400 pixels; waiting for exposure lets visualItemRect
// and itemAt give real geometry for the clicks.
void CSelectionViewTest::MakePane() {
    m_pWindow = std::make_unique<QMainWindow>();
    m_pWindow->setCentralWidget(new QWidget);
    m_pPane = new CSelectionView(&m_target, m_pWindow.get());
    m_pWindow->addDockWidget(Qt::LeftDockWidgetArea, m_pPane);
    m_pWindow->resize(700, 900);
    m_pWindow->resizeDocks({m_pPane}, {400}, Qt::Horizontal);
    m_pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pWindow.get()));
    QVERIFY(List() != nullptr);
}

// The item's centre must lie in the viewport, so a row scrolled out of sight fails here instead of
// clicking whatever sits there.
void CSelectionViewTest::ClickRow(int nRow) {
    const QRect rcItem = List()->visualItemRect(List()->item(nRow));
    QVERIFY(List()->viewport()->rect().contains(rcItem.center()));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rcItem.center());
}

// Only one spot is tried, two pixels in from the bottom-right corner; when an item covers it the
// result is (-1, -1), which callers reject by checking x.
QPoint CSelectionViewTest::EmptyPoint() const {
    const QRect rcViewport = List()->viewport()->rect();
    const QPoint point(rcViewport.right() - 2, rcViewport.bottom() - 2);
    return List()->itemAt(point) == nullptr ? point : QPoint(-1, -1);
}

// With no stored value the small size is expected; with a stored value, the rows expect 0 and
// 0x100 to give large thumbnails and 1 and 0xFFFFFF01 to give small ones.
void CSelectionViewTest::storedStyleSelectsThumbnailSize_data() {
    QTest::addColumn<bool>("bStored");
    QTest::addColumn<uint>("dwStyle");
    QTest::addColumn<QSize>("iconSize");
    const QSize small(48, 45);
    const QSize large(150, 140);
    QTest::newRow("missing") << false << 0u << small;
    QTest::newRow("0") << true << 0u << large;
    QTest::newRow("1") << true << 1u << small;
    QTest::newRow("low byte 0") << true << 0x100u << large;
    QTest::newRow("low byte nonzero") << true << 0xFFFFFF01u << small;
}

void CSelectionViewTest::storedStyleSelectsThumbnailSize() {
    QFETCH(bool, bStored);
    QFETCH(uint, dwStyle);
    QFETCH(QSize, iconSize);
    // Written before MakePane, since the pane reads the style when it is built; the "missing" row
    // writes nothing.
    if (bStored) {
        QCOMPARE(WriteRegistryDword(kParameterKey, "ImgListStyle", REG_DWORD, dwStyle), 0L);
    }
    MakePane();
    QCOMPARE(List()->iconSize(), iconSize);
    QCOMPARE(List()->count(), kFractalCount);
    for (int nRow = 0; nRow < kFractalCount; ++nRow) {
        // Each icon holds exactly one size, the list's own, not both thumbnail sizes.
        QCOMPARE(List()->item(nRow)->icon().availableSizes(), QList<QSize>{iconSize});
    }
    // A fresh pane selects nothing until a click or a refill chooses a row.
    QCOMPARE(List()->GetFirstSelectedItem(), -1);
}

void CSelectionViewTest::itemsStandInPositionOrderWithTheirTabNames() {
    MakePane();
    // Row index equals catalogue position, so these names are listed in position order.
    const char* const apszTexts[kFractalCount] = {
        "Von Koch SnowFlake", "Mandelbrot Curve", "Hilbert Curve",      "Cesaro Curve",
        "Minkowski Sausage",  "Sierpinski Curve", "Sierpinski Objects", "Peano Curve",
        "Square Curve",       "Heighway Dragon",  "Own Curve"};
    QCOMPARE(List()->count(), kFractalCount);
    for (int nRow = 0; nRow < kFractalCount; ++nRow) {
        QCOMPARE(ToAnsi(List()->item(nRow)->text()), std::string(apszTexts[nRow]));
    }
    QCOMPARE(m_pPane->windowTitle(), QStringLiteral("Selection View"));
    QCOMPARE(m_pPane->GetDlgCtrlID(), UINT(ID_SELECTION_PANE));
    QCOMPARE(List()->GetDlgCtrlID(), UINT(IDC_SELECTION_LIST));
    QCOMPARE(m_pWindow->dockWidgetArea(m_pPane), Qt::LeftDockWidgetArea);
    QCOMPARE(List()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(List()->viewMode(), QListView::IconMode);
}

void CSelectionViewTest::clickOnItemActivatesItsTabThenSwitches_data() {
    QTest::addColumn<int>("nPosition");
    for (const CFractalInfo& info : FractalCatalog()) {
        QTest::newRow(info.pszRenderName) << info.nPosition;
    }
}

// One click must call the frame twice, tab first, then the switch, and leave that very row
// selected.
void CSelectionViewTest::clickOnItemActivatesItsTabThenSwitches() {
    QFETCH(int, nPosition);
    MakePane();
    ClickRow(nPosition);
    QCOMPARE(m_target.m_calls, CallsFor(nPosition));
    QCOMPARE(List()->GetFirstSelectedItem(), nPosition);
}

// Clicking the empty part with row 4 selected keeps the selection and repeats both calls, so the
// record holds CallsFor(4) twice.
void CSelectionViewTest::clickOnEmptyPartWithItemSelectedSwitchesAgain() {
    MakePane();
    ClickRow(4);
    const QPoint empty = EmptyPoint();
    QVERIFY(empty.x() >= 0);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(List()->GetFirstSelectedItem(), 4);
    std::vector<std::string> expected = CallsFor(4);
    const std::vector<std::string> again = CallsFor(4);
    expected.insert(expected.end(), again.begin(), again.end());
    QCOMPARE(m_target.m_calls, expected);
}

// Without a selection the empty click has nothing to switch to, so nothing is recorded.
void CSelectionViewTest::clickOnEmptyPartWithNothingSelectedDoesNothing() {
    MakePane();
    const QPoint empty = EmptyPoint();
    QVERIFY(empty.x() >= 0);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(m_target.m_calls, std::vector<std::string>{});
}

// The arrow keys move the highlight alone: the selection stays what was chosen.
void CSelectionViewTest::keyboardSelectionSwitchesNothing() {
    MakePane();
    ClickRow(0);
    // Cleared after the click so only calls caused by the keys remain.
    m_target.m_calls.clear();
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Right);
    QTest::keyClick(List(), Qt::Key_Down);
    // The current row moved off 0, yet the selected item is still 0 and the frame heard nothing.
    QVERIFY(List()->currentRow() > 0);
    QCOMPARE(List()->GetFirstSelectedItem(), 0);
    QCOMPARE(m_target.m_calls, std::vector<std::string>{});
}

void CSelectionViewTest::returnOrSpaceSwitchesToTheHighlightedItem_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void CSelectionViewTest::returnOrSpaceSwitchesToTheHighlightedItem() {
    QFETCH(int, key);
    MakePane();
    ClickRow(0);
    m_target.m_calls.clear();
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Right);
    // Right moves the highlight to a later row; that row is what Return, Enter or Space must
    // switch to.
    const int nHighlighted = List()->currentRow();
    QVERIFY(nHighlighted > 0);
    QCOMPARE(m_target.m_calls, std::vector<std::string>{});
    QTest::keyClick(List(), Qt::Key(key));
    QCOMPARE(m_target.m_calls, CallsFor(nHighlighted));
    QCOMPARE(List()->GetFirstSelectedItem(), nHighlighted);
    // Pressed again, it switches again, as a second click does.
    m_target.m_calls.clear();
    QTest::keyClick(List(), Qt::Key(key));
    QCOMPARE(m_target.m_calls, CallsFor(nHighlighted));
}

// Large, then small, then small again: the repeat checks that setting the size already in use
// still refills the list and drops the selection.
void CSelectionViewTest::changingThumbnailSizeClearsSelection() {
    MakePane();
    const struct {
        bool bSmall;
        QSize size;
    } kSteps[] = {{false, QSize(150, 140)}, {true, QSize(48, 45)}, {true, QSize(48, 45)}};
    for (const auto& step : kSteps) {
        ClickRow(1);
        QCOMPARE(List()->GetFirstSelectedItem(), 1);
        m_pPane->SetImageListStyle(step.bSmall);
        QCOMPARE(List()->GetFirstSelectedItem(), -1);
        QCOMPARE(List()->iconSize(), step.size);
        QCOMPARE(List()->count(), kFractalCount);
    }
}

void CSelectionViewTest::thumbnailsAreTheCurvesDrawnByTheirViews_data() {
    QTest::addColumn<int>("nPosition");
    QTest::addColumn<bool>("bSmall");
    for (const CFractalInfo& info : FractalCatalog()) {
        QTest::addRow("%s small", info.pszRenderName) << info.nPosition << true;
        QTest::addRow("%s large", info.pszRenderName) << info.nPosition << false;
    }
}

// The image list's own size is used for the direct drawing, so the two pictures are compared pixel
// for pixel at the same size.
void CSelectionViewTest::thumbnailsAreTheCurvesDrawnByTheirViews() {
    QFETCH(int, nPosition);
    QFETCH(bool, bSmall);
    MakePane();
    m_pPane->SetImageListStyle(bSmall);
    const CImageList& images = m_pPane->GetImageList(bSmall);
    QCOMPARE(images.GetImageCount(), kFractalCount);
    const QSize size = images.GetImageSize();
    const QImage expected = DirectPicture(nPosition, size.width(), size.height());

    // Converted to the format DirectPicture produces, so the comparison is between pixels of one
    // format.
    const QImage thumbnail =
        images.GetImage(nPosition).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(thumbnail, expected);
    // The item shows that very picture.
    const QImage shown = List()->item(nPosition)->icon().pixmap(size).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, expected);
    // A curve, not a blank: the picture has more colours than the white border alone.
    QSet<QRgb> colours;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            colours.insert(thumbnail.pixel(x, y));
        }
    }
    QVERIFY(colours.size() > 2);
}

// Drawn in the background, the thumbnails leave the pane to open at once with blank
// pictures; each then arrives, byte for byte the thumbnail drawn before the pane opened, in
// its list and on its item.
void CSelectionViewTest::thumbnailsArriveAfterThePaneOpens() {
    // Built before background drawing is switched on, so its thumbnails are drawn at once and
    // serve as the reference; with a null target it is never shown or docked.
    const CSelectionView drawnFirst(nullptr);
    // Stays on until cleanup turns it off.
    CKeptPicture::SetDrawsInBackground(true);
    const CSelectionView pane(nullptr);
    for (const bool bSmall : {true, false}) {
        const CImageList& images = pane.GetImageList(bSmall);
        QCOMPARE(images.GetImageCount(), kFractalCount);
        for (int nIndex = 0; nIndex < kFractalCount; ++nIndex) {
            const QImage blank = images.GetImage(nIndex).toImage().convertToFormat(
                QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < blank.height(); ++y) {
                for (int x = 0; x < blank.width(); ++x) {
                    // Every pixel of every thumbnail, in both sizes, is transparent black until
                    // its drawing arrives.
                    QCOMPARE(blank.pixel(x, y), QRgb(0));
                }
            }
        }
    }
    QVERIFY(pane.DrawsThumbnails());
    // Drawing must have started when the pane opened; the test then waits up to 60 seconds for it
    // to end.
    QTRY_VERIFY_WITH_TIMEOUT(!pane.DrawsThumbnails(), 60000);

    const CListCtrl* pList = pane.GetListCtrl();
    for (const bool bSmall : {true, false}) {
        const CImageList& images = pane.GetImageList(bSmall);
        // Only the image list the list control uses is checked against the items' icons; the other
        // size is compared with the reference alone.
        const bool bShown = pList->GetImageList() == &images;
        for (int nIndex = 0; nIndex < kFractalCount; ++nIndex) {
            const QImage thumbnail = images.GetImage(nIndex).toImage();
            QCOMPARE(thumbnail, drawnFirst.GetImageList(bSmall).GetImage(nIndex).toImage());
            if (bShown) {
                QCOMPARE(pList->item(nIndex)->icon().pixmap(images.GetImageSize()).toImage(),
                         thumbnail);
            }
        }
    }
}

// Destroying the window destroys the pane and its thumbnail views; afterwards no curve's settings
// name may be readable, a nonzero result meaning the read found nothing.
void CSelectionViewTest::thumbnailViewsLeaveTheStoreAlone() {
    MakePane();
    m_pPane->SetImageListStyle(false);
    m_pWindow.reset();
    for (const CFractalInfo& info : FractalCatalog()) {
        std::string strText;
        const std::string strName = info.pfnCreate()->GetSettingsName();
        QVERIFY2(ReadRegistryString(kParameterKey, strName, strText) != 0, strName.c_str());
    }
}

void CSelectionViewTest::paneHasTheCloseButton() {
    MakePane();
    QVERIFY(m_pPane->features().testFlag(QDockWidget::DockWidgetClosable));
}

void CSelectionViewTest::captionRightClickShowsNoMenu() {
    MakePane();
    // Should a menu open, it would run a loop of its own: close it from a timer and note it.
    bool bMenuShown = false;
    // Every 10 milliseconds any popup is closed and noted, so a menu that did open cannot hold the
    // test in its own loop.
    QTimer guard;
    connect(&guard, &QTimer::timeout, [&bMenuShown] {
        if (QWidget* pPopup = QApplication::activePopupWidget()) {
            bMenuShown = true;
            pPopup->close();
        }
    });
    guard.start(10);
    // Five pixels down from the pane's top, in the middle: the caption strip.
    const QPoint caption(m_pPane->width() / 2, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, caption, m_pPane->mapToGlobal(caption));
    QApplication::sendEvent(m_pPane, &event);
    // Accepted means the pane kept the event, so it does not go on to the parent window.
    QVERIFY(event.isAccepted());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!bMenuShown);
}

// The frame owns its pane, so m_pPane points into it and List() works as for a pane built alone; a
// failed start or an unexposed window gives null.
CMainFrame* CSelectionViewTest::StartFrame() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance()) {
        return nullptr;
    }
    CMainFrame* pFrame = m_pApp->GetMainFrame();
    pFrame->resize(1100, 800);
    m_pPane = &pFrame->GetSelectionPane();
    return QTest::qWaitForWindowExposed(pFrame) ? pFrame : nullptr;
}

// The time "hh:mm:ss" holds colons but none followed by a space, so the first ": " is the one
// after the seconds and the text after it is the message.
std::string CSelectionViewTest::LastLogMessage() const {
    const COutputWnd& output = m_pApp->GetMainFrame()->GetOutputWnd();
    const std::string strLine = output.GetLine(output.GetLineCount() - 1);
    // Past the time stamp "dd/Mon/yyyy hh:mm:ss: ".
    const std::size_t nStart = strLine.find(": ");
    // A line without that separator is returned whole.
    return nStart == std::string::npos ? strLine : strLine.substr(nStart + 2);
}

void CSelectionViewTest::frameClickShowsTheCurveAndLogsEachTime() {
    CMainFrame* pFrame = StartFrame();
    QVERIFY(pFrame != nullptr);
    // At start-up the Von Koch view is shown, and its item is the one selected.
    QCOMPARE(List()->GetFirstSelectedItem(), 0);
    // Counted after start-up, so only lines from the two clicks below are measured.
    const int nLines = pFrame->GetOutputWnd().GetLineCount();

    ClickRow(3);
    QCOMPARE(pFrame->GetActiveView(), pFrame->GetView(3));
    CRibbonBar& ribbon = pFrame->GetRibbon();
    QCOMPARE(ribbon.GetCategoryName(ribbon.GetActiveCategory()), std::string("Cesaro Curve"));
    QCOMPARE(LastLogMessage(), std::string("Switch to View of Cesaro Curve."));

    const QPoint empty = EmptyPoint();
    QVERIFY(empty.x() >= 0);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, empty);
    // Two lines more: one for the row click and one for the empty-part click, which logs the same
    // switch again.
    QCOMPARE(pFrame->GetOutputWnd().GetLineCount(), nLines + 2);
    QCOMPARE(LastLogMessage(), std::string("Switch to View of Cesaro Curve."));
    QCOMPARE(pFrame->GetActiveView(), pFrame->GetView(3));
}

void CSelectionViewTest::iconCommandsStoreTheSizeAndRefill() {
    CMainFrame* pFrame = StartFrame();
    QVERIFY(pFrame != nullptr);
    // A first run over a fresh store starts with the small size.
    QCOMPARE(List()->iconSize(), QSize(48, 45));
    const struct {
        UINT nCommand;
        DWORD dwStored;
        QSize size;
    } kSteps[] = {{ID_IMG_LARGE, 0, QSize(150, 140)},
                  {ID_IMG_SMALL, 1, QSize(48, 45)},
                  {ID_IMG_LARGE, 0, QSize(150, 140)}};
    for (const auto& step : kSteps) {
        // Row 2 is selected before each command, so the refill must select the shown curve again
        // rather than keep an old selection.
        ClickRow(2);
        pFrame->RouteCommand(step.nCommand);
        // Set to 7, a value no step stores, so a read that left it untouched fails the comparison
        // below.
        DWORD dwStyle = 7;
        QCOMPARE(ReadRegistryDword(kParameterKey, "ImgListStyle", dwStyle), 0L);
        QCOMPARE(dwStyle, step.dwStored);
        QCOMPARE(List()->iconSize(), step.size);
        QCOMPARE(List()->count(), kFractalCount);
        // Filled anew, the list selects the curve shown.
        QCOMPARE(List()->GetFirstSelectedItem(), 2);
    }
    // The next run starts with the size chosen last.
    m_pApp.reset();
    // Destroying the app before starting anew makes the new frame read the stored style, 0 from
    // the last step, hence large.
    pFrame = StartFrame();
    QVERIFY(pFrame != nullptr);
    QCOMPARE(List()->iconSize(), QSize(150, 140));
}

// Builds the application and runs each private slot in turn, with init before and cleanup after
// each, and data functions supplying rows.
QTEST_MAIN(CSelectionViewTest)
#include "SelectionViewTest.moc"
