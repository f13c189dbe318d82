#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"

// What lwhost was asked to do.
struct CommandLine {
    std::string module;
    std::string scene;
    std::vector<std::string> images;
    std::vector<std::string> genericServers;           // activated in this order
    std::vector<std::optional<std::string>> answers;   // File Request answers; nullopt cancels
    std::string companion;                             // empty: run without it
    std::string logFile;                               // empty: standard error
    std::string script;                                // scripted input; empty: none
    HostOptions options;
    bool helpAsked = false;                            // --help: print the usage, run nothing

    static const char* Usage();
    // Parses argv; nullopt, with `error`, when the arguments make no sense. --help ends the
    // parse, whatever else is given.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, const std::string& defaultCompanion,
                                            std::string& error);

private:
    void TakeOption(const std::string& option, const std::string& value);
};
