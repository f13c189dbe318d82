#pragma once

// Runs the lwhost program that the test target names in ZD_LWHOST.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/ProgramRun.h"

using LwhostOutcome = ProgramOutcome;

// Starts lwhost with the arguments; see SpawnProgram.
inline pid_t SpawnLwhost(std::vector<std::string> arguments, const std::string& capturePath) {
    return SpawnProgram(ZD_LWHOST, std::move(arguments), capturePath);
}

// Runs lwhost with the arguments to its end, its output and error captured in capturePath
// + ".out" and ".err", which are removed afterwards.
inline LwhostOutcome RunLwhost(
    std::vector<std::string> arguments,
    const std::string& capturePath = std::filesystem::temp_directory_path() / ("zd-lwhost-" + std::to_string(getpid()))) {
    return RunProgram(ZD_LWHOST, std::move(arguments), capturePath);
}
