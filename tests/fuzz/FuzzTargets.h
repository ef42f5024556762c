// The fuzzers' entry points: one for each reader of bytes that come from outside the program (the resource pack,
// markup, texts, saves, fonts, models, sounds), each with the seeds it starts from.
//
//     Fuzz::Target const* target = Fuzz::FindTarget("pack");
//     for (Fuzz::Bytes const& seed : target->seeds())
//         target->run(seed.data(), seed.size());
//
// A run must never crash, read out of bounds or allocate without bound, whatever the bytes; it checks nothing else
// unless it says so. The same entries serve the libFuzzer programs (scripts/fuzz) and the regression test, which
// feeds them every input that once found a fault (tests/fuzz/regressions/<name>/).
//
// Inputs that feed several readers are cut into pieces at kSeparator. Thread: one run at a time; runs share the
// game's singletons and a scratch directory of the process. Failure: a fault is the sanitizer's report.
#pragma once

#include "core/text/CString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

using Bytes = std::vector<uint8_t>;

struct Target {
    char const* name;
    void (*run)(uint8_t const* data, size_t size);
    std::vector<Bytes> (*seeds)();
};

std::vector<Target> const& AllTargets();
/// The target of that name, or null.
Target const* FindTarget(std::string_view name);

/// The byte between the pieces of an input (the ASCII record separator).
inline constexpr uint8_t kSeparator = 0x1E;
/// The pieces of an input, at most `count`: the last piece keeps any further separators.
std::vector<std::string_view> Split(uint8_t const* data, size_t size, size_t count);
/// Pieces joined with separators, as Split takes them apart.
Bytes Join(std::vector<Bytes> const& pieces);

/// A directory of this process's own, ending in '/': made on first use, removed at exit.
std::string const& ScratchDirectory();
void WriteFile(std::string const& path, std::string_view bytes);
/// A file of the repository (a path below its top), or nothing when it cannot be read.
Bytes SourceFile(char const* relative, size_t limit = SIZE_MAX);
/// The first `lines` lines of a file of the repository.
Bytes SourceLines(char const* relative, int lines);
Bytes ToBytes(std::string_view text);

/// The bytes decoded as the game decodes a text resource (byte-order mark, else UTF-8).
CString<wchar_t> DecodeText(std::string_view bytes);

// The groups of targets, each defined beside its readers.
void AddFileTargets(std::vector<Target>& targets);
void AddSaveTargets(std::vector<Target>& targets);
void AddRenderTargets(std::vector<Target>& targets);
void AddSoundTargets(std::vector<Target>& targets);
void AddContentTargets(std::vector<Target>& targets);

} // namespace Fuzz
