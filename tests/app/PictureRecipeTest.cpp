// SPDX-License-Identifier: MIT
// The recipe a window's picture carries: Save writes it into the PNG and the SVG, To
// Clipboard puts it beside the image, and nimbrel-render draws the saved picture again from
// it byte for byte, zoomed, panned and random pictures included.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include "app/AppTestSupport.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "explore/Recipe.h"
#include "platform/ui/ViewWindow.h"
#include "resources/Resource.h"

class CPictureRecipeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedPicturesDrawAgainByteForByte_data();
    void savedPicturesDrawAgainByteForByte();
    void toClipboardPutsTheRecipeBesideThePicture();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    QString Save(const QString& strName);
    static QByteArray Contents(const QString& strPath);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
    CSaveFileChooser m_previous;
};

void CPictureRecipeTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CPictureRecipeTest::cleanup() {
    SetSaveFileChooser(std::move(m_previous));
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

QString CPictureRecipeTest::Save(const QString& strName) {
    const QString strPath = m_pDir->filePath(strName);
    CSaveFileChooser previous = SetSaveFileChooser(
        [strPath](QWidget*, const QString&, const QString&, QString*) { return strPath; });
    if (!m_previous) {
        m_previous = std::move(previous);
    }
    Frame()->RouteCommand(ID_FILE_SAVE);
    return strPath;
}

QByteArray CPictureRecipeTest::Contents(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CPictureRecipeTest::savedPicturesDrawAgainByteForByte_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QString>("format");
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
    CNimbrelBaseView* pView = Frame()->GetView(position);
    QVERIFY(pView->ParseSettings(pView->GetSettingsName(), settings.toStdString()) != 0);
    Frame()->ActivateCategory(FractalCatalog()[std::size_t(position)].pszTabName);
    QVERIFY(Frame()->SwitchToFractal(position));
    CViewWindow* pWindow = Frame()->GetActiveViewWindow();
    if (zoomSteps > 0) {
        pWindow->ZoomAt(zoomSteps, QPointF(pWindow->GetCanvas()->rect().center()));
        pWindow->PanBy(QPoint(-13, 7));
    }
    const QString strSaved = Save(QStringLiteral("saved.") + format);
    const QByteArray saved = Contents(strSaved);
    QVERIFY(saved.contains("Nimbrel recipe\n"));
    QVERIFY(saved.contains(("settings: " + settings + "\n").toUtf8()));
    QCOMPARE(saved.contains("origin: "), zoomSteps > 0);

    const QString strAgain = m_pDir->filePath(QStringLiteral("again.") + format);
    QProcess render;
    render.start(QStringLiteral(NIMBREL_RENDER_EXE),
                 {QStringLiteral("--recipe"), strSaved,
                  format == QLatin1String("svg") ? QStringLiteral("--svg") : QStringLiteral("-o"),
                  strAgain});
    QVERIFY(render.waitForFinished(60000));
    QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
    QVERIFY(Contents(strAgain) == saved);
}

void CPictureRecipeTest::toClipboardPutsTheRecipeBesideThePicture() {
    Frame()->ActivateCategory("Heighway Dragon");
    QVERIFY(Frame()->SwitchToFractal(9));
    Frame()->RouteCommand(ID_HEIGHWAY_CLIPBOARD);
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    QVERIFY(!pClipboard->image().isNull());
    const QString text = pClipboard->text();
    QCOMPARE(text.toStdString(), Frame()->PictureRecipe(9));
    const CRecipeResult read = ParseRecipe(text.toStdString());
    QVERIFY2(read.recipe.has_value(), read.strError.c_str());
    QCOMPARE(read.recipe->nPosition, 9);
    QCOMPARE(read.recipe->strSettings + "\n",
             Frame()->GetView(9)->FormatSettings(Frame()->GetView(9)->GetSettingsName()));
    QCOMPARE(QSize(read.recipe->nWidth, read.recipe->nHeight),
             Frame()->GetActiveViewWindow()->ShownSize());
}

QTEST_MAIN(CPictureRecipeTest)
#include "PictureRecipeTest.moc"
