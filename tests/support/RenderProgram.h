// SPDX-License-Identifier: MIT
// nimbrel-render run as a program by the tests, in a folder of their own that goes with them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct CRenderRun {
    int nStatus;
    std::string strOut;
    std::string strErr;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CRenderProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("nimbrel-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // A shell command line with the renderer's path in front of strArgs, its outputs kept.
    CRenderRun Run(const std::string& strArgs, const std::string& strEnvironment = "") {
        const std::filesystem::path out = m_dir / "stdout", err = m_dir / "stderr";
        const std::string command = strEnvironment + " " + NIMBREL_RENDER_EXE + " " + strArgs +
                                    " >" + out.string() + " 2>" + err.string();
        const int nRaw = std::system(command.c_str());
        return {WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1, ReadWholeFile(out), ReadWholeFile(err)};
    }
    // Runs a shell command in the test's folder; its exit status.
    int Shell(const std::string& strCommand) {
        const std::string command = "cd " + m_dir.string() + " && (" + strCommand + ")";
        const int nRaw = std::system(command.c_str());
        return WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1;
    }

    std::filesystem::path m_dir;
};
