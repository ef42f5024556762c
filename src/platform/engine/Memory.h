#pragma once

// How the process's allocator treats large blocks.
//
//     Engine::GiveBackLargeBlocks();   // once, as the application starts, before the pictures are decoded
//
// Decoding a picture takes a block of its pixels (up to 16 MiB), which is freed as soon as the texture is made.
// The C library of the Linux desktop raises its threshold for mapping a block of its own each time such a block is
// freed, so that the later pictures' pixels come from the heap instead and stay resident after they are freed: tens
// of MiB that the game never uses again. Fixing the threshold keeps every large block in a mapping of its own that
// goes back to the system when freed. Elsewhere (the phone's allocator already gives large blocks back) it does
// nothing. Main thread.
namespace Engine {

void GiveBackLargeBlocks();

} // namespace Engine
