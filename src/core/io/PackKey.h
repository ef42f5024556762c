// The key of the resource pack, made at run time from the build's pack table (QUILLORY_PACK_TABLE), so that the
// key itself is written nowhere: the table's bytes 0-19 key a cipher, byte 20 says how many keystream bytes to
// drop, and the 37 bytes from 21 on, each XORed with the next keystream byte, are the key.
//
//     QEL::Array<unsigned char> key;
//     MakePackKey(BuildSettings::kPackTable, key);
//     pack.LoadFilePack("media.pack", key.Data(), key.Count());
//
// Keep the key in memory only: never log it or store it. Failure: a table that is not 512 hex digits gives an
// empty key (the build refuses such a table, so this is a bug).
#pragma once

#include "core/containers/Array.h"

#include <string_view>

inline constexpr int kPackKeyLength = 37;

/// Sets `key` to the pack key made from the table's hex text.
void MakePackKey(std::string_view tableHex, QEL::Array<unsigned char>& key);
