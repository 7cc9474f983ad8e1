// SPDX-License-Identifier: MIT
// The Grammar pane as the user types: the time from a keystroke in the editor to the new
// picture of the own curve painted in a 1920 x 1080 window (drawn in the background on the
// drawing pool, as the program draws), for grammars of 10^5 and 10^6 segments. The pane
// checks the text once typing pauses (CGrammarPane::kTypingPauseMs, 80 ms); "after-pause"
// times from the check on, "keystroke" from the key itself, the pause included.
// Machine: the project's 2-core x86-64 build machine; Release build; Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>

#include "app/GrammarEditor.h"
#include "app/GrammarPane.h"
#include "fractals/FractalCatalog.h"
#include "hosting/KeptPicture.h"
#include "hosting/ViewWindow.h"
#include "lsystem/ShippedGrammars.h"

namespace {

using CClock = std::chrono::steady_clock;

struct CKeystrokeCase {
    const char* pszName;
    const char* pszGrammar;
    int nLevel;
};

constexpr CKeystrokeCase kCases[] = {
    {"gosper-level6-117649-segments", "Gosper", 6},
    {"dragon-level20-1048576-segments", "Dragon", 20},
};

// The own curve in a window, its grammar in a pane whose edits it draws.
class CTypedCurve {
public:
    explicit CTypedCurve(const CKeystrokeCase& c) {
        CKeptPicture::SetDrawsInBackground(true);
        std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(10);
        m_pView = pView.get();
        m_pView->m_nLevel = c.nLevel;
        m_pView->m_strGrammar = std::string(ShippedGrammar(c.pszGrammar));
        m_pWindow = std::make_unique<CViewWindow>(std::move(pView), kPictureHosting);
        m_pWindow->setFrameShape(QFrame::NoFrame);
        m_pWindow->resize(1920, 1080);
        m_pWindow->show();
        m_pane.ShowRecord(m_pView->m_strGrammar, c.nLevel);
        QObject::connect(&m_pane, &CGrammarPane::GrammarEdited, [this](const QString& strGrammar) {
            m_pView->m_strGrammar = strGrammar.toStdString();
            m_pWindow->Invalidate(true);
        });
        WaitForPicture(1);
        m_pane.GetEditor()->moveCursor(QTextCursor::End);
    }

    // A key typed at the end of the text (a space, then a backspace, by turns), the check run
    // at once when bSkipPause, and the time until the new picture is shown.
    CClock::duration Type(bool bSkipPause) {
        const int nWanted = m_pWindow->ShownPictures() + 1;
        const int nKey = m_bSpace ? Qt::Key_Space : Qt::Key_Backspace;
        const QString strText = m_bSpace ? QStringLiteral(" ") : QString();
        m_bSpace = !m_bSpace;
        const CClock::time_point tStart = CClock::now();
        QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, strText);
        QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier, strText);
        QApplication::sendEvent(m_pane.GetEditor(), &press);
        QApplication::sendEvent(m_pane.GetEditor(), &release);
        if (bSkipPause) {
            m_pane.CheckNow();
        }
        return WaitForPicture(nWanted) - tStart;
    }

private:
    CClock::time_point WaitForPicture(int nWanted) {
        while (m_pWindow->ShownPictures() < nWanted) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return CClock::now();
    }

    CGrammarPane m_pane;
    CNimbrelBaseView* m_pView = nullptr;
    std::unique_ptr<CViewWindow> m_pWindow;
    bool m_bSpace = true;
};

void Keystroke(benchmark::State& state, const CKeystrokeCase& c, bool bSkipPause) {
    CTypedCurve curve(c);
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(curve.Type(bSkipPause)).count());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    for (const CKeystrokeCase& c : kCases) {
        for (const bool bSkipPause : {true, false}) {
            benchmark::RegisterBenchmark(
                (std::string(bSkipPause ? "after-pause/" : "keystroke/") + c.pszName).c_str(),
                Keystroke, c, bSkipPause)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(20);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
