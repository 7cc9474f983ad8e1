// SPDX-License-Identifier: MIT
// The store under damage found at any time, files SQLite cannot use, a folder that cannot be
// written and values too large to accept: settings are never silently lost.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/registry/ChildProcess.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/TempConfigHome.h"
#include "settings/RegistryFunctions.h"

namespace {

// Paths of the files in strFolder named "registry.sqlite3.damaged-", then eight digits, a dash,
// six digits and an optional dash-and-digits suffix. The tests count these to see how many times
// the store was set aside.
std::vector<std::string> DamagedCopies(const std::string& strFolder) {
    std::vector<std::string> copies;
    // regex_match must match the whole file name, so any file whose name only contains this
    // pattern is not counted.
    const std::regex pattern(R"(registry\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) {
            copies.push_back(entry.path().string());
        }
    }
    return copies;
}

// Runs SQL on the store file as another tool would; answers the first column of each row.
std::vector<std::string> RunSql(const std::string& strFile, const std::string& strSql) {
    // Prepares strSql one statement at a time, with pszTail moving past each statement. Text that
    // holds no statement leaves pStatement null and ends the loop. Failures use EXPECT rather than
    // ASSERT, because a function that returns a value cannot use ASSERT.
    sqlite3* pDb = nullptr;
    std::vector<std::string> rows;
    // sqlite3_open creates the file when it is missing, which is how the set-aside cases build a
    // fresh database.
    EXPECT_EQ(sqlite3_open(strFile.c_str(), &pDb), SQLITE_OK);
    sqlite3_stmt* pStatement = nullptr;
    const char* pszTail = strSql.c_str();
    while (*pszTail != '\0') {
        EXPECT_EQ(sqlite3_prepare_v2(pDb, pszTail, -1, &pStatement, &pszTail), SQLITE_OK)
            << sqlite3_errmsg(pDb);
        if (pStatement == nullptr) {
            break;
        }
        while (sqlite3_step(pStatement) == SQLITE_ROW) {
            const auto* psz = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0));
            // A NULL column becomes an empty string, so every row adds exactly one entry.
            rows.emplace_back(psz != nullptr ? psz : "");
        }
        sqlite3_finalize(pStatement);
    }
    sqlite3_close(pDb);
    return rows;
}

// Overwrites bytes of the file in place.
void Patch(const std::string& strFile, long nOffset, const std::string& strBytes) {
    // "r+b" opens the file for update without truncating it, so only strBytes.size() bytes
    // starting at nOffset change. A missing file ends the test through the ASSERT.
    FILE* pFile = std::fopen(strFile.c_str(), "r+b");
    ASSERT_NE(pFile, nullptr);
    std::fseek(pFile, nOffset, SEEK_SET);
    std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
    std::fclose(pFile);
}

// Fills every page of the value table and its index with garbage.
void DamageValueTable(const std::string& strFile) {
    // Each row of sqlite_master whose tbl_name is 'value' gives the root page of that table or of
    // one of its indexes.
    const std::vector<std::string> pages =
        RunSql(strFile, "SELECT rootpage FROM sqlite_master WHERE tbl_name = 'value'");
    const std::vector<std::string> size = RunSql(strFile, "PRAGMA page_size");
    ASSERT_FALSE(pages.empty());
    ASSERT_EQ(size.size(), 1u);
    const long nPageSize = std::stol(size[0]);
    for (const std::string& strPage : pages) {
        // Page numbers start at 1, so page n begins at (n - 1) * page size. For example, root page
        // 3 with 4096-byte pages is overwritten from byte 8192 to byte 12287.
        Patch(strFile, (std::stol(strPage) - 1) * nPageSize, std::string(nPageSize, '\xFF'));
    }
}

// Whether any descriptor of this process is open on a file set aside.
bool HoldsASetAsideFile() {
    // Each entry under /proc/self/fd is a symlink to the file that descriptor has open. A link
    // that cannot be read sets ec and is skipped rather than throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string strTarget = std::filesystem::read_symlink(entry.path(), ec).string();
        if (!ec && strTarget.find(".damaged-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The ten view names written at exit in the damage test.
const char* const kViewNames[] = {
    "VonKochView",    "MandelbrotView",    "MinkowskiView", "HilbertView", "CesaroView",
    "SierpinskiView", "SierpinskiObjView", "PeanoView",     "SquaresView", "HeighwayView"};

class StoreDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler counts notices. It captures this, so TearDown restores the previous handler
        // before the fixture is destroyed, and later code never calls into a dead fixture.
        m_oldHandler = SetRegistryStoreWarningHandler([this] { ++m_nNotices; });
    }
    void TearDown() override { SetRegistryStoreWarningHandler(m_oldHandler); }

    // Declared first, so the temporary home exists before SetUp and is removed only after
    // TearDown.
    CTempConfigHome m_home;
    std::function<void()> m_oldHandler;
    int m_nNotices = 0;
};

TEST_F(StoreDamageTest, DamageFoundDuringTheRunIsToldAtOnceAndTheExitWritesAreKept) {
    ASSERT_EQ(CreateRegistryBranch(kParameterKey), 1);
    ASSERT_EQ(WriteRegistryString(kParameterKey, "VonKochView", REG_SZ, "4,0,0,0,0,3\n"), 0);
    // The damage comes after a successful write, so the file, the value table and its pages
    // already exist.
    DamageValueTable(m_home.StoreFile());

    // The text is preset so the test can check that the failed read leaves it untouched.
    std::string strText = "defaults";
    EXPECT_NE(ReadRegistryString(kParameterKey, "VonKochView", strText), 0);
    EXPECT_EQ(strText, "defaults");
    // The failed read sets the damaged file aside exactly once.
    EXPECT_EQ(DamagedCopies(m_home.StoreFolder()).size(), 1u);
    // The program hears of it while the read is still the latest thing that happened.
    EXPECT_EQ(m_nNotices, 1);
    // The warning stays pending for the program to take, in addition to the handler's notice.
    EXPECT_TRUE(TakeRegistryStoreWarning().has_value());

    // What the views write at exit lands in the fresh store.
    for (const char* pszName : kViewNames) {
        // After the set-aside, writes land in a fresh store and all succeed. The notice count then
        // stays at 1, because these writes raise no second notice.
        EXPECT_EQ(WriteRegistryString(kParameterKey, pszName, REG_SZ, std::string(pszName) + "\n"),
                  0)
            << pszName;
    }
    EXPECT_EQ(WriteRegistryDword(kParameterKey, "LastCheckTime", REG_DWORD, 7), 0);
    for (const char* pszName : kViewNames) {
        EXPECT_EQ(ReadRegistryString(kParameterKey, pszName, strText), 0);
        EXPECT_EQ(strText, std::string(pszName) + "\n");
    }
    EXPECT_EQ(m_nNotices, 1);
    // No message box was shown while all of this happened.
    EXPECT_TRUE(m_home.Messages().empty());
}

TEST_F(StoreDamageTest, AReadThatFindsDamageLeavesNoConnectionBehind) {
    ASSERT_EQ(CreateRegistryBranch(kParameterKey), 1);
    ASSERT_EQ(WriteRegistryDword(kParameterKey, "LastCheckTime", REG_DWORD, 7), 0);
    DamageValueTable(m_home.StoreFile());
    DWORD dwValue = 1;
    EXPECT_NE(ReadRegistryDword(kParameterKey, "LastCheckTime", dwValue), 0);
    ASSERT_EQ(DamagedCopies(m_home.StoreFolder()).size(), 1u);
    // After the failed read and the set-aside, this process keeps no descriptor open on the copy.
    EXPECT_FALSE(HoldsASetAsideFile());
}

TEST_F(StoreDamageTest, FilesThisSqliteCannotUseAreSetAsideLikeDamagedOnes) {
    const struct {
        const char* pszWhat;
        const char* pszSql; // run on a fresh database
        long nPatchAt;      // then these bytes written, when nPatchAt >= 0
        const char* pszPatch;
    } cases[] = {
        {"schema format of a later SQLite", "CREATE TABLE t (a)", 44, "\x00\x00\x00\x63"},
        {"a view named like the value table", "CREATE VIEW value AS SELECT 1 AS a", -1, ""},
        {"an index named like the key table", "CREATE TABLE t (a); CREATE INDEX key ON t (a)", -1,
         ""},
        {"a table named like ours in capitals", "CREATE TABLE VALUE (a)", -1, ""},
    };
    for (const auto& c : cases) {
        // Each case gets its own temporary home, and the folder is created first because RunSql's
        // open creates only the file.
        CTempConfigHome home;
        std::filesystem::create_directories(home.StoreFolder());
        RunSql(home.StoreFile(), c.pszSql);
        if (c.nPatchAt >= 0) {
            // The length 4 is passed explicitly because the patch begins with a zero byte. Built
            // from the pointer alone, the string would be empty.
            Patch(home.StoreFile(), c.nPatchAt, std::string(c.pszPatch, 4));
        }
        // The file's bytes before any registry call, used to show that the set-aside copy is
        // unchanged.
        const std::string strBefore = CTempConfigHome::ReadFile(home.StoreFile());

        EXPECT_EQ(CreateRegistryBranch(kParameterKey), 1);
        // The streamed Messages()[0] is evaluated only when the expectation fails, that is, when
        // Messages() is not empty, so the index is valid.
        EXPECT_TRUE(home.Messages().empty()) << c.pszWhat << ": " << home.Messages()[0];
        EXPECT_EQ(WriteRegistryString(kParameterKey, "PeanoView", REG_SZ, "1\n"), 0) << c.pszWhat;
        const std::vector<std::string> copies = DamagedCopies(home.StoreFolder());
        ASSERT_EQ(copies.size(), 1u) << c.pszWhat;
        // The copy holds exactly the bytes the case produced, so nothing was lost by setting it
        // aside.
        EXPECT_TRUE(CTempConfigHome::ReadFile(copies[0]) == strBefore) << c.pszWhat;
        EXPECT_TRUE(TakeRegistryStoreWarning().has_value()) << c.pszWhat;
    }
}

TEST_F(StoreDamageTest, AStoreFailingTheQuickCheckIsSetAsideAtItsFirstOpen) {
    // Written by another program, then damaged where ordinary reads never look: the count of
    // free pages in the header.
    const int nStatus = RunInChild([] {
        // The store is written in a child process, so this process opens it for the first time
        // only after the header is patched.
        CreateRegistryBranch(kParameterKey);
        EXPECT_EQ(WriteRegistryString(kParameterKey, "HilbertView", REG_SZ, "1\n"), 0);
    });
    ASSERT_TRUE(ExitedCleanly(nStatus));
    Patch(m_home.StoreFile(), 36, std::string("\x00\x00\x00\x05", 4));

    std::string strText = "defaults";
    // ERROR_FILE_NOT_FOUND: the damaged file was set aside, and the fresh store has no HilbertView
    // value.
    EXPECT_EQ(ReadRegistryString(kParameterKey, "HilbertView", strText), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(strText, "defaults");
    EXPECT_EQ(DamagedCopies(m_home.StoreFolder()).size(), 1u);
    EXPECT_TRUE(TakeRegistryStoreWarning().has_value());
}

TEST_F(StoreDamageTest, AStoreInAReadOnlyFolderIsReadAndSaysOnceItCannotBeSaved) {
    ASSERT_EQ(CreateRegistryBranch(kParameterKey), 1);
    ASSERT_EQ(WriteRegistryString(kParameterKey, "CesaroView", REG_SZ, "5,1\n"), 0);
    // The file stays writable by its owner while the folder is made read-only for everyone.
    chmod(m_home.StoreFile().c_str(), 0644);
    chmod(m_home.StoreFolder().c_str(), 0555);
    const int nStatus = RunInChild([this] {
        BecomeUnprivileged(m_home.Root());
        // Any warning already pending is cleared, so the warning taken later comes from this
        // child's own reads.
        TakeRegistryStoreWarning();
        std::string strText;
        EXPECT_EQ(ReadRegistryString(kParameterKey, "CesaroView", strText), 0);
        EXPECT_EQ(strText, "5,1\n");
        const std::optional<std::string> warning = TakeRegistryStoreWarning();
        ASSERT_TRUE(warning.has_value());
        EXPECT_NE(warning->find("cannot be saved"), std::string::npos) << *warning;
        EXPECT_NE(WriteRegistryString(kParameterKey, "CesaroView", REG_SZ, "6\n"), 0);
        // Reopening the branch and reading again adds no second warning. The user is told once.
        EXPECT_EQ(CreateRegistryBranch(kParameterKey), 1);
        EXPECT_EQ(ReadRegistryString(kParameterKey, "CesaroView", strText), 0);
        EXPECT_EQ(strText, "5,1\n");
        EXPECT_FALSE(TakeRegistryStoreWarning().has_value());
        EXPECT_TRUE(m_home.Messages().empty());
    });
    // The test is skipped rather than failed when the child could not give up root.
    if (CouldNotDropRoot(nStatus)) {
        GTEST_SKIP() << "cannot give up root here";
    }
    EXPECT_TRUE(ExitedCleanly(nStatus)) << "status " << nStatus;
    // A store that is readable but cannot be saved is never set aside.
    EXPECT_TRUE(DamagedCopies(m_home.StoreFolder()).empty());
}

// A settings file the user cannot write, in a folder the user can: made read-only, or left
// owned by root by a run as root that kept HOME. It is read, and the user is told at the
// first open that changes cannot be saved, naming the file.
TEST_F(StoreDamageTest, AStoreFileThatCannotBeWrittenSaysSoAtItsFirstOpen) {
    // Changing a file's owner needs root, so other users skip this test.
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give the files to another user";
    }
    const struct {
        const char* pszCase;
        uid_t nOwner;
        mode_t nMode;
    } cases[] = {{"read-only", 65534, 0444}, {"owned by root", 0, 0644}};
    for (const auto& c : cases) {
        ASSERT_EQ(CreateRegistryBranch(kParameterKey), 1);
        ASSERT_EQ(WriteRegistryString(kParameterKey, "CesaroView", REG_SZ, "5,1\n"), 0);
        // In both cases the folder gets the same owner as the read-only case's file. Only the
        // file's owner and mode differ between the cases.
        ASSERT_EQ(chown(m_home.StoreFolder().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(m_home.StoreFile().c_str(), c.nOwner, c.nOwner), 0);
        ASSERT_EQ(chmod(m_home.StoreFile().c_str(), c.nMode), 0);
        const int nStatus = RunInChild([this] {
            BecomeUnprivileged(m_home.Root());
            TakeRegistryStoreWarning();
            std::string strText;
            EXPECT_EQ(ReadRegistryString(kParameterKey, "CesaroView", strText), 0);
            EXPECT_EQ(strText, "5,1\n");
            const std::optional<std::string> warning = TakeRegistryStoreWarning();
            ASSERT_TRUE(warning.has_value());
            // The whole warning text is checked, including the file's full path on its own line.
            EXPECT_EQ(*warning, "The settings file\n" + m_home.StoreFile() +
                                    "\ncannot be written: the stored settings are used, but "
                                    "changes to them cannot be saved.");
            EXPECT_NE(WriteRegistryString(kParameterKey, "CesaroView", REG_SZ, "6\n"), 0);
            EXPECT_EQ(ReadRegistryString(kParameterKey, "CesaroView", strText), 0);
            EXPECT_EQ(strText, "5,1\n");
            EXPECT_FALSE(TakeRegistryStoreWarning().has_value());
            EXPECT_TRUE(m_home.Messages().empty());
        });
        // GTEST_SKIP returns from the test, so the remaining cases are skipped too.
        if (CouldNotDropRoot(nStatus)) {
            GTEST_SKIP() << "cannot give up root here";
        }
        EXPECT_TRUE(ExitedCleanly(nStatus)) << c.pszCase << ": status " << nStatus;
        EXPECT_TRUE(DamagedCopies(m_home.StoreFolder()).empty()) << c.pszCase;
        // The file is set back to 0644 before the next case sets its own owner and mode.
        ASSERT_EQ(chmod(m_home.StoreFile().c_str(), 0644), 0);
    }
}

TEST_F(StoreDamageTest, HugeValuesAreRefusedWithoutBeingRead) {
    ASSERT_EQ(CreateRegistryBranch(kParameterKey), 1);
    // 20,000,000 bytes. The PeanoView text is the same length: hex of 10,000,000 zero bytes gives
    // 20,000,000 '0' characters, each replaced by '1'.
    constexpr int kHuge = 20 * 1000 * 1000;
    const std::string strKey = std::string("'") + kParameterKey + "'";
    RunSql(m_home.StoreFile(), "INSERT INTO value VALUES (" + strKey +
                                   ", 'VonKochView', 1, zeroblob(" + std::to_string(kHuge) + "));" +
                                   "INSERT INTO value VALUES (" + strKey +
                                   ", 'PeanoView', 1, CAST(replace(hex(zeroblob(" +
                                   std::to_string(kHuge / 2) + ")), '0', '1') AS TEXT))");
    // The measure works: reading one of them whole takes its size in memory.
    sqlite3_memory_highwater(1);
    RunSql(m_home.StoreFile(), "SELECT length(CAST(data AS BLOB) || x'00') FROM value WHERE "
                               "name = 'VonKochView'");
    ASSERT_GT(sqlite3_memory_highwater(1), kHuge);

    for (const char* pszName : {"VonKochView", "PeanoView"}) {
        std::string strText = "defaults";
        sqlite3_memory_highwater(1);
        // Each huge value is refused with ERROR_MORE_DATA while the peak stays under kHuge / 10 =
        // 2,000,000 bytes, and strText keeps "defaults".
        EXPECT_EQ(ReadRegistryString(kParameterKey, pszName, strText), ERROR_MORE_DATA);
        EXPECT_LT(sqlite3_memory_highwater(1), kHuge / 10) << pszName;
        EXPECT_EQ(strText, "defaults");
        // The registry call tells the size without the bytes.
        HKEY hKey = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kParameterKey, 0, KEY_READ, &hKey), 0);
        DWORD cbData = 0;
        // With no data buffer, RegQueryValueExA returns only the size: 20,000,000 bytes for both
        // the blob and the text.
        EXPECT_EQ(RegQueryValueExA(hKey, pszName, nullptr, nullptr, nullptr, &cbData), 0);
        EXPECT_EQ(cbData, DWORD(kHuge));
        RegCloseKey(hKey);
    }
}

} // namespace
