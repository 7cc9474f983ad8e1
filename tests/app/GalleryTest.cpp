// SPDX-License-Identifier: MIT
// The gallery of presets, driven through its window's object: "Gallery" on the View tab opens
// it on the visible curve, every curve's tab holds its presets with their pictures, a click
// selects one and a double click, Enter or Apply applies it to its curve as one step of the
// history, and the user's own presets are added, renamed and deleted (after a question whose
// buttons say "Delete" and "Cancel"), kept in the settings store, without touching the
// picture; the name dialog is wide enough for its title and a long name.
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "app/GalleryWnd.h"
#include "app/NimbrelApp.h"
#include "app/WindowBeside.h"
#include "explore/Presets.h"
#include "hosting/ViewWindow.h"
#include "hosting/KeptPicture.h"
#include "resources/Resource.h"
#include "ribbon/RibbonButton.h"
#include "settings/GallerySettings.h"
#include "support/GuiTestSupport.h"
#include "views/ParameterRecord.h"

class CGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheVisibleCurveWithItsPresets();
    void picturesArriveFromTheDrawingThreads();
    void aClickSelectsAndApplyingIsOneStep_data();
    void aClickSelectsAndApplyingIsOneStep();
    void userPresetsAreAddedRenamedAndDeleted();
    void aNameThatCannotBeUsedIsRefused();
    void theNameDialogHasRoomForItsTitleAndALongName();
    void theWindowOpensBesideTheMainWindow_data();
    void theWindowOpensBesideTheMainWindow();
    void opensBesideTheMainWindow();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    CGalleryWnd* OpenGallery();
    void Answer(std::optional<QString> strName);
    QStringList Names(int nPosition) const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    CPresetNameAsker m_previous;
    bool m_bAsked = false;
};

void CGalleryTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CGalleryTest::cleanup() {
    CKeptPicture::SetDrawsInBackground(false);
    if (m_bAsked) {
        SetPresetNameAsker(std::move(m_previous));
        m_bAsked = false;
    }
    m_pApp.reset();
    m_pEnvironment.reset();
}

CGalleryWnd* CGalleryTest::OpenGallery() {
    // The View tab's button.
    Frame()->GetRibbon().SetActiveCategory(Frame()->GetRibbon().FindCategory("View"));
    auto* pButton = dynamic_cast<CRibbonButton*>(Frame()->GetRibbon().FindByID(ID_GALLERY));
    if (pButton == nullptr) {
        return nullptr;
    }
    pButton->GetButton()->click();
    return Frame()->GetGallery();
}

void CGalleryTest::Answer(std::optional<QString> strName) {
    CPresetNameAsker previous =
        SetPresetNameAsker([strName](QWidget*, const QString&, const QString&) { return strName; });
    if (!m_bAsked) {
        m_previous = std::move(previous);
        m_bAsked = true;
    }
}

namespace {

// The pictures of a tab's items, as the list shows them.
std::vector<QImage> Pictures(CGalleryWnd& gallery, int nPosition) {
    gallery.ShowCurve(nPosition);
    const QListWidget* pList = gallery.GetList(nPosition);
    std::vector<QImage> pictures;
    for (int i = 0; i < pList->count(); ++i) {
        pictures.push_back(
            pList->item(i)
                ->icon()
                .pixmap(QSize(CGalleryWnd::kThumbnailWidth, CGalleryWnd::kThumbnailHeight))
                .toImage()
                .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return pictures;
}

} // namespace

QStringList CGalleryTest::Names(int nPosition) const {
    QStringList names;
    const QListWidget* pList = Frame()->GetGallery()->GetList(nPosition);
    for (int i = 0; i < pList->count(); ++i) {
        names << pList->item(i)->text();
    }
    return names;
}

void CGalleryTest::opensOnTheVisibleCurveWithItsPresets() {
    Frame()->ActivateCategory("Heighway Dragon");
    QVERIFY(Frame()->SwitchToFractal(9));
    CGalleryWnd* pGallery = OpenGallery();
    QVERIFY(pGallery != nullptr);
    QVERIFY(pGallery->isVisible());
    QCOMPARE(pGallery->GetTabs()->count(), kFractalCount);
    QCOMPARE(pGallery->GetTabs()->currentIndex(), 9);
    QCOMPARE(pGallery->GetTabs()->tabText(9), QStringLiteral("Heighway Dragon"));
    QVERIFY(Names(9).contains(QStringLiteral("Heighway dragon, 16 folds")));
    // Every tab shows its curve's shipped presets, each with a picture that is not blank.
    const std::vector<CRecipe> shipped = ShippedPresets();
    for (int nPosition = 0; nPosition < kFractalCount; ++nPosition) {
        pGallery->ShowCurve(nPosition);
        const auto nShipped =
            std::count_if(shipped.begin(), shipped.end(), [nPosition](const CRecipe& preset) {
                return preset.picture.nCurve == nPosition;
            });
        QListWidget* pList = pGallery->GetList(nPosition);
        QCOMPARE(pList->count(), int(nShipped));
        QVERIFY(nShipped >= 3);
        for (int i = 0; i < pList->count(); ++i) {
            const QImage picture =
                pList->item(i)
                    ->icon()
                    .pixmap(QSize(CGalleryWnd::kThumbnailWidth, CGalleryWnd::kThumbnailHeight))
                    .toImage();
            QVERIFY(!picture.isNull());
            const QRgb corner = picture.pixel(0, 0);
            bool bDrawn = false;
            for (int y = 0; y < picture.height() && !bDrawn; ++y) {
                for (int x = 0; x < picture.width() && !bDrawn; ++x) {
                    bDrawn = qAbs(qGray(picture.pixel(x, y)) - qGray(corner)) > 60;
                }
            }
            QVERIFY2(bDrawn, qPrintable(pList->item(i)->text()));
        }
    }
    // It follows the curve the window shows.
    Frame()->ActivateCategory("Peano Curve");
    QVERIFY(Frame()->SwitchToFractal(7));
    QCOMPARE(pGallery->GetTabs()->currentIndex(), 7);
    QVERIFY(!pGallery->m_btnRename->isEnabled());
    QVERIFY(!pGallery->m_btnDelete->isEnabled());
}

void CGalleryTest::aClickSelectsAndApplyingIsOneStep_data() {
    QTest::addColumn<QString>("how");
    for (const char* pszHow : {"double click", "Enter", "Apply"}) {
        QTest::newRow(pszHow) << QString::fromLatin1(pszHow);
    }
}

void CGalleryTest::aClickSelectsAndApplyingIsOneStep() {
    QFETCH(QString, how);
    CGalleryWnd* pGallery = OpenGallery();
    QVERIFY(pGallery != nullptr);
    pGallery->ShowCurve(4);
    QListWidget* pList = pGallery->GetList(4);
    const QList<QListWidgetItem*> found =
        pList->findItems(QStringLiteral("Quadratic Koch island"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const CParameterRecord before = TakeParameterRecord(*Frame()->GetView(4));
    QVERIFY(!pGallery->m_btnApply->isEnabled());
    const QPoint ptItem = pList->visualItemRect(found.front()).center();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, ptItem);
    // Selected, not applied.
    QCOMPARE(pList->currentItem(), found.front());
    QVERIFY(pGallery->m_btnApply->isEnabled());
    QCOMPARE(Frame()->GetActivePosition(), 0);
    QVERIFY(!Frame()->GetHistory().NextUndo());
    if (how == QLatin1String("double click")) {
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, ptItem);
    } else if (how == QLatin1String("Enter")) {
        pList->setFocus();
        QTest::keyClick(pList, Qt::Key_Return);
    } else {
        pGallery->m_btnApply->click();
    }
    QCOMPARE(Frame()->GetActivePosition(), 4);
    QCOMPARE(Frame()->GetView(4)->m_nFrame, 4);
    QCOMPARE(Frame()->GetView(4)->FormatSettings("MinkowskiView"),
             std::string("3,0,0,0,0,4,10501140,16777215,16440510,5\n"));
    QCOMPARE(Frame()->GetHistory().NextUndo()->strName,
             std::string("Preset Quadratic Koch island"));
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QVERIFY(TakeParameterRecord(*Frame()->GetView(4)) == before);
}

void CGalleryTest::userPresetsAreAddedRenamedAndDeleted() {
    Frame()->ActivateCategory("Cesaro Curve");
    QVERIFY(Frame()->SwitchToFractal(3));
    CNimbrelBaseView* pCesaro = Frame()->GetView(3);
    QVERIFY(pCesaro->ParseSettings("CesaroView", "7,0,0,0,0,0,255,65280,16711680,4") != 0);
    CGalleryWnd* pGallery = OpenGallery();
    Answer(QStringLiteral("Seven in red"));
    pGallery->m_btnAdd->click();
    QVERIFY(Names(3).endsWith(QStringLiteral("Seven in red")));
    QListWidget* pList = pGallery->GetList(3);
    QCOMPARE(pList->currentItem()->text(), QStringLiteral("Seven in red"));
    QVERIFY(CGalleryWnd::IsUserPreset(pList->currentItem()));
    QVERIFY(pGallery->m_btnRename->isEnabled());
    QCOMPARE(ReadGalleryPresets(),
             std::vector<std::string>{"Nimbrel recipe\nname: Seven in red\ncurve: cesaro\n"
                                      "settings: 7,0,0,0,0,0,255,65280,16711680,4\n"});

    Answer(QStringLiteral("Seven, red on blue"));
    pGallery->m_btnRename->click();
    QVERIFY(Names(3).endsWith(QStringLiteral("Seven, red on blue")));

    // Applied like the shipped ones, after the record changed; selecting, renaming and
    // deleting leave the picture alone.
    Frame()->RouteCommand(ID_FILE_NEW);
    const std::string strNew = pCesaro->FormatSettings("CesaroView");
    const QPoint ptMine = pList->visualItemRect(pList->item(pList->count() - 1)).center();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, ptMine);
    Answer(QStringLiteral("Seven, red on blue"));
    pGallery->m_btnRename->click();
    QCOMPARE(pCesaro->FormatSettings("CesaroView"), strNew);
    // The rename filled the list anew with the presets as stored: a double click begins with
    // the press of its first click on the new item.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, ptMine);
    QCOMPARE(pCesaro->FormatSettings("CesaroView"), strNew);
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, ptMine);
    QCOMPARE(pCesaro->FormatSettings("CesaroView"),
             std::string("7,0,0,0,0,0,255,65280,16711680,4\n"));

    // A new gallery, as the next run opens it, reads them from the store.
    m_pApp.reset();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    pGallery = OpenGallery();
    pGallery->ShowCurve(3);
    QVERIFY(Names(3).endsWith(QStringLiteral("Seven, red on blue")));
    pList = pGallery->GetList(3);
    pList->setCurrentRow(pList->count() - 1);
    // Asked with "Delete" and "Cancel"; Cancel keeps it.
    m_pEnvironment->messages.m_fnAnswer = [] { return int(IDCANCEL); };
    pGallery->m_btnDelete->click();
    QVERIFY(Names(3).contains(QStringLiteral("Seven, red on blue")));
    m_pEnvironment->messages.m_fnAnswer = {};
    pGallery->m_btnDelete->click();
    const std::vector<std::string> question(2, "Delete the preset \"Seven, red on blue\"?");
    QCOMPARE(m_pEnvironment->messages.m_texts, question);
    QCOMPARE(m_pEnvironment->messages.m_types.back() & MB_TYPEMASK, UINT(MB_DELETECANCEL));
    QVERIFY(!Names(3).contains(QStringLiteral("Seven, red on blue")));
    QVERIFY(ReadGalleryPresets().empty());
    // Nothing was applied.
    QVERIFY(!Frame()->GetHistory().NextUndo());
}

void CGalleryTest::aNameThatCannotBeUsedIsRefused() {
    CGalleryWnd* pGallery = OpenGallery();
    const QStringList before = Names(0);
    Answer(QString());
    pGallery->m_btnAdd->click();
    Answer(std::nullopt);
    pGallery->m_btnAdd->click();
    QCOMPARE(m_pEnvironment->messages.m_texts, std::vector<std::string>{"A preset needs a name."});
    QCOMPARE(Names(0), before);
    QVERIFY(ReadGalleryPresets().empty());
}

// Drawn in the background, a tab opens at once with its items in place and blank, and each
// picture then arrives, the same as one drawn before the tab opened.
void CGalleryTest::picturesArriveFromTheDrawingThreads() {
    CGalleryWnd drawnFirst(Frame());
    const std::vector<QImage> expected = Pictures(drawnFirst, 0);
    QVERIFY(expected.size() >= 3);
    CKeptPicture::SetDrawsInBackground(true);
    CGalleryWnd gallery(Frame());
    for (const QImage& picture : Pictures(gallery, 0)) {
        QCOMPARE(picture.pixel(picture.width() / 2, picture.height() / 2), QRgb(0));
    }
    QTRY_VERIFY(Pictures(gallery, 0) == expected);
}

void CGalleryTest::theNameDialogHasRoomForItsTitleAndALongName() {
    const QString strLong = QStringLiteral("Heighway dragon, 16 folds, red on a yellow band");
    for (const QString& strTitle :
         {QStringLiteral("Add the Picture Shown"), QStringLiteral("Rename the Preset")}) {
        const std::unique_ptr<QInputDialog> pDialog =
            MakePresetNameDialog(Frame(), strTitle, strLong);
        pDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(pDialog.get()));
        QCOMPARE(pDialog->windowTitle(), strTitle);
        QCOMPARE(pDialog->textValue(), strLong);
        const auto* pEdit = pDialog->findChild<QLineEdit*>();
        QVERIFY(pEdit != nullptr);
        // The whole name in sight, and the title beside the title bar's buttons.
        QVERIFY2(pEdit->width() > pEdit->fontMetrics().horizontalAdvance(strLong) + 8,
                 qPrintable(QString::number(pEdit->width())));
        QFont titleFont = pDialog->font();
        titleFont.setBold(true);
        QVERIFY(pDialog->width() >= QFontMetrics(titleFont).horizontalAdvance(strTitle) + 100);
        pDialog->reject();
    }
}

void CGalleryTest::theWindowOpensBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1600, 1000);
    QTest::newRow("room on the right") << QRect(0, 0, 800, 700) << QRect(210, 140, 590, 400)
                                       << QSize(420, 700) << screen << QRect(804, 0, 420, 700);
    QTest::newRow("room on the left only") << QRect(700, 0, 800, 700) << QRect(910, 140, 590, 400)
                                           << QSize(420, 700) << screen << QRect(276, 0, 420, 700);
    QTest::newRow("room below only") << QRect(0, 0, 1600, 500) << QRect(210, 140, 1390, 300)
                                     << QSize(420, 400) << screen << QRect(0, 504, 420, 400);
    QTest::newRow("slid up along the side")
        << QRect(0, 500, 800, 500) << QRect(210, 640, 590, 300) << QSize(420, 700) << screen
        << QRect(804, 300, 420, 700);
    QTest::newRow("on the second screen")
        << QRect(1700, 100, 800, 600) << QRect(1910, 240, 590, 400) << QSize(420, 600)
        << QRect(1600, 0, 1920, 1080) << QRect(2504, 100, 420, 600);
    // No room: the place that covers least of the picture, the left edge of the screen.
    QTest::newRow("no room") << QRect(0, 0, 1100, 760) << QRect(210, 140, 890, 470)
                             << QSize(600, 700) << QRect(0, 0, 1280, 800) << QRect(0, 0, 600, 700);
    QTest::newRow("picture on the left, no room")
        << QRect(0, 0, 1100, 760) << QRect(0, 140, 890, 470) << QSize(600, 700)
        << QRect(0, 0, 1280, 800) << QRect(680, 0, 600, 700);
    QTest::newRow("larger than the screen")
        << QRect(100, 100, 800, 600) << QRect(310, 240, 590, 400) << QSize(2000, 1200) << screen
        << QRect(0, 0, 2000, 1200);
}

void CGalleryTest::theWindowOpensBesideTheMainWindow() {
    QFETCH(QRect, owner);
    QFETCH(QRect, picture);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QCOMPARE(WindowBeside(owner, picture, size, screen), expected);
}

// Opened beside the main window, on the screen, clear of the window where the screen has room
// for both (on Xvfb under openbox, a screen of 1280 by 1024 pixels, the window manager
// framing both windows), else clear of the picture as far as it can be; again when it is
// opened again after the window moved.
void CGalleryTest::opensBesideTheMainWindow() {
    const QRect rcScreen = Frame()->screen()->availableGeometry();
    for (const QPoint ptAt : {rcScreen.topLeft(), rcScreen.topLeft() + QPoint(460, 0)}) {
        Frame()->move(ptAt);
        Frame()->resize(QSize(780, 640).boundedTo(rcScreen.size()));
        QTRY_COMPARE(Frame()->frameGeometry().topLeft(), ptAt);
        CGalleryWnd* pGallery = OpenGallery();
        QVERIFY(QTest::qWaitForWindowExposed(pGallery));
        const QRect rcGallery = pGallery->frameGeometry();
        const QRect rcFrame = Frame()->frameGeometry();
        const CViewWindow* pPicture = Frame()->GetActiveViewWindow();
        const QRect rcPicture(pPicture->mapToGlobal(QPoint()), pPicture->size());
        QVERIFY2(rcScreen.contains(rcGallery), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(rcGallery.x())
                                                              .arg(rcGallery.y())
                                                              .arg(rcGallery.width())
                                                              .arg(rcGallery.height())));
        if (rcScreen.width() >= rcFrame.width() + rcGallery.width() + 8) {
            QVERIFY(!rcGallery.intersects(rcFrame));
        } else {
            QCOMPARE(rcGallery, WindowBeside(rcFrame, rcPicture, rcGallery.size(), rcScreen));
        }
        pGallery->close();
    }
}

QTEST_MAIN(CGalleryTest)
#include "GalleryTest.moc"
