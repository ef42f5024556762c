#pragma once

// The one way into OpenGL ES 2.0 for the whole program.
//
// Everything draws through the core ES 2.0 entry points declared here; nothing uses an extension or a later
// version, even where the driver would allow it, so what runs on the desktop runs on a strict phone driver.
// Main (GL) thread only, like every GL call.

#include <GLES2/gl2.h>
