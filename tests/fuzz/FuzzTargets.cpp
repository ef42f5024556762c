/*
 * Gathers the fuzz targets into one table and holds the helpers they share for cutting inputs,
 * writing files and decoding text. The table is built on the first AllTargets call, and FindTarget
 * hands out pointers into it. Split undoes Join when the pieces themselves hold no separator byte.
 * ScratchDirectory makes its directory on first use and registers its removal at exit.
 */
#include "FuzzTargets.h"

#include "core/io/MemoryStream.h"
#include "core/textio/UnicodeEncoder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Fuzz {

namespace {

// The room a text resource is decoded into, as the game's loader leaves it.
constexpr int kTextGrowth = 4;

std::vector<Target> MakeTargets() {
    std::vector<Target> targets;
    AddFileTargets(targets);
    AddSaveTargets(targets);
    AddRenderTargets(targets);
    AddSoundTargets(targets);
    AddContentTargets(targets);
    return targets;
}

std::string MakeScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-fuzz-XXXXXX").string();
    if (std::filesystem::is_directory("/dev/shm"))
        pattern = "/dev/shm/quillory-fuzz-XXXXXX"; // in memory: the save readers sync every file they write
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // buffer, and pattern names the new directory afterwards.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern + "/";
}

} // namespace

// The vector is const once built, so pointers to its elements stay valid until static objects are
// destroyed.
std::vector<Target> const& AllTargets() {
    static std::vector<Target> const targets = MakeTargets();
    return targets;
}

Target const* FindTarget(std::string_view name) {
    for (Target const& target : AllTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}

std::vector<std::string_view> Split(uint8_t const* data, size_t size, size_t count) {
    std::vector<std::string_view> pieces;
    std::string_view rest(reinterpret_cast<char const*>(data), size);
    // Stops one piece short so the rest goes in whole: with count 2, three separated pieces a, b,
    // c give a, then b and c with their separator.
    while (pieces.size() + 1 < count) {
        const size_t at = rest.find(static_cast<char>(kSeparator));
        if (at == std::string_view::npos)
            break;
        pieces.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    pieces.push_back(rest);
    // Too few separators leave empty views at the end, so a caller can index all count pieces. The
    // views point into data and live no longer than it.
    pieces.resize(count);
    return pieces;
}

Bytes Join(std::vector<Bytes> const& pieces) {
    Bytes joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined.push_back(kSeparator);
        joined.insert(joined.end(), pieces[i].begin(), pieces[i].end());
    }
    return joined;
}

std::string const& ScratchDirectory() {
    // Kept for the whole life of the process, since the handler at exit still needs it.
    static std::string const* const directory = [] {
        auto const* made = new std::string(MakeScratchDirectory());
        // atexit takes a plain function, so the handler cannot capture the path and asks
        // ScratchDirectory for it again.
        std::atexit([] { std::filesystem::remove_all(ScratchDirectory()); });
        return made;
    }();
    return *directory;
}

void WriteFile(std::string const& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes SourceFile(char const* relative, size_t limit) {
    std::ifstream in(std::string(QUILLORY_SOURCE_DIR "/") + relative, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > limit)
        bytes.resize(limit);
    return bytes;
}

Bytes SourceLines(char const* relative, int lines) {
    Bytes bytes = SourceFile(relative);
    size_t end = 0;
    // The step past a line feed comes before the next test, so the last line keeps its own: two
    // lines of "a\nb\nc" are 4 bytes. A shorter file is kept whole.
    for (int line = 0; line < lines && end < bytes.size(); ++end)
        if (bytes[end] == '\n')
            ++line;
    bytes.resize(end);
    return bytes;
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

CString<wchar_t> DecodeText(std::string_view bytes) {
    CString<wchar_t> text;
    MemoryStream stream(bytes.data(), static_cast<int>(bytes.size()));
    UnicodeEncoder decoder;
    if (decoder.BeginDecode(&stream, static_cast<int>(bytes.size())))
        decoder.Decode(text, kTextGrowth * static_cast<int>(bytes.size()));
    return text;
}

} // namespace Fuzz
