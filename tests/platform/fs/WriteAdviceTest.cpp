// SPDX-License-Identifier: MIT
// What to do about a file that could not be written, as its folder tells it.
#include "platform/fs/WriteAdvice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class WriteAdviceTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("nimbrel-advice-" + std::to_string(getpid()));
        fs::create_directories(m_dir / "folder");
        std::ofstream(m_dir / "file.txt") << "text";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* pszName) const { return (m_dir / pszName).string(); }

    fs::path m_dir;
};

TEST_F(WriteAdviceTest, SaysWhatToDoForEachCause) {
    const struct {
        std::string strPath;
        const char* pszAdvice;
    } cases[] = {
        {Path("folder"), "That name is a folder. Choose a file name in it, or another name."},
        {Path("missing/picture.png"), "The folder does not exist. Choose another folder."},
        {Path("file.txt/picture.png"),
         "A part of the folder's path is a file, not a folder. Choose another folder."},
        {"/dev/null", "That name is a device or a pipe, not a file. Choose another name."},
        // A folder that takes the file: nothing wrong with it that can be named.
        {Path("folder/picture.png"), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteFailureAdvice(c.strPath), c.pszAdvice) << c.strPath;
    }
    // The trial leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(m_dir / "folder"));
}

TEST_F(WriteAdviceTest, AdviceFollowsTheErrorOnItsOwnLine) {
    EXPECT_EQ(WithWriteAdvice("cannot write x", Path("missing/picture.png")),
              "cannot write x\nThe folder does not exist. Choose another folder.");
    // Nothing to add: the error alone.
    EXPECT_EQ(WithWriteAdvice("cannot write x", Path("folder/picture.png")), "cannot write x");
    EXPECT_EQ(WithWriteAdvice("cannot write x", ""), "cannot write x");
}

// The kernel's own folders take no new file, whoever asks: the advice of a read-only folder.
TEST_F(WriteAdviceTest, ReadOnlyFolderIsNamed) {
    const std::string strTrial = "/sys/nimbrel-trial";
    if (std::ofstream(strTrial)) {
        fs::remove(strTrial);
        GTEST_SKIP() << "/sys takes files here";
    }
    EXPECT_EQ(WriteFailureAdvice("/sys/picture.png"),
              "The folder is read-only. Choose another folder.");
}

} // namespace
