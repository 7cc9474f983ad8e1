// SPDX-License-Identifier: MIT
// The update dialog against servers on 127.0.0.1 that each test starts: its texts, what the
// versions and the message read after a check, which links are clickable and what a click
// opens, the missing connection, and the busy wait that keeps painting. The "Check for
// Update" command of the main frame: tests/app/UpdateCommandTest.cpp.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "dialogcore/UpdateCheck.h"
#include "dialogs/ColourDialogImages.h"
#include "dialogs/UpdateCheckDlg.h"
#include "net/Internet.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "settings/RegistryFunctions.h"
#include "settings/UpdateCheckSettings.h"
#include "support/GuiTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "widgets/LinkCtrl.h"

namespace {

// The address the link shows before any check; the answers in afterACheck carry it back, so the
// link text can be compared with it.
const std::string kPage = "http://www.korvat.com/applications/nimbrel/nimbrel.php";
// The two texts a successful check can show: this one when the web version equals the local 2.0,
// the next one when the web version is newer.
const std::string kLatest = "You are using the latest version of Korvat Nimbrel";
const std::string kNewer =
    "A new Version is Available from Internet. Please Click on the Link to Get More "
    "Informations and Download the Latest release of Korvat Nimbrel";

// The dialog with the connection state answered by the test, and a link whose clicks are
// recorded instead of opened.
class CTestDlg : public CUpdateCheckDlg {
public:
    // Defaults to a connected machine; passing false lets a test reach the dialog's no-connection
    // path without touching the network. The opener records each address instead of opening it, so
    // a test checks a click by reading m_opened.
    explicit CTestDlg(bool bConnected = true)
        : m_bConnected(bConnected) {
        GetLink().SetOpener([this](const std::string& strAddress) {
            m_opened.push_back(strAddress);
            return 42;
        });
    }
    // Reads a control's shown text whatever widget it is: a line edit, a label, a group box title,
    // or any button, which covers check boxes and push buttons. An ID with no control, or a
    // control of another kind, gives "?", because qobject_cast of null or of a foreign type yields
    // null.
    std::string Text(int nID) const {
        QWidget* pItem = GetDlgItem(nID);
        if (auto* pEdit = qobject_cast<QLineEdit*>(pItem)) {
            return ToAnsi(pEdit->text());
        }
        if (auto* pLabel = qobject_cast<QLabel*>(pItem)) {
            return ToAnsi(pLabel->text());
        }
        if (auto* pGroup = qobject_cast<QGroupBox*>(pItem)) {
            return ToAnsi(pGroup->title());
        }
        if (auto* pButton = qobject_cast<QAbstractButton*>(pItem)) {
            return ToAnsi(pButton->text());
        }
        return "?";
    }
    // Reads the check box from the widget rather than from m_bNoUpdate, so a test can compare the
    // two.
    bool NoUpdateChecked() const {
        return qobject_cast<QCheckBox*>(GetDlgItem(IDC_NO_UPDATE_CHECK))->isChecked();
    }

    // Holds each address a link click handed to the opener, in click order. It stays empty when a
    // click opens nothing.
    std::vector<std::string> m_opened;

protected:
    // Answers the dialog's connection question from the constructor's flag.
    BOOL IsInternetConnected() override { return m_bConnected ? 1 : 0; }

private:
    bool m_bConnected;
};

// Counts its paint events.
class CPaintCounter : public QWidget {
public:
    // Counts paint events only. The widget draws nothing, so a rise shows that the event loop
    // delivered a repaint.
    int m_nPaints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++m_nPaints; }
};

} // namespace

class CUpdateCheckDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void templateTexts();
    void afterACheck_data();
    void afterACheck();
    void failedChecksShowUnknown_data();
    void failedChecksShowUnknown();
    void withoutCheckNowNothingIsFetched();
    void noConnectionClosesTheDialog();
    void checkBoxShowsNoUpdateCheckAndOkStoresNothing();
    void windowsKeepPaintingUnderTheWaitCursorDuringTheCheck();

private:
    // Created anew in init and destroyed in cleanup, so each test starts with an empty list of
    // recorded message boxes. Several tests require that list to stay empty.
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
};

// The parameter branch and the current version are written before each test; with them, a check
// shows the local version as 2.0.
void CUpdateCheckDlgTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    CreateRegistryBranch(kParameterKey);
    WriteCurrentVersion(kUpdateCheckStamp);
}

// Unsets the update address before the environment goes, so no later test's dialog reaches the
// address of a server that closed with the previous test.
void CUpdateCheckDlgTest::cleanup() {
    qunsetenv(kUpdateUrlVariable);
    m_pEnvironment.reset();
}

// OnInitDialog is never called here, so every text comes from the dialog as built, before any
// check fills the fields.
void CUpdateCheckDlgTest::templateTexts() {
    CTestDlg dlg;
    QCOMPARE(ToAnsi(dlg.windowTitle()), std::string("Check for Nimbrel Update on Korvat Web Site"));
    QCOMPARE(dlg.objectName(), QStringLiteral("340"));
    QCOMPARE(dlg.Text(IDC_UPDATE_GROUP), std::string(" Update Informations "));
    QCOMPARE(dlg.Text(IDC_NO_UPDATE_CHECK), std::string("Do Not Check for Update in the Future"));
    QCOMPARE(dlg.Text(IDOK), std::string("OK"));
    // The OK button carries the colour dialog's check mark.
    const QIcon icon = dlg.m_btnOK->icon();
    QVERIFY(!icon.isNull());
    QCOMPARE(dlg.m_btnOK->iconSize(), QSize(kButtonMarkSide, kButtonMarkSide));
    QCOMPARE(icon.pixmap(kButtonMarkSide, kButtonMarkSide)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             OkMark());
    // Before a check, the link shows the fixed page address.
    QCOMPARE(dlg.GetLink().GetWindowText(), kPage);
    QStringList labels;
    for (QLabel* pLabel : dlg.findChildren<QLabel*>()) {
        labels << pLabel->text();
    }
    QVERIFY(labels.contains(QStringLiteral("Local Nimbrel Version:")));
    QVERIFY(labels.contains(QStringLiteral("Latest Nimbrel Version on Web: ")));
    // Both version fields are read-only; only a check fills them.
    QVERIFY(qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_LOCAL_VERSION))->isReadOnly());
    QVERIFY(qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_WEB_VERSION))->isReadOnly());
    QCOMPARE(dlg.size(), QSize(420, 260));
}

// Each body reads major|minor|letter count|link. The local version is 2.0, so 2|0|0 reads as
// latest and each 3|0|0 as newer. The third field becomes a letter counted from a: 1 gives 2.0a,
// 26 gives 2.0z, and 27 gives the character after z, which is 2.0{.
void CUpdateCheckDlgTest::afterACheck_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("web");
    QTest::addColumn<bool>("latest");
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QByteArray>("opened");
    const QByteArray page = QByteArray::fromStdString(kPage);
    QTest::newRow("latest") << "2|0|0|" + page << "2.0" << true << page << true << page;
    QTest::newRow("newer") << "2|0|1|" + page << "2.0a" << false << page << true << page;
    QTest::newRow("26th") << "2|0|26|" + page << "2.0z" << false << page << true << page;
    QTest::newRow("27th") << "2|0|27|" + page << "2.0{" << false << page << true << page;
    // The blanks before the link and the CR LF after it are trimmed from both the shown and the
    // opened address.
    QTest::newRow("blanks around the link")
        << QByteArray("2|0|1| https://example.org/p\r\n") << "2.0a" << false
        << QByteArray("https://example.org/p") << true << QByteArray("https://example.org/p");
    // A file address, a script address and plain command text are shown as the link text but are
    // not clickable. A click on them opens nothing, so the opened column stays empty.
    QTest::newRow("local file") << QByteArray("3|0|0|file:///etc/passwd") << "3.0" << false
                                << QByteArray("file:///etc/passwd") << false << QByteArray();
    QTest::newRow("script") << QByteArray("3|0|0|javascript:alert(1)") << "3.0" << false
                            << QByteArray("javascript:alert(1)") << false << QByteArray();
    QTest::newRow("command line") << QByteArray("3|0|0|xterm -e sh") << "3.0" << false
                                  << QByteArray("xterm -e sh") << false << QByteArray();
}

// The server answers the body to one request. The environment variable points the dialog's check
// at that server, and m_bCheckNow makes OnInitDialog run the check before it returns.
void CUpdateCheckDlgTest::afterACheck() {
    QFETCH(QByteArray, body);
    QFETCH(QString, web);
    QFETCH(bool, latest);
    QFETCH(QByteArray, link);
    QFETCH(bool, clickable);
    QFETCH(QByteArray, opened);
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer(body.toStdString()));
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    CTestDlg dlg;
    dlg.m_bCheckNow = 1;
    QVERIFY(dlg.OnInitDialog());
    // Exactly one request: the check fetches once.
    QCOMPARE(server.Requests(), 1);
    QCOMPARE(dlg.Text(IDC_LOCAL_VERSION), std::string("2.0"));
    QCOMPARE(dlg.Text(IDC_WEB_VERSION), web.toStdString());
    QCOMPARE(dlg.Text(IDC_UPDATE_MESSAGE), latest ? kLatest : kNewer);
    QCOMPARE(dlg.GetLink().GetWindowText(), link.toStdString());
    QCOMPARE(dlg.GetLink().IsClickable(), clickable);
    // Left-clicks the link. A clickable link passes its shown address to the opener; the others
    // pass nothing.
    QTest::mouseClick(&dlg.GetLink(), Qt::LeftButton);
    // An empty opened column stands for no call to the opener at all.
    const std::vector<std::string> expected = opened.isEmpty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{opened.toStdString()};
    QCOMPARE(dlg.m_opened, expected);
    // The result is shown inside the dialog; no message box is raised.
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

// An empty answer stands for no server at all, and the test then uses an address that refuses
// connections. Every other answer is served as given: a 404 page, a body of other bytes, an empty
// body, and an answer whose header promises 20 body bytes but sends only the 3 of 2|0. Every row
// but the refused connection reads as unreadable.
void CUpdateCheckDlgTest::failedChecksShowUnknown_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    const QString strNoConnection = QStringLiteral("No connection to the Internet.");
    const QString strUnreadable = QStringLiteral("The server's answer could not be read.");
    QTest::newRow("refused") << QByteArray() << strNoConnection;
    QTest::newRow("error page") << QByteArray::fromStdString(CLoopbackHttpServer::HttpAnswer(
                                       "<html><body>Not Found</body></html>", 404, "Not Found"))
                                << strUnreadable;
    // The length 9 keeps the embedded zero byte, where the plain C-string constructor would stop.
    QTest::newRow("binary") << QByteArray::fromStdString(CLoopbackHttpServer::HttpAnswer(
                                   std::string("\x01\xFE\x00\xFF|1|1|", 9)))
                            << strUnreadable;
    QTest::newRow("empty") << QByteArray::fromStdString(CLoopbackHttpServer::HttpAnswer(""))
                           << strUnreadable;
    QTest::newRow("broken off") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n2|0")
                                << strUnreadable;
}

void CUpdateCheckDlgTest::failedChecksShowUnknown() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    // When there is a server, pServer holds it, so it lives until the dialog has finished its
    // check.
    std::unique_ptr<CLoopbackHttpServer> pServer;
    if (answer.isEmpty()) {
        qputenv(kUpdateUrlVariable, QByteArray::fromStdString(CLoopbackHttpServer::RefusingUrl()));
    } else {
        pServer = std::make_unique<CLoopbackHttpServer>(answer.toStdString());
        qputenv(kUpdateUrlVariable, QByteArray::fromStdString(pServer->Url()));
    }
    CTestDlg dlg;
    dlg.m_bCheckNow = 1;
    QVERIFY(dlg.OnInitDialog());
    QCOMPARE(dlg.Text(IDC_LOCAL_VERSION), std::string("2.0"));
    // Every failure leaves the web version Unknown and the link empty and not clickable. The
    // reason goes into the message field instead of a message box.
    QCOMPARE(dlg.Text(IDC_WEB_VERSION), std::string("Unknown"));
    QCOMPARE(dlg.Text(IDC_UPDATE_MESSAGE), message.toStdString());
    QCOMPARE(dlg.GetLink().GetWindowText(), std::string());
    QVERIFY(!dlg.GetLink().IsClickable());
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

// The server would answer, but without m_bCheckNow, OnInitDialog sends nothing. The fields keep
// their blanks: 0.0, Unknown, a single space and an empty link.
void CUpdateCheckDlgTest::withoutCheckNowNothingIsFetched() {
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|"));
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    CTestDlg dlg;
    QVERIFY(dlg.OnInitDialog());
    QCOMPARE(server.Requests(), 0);
    QCOMPARE(dlg.Text(IDC_LOCAL_VERSION), std::string("0.0"));
    QCOMPARE(dlg.Text(IDC_WEB_VERSION), std::string("Unknown"));
    QCOMPARE(dlg.Text(IDC_UPDATE_MESSAGE), std::string(" "));
    QCOMPARE(dlg.GetLink().GetWindowText(), std::string());
}

// With the connection flag false, the dialog shows one message box and ends itself before it runs
// or sends any request.
void CUpdateCheckDlgTest::noConnectionClosesTheDialog() {
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|"));
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    CTestDlg dlg(false);
    dlg.m_bCheckNow = 1;
    // DoModal returns without running the dialog: it closed itself.
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(dlg.IsEnded());
    QCOMPARE(server.Requests(), 0);
    QCOMPARE(m_pEnvironment->messages.m_texts,
             std::vector<std::string>{
                 "Unable to Get Internet Connection !!! No Update Check Availalble ..."});
}

// The stored setting 1 shows as a ticked box after OnInitDialog. The test then unticks the box,
// sets m_bNoUpdate to 1 and clicks OK. Afterwards the member reads 0, taken from the box, while
// the stored value stays 1, so OK writes nothing to the store.
void CUpdateCheckDlgTest::checkBoxShowsNoUpdateCheckAndOkStoresNothing() {
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|0|"));
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    WriteNoUpdateCheck(1);
    CTestDlg dlg;
    dlg.m_bCheckNow = 1;
    QVERIFY(dlg.OnInitDialog());
    QVERIFY(dlg.NoUpdateChecked());
    qobject_cast<QCheckBox*>(dlg.GetDlgItem(IDC_NO_UPDATE_CHECK))->setChecked(false);
    dlg.m_bNoUpdate = 1;
    QTest::mouseClick(dlg.m_btnOK, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_bNoUpdate, 0);
    QCOMPARE(ReadNoUpdateCheck(), DWORD(1));
}

void CUpdateCheckDlgTest::windowsKeepPaintingUnderTheWaitCursorDuringTheCheck() {
    // HoldUntilRelease keeps the server's answer back until Release is called, so the check waits
    // as long as the test needs.
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|"),
                               CLoopbackHttpServer::EMode::HoldUntilRelease);
    qputenv(kUpdateUrlVariable, QByteArray::fromStdString(server.Url()));
    // A separate shown window whose paint events prove that the event loop keeps running while the
    // dialog waits.
    CPaintCounter window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool bWaitCursor = false;
    // This is replaced before the watcher starts, so the watcher never compares against -1.
    int nPaintsBefore = -1;
    bool bPaintedDuringCheck = false;
    // Timers run inside the check's wait: the first asks for a repaint, the watcher sees it
    // done and lets the server answer. Without painting the check would run into its bound.
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, &window, [&] {
        if (window.m_nPaints > nPaintsBefore) {
            bPaintedDuringCheck = true;
            watcher.stop();
            server.Release();
        }
    });
    // A zero-delay timer fires only once an event loop runs, which here is the check's wait inside
    // OnInitDialog. WaitForRequest makes sure the dialog's request has arrived, so the cursor read
    // next belongs to the running check.
    QTimer::singleShot(0, &window, [&] {
        server.WaitForRequest();
        const QCursor* pCursor = QApplication::overrideCursor();
        bWaitCursor = pCursor != nullptr && pCursor->shape() == Qt::WaitCursor;
        nPaintsBefore = window.m_nPaints;
        window.update();
        watcher.start();
    });
    CTestDlg dlg;
    dlg.m_bCheckNow = 1;
    QVERIFY(dlg.OnInitDialog());
    QVERIFY(bWaitCursor);
    QVERIFY(bPaintedDuringCheck);
    // After the check, the wait cursor has been taken off again and no override cursor is left.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Once released, the held answer 2|0|1 arrives and reads as 2.0a.
    QCOMPARE(dlg.Text(IDC_WEB_VERSION), std::string("2.0a"));
}

QTEST_MAIN(CUpdateCheckDlgTest)
#include "UpdateCheckDlgTest.moc"
