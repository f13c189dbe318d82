#pragma once

// Runs a program of the build the way a user runs it, its output and error captured.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/formats/TempFolder.h"

extern char** environ;

// What a run gave: its exit code (-1 when it did not exit normally) and what it wrote to its
// standard output and standard error.
struct ProgramOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

// Starts the program with the arguments (argv[0] is the program), its output and error going
// to capturePath + ".out" and ".err", in workFolder unless that is empty; -1 when it cannot
// be started. The caller waits for it.
inline pid_t SpawnProgram(const std::string& program, std::vector<std::string> arguments,
                          const std::string& capturePath, const std::string& workFolder = "") {
    const std::string out = capturePath + ".out", err = capturePath + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The exit code of a wait status; -1 when the process did not exit normally.
inline int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// What a run captured, and the captured files removed.
inline ProgramOutcome TakeOutcome(int exitCode, const std::string& capturePath) {
    const std::string out = capturePath + ".out", err = capturePath + ".err";
    ProgramOutcome outcome{exitCode, ReadWholeFile(out), ReadWholeFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

// Runs the program to its end; see SpawnProgram.
inline ProgramOutcome RunProgram(const std::string& program, std::vector<std::string> arguments,
                                 const std::string& capturePath, const std::string& workFolder = "") {
    const pid_t child = SpawnProgram(program, std::move(arguments), capturePath, workFolder);
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    return TakeOutcome(ExitCodeOf(status), capturePath);
}
