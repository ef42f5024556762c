// The save files: "user.save" (the player state, ciphered whole), the Java side's record "user" (the same bytes),
// and "puzzles.save" (the word progress, plain), all in the app's writable directory.
//
//     LoadGameData();      // at start: file and record, merged so that coins and levels are never lost
//     LoadPuzzleData();
//     ...
//     UserData user = GetState().GetUserData();
//     user.coins -= price;
//     GetState().SetUserData(user);
//     SaveGameData();      // after every change of the record
//     SavePuzzleData();    // after every change of word progress
//
// The record goes to the Java side's key-value store (QELApp), which keeps it across a reinstall. A file is
// written beside the old one, synced and renamed into place, so a crash or a full disk leaves the old file whole;
// the first write that fails is logged and tells the player (TakeFailureNotice), and every later save tries again.
// user.save is read once at start, puzzles.save once the content is known, each never past the largest size a
// real one can have. A file that is there but cannot be used (unreadable, too large, ending inside a block, or not
// a save of ours) is moved aside as "<name>.damaged" and said so in one line; what could be read is used, and a
// whole record takes the player's state when user.save is damaged. Should a damaged file not even move aside, it
// is never written over while the game runs. Loaded values that index something (level, theme, pot, round,
// revealed letters) are brought into range, and saved words that a level of the content no longer holds dropped.
//
// The cipher is a stream cipher keyed by the build setting QUILLORY_SAVE_KEY; the same call ciphers and deciphers,
// and data ciphered under one key reads back only under that key.
//
// Ownership: the state lives in gSaveState, gUserStore and gPuzzleState. Thread: main thread only; every load and
// save holds gLoadCS. Failure: a missing file counts as absent; damage and write failures are logged.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/CriticalSection.h"
#include "core/io/FileName.h"
#include "core/io/MemoryStream.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveState.h"

#include <cstddef>
#include <string_view>

extern CriticalSection gLoadCS;
extern QEL::Array<unsigned char> gFileData;
extern MemoryStream gMemStream;

/// Serialises `state` into `bytes` (emptied first).
void SaveGameState(QEL::Array<unsigned char>& bytes, SaveState const& state);
/// Resets `state` and reads it from `bytes`; empty bytes leave it as it is (and read as sound).
ReadResult LoadGameState(QEL::Array<unsigned char> const& bytes, SaveState& state, bool* recordRead = nullptr);
/// Ciphers the bytes in place under the build's save key; the same call deciphers them.
void EncryptData(QEL::Array<unsigned char>& bytes);
/// The same under another key.
void EncryptData(QEL::Array<unsigned char>& bytes, std::string_view key);

void LoadGameData();
/// Brings the loaded player state into the range of the content: the record is read before the content is.
void ClampGameData();
void SaveGameData();
void LoadPuzzleData();
void SavePuzzleData();
/// A fresh start: a new player's record (installed now, one launch) and no word progress, both saved.
void ResetGameData();

/// The writable directory, where the save files live.
FileName GetUserPath();

namespace SaveFiles {
inline constexpr char const* kUserFile = "user.save";
inline constexpr char const* kPuzzleFile = "puzzles.save";
inline constexpr char const* kRecordKey = "user";
inline constexpr char const* kFileOnlyKey = "savestate";
inline constexpr char const* kDamagedSuffix = ".damaged";

/// The most bytes a real "puzzles.save" can hold for the levels of the game's content; a larger file is not read.
size_t LargestPuzzleSave();
/// True once after a save failed to reach the disk, until a save of that file goes through again: the game tells
/// the player once, while every later save tries again.
bool TakeFailureNotice();
} // namespace SaveFiles
