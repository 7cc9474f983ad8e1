// SPDX-License-Identifier: MIT
// The recipe a window's picture carries: Save writes it into the PNG and the SVG, Export into
// its PNG, To Clipboard puts it beside the image, and nimbrel-render draws the saved or
// exported picture again from it byte for byte, zoomed, panned and random pictures included.
#include <cmath>

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include "app/ExportRun.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "dialogs/ExportDlg.h"
#include "explore/Recipe.h"
#include "hosting/ViewWindow.h"
#include "resources/Resource.h"
#include "support/GuiTestSupport.h"

// Each test builds a fresh test environment, a temporary directory and a CNimbrelApp, and drives
// the app's real Save, Export and clipboard commands against files in that directory.
class CPictureRecipeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedPicturesDrawAgainByteForByte_data();
    void savedPicturesDrawAgainByteForByte();
    void exportedPicturesDrawAgainByteForByte_data();
    void exportedPicturesDrawAgainByteForByte();
    void toClipboardPutsTheRecipeBesideThePicture();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    // Points the save-file chooser hook at strName in the temporary directory, routes ID_FILE_SAVE
    // and returns that path. The caller reads the file straight after, so it relies on the save
    // being finished when RouteCommand returns.
    QString Save(const QString& strName);
    static QByteArray Contents(const QString& strPath);
    // nimbrel-render --recipe strFrom, writing strOption strTo; the bytes written.
    static QByteArray RenderAgain(const QString& strFrom, const QString& strOption,
                                  const QString& strTo);
    // Applies strSettings to the view at nPosition, makes it the active fractal and, for
    // nZoomSteps above zero, zooms and pans its window so the picture gets an origin.
    void ShowCurve(int nPosition, const QString& strSettings, int nZoomSteps);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
    // Chooser that was installed before this test's first Save; cleanup puts it back.
    CSaveFileChooser m_previous;
    CExportDialogRunner m_previousExport;
    // True once m_previousExport holds the runner that was installed before this test's first
    // export.
    bool m_bExportAnswered = false;
};

// The environment comes before the app, and the frame must be exposed before any test routes
// commands to it.
void CPictureRecipeTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

// The hooks are restored before the app goes, and the rest is released in the reverse of init's
// order.
void CPictureRecipeTest::cleanup() {
    SetSaveFileChooser(std::move(m_previous));
    if (m_bExportAnswered) {
        SetExportDialogRunner(std::move(m_previousExport));
        m_bExportAnswered = false;
    }
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

QString CPictureRecipeTest::Save(const QString& strName) {
    const QString strPath = m_pDir->filePath(strName);
    CSaveFileChooser previous = SetSaveFileChooser(
        [strPath](QWidget*, const QString&, const QString&, QString*) { return strPath; });
    // Only the first Save keeps the returned chooser; a second Save would get this test's own
    // lambda back and must not overwrite the original.
    if (!m_previous) {
        m_previous = std::move(previous);
    }
    Frame()->RouteCommand(ID_FILE_SAVE);
    return strPath;
}

QByteArray CPictureRecipeTest::Contents(const QString& strPath) {
    QFile file(strPath);
    // An unopenable file yields empty bytes, so the later contains() checks and byte comparisons
    // fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray CPictureRecipeTest::RenderAgain(const QString& strFrom, const QString& strOption,
                                           const QString& strTo) {
    QProcess render;
    render.start(QStringLiteral(NIMBREL_RENDER_EXE),
                 {QStringLiteral("--recipe"), strFrom, strOption, strTo});
    // A run that times out after 60 seconds or exits non-zero logs its error output and returns
    // empty bytes, which never equal a non-empty saved file.
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        qWarning("%s", render.readAllStandardError().constData());
        return {};
    }
    return Contents(strTo);
}

void CPictureRecipeTest::ShowCurve(int nPosition, const QString& strSettings, int nZoomSteps) {
    CNimbrelBaseView* pView = Frame()->GetView(nPosition);
    QVERIFY(pView->ParseSettings(pView->GetSettingsName(), strSettings.toStdString()) != 0);
    Frame()->ActivateCategory(FractalCatalog()[std::size_t(nPosition)].pszTabName);
    QVERIFY(Frame()->SwitchToFractal(nPosition));
    CViewWindow* pWindow = Frame()->GetActiveViewWindow();
    if (nZoomSteps > 0) {
        // The zoom factor is 2 to the power nZoomSteps around the canvas centre: 2 steps gives 4x,
        // 1 step gives 2x. The pan then moves the view off centre.
        pWindow->ZoomBy(std::exp2(nZoomSteps), QPointF(pWindow->GetCanvas()->rect().center()));
        pWindow->PanBy(QPoint(-13, 7));
    }
}

void CPictureRecipeTest::savedPicturesDrawAgainByteForByte_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QString>("format");
    // Used by three rows: unzoomed PNG, zoomed PNG and zoomed SVG.
    const char* kRandomKoch = "4,1,2,289,0,3,255,14803425,15780518,2";
    const char* kCloud = "4,0,1,3000,1,3,7910460,65280,16777215,3";
    QTest::newRow("Von Koch, random, PNG") << 0 << kRandomKoch << 0 << "png";
    QTest::newRow("Von Koch, random, zoomed, PNG") << 0 << kRandomKoch << 2 << "png";
    QTest::newRow("Von Koch, random, zoomed, SVG") << 0 << kRandomKoch << 2 << "svg";
    QTest::newRow("point cloud, PNG") << 6 << kCloud << 0 << "png";
    QTest::newRow("Hilbert, zoomed, SVG") << 2 << "5,0,3,0,0,0,255,0,65280,5" << 1 << "svg";
}

void CPictureRecipeTest::savedPicturesDrawAgainByteForByte() {
    QFETCH(int, position);
    QFETCH(QString, settings);
    QFETCH(int, zoomSteps);
    QFETCH(QString, format);
    ShowCurve(position, settings, zoomSteps);
    const QString strSaved = Save(QStringLiteral("saved.") + format);
    const QByteArray saved = Contents(strSaved);
    QVERIFY(saved.contains("Nimbrel recipe\n"));
    QVERIFY(saved.contains(("settings: " + settings + "\n").toUtf8()));
    // An origin line is written only when the window was zoomed and panned.
    QCOMPARE(saved.contains("origin: "), zoomSteps > 0);
    // Only the random pictures name their seed.
    QCOMPARE(saved.contains("seed: "), position != 2);

    const QString strAgain = m_pDir->filePath(QStringLiteral("again.") + format);
    // SVG files are redrawn with --svg and PNG files with -o. The redrawn bytes must match the
    // saved file exactly, recipe text included.
    QVERIFY(
        RenderAgain(strSaved,
                    format == QLatin1String("svg") ? QStringLiteral("--svg") : QStringLiteral("-o"),
                    strAgain) == saved);
}

void CPictureRecipeTest::exportedPicturesDrawAgainByteForByte_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("windowPart");
    QTest::newRow("Von Koch, random, whole picture")
        << 0 << "4,1,2,289,0,3,255,14803425,15780518,2" << false;
    QTest::newRow("Hilbert, the window's zoomed part") << 2 << "5,0,3,0,0,0,255,0,65280,5" << true;
}

void CPictureRecipeTest::exportedPicturesDrawAgainByteForByte() {
    QFETCH(int, position);
    QFETCH(QString, settings);
    QFETCH(bool, windowPart);
    ShowCurve(position, settings, windowPart ? 2 : 0);
    const QString strExported = m_pDir->filePath(QStringLiteral("exported.png"));
    // Unticking keep-ratio lets both 300 and 200 stand. The runner returns true to accept the
    // dialog with the chosen part and file.
    CExportDialogRunner previous = SetExportDialogRunner([=](CExportDlg& dlg) {
        dlg.m_pKeepRatio->setChecked(false);
        dlg.m_pWidth->setValue(300);
        dlg.m_pHeight->setValue(200);
        (windowPart ? dlg.m_pWindowPart : dlg.m_pWhole)->setChecked(true);
        dlg.m_pFile->setText(strExported);
        return true;
    });
    // As in Save, only the first runner replaced is kept for cleanup.
    if (!m_bExportAnswered) {
        m_previousExport = std::move(previous);
        m_bExportAnswered = true;
    }
    Frame()->RouteCommand(ID_FILE_EXPORT);
    // The export runs in the background, so the file is read only after CExportRun stops running,
    // waiting at most 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    const QByteArray exported = Contents(strExported);
    QVERIFY(exported.contains("size: 300x200\n"));
    QCOMPARE(exported.contains("seed: "), position == 0);
    QCOMPARE(exported.contains("origin: "), windowPart);
    QVERIFY(RenderAgain(strExported, QStringLiteral("-o"),
                        m_pDir->filePath(QStringLiteral("again.png"))) == exported);
}

// The clipboard must hold both the image and, as text, the window's picture note, which must parse
// back to curve 9 with its settings and shown size.
void CPictureRecipeTest::toClipboardPutsTheRecipeBesideThePicture() {
    Frame()->ActivateCategory("Heighway Dragon");
    QVERIFY(Frame()->SwitchToFractal(9));
    Frame()->RouteCommand(ID_HEIGHWAY_CLIPBOARD);
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    QVERIFY(!pClipboard->image().isNull());
    const QString text = pClipboard->text();
    QCOMPARE(text.toStdString(), Frame()->GetActiveViewWindow()->PictureNote());
    const CRecipeResult read = ParseRecipe(text.toStdString());
    QVERIFY2(read.recipe.has_value(), read.strError.c_str());
    const CPictureDescription& picture = read.recipe->picture;
    QCOMPARE(picture.nCurve, 9);
    // FormatSettings ends its text with a newline and SettingsOfRecord does not, hence the
    // appended newline.
    QCOMPARE(SettingsOfRecord(9, picture.record) + "\n",
             Frame()->GetView(9)->FormatSettings(Frame()->GetView(9)->GetSettingsName()));
    QCOMPARE(QSize(picture.nWidth, picture.nHeight), Frame()->GetActiveViewWindow()->ShownSize());
}

QTEST_MAIN(CPictureRecipeTest)
#include "PictureRecipeTest.moc"
