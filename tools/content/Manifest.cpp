/*
 * Turns the text of a picture list into sections that hold the pictures written under them.
 * ReadManifest goes through the text once, line by line: a bracket line opens a section through
 * ReadSection, and a later picture line is added to the section opened last. That makes the order
 * of the lines part of their meaning. The first bad line ends the reading with its number in the
 * error.
 */
#include "Manifest.h"

#include "Files.h"

#include <cmath>
#include <sstream>

namespace content {

// Leading spaces are skipped, but the peek refuses anything after the second number: "64x32" gives
// 64 and 32, while "64x32px" and "64x" fail. The outputs may have changed even when the result is
// false.
bool ParseSize(std::string const& text, int& width, int& height) {
    char x = 0;
    std::istringstream in(text);
    return static_cast<bool>(in >> width >> x >> height) && x == 'x' && in.peek() == EOF && width > 0 && height > 0;
}

bool ParseScale(std::string const& text, float& scale) {
    std::istringstream in(text);
    return static_cast<bool>(in >> scale) && in.peek() == EOF && scale > 0 && std::isfinite(scale);
}

namespace {

// The line must start with its '[', because exactly one character is skipped. "[sheet main]" has
// its ']' at 11, so 10 characters from index 1 give "sheet main".
bool ReadSection(std::string const& line, Section& section, std::string& error) {
    std::istringstream in(line.substr(1, line.find(']') - 1));
    std::string kind;
    in >> kind;
    if (kind == "sheet" || kind == "group" || kind == "loose") {
        section.kind = kind == "sheet" ? SectionKind::Sheet : kind == "group" ? SectionKind::Group : SectionKind::Loose;
        in >> section.name;
    } else if (kind == "theme") {
        section.kind = SectionKind::Theme;
        in >> section.themeIndex >> section.name;
    } else {
        error = "unknown section [" + kind + "]";
        return false;
    }
    // This also catches a theme whose index is not a number: the failed read leaves the stream
    // unable to read the name, so "[theme dark]" ends here.
    if (section.name.empty()) {
        error = "a section needs a name";
        return false;
    }
    return true;
}

} // namespace

bool ReadManifest(std::string const& path, std::vector<Section>& sections, std::string& error) {
    std::string text;
    if (!ReadText(path, text, error)) {
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // With no '#', find gives npos and the whole line stays. A line holding only a comment
        // becomes blank and is skipped, but still counts in the numbering.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        std::string const where = "line " + std::to_string(number) + ": ";
        if (first[0] == '[') {
            // The section is filled in place, so after a failure a half-read one stays at the end
            // of the list.
            sections.emplace_back();
            if (!ReadSection(line.substr(line.find('[')), sections.back(), error)) {
                error.insert(0, where);
                return false;
            }
            continue;
        }
        if (sections.empty()) {
            error = where + "a picture before any section";
            return false;
        }
        Picture picture;
        picture.name = first;
        picture.line = number;
        if (!(words >> picture.file)) {
            error = where;
            error += "the picture " + first + " names no file";
            return false;
        }
        std::string pair;
        while (words >> pair) {
            std::size_t const equals = pair.find('=');
            if (equals == std::string::npos) {
                error = where;
                error += "expected key=value, not " + pair;
                return false;
            }
            // The split is at the first '=', so a value may hold more of them. A repeated key
            // keeps its last value.
            picture.keys[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
        float scale = 0;
        // The number itself is dropped here; the check only lets a bad scale be reported with its
        // line. An empty "scale=" counts as not given.
        if (!picture.Key("scale").empty() && !ParseScale(picture.Key("scale"), scale)) {
            error = where;
            error += "scale=" + picture.Key("scale") + " is not a number above 0";
            return false;
        }
        sections.back().pictures.push_back(picture);
    }
    return true;
}

} // namespace content
