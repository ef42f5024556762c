#pragma once

// What the GL layer keeps about the current context: the projection matrix stack, the draw statistics, and the
// caches of bound textures and render state that keep redundant GL calls away.
//
// All of it belongs to the main (GL) thread. After the context is lost, `ResetContextState` forgets the
// caches, since a new context starts with nothing bound.

#include "platform/gl/GLES.h"

#include <cstdint>

namespace gl {

/// A 4 x 4 matrix as GL reads it: sixteen floats, column-major.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
/// a applied first, then b: the column-major product b x a.
Matrix4 Multiply(const Matrix4& b, const Matrix4& a);

/// The projection matrix stack: the top is the projection that program states send to their shaders.
void PushProjection();
void LoadProjection(const Matrix4& projection);
void PopProjection();
const Matrix4& Projection();

struct DrawStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t vertices = 0;
};
void AddDrawStats(std::uint32_t drawCalls, std::uint32_t vertices);
const DrawStats& GetDrawStats();

/// Binds a texture name to a unit's 2D or cube target unless it is already bound there.
void BindTexture2D(int unit, GLuint name);
void BindTextureCube(int unit, GLuint name);
/// Deletes a texture name made in the current context and forgets every binding of it. A name from a context
/// that is gone is only forgotten: in the new context the same number may belong to another texture.
void DeleteTexture(GLuint name, std::uint32_t generation);

/// Counts the contexts: every GL object remembers the one it was made in and deletes its name only there.
std::uint32_t ContextGeneration();
/// Call once when a new context has replaced a lost one, before anything makes GL objects in it: forgets
/// every cached binding and render state and abandons the names of the old context.
void ResetContextState();

} // namespace gl
