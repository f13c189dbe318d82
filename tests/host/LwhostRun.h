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

// Runs lwhost with the arguments, its output and error captured in capturePath + ".out"
// and ".err", which are removed afterwards.
inline LwhostOutcome RunLwhost(
    std::vector<std::string> arguments,
    const std::string& capturePath = std::filesystem::temp_directory_path() / ("zd-lwhost-" + std::to_string(getpid()))) {
    const std::string out = capturePath + ".out", err = capturePath + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    arguments.insert(arguments.begin(), ZD_LWHOST);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, ZD_LWHOST, &actions, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    LwhostOutcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}
