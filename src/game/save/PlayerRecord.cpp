/*
 * Sets first-time marks, saving only when a bit is new.
 */
#include "game/save/PlayerRecord.h"

bool MarkSeen(uint32_t bits) {
    if (IsSeen(bits))
        return false;
    ChangeUser([bits](UserData& user) { user.flagsB |= bits; });
    return true;
}
