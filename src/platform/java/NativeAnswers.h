// What the Java calls answer when no Java VM has loaded the library, as on the desktop. Every answer is true of
// the machine it runs on:
//   - the key-value record is one file in the data directory, replaced whole and atomically on every change and
//     never read past the largest a real one can be; what stands there and is no record (a device, a pipe, a huge
//     file) is moved aside as "record.txt.damaged" by the next store; a store that fails leaves the old file and no
//     temporary one, and the first of a run of failures is said on standard error;
//   - links and mail open in the system's handler, started directly with the text as one argument, never through a
//     shell; only web and mail links are opened;
//   - sharing through network 3 opens the picture; every other network, and signing in, answer "no native
//     sign-in" through the social callback;
//   - no advert is ever ready or showing; the network counts as available (the challenges ship with the game);
//   - analytics and notifications go nowhere. With logging on, every call is one flushed line on standard error:
//     the method, then its arguments, quoted.
//
// Ownership: plain object; install it with `Java::SetNativeBackend(&answers)` and keep it alive. Thread: main thread.
// Failure: a call that cannot do what it asks answers false or empty.
#pragma once

#include "platform/java/JavaCall.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Java {

/// Social answer codes that the game reads.
namespace SocialCode {
inline constexpr int Success = 2;
inline constexpr int Cancelled = 3;
inline constexpr int Failed = 4;
inline constexpr int NoNativeSignIn = 5;
} // namespace SocialCode

class NativeAnswers : public IBackend {
public:
    /// Opens a link or a file in the system's handler; true when the handler started.
    using Opener = std::function<bool(const std::string& target)>;

    NativeAnswers(std::string dataDirectory, bool logCalls, std::FILE* log = stderr);

    Answer Call(std::string_view method, std::string_view signature, Arguments args) override;

    /// Replaces the system's handler, for tests.
    void SetOpener(Opener opener) { m_open = std::move(opener); }
    /// The record's file.
    std::string RecordPath() const { return m_dataDirectory + "record.txt"; }
    /// The most bytes a record file holds: the game keeps two saves in it, each at most a few hundred KiB as hex.
    static constexpr size_t kLargestRecord = size_t{2} << 20;

    /// Starts xdg-open with `target` as its one argument, without a shell.
    static bool OpenWithSystem(const std::string& target);

private:
    void Log(std::string_view method, Arguments args) const;
    bool OpenLink(const std::string& url) const;
    bool Store(const std::string& key, const std::string& value);
    std::string Load(const std::string& key) const;
    /// The record's keys and values; empty when there is no file, none when what is there cannot be a record.
    std::optional<std::map<std::string, std::string>> ReadRecord() const;
    void Share(int network, int kind, const std::string& json) const;

    std::string m_dataDirectory;
    bool m_logCalls;
    std::FILE* m_log;
    Opener m_open = OpenWithSystem;
    bool m_storeFailing = false; // the last store failed, and said so
};

} // namespace Java
