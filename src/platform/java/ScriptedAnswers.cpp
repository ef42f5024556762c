#include "platform/java/ScriptedAnswers.h"

namespace Java {

void ScriptedAnswers::Reply(const std::string& method, Answer answer) {
    answer.found = true;
    m_handlers[method] = [answer](const std::vector<Value>&) { return answer; };
}

std::vector<ScriptedAnswers::Record> ScriptedAnswers::CallsOf(const std::string& method) const {
    std::vector<Record> out;
    for (const Record& r : m_calls)
        if (r.method == method)
            out.push_back(r);
    return out;
}

Answer ScriptedAnswers::Call(std::string_view method, std::string_view signature, const std::vector<Value>& args) {
    const std::string name(method);
    if (m_missing.count(name))
        return {};
    m_calls.push_back({name, std::string(signature), args});
    auto it = m_handlers.find(name);
    if (it == m_handlers.end())
        return Answer{true, false, 0, {}};
    Answer a = it->second(args);
    a.found = true;
    return a;
}

} // namespace Java
