#pragma once

// A block of fixed-function render state: front face, culling, blending and depth.
//
// A drawable's shader state owns one block and fills it once; the depth fields change per draw. `Bind` sends
// only what differs from the block bound last, which this module remembers for the current context.
// Main (GL) thread only.

#include "platform/gl/GLES.h"

namespace gl {

class RenderState {
public:
    GLenum frontFace = GL_CCW;
    bool cull = true;
    GLenum cullFace = GL_BACK;
    bool blend = true;
    GLenum blendSource = GL_SRC_ALPHA;
    GLenum blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    bool depthTest = false;
    bool depthWrite = true;
    GLenum depthFunc = GL_LEQUAL;

    void Bind() const;
    /// After a context change nothing is known to be bound: the next `Bind` sends everything.
    static void ForgetApplied();
};

} // namespace gl
