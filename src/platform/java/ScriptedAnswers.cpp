/*
 * Records each call of a method that was not removed, then answers it from a table of handlers
 * keyed by method name. The record is complete before the handler runs, so a test also sees calls
 * that nobody scripted.
 */
#include "platform/java/ScriptedAnswers.h"

namespace Java {

void ScriptedAnswers::Reply(const std::string& method, Answer answer) {
    answer.found = true;
    m_handlers[method] = [answer](Arguments) { return answer; };
}

std::vector<ScriptedAnswers::Record> ScriptedAnswers::CallsOf(const std::string& method) const {
    std::vector<Record> out;
    for (const Record& r : m_calls)
        if (r.method == method)
            out.push_back(r);
    return out;
}

Answer ScriptedAnswers::Call(std::string_view method, std::string_view signature, Arguments args) {
    if (m_missing.contains(method))
        return {};
    Record& record = m_calls.emplace_back(Record{std::string(method), std::string(signature), {}});
    record.args.reserve(args.size());
    for (const Value& v : args)
        record.args.push_back({v.kind, v.number, v.flag, std::string(v.text)});
    auto it = m_handlers.find(method);
    if (it == m_handlers.end())
        return Answer{true, false, 0, {}};
    Answer a = it->second(args);
    // A handler cannot make a method look absent; only Remove does.
    a.found = true;
    return a;
}

} // namespace Java
