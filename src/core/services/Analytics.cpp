/*
 * Event gathers name and value pairs as text, ParameterText flattens them, and each Log function
 * sends that one string through Java::Call under its own Java method name. LogProperties leaves
 * the event's name out.
 */
#include "core/services/Analytics.h"

#include "platform/java/JavaCall.h"

namespace Analytics {

using Java::Value;

void Event::AddParam(char const* name, char const* text) {
    Parameter p;
    p.name = name ? name : "";
    p.value = text ? text : "";
    m_params.Push(std::move(p));
}

void Event::AddParam(char const* name, int value) {
    CString<char> text;
    text.Format("%d", value);
    AddParam(name, text.Str());
}

CString<char> Event::ParameterText() const {
    CString<char> text;
    for (Parameter const& p : m_params) {
        // Both halves of a pair are dropped together, so names and values keep alternating: ("a",
        // "1"), ("b", ""), ("c", "3") gives a, 1, c, 3 with a tab after each.
        if (p.name.IsEmpty() || p.value.IsEmpty())
            continue;
        text += p.name;
        text += '\t';
        text += p.value;
        text += '\t';
    }
    return text;
}

void LogEvent(Event const& event) {
    Java::Call("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
               {Value::Text(event.GetName().Str()), Value::Text(event.ParameterText().Str())});
}

void LogAttribution(Event const& event) {
    Java::Call("Analytics_LogAttribution", "(Ljava/lang/String;Ljava/lang/String;)V",
               {Value::Text(event.GetName().Str()), Value::Text(event.ParameterText().Str())});
}

void LogProperties(Event const& event) {
    Java::Call("Analytics_LogProperties", "(Ljava/lang/String;)V", {Value::Text(event.ParameterText().Str())});
}

} // namespace Analytics
