// Analytics events: a name and parameters in call order, sent to the Java side as the name and one flat text.
//
//     Analytics::Event e("LevelComplete");
//     e.AddParam("Level", 12);
//     Analytics::LogEvent(e);     // "LevelComplete", "Level\t12\t"
//
// Parameters with an empty name or value are left out of the text. Thread: main thread. Failure: none seen here;
// a missing Java method drops the event.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"

namespace Analytics {

class Event {
public:
    struct Parameter {
        CString<char> name;
        CString<char> value;
    };

    Event() = default;
    explicit Event(char const* name) : m_name(name) {}

    void SetName(char const* name) { m_name = name; }
    CString<char> const& GetName() const { return m_name; }
    QEL::Array<Parameter> const& GetParams() const { return m_params; }

    void AddParam(char const* name, char const* text);
    void AddParam(char const* name, CString<char> const& text) { AddParam(name, text.Str()); }
    void AddParam(char const* name, int value);

    /// name, tab, value, tab for each parameter whose name and value are both given.
    CString<char> ParameterText() const;

private:
    CString<char> m_name;
    QEL::Array<Parameter> m_params;
};

void LogEvent(Event const& event);
void LogAttribution(Event const& event);
void LogProperties(Event const& event);

} // namespace Analytics
