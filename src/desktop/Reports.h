// `quillory --reports`: the developer reports on the content of media.pack, with no window and no saves.
//
//     if (options.reports)
//         return RunReports(assets);   // the pack has been checked; the reports go into the current directory
//
// It reads the game's texts out of the pack just as the game does, loads them, and writes the report files (see
// shell/reports/DebugScripts.h). Main thread; call it before anything else has loaded resources.
#pragma once

#include <string>

namespace Desktop {

/// 0 when the reports were written; 1, after one line on standard error, when the pack held none of the texts.
int RunReports(const std::string& assets);

} // namespace Desktop
