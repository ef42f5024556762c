/*
 * Parses the command line with CLI11 into an options structure, or into an exit code that tells
 * the caller to stop. The window size arrives as text and goes through the same parser twice: once
 * as a check while CLI11 parses, and once more to get the numbers. Help, version and bad input all
 * leave CLI11 as exceptions, and each becomes output plus an exit code here.
 */
#include "desktop/Options.h"

#include "core/BuildSettings.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>

namespace Desktop {

namespace {

constexpr int kLargestSide = 16384;
constexpr int kBadOption = 2;

// `from_chars` stops at the first character it can't use, so `end` must reach the end of the text:
// "54a" is refused, as are "0" and "16385". A number too large for an int comes back as an error.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    // Splits at the first x. A second one stays in the height, so "5x6x7" fails on "6x7".
    const std::size_t x = text.find('x');
    if (x == std::string::npos || text.find_first_not_of("0123456789x") != std::string::npos)
        return std::nullopt;
    const auto width = ParseSide(std::string_view(text).substr(0, x));
    const auto height = ParseSide(std::string_view(text).substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return WindowSize{*width, *height};
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& options = result.options;
    std::string size;

    CLI::App app{"Quillory, a word puzzle: swipe over a wheel of letters to fill a board of hidden words.", "quillory"};
    app.set_version_flag("--version", std::string("quillory ") + std::string(BuildSettings::kVersion));
    // For a check, CLI11 takes an empty string as success and any other text as the error message.
    app.add_option("--size", size, "Window size in screen points, such as 540x960 (default: fits the screen)")
        ->type_name("WxH")
        ->check([](const std::string& text) {
            return ParseWindowSize(text) ? std::string() : "wants WIDTHxHEIGHT, such as 540x960";
        });
    app.add_option("--data-dir", options.dataDir, "Where the saves are kept (default: $XDG_DATA_HOME/quillory)")
        ->type_name("DIR");
    app.add_option("--assets", options.assets,
                   "Where media.pack and the shaders are (default: beside the program, or where it is installed)")
        ->type_name("DIR");
    app.add_flag("--log-services", options.logServices,
                 "Print each request to the phone's services (adverts, analytics, sharing) on standard error");
    app.add_flag("--reports", options.reports,
                 "Write the developer reports on the levels and challenges into the current directory, and exit");

    try {
        // Help and version derive from `ParseError` in CLI11, so their handlers must stand before
        // the general one, or they would end as bad options.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        result.exitCode = 0;
        return result;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", app.version().c_str());
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& error) {
        std::string message = error.what();
        if (const std::size_t newline = message.find('\n'); newline != std::string::npos)
            message.resize(newline);
        std::fprintf(stderr, "quillory: %s (see quillory --help)\n", message.c_str());
        result.exitCode = kBadOption;
        return result;
    }
    // The check has already passed this text, so a size is certain here; without the option,
    // `options.size` stays unset.
    if (!size.empty())
        options.size = ParseWindowSize(size);
    return result;
}

} // namespace Desktop
