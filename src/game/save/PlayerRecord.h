// Changing the player's record the one way the game does it: copy, change, store, save.
//
//     ChangeUser([&](UserData& user) { user.coins += reward; });     // saved before it returns
//     if (MarkSeen(kHintTutorialDone)) ...                           // true only the first time
//
// Every screen goes through these, so a change is never half stored and never left unsaved.
//
// Thread: main thread only (saving takes gLoadCS). Failure: a save that cannot be written is logged by the save
// files; the record in memory is changed all the same.
#pragma once

#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"

#include <cstdint>

/// Copies the record, lets `change` edit the copy, stores it and saves the player's file.
template <typename Change>
void ChangeUser(Change&& change) {
    UserData user = GetState().GetUserData();
    change(user);
    GetState().SetUserData(user);
    SaveGameData();
}

/// True when every bit of `bits` is set in flagsB.
inline bool IsSeen(uint32_t bits) {
    return (GetState().GetUserData().flagsB & bits) == bits;
}

/// Sets the flagsB bits and saves; false, saving nothing, when they were all set already.
bool MarkSeen(uint32_t bits);
