// Java answers that a test sets, with a record of every call made.
//
//     Java::ScriptedAnswers java;
//     Java::SetNativeBackend(&java);
//     java.Reply("GetAdState", Java::Answer{true, false, 2, {}});   // every call of it answers 2
//     java.Remove("SocialLogin");                                  // as if the method did not exist
//     java.Handle("LoadPersistentData", [](auto& args) { ... });   // answers worked out per call
//     EXPECT_EQ(java.CallsOf("FetchAd").size(), 1u);
//
// A method that was not scripted exists and answers false, 0 or empty. Thread: main thread.
#pragma once

#include "platform/java/JavaCall.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Java {

class ScriptedAnswers : public IBackend {
public:
    /// An argument as it was passed, its text copied.
    struct Argument {
        Value::Kind kind = Value::Kind::Int;
        int number = 0;
        bool flag = false;
        std::string text;
    };
    struct Record {
        std::string method;
        std::string signature;
        std::vector<Argument> args;
    };
    using Handler = std::function<Answer(Arguments args)>;

    void Reply(const std::string& method, Answer answer);
    void Handle(const std::string& method, Handler handler) { m_handlers[method] = std::move(handler); }
    void Remove(const std::string& method) { m_missing.insert(method); }
    void Restore(const std::string& method) { m_missing.erase(method); }

    const std::vector<Record>& Calls() const { return m_calls; }
    std::vector<Record> CallsOf(const std::string& method) const;
    void ClearCalls() { m_calls.clear(); }

    Answer Call(std::string_view method, std::string_view signature, Arguments args) override;

private:
    std::map<std::string, Handler, std::less<>> m_handlers;
    std::set<std::string, std::less<>> m_missing;
    std::vector<Record> m_calls;
};

} // namespace Java
