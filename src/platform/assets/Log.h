// The debug log: one line for each message, tagged and ranked, on standard error.
//
//     Assets::Log(Assets::LogPriority::Warn, "Quillory", "texture %s did not decode", name);
//
// Messages below the minimum priority (Debug unless changed) are dropped. Thread: any; each line is written whole.
#pragma once

namespace Assets {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

void Log(LogPriority priority, char const* tag, char const* format, ...) __attribute__((format(printf, 3, 4)));
void SetMinimumLogPriority(LogPriority priority);

} // namespace Assets
