// The base of everything that can be drawn into the batching renderer.
//
//     class Badge : public RenderNode {
//         void Render(Renderer& r) override { m_back.Render(r); m_icon.Render(r); }    // one pass
//     };
//     class Tile : public RenderNode {
//         int RenderPass(int pass, Renderer& r) override { ...; return pass == 2; }  // several passes
//     };
//
// Drawing goes in numbered passes until one reports that it was the last. A subclass overrides Render (a single
// pass: the default RenderPass calls it once) or RenderPass (the default Render loops over the passes); it must
// override at least one of the two. Drawing only queues batches; nothing here owns anything. Main thread.
#pragma once

class Renderer;

class RenderNode {
public:
    RenderNode() = default;
    RenderNode(RenderNode const&) = default;
    RenderNode& operator=(RenderNode const&) = default;
    virtual ~RenderNode() = default;

    // Runs RenderPass(0), RenderPass(1), ... until one returns non-zero.
    virtual void Render(Renderer& renderer);
    // On pass 0 calls Render; every pass is the last.
    virtual int RenderPass(int pass, Renderer& renderer);
};
