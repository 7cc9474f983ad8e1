// SPDX-License-Identifier: MIT
// A build made without the update check (NIMBREL_UPDATE_CHECK=OFF): "Check for Update" says
// so and where new versions are published, opens no dialog and stores nothing, and the
// check itself, even forced at a server on 127.0.0.1, sends it nothing.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "app/MainFrame.h"
#include "dialogcore/UpdateCheck.h"
#include "net/Internet.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "settings/ProgramSettings.h"
#include "settings/UpdateCheckSettings.h"
#include "support/GuiTestSupport.h"
#include "support/LoopbackHttpServer.h"

class CUpdateCommandDisabledTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandSaysWhereToLookAndStoresNothing();
    void forcedCheckReachesNoServer();

private:
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
};

void CUpdateCommandDisabledTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    CreateParameterKey();
}

void CUpdateCommandDisabledTest::cleanup() {
    qunsetenv(kUpdateUrlVariable);
    m_pEnvironment.reset();
}

void CUpdateCommandDisabledTest::commandSaysWhereToLookAndStoresNothing() {
    CMainFrame frame;
    bool bModalShown = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            bModalShown = true;
            pModal->close();
        }
    });
    watcher.start();
    QVERIFY(frame.OnCmdMsg(ID_CHECK));
    watcher.stop();

    QVERIFY(!bModalShown);
    const CMessageRecorder& messages = m_pEnvironment->messages;
    QCOMPARE(messages.m_texts.size(), std::size_t(1));
    QCOMPARE(messages.m_types.front(), UINT(MB_OK | MB_ICONINFORMATION));
    const std::string& text = messages.m_texts.front();
    QVERIFY2(text.rfind("This build of Nimbrel does not check for updates.", 0) == 0, text.c_str());
    QVERIFY2(text.find(kProductPage) != std::string::npos, text.c_str());
    // No check ran: its bookkeeping was never touched.
    QVERIFY(!ReadCurrentVersion().has_value());
    QCOMPARE(ReadLastCheckTime(), DWORD(0));
}

void CUpdateCommandDisabledTest::forcedCheckReachesNoServer() {
    CLoopbackHttpServer server(
        CLoopbackHttpServer::HttpAnswer(std::string("2|0|1|") + kProductPage));
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    QVERIFY(!InternetGetConnectedState(nullptr, 0));

    CUpdateCheck check;
    check.Check(IDS_VERSION_ADDRESS, 1);

    QCOMPARE(server.Requests(), 0);
    QCOMPARE(check.m_nStatus, int(UPDATE_NO_RESULT));
    QCOMPARE(check.m_dwWebMS, DWORD(0));
    QVERIFY(check.m_strLink.empty());
    QCOMPARE(ReadLastCheckTime(), DWORD(0));
    // As on a machine without a network: no result, and no message.
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

QTEST_MAIN(CUpdateCommandDisabledTest)
#include "UpdateCommandDisabledTest.moc"
