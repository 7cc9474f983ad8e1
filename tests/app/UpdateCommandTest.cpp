// SPDX-License-Identifier: MIT
// "Check for Update" of the main frame against servers on 127.0.0.1 that each test starts:
// the command opens the update dialog, which checks, and a frame closed during the check
// waits for the command to end.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "app/MainFrame.h"
#include "dialogcore/UpdateCheck.h"
#include "dialogs/UpdateCheckDlg.h"
#include "net/Internet.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "settings/RegistryFunctions.h"
#include "settings/UpdateCheckSettings.h"
#include "support/GuiTestSupport.h"
#include "support/LoopbackHttpServer.h"

namespace {

// The link the first test's server sends back after its version fields, so the answer reads as a
// complete update record.
const std::string kPage = "http://www.korvat.com/applications/nimbrel/nimbrel.php";

} // namespace

class CUpdateCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkForUpdateCommandOpensTheDialogAndChecks();
    void closingTheFrameDuringTheCheckWaitsForTheCommand();

private:
    // Made anew in init and destroyed in cleanup, so each test function starts with its own
    // environment and an empty message recorder.
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
};

void CUpdateCommandTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    // Before each test the parameter branch exists and a current version stamp is stored, so the
    // command has a stored version to check against.
    CreateRegistryBranch(kParameterKey);
    WriteCurrentVersion(kUpdateCheckStamp);
}

void CUpdateCommandTest::cleanup() {
    // The update address variable is cleared before the environment goes, so a later test does not
    // aim its check at a server that no longer runs.
    qunsetenv(kUpdateUrlVariable);
    m_pEnvironment.reset();
}

void CUpdateCommandTest::checkForUpdateCommandOpensTheDialogAndChecks() {
    // The server answers each request with this body, and the environment variable sends the check
    // to the server's address instead of the usual one.
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|" + kPage));
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    CMainFrame frame;
    std::string strWebVersion;
    QTimer closer;
    closer.setInterval(10);
    // OnCmdMsg runs the dialog in its own modal loop and returns only after it closes, so a timer
    // firing every 10 ms is how the test reads the web version box while the dialog is open;
    // rejecting the dialog ends the command.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* pDlg = qobject_cast<CUpdateCheckDlg*>(QApplication::activeModalWidget())) {
            strWebVersion =
                ToAnsi(qobject_cast<QLineEdit*>(pDlg->GetDlgItem(IDC_WEB_VERSION))->text());
            pDlg->reject();
        }
    });
    closer.start();
    QVERIFY(frame.OnCmdMsg(ID_CHECK));
    closer.stop();
    // The result depends on the machine: when a connection is up, the server gets one request, the
    // dialog shows "2.0a" and no message appears; when none is up, no request is sent and exactly
    // one message is recorded.
    if (InternetGetConnectedState(nullptr, 0)) {
        QCOMPARE(server.Requests(), 1);
        QCOMPARE(strWebVersion, std::string("2.0a"));
        QVERIFY(m_pEnvironment->messages.m_texts.empty());
    } else {
        QCOMPARE(server.Requests(), 0);
        QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
    }
    // The command stores nothing of the dialog.
    QCOMPARE(ReadNoUpdateCheck(), DWORD(0));
}

void CUpdateCommandTest::closingTheFrameDuringTheCheckWaitsForTheCommand() {
    // Without a connection the command never reaches the server, so WaitForRequest below would
    // never return.
    if (!InternetGetConnectedState(nullptr, 0)) {
        QSKIP("no network interface is up: the command shows its message and checks nothing");
    }
    // HoldUntilRelease leaves the request unanswered until Release is called, which keeps the
    // check waiting while the frame is asked to close.
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|"),
                               CLoopbackHttpServer::EMode::HoldUntilRelease);
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    // QPointer becomes null once the frame is deleted, so the test can tell whether the close has
    // finished and when.
    QPointer<CMainFrame> pFrame = new CMainFrame;
    pFrame->show();
    bool bAliveAfterClose = false;
    bool bDialogShown = false;
    // The close button (or a termination signal) while the check waits for the server.
    QTimer::singleShot(0, pFrame, [&] {
        // This runs inside the command's event loop. It blocks until the server holds the request,
        // asks the frame to close, records whether the frame still exists and is visible, and only
        // then lets the server answer.
        server.WaitForRequest();
        pFrame->close();
        bAliveAfterClose = !pFrame.isNull() && pFrame->isVisible();
        server.Release();
    });
    QTimer watcher;
    watcher.setInterval(10);
    // Any update dialog seen here fails the test: once the frame has been closed during the check,
    // the dialog is expected not to open.
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (auto* pDlg = qobject_cast<CUpdateCheckDlg*>(QApplication::activeModalWidget())) {
            bDialogShown = true;
            pDlg->reject();
        }
    });
    watcher.start();
    QVERIFY(pFrame->OnCmdMsg(ID_CHECK));
    watcher.stop();
    // The frame stays alive and visible through its close, and it is still there when OnCmdMsg
    // returns.
    QVERIFY(bAliveAfterClose);
    QVERIFY(!bDialogShown);
    QVERIFY(!pFrame.isNull());
    // Then the frame closes as it was asked to.
    QTRY_VERIFY(pFrame.isNull());
}

QTEST_MAIN(CUpdateCommandTest)
#include "UpdateCommandTest.moc"
