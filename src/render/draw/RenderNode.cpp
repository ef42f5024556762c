/*
 * The two defaults call each other, so overriding neither method would recurse without end.
 */
#include "render/draw/RenderNode.h"

void RenderNode::Render(Renderer& renderer) {
    for (int pass = 0; RenderPass(pass, renderer) == 0; ++pass) {
    }
}

int RenderNode::RenderPass(int pass, Renderer& renderer) {
    if (pass == 0)
        Render(renderer);
    return 1;
}
