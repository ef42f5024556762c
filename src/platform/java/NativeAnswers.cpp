#include "platform/java/NativeAnswers.h"

#include "platform/assets/Log.h"
#include "platform/java/Callbacks.h"

#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it to the program to declare

namespace Java {
namespace {

constexpr char const* kLogTag = "Quillory";
constexpr int kShareSheet = 3;
constexpr int kSignInRequest = 0;

std::string TextArg(Arguments args, size_t i) {
    return i < args.size() && args[i].kind == Value::Kind::Text ? std::string(args[i].text) : std::string();
}

int IntArg(Arguments args, size_t i) {
    return i < args.size() && args[i].kind == Value::Kind::Int ? args[i].number : 0;
}

// Quotes text for one log line: quotes, backslashes and control characters are escaped, so a line stays a line.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool ValidKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(),
                                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool ValidValue(const std::string& v) {
    return std::none_of(v.begin(), v.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Mail links carry their parts percent-encoded, so nothing in them can change what the link says.
std::string PercentEncode(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

NativeAnswers::NativeAnswers(std::string dataDirectory, bool logCalls, std::FILE* log)
    : m_dataDirectory(std::move(dataDirectory)), m_logCalls(logCalls), m_log(log) {
    if (!m_dataDirectory.empty() && m_dataDirectory.back() != '/')
        m_dataDirectory += '/';
}

bool NativeAnswers::OpenWithSystem(const std::string& target) {
    char program[] = "xdg-open";
    std::string arg = target;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // xdg-open hands the target to the handler and returns; waiting leaves no zombie behind.
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void NativeAnswers::Log(std::string_view method, Arguments args) const {
    if (!m_logCalls || !m_log)
        return;
    std::string line(method);
    for (const Value& v : args) {
        line += ' ';
        switch (v.kind) {
        case Value::Kind::Int: line += std::to_string(v.number); break;
        case Value::Kind::Bool: line += v.flag ? "true" : "false"; break;
        case Value::Kind::Text: line += Quote(v.text); break;
        }
    }
    line += '\n';
    std::fputs(line.c_str(), m_log);
    std::fflush(m_log);
}

bool NativeAnswers::OpenLink(const std::string& url) const {
    // Only web and mail links: anything else (a file path, an option-like word) is not for a link to open.
    const bool web = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    return web && m_open(url);
}

std::optional<std::map<std::string, std::string>> NativeAnswers::ReadRecord() const {
    std::map<std::string, std::string> record;
    std::error_code ec;
    const std::filesystem::path path = RecordPath();
    if (!std::filesystem::exists(path, ec))
        return record;
    // Never more than a real record holds: anything but a file (a device that never ends, a pipe) is no record, a
    // huge file is refused by its size, and one that grows while it is read by reading one byte past the largest.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestRecord)
        return std::nullopt;
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || (!in.eof() && in.gcount() == 0) || static_cast<size_t>(in.gcount()) > kLargestRecord)
        return std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    std::istringstream lines(text);
    std::string key, value;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        value.clear();
        if (words >> key && ValidKey(key)) {
            words >> value;
            record[key] = value;
        }
    }
    return record;
}

bool NativeAnswers::Store(const std::string& key, const std::string& value) {
    if (!ValidKey(key) || !ValidValue(value) || m_dataDirectory.empty())
        return false;
    std::error_code ec;
    auto record = ReadRecord();
    if (!record) {
        // What stands there is no record: it is kept aside, not written over.
        std::filesystem::rename(RecordPath(), RecordPath() + ".damaged", ec);
        Assets::Log(Assets::LogPriority::Error, kLogTag, "%s cannot be read as a record; it is kept as %s.damaged",
                    RecordPath().c_str(), RecordPath().c_str());
        record.emplace();
    }
    (*record)[key] = value;
    const std::string temp = RecordPath() + ".new";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [k, v] : *record)
            out << k << ' ' << v << '\n';
        out.close();
        written = static_cast<bool>(out);
    }
    if (written)
        std::filesystem::rename(temp, RecordPath(), ec);
    if (!written || ec) {
        std::filesystem::remove(temp, ec);
        if (!m_storeFailing)
            Assets::Log(Assets::LogPriority::Error, kLogTag, "could not write %s; the old record is kept",
                        RecordPath().c_str());
        m_storeFailing = true;
        return false;
    }
    m_storeFailing = false;
    return true;
}

std::string NativeAnswers::Load(const std::string& key) const {
    const auto record = ReadRecord();
    if (!record)
        return {};
    auto it = record->find(key);
    return it == record->end() ? std::string{} : it->second;
}

void NativeAnswers::Share(int network, int kind, const std::string& json) const {
    int code = SocialCode::NoNativeSignIn;
    if (network == kShareSheet) {
        rapidjson::Document doc;
        doc.Parse(json.c_str(), json.size());
        const bool hasPath =
            !doc.HasParseError() && doc.IsObject() && doc.HasMember("imagePath") && doc["imagePath"].IsString();
        const std::string path = hasPath ? doc["imagePath"].GetString() : "";
        std::error_code ec;
        const bool opened = !path.empty() && std::filesystem::is_regular_file(path, ec) &&
                            m_open(std::filesystem::absolute(path, ec).string());
        code = opened ? SocialCode::Success : SocialCode::Failed;
    }
    Post(CallbackKind::Social, kind, code);
}

Answer NativeAnswers::Call(std::string_view method, std::string_view /*signature*/, Arguments args) {
    Log(method, args);
    Answer a;
    a.found = true;
    if (method == "OpenURL") {
        a.flag = OpenLink(TextArg(args, 0));
    } else if (method == "MailTo") {
        const std::string link = "mailto:" + PercentEncode(TextArg(args, 0)) +
                                 "?subject=" + PercentEncode(TextArg(args, 1)) +
                                 "&body=" + PercentEncode(TextArg(args, 2));
        a.flag = !TextArg(args, 0).empty() && OpenLink(link);
    } else if (method == "IsNetworkAvailable") {
        a.flag = true;
    } else if (method == "SavePersistentData") {
        a.flag = Store(TextArg(args, 0), TextArg(args, 1));
    } else if (method == "LoadPersistentData") {
        a.text = Load(TextArg(args, 0));
    } else if (method == "SocialLogin") {
        Post(CallbackKind::Social, kSignInRequest, SocialCode::NoNativeSignIn);
    } else if (method == "SocialShare") {
        Share(IntArg(args, 0), IntArg(args, 1), TextArg(args, 2));
    }
    // Everything else answers as a desktop truly would: no picture picked, never signed in, no advert ready,
    // showing or rewarded, no banner, and analytics and notifications sent nowhere: false, 0 or empty.
    return a;
}

} // namespace Java
