#pragma once

// Runs the lwhost program that the test target names in ZD_LWHOST.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// What a run gave: its exit code (-1 when it did not exit normally) and what it wrote to its
// standard output and standard error.
struct LwhostOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

// The whole text of a file; empty when there is none.
inline std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Starts lwhost with the arguments, its output and error going to capturePath + ".out" and
// ".err"; -1 when it cannot be started. The caller waits for it.
inline pid_t SpawnLwhost(std::vector<std::string> arguments, const std::string& capturePath) {
    const std::string out = capturePath + ".out", err = capturePath + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    arguments.insert(arguments.begin(), ZD_LWHOST);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, ZD_LWHOST, &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The exit code of a wait status; -1 when the process did not exit normally.
inline int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// What a run captured, and the captured files removed.
inline LwhostOutcome TakeOutcome(int exitCode, const std::string& capturePath) {
    const std::string out = capturePath + ".out", err = capturePath + ".err";
    LwhostOutcome outcome{exitCode, ReadAll(out), ReadAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

// Runs lwhost with the arguments to its end, its output and error captured in capturePath
// + ".out" and ".err", which are removed afterwards.
inline LwhostOutcome RunLwhost(
    std::vector<std::string> arguments,
    const std::string& capturePath = std::filesystem::temp_directory_path() / ("zd-lwhost-" + std::to_string(getpid()))) {
    pid_t child = SpawnLwhost(std::move(arguments), capturePath);
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    return TakeOutcome(ExitCodeOf(status), capturePath);
}
