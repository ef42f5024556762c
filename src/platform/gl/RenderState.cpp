/*
 * Compares each block with a copy of the one bound before and calls GL only for fields that
 * differ; setting these GL states elsewhere would leave that copy out of step.
 */
#include "platform/gl/RenderState.h"

namespace gl {
namespace {

struct Applied {
    // While false, `state` holds mere defaults and must not be compared, so `Bind` sends all
    // fields.
    bool known = false;
    RenderState state;
};

Applied& Last() {
    static Applied applied;
    return applied;
}

void Enable(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

} // namespace

void RenderState::Bind() const {
    Applied& last = Last();
    const RenderState& was = last.state;
    const bool all = !last.known;
    if (all || was.frontFace != frontFace)
        glFrontFace(frontFace);
    if (all || was.cull != cull)
        Enable(GL_CULL_FACE, cull);
    if (all || was.cullFace != cullFace)
        glCullFace(cullFace);
    if (all || was.blend != blend)
        Enable(GL_BLEND, blend);
    // One call sets both factors, so a change in either sends both.
    if (all || was.blendSource != blendSource || was.blendDestination != blendDestination)
        glBlendFunc(blendSource, blendDestination);
    if (all || was.depthTest != depthTest)
        Enable(GL_DEPTH_TEST, depthTest);
    if (all || was.depthWrite != depthWrite)
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (all || was.depthFunc != depthFunc)
        glDepthFunc(depthFunc);
    // A copy, so the caller may alter or destroy its block afterwards.
    last.state = *this;
    last.known = true;
}

void RenderState::ForgetApplied() {
    Last().known = false;
}

} // namespace gl
