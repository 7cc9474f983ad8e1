// SPDX-License-Identifier: MIT
// What a program prints, for tests that read a file back with an independent tool. Started by
// posix_spawn, whose child runs no code of this process: a child that shares this process's
// memory until it runs the program (QProcess's way) would call the thread sanitizer's hooks
// with this process's records, and they would report races that never happened.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

// The standard output of the program run with these arguments (the first names the program,
// found on PATH); none when it cannot be started or does not exit with 0.
inline std::optional<std::string> ProgramOutput(std::vector<std::string> arguments) {
    int pipeFds[2];
    if (arguments.empty() || ::pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int nError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string strOutput;
    char buffer[4096];
    for (ssize_t n; nError == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            strOutput.append(buffer, std::size_t(n));
        }
    }
    ::close(pipeFds[0]);
    int nStatus = 0;
    if (nError != 0 || ::waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) ||
        WEXITSTATUS(nStatus) != 0) {
        return std::nullopt;
    }
    return strOutput;
}
