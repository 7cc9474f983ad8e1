// SPDX-License-Identifier: MIT
// Settings kept as they change, and only what changed: two running windows on one store that
// change different curves both keep their changes, whichever ends first, and a window killed
// a second after a change has already stored it. The windows are this program run again as
// child processes, each a whole Nimbrel on the test's store.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <signal.h>

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"
#include "fractals/FractalCatalog.h"
#include "qtplatform/TerminationSignals.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryFunctions.h"
#include "support/GuiTestSupport.h"
#include "views/NimbrelBaseView.h"

namespace {

constexpr const char* kWindowOption = "--change-level";
constexpr int kDeadlineMs = 60000;

// The child: a whole program on the store XDG_CONFIG_HOME names, which sets one curve's
// level as its slider would, says "changed", and runs until a signal ends it.
int RunWindow(int argc, char** argv, int nPosition, int nLevel) {
    QApplication application(argc, argv);
    CMessageRecorder messages;
    CTerminationSignals termination;
    CNimbrelApp app;
    if (!app.InitInstance()) {
        return app.ExitInstance(1);
    }
    termination.CloseOnTermination(app.GetMainFrame());
    CNimbrelBaseView* pView = app.GetMainFrame()->GetView(nPosition);
    pView->m_nLevel = nLevel;
    pView->Invalidate();
    std::printf("changed\n");
    std::fflush(stdout);
    return app.ExitInstance(QApplication::exec());
}

const char* SettingsName(int nPosition) {
    static std::string strNames[kFractalCount];
    std::string& strName = strNames[nPosition];
    if (strName.empty()) {
        strName = CreateFractalView(nPosition)->GetSettingsName();
    }
    return strName.c_str();
}

// The level a stored settings string holds; -1 when there is none.
int StoredLevel(int nPosition) {
    const std::optional<std::string> strText = ReadViewSettings(SettingsName(nPosition));
    return strText ? std::atoi(strText->c_str()) : -1;
}

constexpr int kKoch = 0;
constexpr int kHilbert = 2;

} // namespace

class CSettingsKeptTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twoWindowsKeepTheirChangesToDifferentCurves_data();
    void twoWindowsKeepTheirChangesToDifferentCurves();
    void aKillASecondAfterAChangeLosesNothing();

private:
    // Starts a window that sets the curve's level and waits until it has.
    void StartWindow(QProcess& process, int nPosition, int nLevel);
    void End(QProcess& process);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
};

void CSettingsKeptTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    CreateRegistryBranch(kParameterKey);
}

void CSettingsKeptTest::cleanup() {
    m_pEnvironment.reset();
}

void CSettingsKeptTest::StartWindow(QProcess& process, int nPosition, int nLevel) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setChildProcessModifier([] {
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
            signal(nSignal, SIG_DFL);
        }
    });
    process.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kWindowOption), QString::number(nPosition), QString::number(nLevel)});
    QVERIFY(process.waitForStarted(kDeadlineMs));
    QDeadlineTimer deadline(kDeadlineMs);
    while (!process.canReadLine() && !deadline.hasExpired()) {
        QVERIFY(process.state() == QProcess::Running);
        process.waitForReadyRead(100);
    }
    QCOMPARE(process.readLine(), QByteArray("changed\n"));
}

void CSettingsKeptTest::End(QProcess& process) {
    QCOMPARE(kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(process.waitForFinished(kDeadlineMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void CSettingsKeptTest::twoWindowsKeepTheirChangesToDifferentCurves_data() {
    QTest::addColumn<bool>("bStoredBefore");
    QTest::addColumn<bool>("bKochEndsFirst");
    for (bool bStored : {false, true}) {
        for (bool bKochFirst : {true, false}) {
            QTest::addRow("%s, %s ends first", bStored ? "stored before" : "a new store",
                          bKochFirst ? "Von Koch" : "Hilbert")
                << bStored << bKochFirst;
        }
    }
}

void CSettingsKeptTest::twoWindowsKeepTheirChangesToDifferentCurves() {
    QFETCH(bool, bStoredBefore);
    QFETCH(bool, bKochEndsFirst);
    if (bStoredBefore) {
        for (int nPosition = 0; nPosition < kFractalCount; ++nPosition) {
            std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nPosition);
            pView->SetDefaults();
            QCOMPARE(WriteViewSettings(SettingsName(nPosition),
                                       pView->FormatSettings(SettingsName(nPosition))),
                     0L);
        }
    }
    QProcess koch;
    QProcess hilbert;
    StartWindow(koch, kKoch, 2);
    StartWindow(hilbert, kHilbert, 3);
    // Ended before the changes' own writes are due: what each writes at its end counts.
    End(bKochEndsFirst ? koch : hilbert);
    End(bKochEndsFirst ? hilbert : koch);
    QCOMPARE(StoredLevel(kKoch), 2);
    QCOMPARE(StoredLevel(kHilbert), 3);
}

void CSettingsKeptTest::aKillASecondAfterAChangeLosesNothing() {
    QProcess koch;
    StartWindow(koch, kKoch, 2);
    QTest::qWait(1000);
    QCOMPARE(kill(pid_t(koch.processId()), SIGKILL), 0);
    QVERIFY(koch.waitForFinished(kDeadlineMs));
    QCOMPARE(koch.exitStatus(), QProcess::CrashExit);
    QCOMPARE(StoredLevel(kKoch), 2);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kWindowOption) == 0) {
        return RunWindow(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    QApplication application(argc, argv);
    CSettingsKeptTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsKeptTest.moc"
