// SPDX-License-Identifier: MIT
// The gallery of presets, driven through its window's object: "Gallery" on the View tab opens
// it on the visible curve, every curve's tab holds its presets with their pictures, a click
// applies one to its curve as one step of the history, and the user's own presets are
// added, renamed and deleted, kept in the settings store.
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "app/GalleryWnd.h"
#include "app/NimbrelApp.h"
#include "explore/Presets.h"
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
    void aClickAppliesThePresetAsOneStep();
    void userPresetsAreAddedRenamedAndDeleted();
    void aNameThatCannotBeUsedIsRefused();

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

void CGalleryTest::aClickAppliesThePresetAsOneStep() {
    CGalleryWnd* pGallery = OpenGallery();
    QVERIFY(pGallery != nullptr);
    pGallery->ShowCurve(4);
    QListWidget* pList = pGallery->GetList(4);
    const QList<QListWidgetItem*> found =
        pList->findItems(QStringLiteral("Quadratic Koch island"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const CParameterRecord before = TakeParameterRecord(*Frame()->GetView(4));
    const QRect rcItem = pList->visualItemRect(found.front());
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, rcItem.center());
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

    // Applied like the shipped ones, after the record changed.
    Frame()->RouteCommand(ID_FILE_NEW);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(pList->item(pList->count() - 1)).center());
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
    pGallery->m_btnDelete->click();
    QCOMPARE(m_pEnvironment->messages.m_texts,
             std::vector<std::string>{"Delete the preset \"Seven, red on blue\"?"});
    QVERIFY(!Names(3).contains(QStringLiteral("Seven, red on blue")));
    QVERIFY(ReadGalleryPresets().empty());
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

QTEST_MAIN(CGalleryTest)
#include "GalleryTest.moc"
