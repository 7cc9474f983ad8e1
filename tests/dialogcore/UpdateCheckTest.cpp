// SPDX-License-Identifier: MIT
// The whole check against servers on 127.0.0.1 started by each test, with a settings store
// of its own: outcomes, the registry bookkeeping, the 28-day rule, failures, the time-out
// and one check at a time.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "dialogcore/UpdateCheck.h"
#include "platform/registry/TempConfigHome.h"
#include "platform/ui/BusyWait.h"
#include "resources/Resource.h"
#include "settings/RegistryFunctions.h"
#include "settings/UpdateCheckSettings.h"
#include "support/LoopbackHttpServer.h"

namespace {

// Seconds in one day, so 28 * kDay is 2419200, the smallest gap after which an unforced check
// fetches again.
constexpr int kDay = 86400;

// A check that stands in for another build's version, or for one whose version cannot be
// read.
class CTestCheck : public CUpdateCheck {
public:
    // The default of 0x20000 and 0 is version 2.0 with no third or fourth number, the same pair
    // the real build reports, so most tests see the program's own version. Passing std::nullopt
    // makes GetLocalVersion fail instead.
    explicit CTestCheck(
        std::optional<std::pair<DWORD, DWORD>> local = std::pair<DWORD, DWORD>(0x20000, 0))
        : m_local(local) {}
    // Stands in for the lookup of the running program's version. With no pair it returns 0 and
    // leaves both outputs untouched; otherwise it writes the high and low words and returns 1.
    BOOL GetLocalVersion(DWORD& dwMS, DWORD& dwLS) override {
        if (!m_local) {
            return 0;
        }
        dwMS = m_local->first;
        dwLS = m_local->second;
        return 1;
    }

private:
    // Empty when the version lookup is meant to fail; set otherwise, holding the high word first
    // and the low word second.
    std::optional<std::pair<DWORD, DWORD>> m_local;
};

// The threads of this process.
int ThreadCount() {
    // Reads the kernel's per-process status file; the thread count follows the 8-character
    // "Threads:" prefix, and atoi skips the tab before the number. It returns -1 when the line is
    // never found.
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine)) {
        // rfind starting at position 0 can only match at the very start, so this is a prefix test
        // on the line.
        if (strLine.rfind("Threads:", 0) == 0) {
            return std::atoi(strLine.c_str() + 8);
        }
    }
    return -1;
}

// Wall-clock seconds cut to a DWORD, the unit in which the tests write and compare the stored
// last-check time.
DWORD Now() {
    return DWORD(std::time(nullptr));
}

// Gives each test its own settings home and a clean URL override. The member m_home is built
// before the constructor body runs, so the registry branch is created inside that fresh home. The
// destructor removes the override so a later test falls back to the string-table address.
class UpdateCheckFixture {
public:
    UpdateCheckFixture() { CreateRegistryBranch(kParameterKey); }
    ~UpdateCheckFixture() { unsetenv(kUpdateUrlVariable); }
    UpdateCheckFixture(const UpdateCheckFixture&) = delete;
    UpdateCheckFixture& operator=(const UpdateCheckFixture&) = delete;

    // Static because it only sets the process environment; the overwrite flag of 1 replaces any
    // address set earlier.
    static void PointAt(const std::string& strUrl) {
        setenv(kUpdateUrlVariable, strUrl.c_str(), 1);
    }
    const CTempConfigHome& Home() const { return m_home; }

private:
    CTempConfigHome m_home;
};

// One answer body, the local version it is compared against, and what the check must end with. The
// statuses seen in these tests are 2 for not newer, 1 for newer and 0 for no result.
struct COutcomeCase {
    const char* pszName;
    std::string strBody;
    DWORD dwLocalMS;
    DWORD dwLocalLS;
    int nStatus;
    DWORD dwWebMS;
    DWORD dwWebLS;
    std::string strLink;
};

// Makes a failing parameterised case print only its name, so GoogleTest does not dump the struct's
// bytes.
void PrintTo(const COutcomeCase& c, std::ostream* pStream) {
    *pStream << c.pszName;
}

std::string Padded(const std::string& strStart, std::size_t nLength) {
    std::string strText = strStart;
    strText.resize(nLength, 'x');
    return strText;
}

// The product page, used as the fourth field in several answers.
const std::string kPage = "http://www.korvat.com/applications/nimbrel/nimbrel.php";

// Each field becomes a 16-bit half: major in the high half and minor in the low half of MS, the
// third number in the high half of LS. "65537" keeps only its low 16 bits, giving 0x10000. In
// LowHalvesComparedAlone the web LS 0x10000 exceeds the local 0, and the expected status is 1 even
// though the web MS 0x10009 is below 0x20000. Exactly512 and Longer both keep 512 bytes, so the
// link is 512 - 6 = 506 bytes. A link that is not a web address is still stored as it came.
const COutcomeCase kOutcomes[] = {
    {"SameVersion", "2|0|0|" + kPage, 0x20000, 0, 2, 0x20000, 0, kPage},
    {"NewerThirdNumber", "2|0|1|" + kPage, 0x20000, 0, 1, 0x20000, 0x10000, kPage},
    {"LocalFourthNumberAbove", "2|0|1|" + kPage, 0x20000, 0x10005, 2, 0x20000, 0x10000, kPage},
    {"LowHalvesComparedAlone", "1|9|1|" + kPage, 0x20000, 0, 1, 0x10009, 0x10000, kPage},
    {"Above16Bits", "65537|0|0|", 0x20000, 0, 2, 0x10000, 0, ""},
    {"NewerMajor", "3|0|0|\n", 0x20000, 0, 1, 0x30000, 0, "\n"},
    {"Exactly512", Padded("2|0|1|http://", 512), 0x20000, 0, 1, 0x20000, 0x10000,
     Padded("http://", 506)},
    {"Longer", Padded("2|0|1|http://", 2000), 0x20000, 0, 1, 0x20000, 0x10000,
     Padded("http://", 506)},
    {"ErrorPageWithoutBar", "<html><body>Not Found</body></html>", 0x20000, 0, 2, 0, 0, ""},
    {"BinaryBytes", std::string("\x02\xFF\x00|9|9|", 9), 0x20000, 0, 2, 0, 0, ""},
    {"FileLink", "3|0|0|file:///etc/passwd", 0x20000, 0, 1, 0x30000, 0, "file:///etc/passwd"},
};

class UpdateCheckOutcomeTest : public testing::TestWithParam<COutcomeCase> {};

// Runs a forced check against a server that gives the case's body, then compares every result
// field.
TEST_P(UpdateCheckOutcomeTest, ComparesThePublishedVersion) {
    const COutcomeCase& c = GetParam();
    UpdateCheckFixture fixture;
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer(c.strBody));
    fixture.PointAt(server.Url());
    // Taken before the check, so the stored time must lie between this moment and the moment after
    // the check.
    const DWORD dwBefore = Now();
    CTestCheck check({{c.dwLocalMS, c.dwLocalLS}});
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(check.m_nStatus, c.nStatus);
    EXPECT_EQ(check.m_dwLocalMS, c.dwLocalMS);
    EXPECT_EQ(check.m_dwLocalLS, c.dwLocalLS);
    EXPECT_EQ(check.m_dwWebMS, c.dwWebMS);
    EXPECT_EQ(check.m_dwWebLS, c.dwWebLS);
    EXPECT_EQ(check.m_strLink, c.strLink);
    // An answer without a version says so in the dialog.
    EXPECT_EQ(check.m_eFailure,
              c.dwWebMS == 0 && c.dwWebLS == 0 ? EUpdateFailure::Unreadable : EUpdateFailure::None);
    // Every answer, even one that is no version text, counts as a completed fetch.
    EXPECT_GE(ReadLastCheckTime(), dwBefore);
    EXPECT_LE(ReadLastCheckTime(), Now());
    // Exactly one request shows the check fetched once, with no retry.
    EXPECT_EQ(server.Requests(), 1);
    // Nothing may be recorded in the home's message list, not even for unreadable answers.
    EXPECT_TRUE(fixture.Home().Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateCheckOutcomeTest, testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The real class, with no override, must report 2.0. dwLS starts at 1 so the test can see it
// overwritten with 0.
TEST(UpdateCheckTest, TheProgramsOwnVersionComesFromTheBuild) {
    CUpdateCheck check;
    DWORD dwMS = 0;
    DWORD dwLS = 1;
    ASSERT_TRUE(check.GetLocalVersion(dwMS, dwLS));
    EXPECT_EQ(dwMS, 0x20000u);
    EXPECT_EQ(dwLS, 0u);
}

// The unsetenv makes the string-table address the one in force; setting the variable then
// overrides it.
TEST(UpdateCheckTest, VersionAddressFromTheStringTableUnlessTheEnvironmentNamesOne) {
    UpdateCheckFixture fixture;
    unsetenv(kUpdateUrlVariable);
    EXPECT_EQ(CUpdateCheck::VersionAddress(IDS_VERSION_ADDRESS),
              "http://www.korvat.com/version/nimbrel_version.txt");
    fixture.PointAt("http://127.0.0.1:1/mirror.txt");
    EXPECT_EQ(CUpdateCheck::VersionAddress(IDS_VERSION_ADDRESS), "http://127.0.0.1:1/mirror.txt");
}

// An unforced check with NoUpdateCheck set to 1 still runs when the stored version stamp is
// absent, 19 or 0x80000000, but not when it is 20 or 21. A run resets NoUpdateCheck to 0 and
// writes the stamp 20. A skip leaves both values as they were and the status at 0.
TEST(UpdateCheckTest, AStampBelow20ReEnablesTheCheckOnce) {
    struct CCase {
        std::optional<DWORD> dwStamp;
        bool bRuns;
    };
    const CCase cases[] = {
        {std::nullopt, true}, {19, true}, {0x80000000, true}, {20, false}, {21, false}};
    // A new fixture and server for each case, so no stored value carries over from the previous
    // one.
    for (const CCase& c : cases) {
        UpdateCheckFixture fixture;
        CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|0|"));
        fixture.PointAt(server.Url());
        WriteNoUpdateCheck(1);
        if (c.dwStamp) {
            WriteCurrentVersion(*c.dwStamp);
        }
        CTestCheck check;
        check.Check(IDS_VERSION_ADDRESS, 0);
        const std::string strCase = c.dwStamp ? std::to_string(*c.dwStamp) : "absent";
        EXPECT_EQ(server.Requests(), c.bRuns ? 1 : 0) << strCase;
        EXPECT_EQ(check.m_nStatus, c.bRuns ? 2 : 0) << strCase;
        EXPECT_EQ(ReadNoUpdateCheck(), c.bRuns ? 0u : 1u) << strCase;
        EXPECT_EQ(ReadCurrentVersion(), c.bRuns ? std::optional<DWORD>(20) : c.dwStamp) << strCase;
    }
}

// Every reason an unforced check would stay quiet is set here: stamp 20, NoUpdateCheck 1 and a
// last check made just now. The forced check still fetches, and it leaves NoUpdateCheck at 1.
TEST(UpdateCheckTest, AForcedCheckIgnoresNoUpdateCheckAndTheInterval) {
    UpdateCheckFixture fixture;
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|"));
    fixture.PointAt(server.Url());
    WriteCurrentVersion(20);
    WriteNoUpdateCheck(1);
    WriteLastCheckTime(Now());
    CTestCheck check;
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(check.m_nStatus, 1);
    EXPECT_EQ(ReadNoUpdateCheck(), 1u);
}

// An unforced check fetches once now minus the last check is at least 28 days. 28 days less an
// hour does not fetch, and neither does a last check a day ahead. "never" sets nAgo to Now(), so
// the stored time becomes 0.
TEST(UpdateCheckTest, AnUnforcedCheckRuns28DaysAfterTheLastOne) {
    struct CCase {
        const char* pszName;
        std::int64_t nAgo;
        bool bRuns;
    };
    const CCase cases[] = {
        {"27 days", 27 * kDay, false}, {"an hour short of 28 days", 28 * kDay - 3600, false},
        {"28 days", 28 * kDay, true},  {"a year", 365 * kDay, true},
        {"a day ahead", -kDay, false}, {"never", std::int64_t(Now()), true},
    };
    for (const CCase& c : cases) {
        UpdateCheckFixture fixture;
        CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|0|"));
        fixture.PointAt(server.Url());
        WriteCurrentVersion(20);
        // The subtraction is done in int64 so that a negative nAgo (a day ahead) gives a time
        // after now before it is cut to a DWORD.
        const DWORD dwLast = DWORD(std::int64_t(Now()) - c.nAgo);
        WriteLastCheckTime(dwLast);
        CTestCheck check;
        check.Check(IDS_VERSION_ADDRESS, 0);
        EXPECT_EQ(server.Requests(), c.bRuns ? 1 : 0) << c.pszName;
        EXPECT_EQ(check.m_nStatus, c.bRuns ? 2 : 0) << c.pszName;
        // A skipped check must not touch the stored time; on a run, the fetch writes it.
        if (!c.bRuns) {
            EXPECT_EQ(ReadLastCheckTime(), dwLast) << c.pszName;
        }
    }
}

// Three fetches that never get an answer: a refused connection, a server that closes at once, and
// an address that is not HTTP. Each ends in NoConnection with no web version and no link. The
// local version is still filled in, and the marker time 1234 stays.
TEST(UpdateCheckTest, FailedFetchesLeaveTheLastCheckTime) {
    struct CCase {
        const char* pszName;
        std::string strUrl;
    };
    // Built once, outside the loop. With an empty answer in Answer mode it closes the connection
    // without sending a byte, and only the second case uses it.
    CLoopbackHttpServer closing("", CLoopbackHttpServer::EMode::Answer);
    const CCase cases[] = {
        {"refused", CLoopbackHttpServer::RefusingUrl()},
        {"closed without an answer", closing.Url()},
        {"not a web address", "file:///etc/passwd"},
    };
    for (const CCase& c : cases) {
        UpdateCheckFixture fixture;
        fixture.PointAt(c.strUrl);
        // A marker value, so any write of the last-check time during a failed fetch would show.
        WriteLastCheckTime(1234);
        CTestCheck check;
        check.Check(IDS_VERSION_ADDRESS, 1);
        EXPECT_EQ(check.m_nStatus, 0) << c.pszName;
        EXPECT_EQ(check.m_dwLocalMS, 0x20000u) << c.pszName;
        EXPECT_EQ(check.m_dwWebMS, 0u) << c.pszName;
        EXPECT_EQ(check.m_dwWebLS, 0u) << c.pszName;
        EXPECT_EQ(check.m_strLink, "") << c.pszName;
        EXPECT_EQ(check.m_eFailure, EUpdateFailure::NoConnection) << c.pszName;
        EXPECT_EQ(ReadLastCheckTime(), 1234u) << c.pszName;
        EXPECT_TRUE(fixture.Home().Messages().empty()) << c.pszName;
    }
}

// A 200 answer with an empty body ends with status 0 and Unreadable, yet the last-check time is
// written, so the next unforced check waits the full interval.
TEST(UpdateCheckTest, AnEmptyAnswerGivesNoResultButCountsAsAFetch) {
    UpdateCheckFixture fixture;
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer(""));
    fixture.PointAt(server.Url());
    CTestCheck check;
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(check.m_nStatus, 0);
    EXPECT_EQ(check.m_dwWebMS, 0u);
    EXPECT_EQ(check.m_eFailure, EUpdateFailure::Unreadable);
    EXPECT_NE(ReadLastCheckTime(), 0u);
}

// The body stops three bytes into twenty announced ones. The partial "2|0" must not be parsed as
// version 2.0.
TEST(UpdateCheckTest, AnAnswerThatBreaksOffIsNoVersion) {
    UpdateCheckFixture fixture;
    // Twenty bytes announced, "2|0" sent, then the connection closed.
    CLoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n2|0");
    fixture.PointAt(server.Url());
    CTestCheck check;
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(check.m_nStatus, 0);
    EXPECT_EQ(check.m_dwWebMS, 0u);
    EXPECT_EQ(check.m_dwWebLS, 0u);
    EXPECT_EQ(check.m_eFailure, EUpdateFailure::Unreadable);
}

// When the own version cannot be read, the check stops before any request. The stored time stays
// at the 0 a fresh store reads.
TEST(UpdateCheckTest, NothingIsFetchedWhenTheOwnVersionCannotBeRead) {
    UpdateCheckFixture fixture;
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|0|"));
    fixture.PointAt(server.Url());
    CTestCheck check(std::nullopt);
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(check.m_nStatus, 0);
    EXPECT_EQ(check.m_dwLocalMS, 0u);
    EXPECT_EQ(ReadLastCheckTime(), 0u);
}

// Records the wait cursor and runs a second check from inside the wait, as a timer of the
// event loop could.
class CNestingWait : public CBusyWaitHandler {
public:
    void BeginWaitCursor() override { ++m_nBegun; }
    void EndWaitCursor() override { ++m_nEnded; }
    // Starts a second forced check while the first one waits, as a timer could, and notes the
    // result. It then runs the outer step for the whole limit. The expected nested status of 0,
    // with one request at the server, shows a check does not fetch while another is in progress.
    bool Wait(const CWaitStep& waitStep, std::chrono::milliseconds limit) override {
        CTestCheck nested;
        nested.Check(IDS_VERSION_ADDRESS, 1);
        m_nNestedStatus = nested.m_nStatus;
        // Begun minus ended is 1 only while the wait cursor is shown.
        m_nCursorDuringWait = m_nBegun - m_nEnded;
        return waitStep(limit);
    }

    int m_nBegun = 0;
    int m_nEnded = 0;
    int m_nCursorDuringWait = 0;
    // -1 tells a test that Wait was never called.
    int m_nNestedStatus = -1;
};

// While scope lives, the check waits through the handler. One begin and one end of the cursor,
// with a count of 1 during the wait, show the cursor is shown only around the fetch.
TEST(UpdateCheckTest, OneCheckAtATimeWithTheWaitCursorShown) {
    UpdateCheckFixture fixture;
    CLoopbackHttpServer server(CLoopbackHttpServer::HttpAnswer("2|0|1|"));
    fixture.PointAt(server.Url());
    CNestingWait wait;
    CBusyWaitScope scope(&wait);
    CTestCheck check;
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(check.m_nStatus, 1);
    EXPECT_EQ(wait.m_nNestedStatus, 0);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(wait.m_nCursorDuringWait, 1);
    EXPECT_EQ(wait.m_nBegun, 1);
    EXPECT_EQ(wait.m_nEnded, 1);
}

// The one slow test: it waits out the ten-second bound.
TEST(UpdateCheckTest, AServerThatNeverAnswersGivesUnknownAndLeavesNoThread) {
    UpdateCheckFixture fixture;
    // Silent mode accepts the connection and never answers, so only the time-out can end the
    // fetch.
    CLoopbackHttpServer server("", CLoopbackHttpServer::EMode::Silent);
    fixture.PointAt(server.Url());
    WriteLastCheckTime(1234);
    // Counted before the check and again after it returns, to show the fetch left no thread
    // running.
    const int nThreadsBefore = ThreadCount();
    CTestCheck check;
    check.Check(IDS_VERSION_ADDRESS, 1);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(check.m_nStatus, 0);
    EXPECT_EQ(check.m_dwLocalMS, 0x20000u);
    EXPECT_EQ(check.m_dwWebMS, 0u);
    EXPECT_EQ(check.m_dwWebLS, 0u);
    EXPECT_EQ(ReadLastCheckTime(), 1234u);
    EXPECT_EQ(ThreadCount(), nThreadsBefore);
    EXPECT_EQ(check.m_eFailure, EUpdateFailure::NoAnswerInTime);
    EXPECT_TRUE(fixture.Home().Messages().empty());
}

// Waits in short slices, as the windowed wait does between paints, and adds up the time it
// spent waiting.
class CSlicedWait : public CBusyWaitHandler {
public:
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    // Calls the step in 50 ms slices until it reports the end or the limit passes. It adds the
    // whole span to m_waited and returns whether the step ended.
    bool Wait(const CWaitStep& waitStep, std::chrono::milliseconds limit) override {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + limit;
        bool bEnded = false;
        while (!bEnded && std::chrono::steady_clock::now() < end) {
            bEnded = waitStep(std::chrono::milliseconds(50));
        }
        m_waited += std::chrono::steady_clock::now() - start;
        return bEnded;
    }

    // Total time spent inside Wait, over all calls.
    std::chrono::steady_clock::duration m_waited{};
};

// Two slow tests: each waits out the ten-second bound, which covers the read as well as the
// open, and spends it in the wait that keeps the windows painting.
TEST(UpdateCheckTest, ASlowOrStalledBodyEndsWithinTheBoundWithoutAVersion) {
    // Both servers send the headers, then too little body in time: one slowly, one not at all
    // after three bytes.
    const struct {
        const char* pszName;
        std::string strAnswer;
        CLoopbackHttpServer::EMode eMode;
    } cases[] = {
        // Two bytes a second of a 40-byte version text would take 20 seconds.
        {"slow", CLoopbackHttpServer::HttpAnswer("2|0|1|http://www.korvat.com/nimbrel.php    "),
         CLoopbackHttpServer::EMode::SlowBody},
        // Twenty bytes announced, "2|0" sent, then silence.
        {"stalled", "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n2|0",
         CLoopbackHttpServer::EMode::StalledBody},
    };
    for (const auto& c : cases) {
        UpdateCheckFixture fixture;
        CLoopbackHttpServer server(c.strAnswer, c.eMode);
        fixture.PointAt(server.Url());
        WriteLastCheckTime(1234);
        CSlicedWait wait;
        CBusyWaitScope scope(&wait);
        CTestCheck check;
        const auto start = std::chrono::steady_clock::now();
        check.Check(IDS_VERSION_ADDRESS, 1);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // The check must end within the fetch time-out plus 1.5 seconds of slack, though the slow
        // body alone would take 20 seconds.
        EXPECT_LT(elapsed, std::chrono::milliseconds(kFetchTimeoutMs + 1500)) << c.pszName;
        // Almost all the elapsed time, all but 500 ms, must have passed inside the handler's Wait,
        // so the body read goes through the wait as well.
        EXPECT_GT(wait.m_waited, elapsed - std::chrono::milliseconds(500)) << c.pszName;
        EXPECT_EQ(check.m_nStatus, 0) << c.pszName;
        EXPECT_EQ(check.m_dwWebMS, 0u) << c.pszName;
        EXPECT_EQ(check.m_dwWebLS, 0u) << c.pszName;
        EXPECT_EQ(check.m_eFailure, EUpdateFailure::NoAnswerInTime) << c.pszName;
        EXPECT_EQ(ReadLastCheckTime(), 1234u) << c.pszName;
    }
}

} // namespace
