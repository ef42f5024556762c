// The groups of figures, each measured in a process of its own so that peak memory and start-up belong to it
// alone. Each prints its figures as `Probe::Emit` lines and returns the process's exit code.
//
// `quick` makes each group short enough for a check that the benchmark runs: fewer frames, runs and levels.
#pragma once

namespace Parts {

/// Launch to the first frame of the main menu, then the main menu's steady frames.
int Launch(bool quick);
/// A late puzzle with every level finished: its peak memory, idle frames, judging a word, the next level.
int Puzzle(bool quick);
/// The level menu with every level finished: opening it, and its frames while a finger scrolls it.
int LevelMenuPart(bool quick);
/// Playing level after level: resident memory after ten and after all of them.
int Levels(bool quick);
/// Reading the content, as shipped and with ten times the levels.
int Content(bool quick);

} // namespace Parts
