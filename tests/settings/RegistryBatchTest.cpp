// SPDX-License-Identifier: MIT
// Many registry calls in one transaction: all or nothing, one bounded wait for another
// program's lock, and calls that fail at once once the batch could not have the lock.
#include "platform/registry/RegistryBatch.h"

#include <gtest/gtest.h>

#include "platform/registry/StoreLockHolder.h"
#include "platform/registry/TempConfigHome.h"
#include "settings/RegistryFunctions.h"

namespace {

// The value names each batch test writes and reads. The first test expects another connection to
// count exactly five rows once the batch ends, so this list must stay at five names.
const char* const kNames[] = {"VonKochView", "MandelbrotView", "HilbertView", "CesaroView",
                              "PeanoView"};

// Answers the stored text, or "<missing>" when the read returns anything but 0. That text equals
// none of the names or the values "x", "1" and "2", so a failed read never passes for a stored
// one.
std::string Stored(const char* pszName) {
    std::string strText;
    return ReadRegistryString(kParameterKey, pszName, strText) == 0 ? strText : "<missing>";
}

// What another program sees of the store, on a connection of its own.
int CountOtherProgramSees(const std::string& strFile) {
    // Opens a separate read-only connection, so it counts only rows already committed to the file.
    // It answers -1 when the count query yields no row.
    sqlite3* pDb = nullptr;
    sqlite3_open_v2(strFile.c_str(), &pDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* pStatement = nullptr;
    sqlite3_prepare_v2(pDb, "SELECT count(*) FROM value", -1, &pStatement, nullptr);
    const int nCount =
        sqlite3_step(pStatement) == SQLITE_ROW ? sqlite3_column_int(pStatement, 0) : -1;
    sqlite3_finalize(pStatement);
    sqlite3_close(pDb);
    return nCount;
}

class RegistryBatchTest : public ::testing::Test {
protected:
    // Each test starts with the parameter key created in the temporary store, and the test stops
    // at once if CreateRegistryBranch does not answer 1.
    void SetUp() override { ASSERT_EQ(CreateRegistryBranch(kParameterKey), 1); }
    // As a member, m_home is constructed before SetUp runs, so the branch is created inside the
    // temporary configuration home.
    CTempConfigHome m_home;
};

TEST_F(RegistryBatchTest, WritesInsideLandTogetherWhenTheBatchEnds) {
    {
        CRegistryBatch batch;
        ASSERT_EQ(batch.Status(), ERROR_SUCCESS);
        for (const char* pszName : kNames) {
            EXPECT_EQ(WriteRegistryString(kParameterKey, pszName, REG_SZ, pszName), 0);
        }
        // Calls inside see their own writes; other programs do not, yet.
        EXPECT_EQ(Stored("PeanoView"), "PeanoView");
        // Inside the batch the five writes are not yet visible to another connection, which still
        // counts zero rows.
        EXPECT_EQ(CountOtherProgramSees(m_home.StoreFile()), 0);
    }
    EXPECT_EQ(CountOtherProgramSees(m_home.StoreFile()), 5);
    for (const char* pszName : kNames) {
        EXPECT_EQ(Stored(pszName), pszName);
    }
}

TEST_F(RegistryBatchTest, AHeldLockRefusesTheBatchAndItsCallsFailAtOnce) {
    CStoreLockHolder other(m_home.StoreFile());
    ASSERT_TRUE(other.IsHeld());
    {
        // While another holder keeps the lock, a batch given 50 reports ERROR_SHARING_VIOLATION.
        // Each write inside that batch then returns the same code rather than waiting again.
        CRegistryBatch batch(50);
        EXPECT_EQ(batch.Status(), ERROR_SHARING_VIOLATION);
        for (const char* pszName : kNames) {
            EXPECT_EQ(WriteRegistryString(kParameterKey, pszName, REG_SZ, "x"),
                      ERROR_SHARING_VIOLATION);
        }
    }
    // The lock is released before the reads, so Stored's reads are not refused. All five values
    // stay missing because no write went through.
    other.Release();
    for (const char* pszName : kNames) {
        EXPECT_EQ(Stored(pszName), "<missing>");
    }
    // Without a batch the calls are as before.
    EXPECT_EQ(WriteRegistryString(kParameterKey, "PeanoView", REG_SZ, "y"), 0);
}

TEST_F(RegistryBatchTest, ADiscardedBatchKeepsNothingAndRefusesTheRest) {
    {
        CRegistryBatch batch;
        ASSERT_EQ(batch.Status(), ERROR_SUCCESS);
        EXPECT_EQ(WriteRegistryString(kParameterKey, "VonKochView", REG_SZ, "1"), 0);
        // After Discard, the write made earlier in the batch is not kept, and later writes in the
        // same scope return ERROR_SHARING_VIOLATION.
        batch.Discard();
        EXPECT_EQ(WriteRegistryString(kParameterKey, "HilbertView", REG_SZ, "2"),
                  ERROR_SHARING_VIOLATION);
    }
    EXPECT_EQ(Stored("VonKochView"), "<missing>");
    EXPECT_EQ(Stored("HilbertView"), "<missing>");
}

TEST_F(RegistryBatchTest, AKeyHandleOutlivingItsBatchIsNoLongerUsable) {
    HKEY hKey = nullptr;
    {
        CRegistryBatch batch;
        // The key is opened inside the batch. After the scope ends, setting a value through that
        // handle fails, but closing the handle still succeeds.
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kParameterKey, 0, KEY_ALL_ACCESS, &hKey), 0);
    }
    const BYTE bytes[] = {'1', 0};
    EXPECT_NE(RegSetValueExA(hKey, "VonKochView", 0, REG_SZ, bytes, 2), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(hKey), ERROR_SUCCESS);
}

} // namespace
