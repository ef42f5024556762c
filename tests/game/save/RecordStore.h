// The Java side's key-value store for the save tests, kept as the bridge hands records over (upper-case hex text)
// and installed as the native back end while it lives.
#pragma once

#include "platform/java/ScriptedAnswers.h"

#include <map>
#include <string>

class RecordStore {
public:
    RecordStore() {
        m_java.Handle("SavePersistentData", [this](Java::Arguments args) {
            records[std::string(args[0].text)] = FromHex(std::string(args[1].text));
            return Java::Answer{true, true, 0, {}};
        });
        m_java.Handle("LoadPersistentData", [this](Java::Arguments args) {
            auto it = records.find(std::string(args[0].text));
            return Java::Answer{true, false, 0, it == records.end() ? std::string() : ToHex(it->second)};
        });
        Java::SetNativeBackend(&m_java);
    }
    ~RecordStore() { Java::SetNativeBackend(nullptr); }
    RecordStore(RecordStore const&) = delete;
    RecordStore& operator=(RecordStore const&) = delete;

    /// The records by key, as bytes.
    std::map<std::string, std::string> records;
    /// Forgets the calls made so far, which the scripted answers keep.
    void ClearCalls() { m_java.ClearCalls(); }

private:
    static std::string ToHex(std::string const& bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text;
        for (unsigned char c : bytes) {
            text += kDigits[c >> 4];
            text += kDigits[c & 0xF];
        }
        return text;
    }
    static std::string FromHex(std::string const& text) {
        std::string bytes;
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return bytes;
    }
    Java::ScriptedAnswers m_java;
};
