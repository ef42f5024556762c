// The developer reports: text files that check the loaded content and compute the coin-tile plan.
//
//     GameData::GetInstance()->Initialize();   // or ReadContent
//     RunDebugScripts(challengesText);         // writes the reports into the current directory
//
// Reports, all narrow text with CR LF line ends: "level_stars.txt" (the coin-tile plan, in the format of the
// "levelstars" content), "puzzle_stats.txt", "wordlist_bad.txt", "puzzle_errors.txt", "challenge_errors.txt" and
// "challenge_stats.txt". "badwords.txt" in the same directory, when present, lists the words that must not appear.
// In shipped content every section of the error reports is empty except the word proximity.
//
// Computing the plan sets the coin tiles of the loaded levels to the plan. Thread: main thread. Failure: a report
// that cannot be created is skipped; a missing "badwords.txt" leaves the bad-word checks with nothing to find.
#pragma once

#include "core/text/CString.h"

/// Writes every report; `challenges` is the text of the "challenges" content, which one report checks line by line.
void RunDebugScripts(CString<wchar_t> const& challenges);
void WriteChallengeErrors(CString<wchar_t> const& challenges);
