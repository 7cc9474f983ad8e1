// SPDX-License-Identifier: MIT
// The window of a first start on a small high-density screen: 1600 by 1000 pixels at a scale
// factor of 2 (800 by 500 points), as the offscreen platform's configuration gives it. The
// window fits the screen, and the output pane takes no more of it than the picture.
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "hosting/ViewWindow.h"
#include "support/GuiTestSupport.h"

class CFirstStartLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void outputPaneIsNoTallerThanThePicture();
};

void CFirstStartLayoutTest::outputPaneIsNoTallerThanThePicture() {
    const CGuiTestEnvironment environment;
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    QCOMPARE(pScreen->size(), QSize(800, 500));
    QCOMPARE(pScreen->devicePixelRatio(), 2.0);
    CNimbrelApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* pFrame = app.GetMainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    QVERIFY(pScreen->availableGeometry().contains(pFrame->frameGeometry()));
    const QWidget* pOutput = &pFrame->GetOutputWnd();
    const QWidget* pPicture = pFrame->GetActiveViewWindow();
    QVERIFY(pOutput->isVisible());
    QVERIFY2(pOutput->height() <= pPicture->height(),
             qPrintable(QStringLiteral("output %1, picture %2")
                            .arg(pOutput->height())
                            .arg(pPicture->height())));
    // Still room for a few lines of the log.
    QVERIFY(pOutput->height() >= 3 * pOutput->fontMetrics().lineSpacing());
}

int main(int argc, char** argv) {
    // Before the application exists: the screen, and the scale factor a user's environment
    // would set.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1600,
                         "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <
            0) {
        return 1;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    CFirstStartLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirstStartLayoutTest.moc"
