// SPDX-License-Identifier: MIT
// Files written whole or not at all: replaced in one step, nothing left beside the target
// when a write is dropped, names as long as the file system takes, and the hidden names a
// signal handler removes.
#include "platform/fs/AtomicFile.h"
#include "platform/fs/OutputTarget.h"
#include "platform/fs/PendingTemporaries.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string strTemplate = (fs::temp_directory_path() / "nimbrel-fs-XXXXXX").string();
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_folder = strTemplate;
    }
    void TearDown() override {
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_folder;
};

TEST_F(AtomicFileTest, ReplacesOrCreatesWithNothingBeside) {
    const fs::path path = m_folder / "picture.svg";
    ASSERT_EQ(WriteFileAtomically(path.string(), "first", 0600), "");
    EXPECT_EQ(Read(path), "first");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(WriteFileAtomically(path.string(), std::string(3 << 20, 'x')), "");
    EXPECT_EQ(Read(path).size(), std::size_t(3 << 20));
    EXPECT_EQ(Entries(), std::vector<std::string>{"picture.svg"});
}

// Every name the file system takes can be written: the temporary name does not grow with it.
TEST_F(AtomicFileTest, LongestNamesWork) {
    for (const std::size_t nLength : {249u, 255u}) {
        const fs::path path = m_folder / (std::string(nLength - 4, 'n') + ".png");
        ASSERT_EQ(WriteFileAtomically(path.string(), "new"), "") << nLength;
        ASSERT_EQ(WriteFileAtomically(path.string(), "again"), "") << nLength;
        EXPECT_EQ(Read(path), "again");
        fs::remove(path);
    }
    EXPECT_TRUE(Entries().empty());
}

// Until Commit the target is the previous file and nothing new shows in its folder; a file
// dropped before Commit leaves both so.
TEST_F(AtomicFileTest, DroppedWriteLeavesTheTargetAndNothingBeside) {
    const fs::path path = m_folder / "picture.png";
    std::ofstream(path) << "previous";
    {
        CAtomicFile file;
        ASSERT_EQ(file.Open(path.string()), "");
        ASSERT_TRUE(file.Write("half", 4));
        EXPECT_EQ(Read(path), "previous");
        file.Discard();
    }
    {
        CAtomicFile file;
        ASSERT_EQ(file.Open(path.string()), "");
        ASSERT_TRUE(file.Write(std::string(5 << 20, 'y').data(), 5 << 20));
    }
    EXPECT_EQ(Read(path), "previous");
    EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
}

// A write that fails part way (here: the descriptor's file size limit, as a full disk would)
// says why and leaves the previous file and nothing else.
TEST_F(AtomicFileTest, FailedWriteKeepsThePreviousFile) {
    const fs::path path = m_folder / "picture.png";
    std::ofstream(path) << "previous";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        struct rlimit limit {
            1 << 16, 1 << 16
        };
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string strError = WriteFileAtomically(path.string(), std::string(1 << 20, 'z'));
        _exit(strError.find("picture.png") != std::string::npos ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    EXPECT_EQ(Read(path), "previous");
    EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
}

// The names a signal handler removes: those made and not yet forgotten.
TEST_F(AtomicFileTest, PendingTemporariesAreRemovedUntilForgotten) {
    std::string strKept = (m_folder / ".nimbrel-XXXXXX").string();
    std::string strDropped = strKept;
    const int nKept = CreatePendingTemporary(strKept, O_CLOEXEC);
    const int nDropped = CreatePendingTemporary(strDropped, O_CLOEXEC);
    ASSERT_GE(nKept, 0);
    ASSERT_GE(nDropped, 0);
    close(nKept);
    close(nDropped);
    EXPECT_NE(strKept, strDropped);
    ForgetPendingTemporary(strKept);
    RemovePendingTemporaries();
    EXPECT_TRUE(fs::exists(strKept));
    EXPECT_FALSE(fs::exists(strDropped));
    ForgetPendingTemporary(strDropped);
}

// Where the file system has no unnamed files, a writer killed by a signal no handler sees
// (SIGKILL) leaves its hidden name behind: the next write to that folder removes it, and
// leaves alone the hidden names of writers still running and whatever is not such a name.
TEST_F(AtomicFileTest, WhatAKilledWriterLeftGoesAtTheNextWrite) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string strTemp = (m_folder / kTemporaryStem).string();
        if (CreatePendingTemporary(strTemp, O_CLOEXEC) >= 0) {
            ::raise(SIGKILL);
        }
        _exit(1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(nStatus));
    // One left by an older writer that held no lock, and names that are not ours.
    std::ofstream(m_folder / ".nimbrel-Old123") << "half";
    std::ofstream(m_folder / ".nimbrel-Short") << "kept";
    std::ofstream(m_folder / "nimbrel-XXXXXX") << "kept";
    fs::create_directory(m_folder / ".nimbrel-Folder");
    std::string strLive = (m_folder / kTemporaryStem).string();
    const int nLive = CreatePendingTemporary(strLive, O_CLOEXEC);
    ASSERT_GE(nLive, 0);
    ASSERT_EQ(Entries().size(), 6u);

    ASSERT_EQ(WriteFileAtomically((m_folder / "picture.svg").string(), "new"), "");
    std::vector<std::string> kept{".nimbrel-Folder", ".nimbrel-Short",
                                  fs::path(strLive).filename().string(), "nimbrel-XXXXXX",
                                  "picture.svg"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(), kept);
    close(nLive);
    ForgetPendingTemporary(strLive);
    ASSERT_EQ(WriteFileAtomically((m_folder / "picture.svg").string(), "again"), "");
    EXPECT_FALSE(fs::exists(strLive));
}

// Refused before anything is drawn: a folder that is missing, or is no folder; standard
// output by "-".
TEST_F(AtomicFileTest, TargetsAreCheckedBeforeAnyWork) {
    std::ofstream(m_folder / "file") << "text";
    for (const fs::path& path : {m_folder / "missing" / "a.png", m_folder / "file" / "a.png"}) {
        const COutputTarget target = ResolveOutputTarget(path.string());
        EXPECT_FALSE(target.strError.empty()) << path;
        EXPECT_NE(target.strError.find(path.string()), std::string::npos) << target.strError;
        EXPECT_TRUE(target.strPath.empty());
    }
    EXPECT_TRUE(ResolveOutputTarget("-").bStandardOutput);
    const COutputTarget plain = ResolveOutputTarget((m_folder / "new.png").string());
    EXPECT_EQ(plain.strError, "");
    EXPECT_FALSE(plain.bStandardOutput);
}

} // namespace
