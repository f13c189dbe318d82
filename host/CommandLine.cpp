/*
 * Turns argv into a CommandLine in one pass from left to right. Parse sorts each argument into
 * help, module path, flag or valued option, and TakeOption stores the options. IsFlag and
 * TakesValue decide whether the next argument is consumed as a value, so an option has to be known
 * to one of them as well as to TakeOption. Any error ends the parse with a message and no result.
 */
#include "host/CommandLine.h"

#include <cassert>

namespace {

// --help is in neither this list nor the next, because Parse returns on it before asking either.
bool IsFlag(const std::string& option) {
    return option == "--render-node" || option == "--no-companion" || option == "--window";
}

bool TakesValue(const std::string& option) {
    for (const char* valued : {"--scene", "--content", "--image", "--generic", "--answer", "--companion", "--opener",
                               "--log", "--script"})
        if (option == valued) return true;
    return false;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: lwhost [options] MODULE\n"
           "  --help            print this usage and exit\n"
           "  --scene FILE      the scene Layout has loaded\n"
           "  --content DIR     the content directory (default: the scene file's folder)\n"
           "  --image FILE      an image for the image list (repeatable)\n"
           "  --generic NAME    activate the LayoutGeneric server NAME (repeatable, in order)\n"
           "  --answer PATH     answer the next file request with PATH; \"\" cancels it (repeatable)\n"
           "  --render-node     run as a network render node\n"
           "  --companion FILE  the companion module (default: the one built with lwhost)\n"
           "  --no-companion    run without the companion\n"
           "  --opener PROGRAM  the program that opens documents (default: xdg-open)\n"
           "  --log FILE        write beeps and debug output to FILE (default: standard error)\n"
           "  --script FILE     drive the panels with the scripted input in FILE, on a virtual clock\n"
           "  --window          show each open panel in a window of the X server in DISPLAY\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, const std::string& defaultCompanion,
                                              std::string& error) {
    CommandLine line;
    line.companion = defaultCompanion;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help") {
            line.helpAsked = true;
            return line;
        }
        // rfind with position 0 is a prefix test. Whatever lacks the two dashes is taken as the
        // module path, "-x" included, and a second such argument is an error.
        if (argument.rfind("--", 0) != 0) {
            if (!line.module.empty()) {
                error = "more than one module given: '" + line.module + "' and '" + argument + "'";
                return std::nullopt;
            }
            line.module = argument;
            continue;
        }
        bool flag = IsFlag(argument);
        if (!flag && !TakesValue(argument)) {
            error = "unknown option " + argument;
            return std::nullopt;
        }
        if (!flag && i + 1 >= argc) {
            error = "option " + argument + " needs a value";
            return std::nullopt;
        }
        // The index moves on only for a valued option, and the check above has made sure that
        // argument exists. The value is taken as it stands: "--scene --window" sets the scene to
        // "--window" and opens no window.
        line.TakeOption(argument, flag ? std::string() : std::string(argv[++i]));
    }
    // Tested after the loop because the module may stand anywhere among the options.
    if (line.module.empty()) {
        error = "no module given";
        return std::nullopt;
    }
    return line;
}

// Repeatable options append, while the others overwrite, so the last one given wins:
// "--no-companion --companion x" runs with x, the reverse order with none.
void CommandLine::TakeOption(const std::string& option, const std::string& value) {
    if (option == "--scene") scene = value;
    else if (option == "--content") options.contentDirectory = value;
    else if (option == "--image") images.push_back(value);
    else if (option == "--generic") genericServers.push_back(value);
    else if (option == "--answer") answers.push_back(value.empty() ? std::nullopt : std::optional<std::string>(value));
    else if (option == "--render-node") options.node = NodeKind::RenderNode;
    else if (option == "--companion") companion = value;
    else if (option == "--no-companion") companion.clear();
    else if (option == "--opener") options.opener = value;
    else if (option == "--window") options.windows = PanelWindows::X11;
    else if (option == "--script") {
        // A script also selects the virtual clock, since Host::SetScript refuses any other.
        script = value;
        options.clock = ClockKind::Virtual;
    }
    else {
        assert(option == "--log" && "Parse passes known options only");
        logFile = value;
    }
}
