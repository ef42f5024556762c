// The command line of the desktop program.
//
//     quillory [--size WxH] [--data-dir DIR] [--assets DIR] [--log-services] [--reports] [--help] [--version]
//
// `ParseOptions` either gives the options to run with, or says that the program should stop with an exit code:
// 0 after --help or --version (their text already printed on standard output), 2 after a bad option (one line
// already printed on standard error).
#pragma once

#include <optional>
#include <string>

namespace Desktop {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct Options {
    std::optional<WindowSize> size;
    std::string dataDir; // empty: the default place
    std::string assets;  // empty: beside the program
    bool logServices = false;
    bool reports = false;
};

struct ParsedOptions {
    Options options;
    std::optional<int> exitCode; // set when the program should stop now
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

/// Reads "WxH" with both sides whole numbers from 1 to 16384; nothing else is a size.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

} // namespace Desktop
