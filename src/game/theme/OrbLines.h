#pragma once

// The swipe line of the letter wheel: a ribbon through the chosen letters and the finger, smoothed into curves,
// with a cap at each end, in the current theme's line pictures.
//
//     OrbLines line;
//     line.Initialize();                       // on the game's stream buffer
//     line.SetActive(true);
//     line.SetNode(0, firstLetter, true);      // snapped there
//     line.SetNode(1, finger, false);          // eased there over the next steps
//     line.SetNodeCount(2);
//     ...                                      // Simulate, Frame and Render as any effect
//     line.Exit(OrbLines::Accepted);           // shown a moment in that style, then faded and cleared
//
// Every corner eases towards its target; the curve is sampled again every frame. Setting the node count while the
// line is leaving takes it back. Pictures come from the theme at each draw, so a change of theme shows at once.
// The buffer and pictures are borrowed. Main thread only.

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/draw/Ribbon.h"
#include "render/draw/Sprite.h"
#include "render/effects/Bezier.h"
#include "render/effects/Effect.h"

class OrbLines : public Effect {
public:
    /// How the line looks as it leaves: the frame of the line picture, and of the caps times two.
    enum Type : int { Swiping = 0, Accepted = 1, Extra = 2, Rejected = 3 };
    /// A point the line passes, with the curve's measures to the next one.
    using Node = LinePathNode;

    static constexpr float kHold = 0.15f;     // seconds the last word's style stays before the fade
    static constexpr float kFadeTime = 0.35f; // seconds of the fade
    static constexpr float kEasing = 12;      // share of the way to the target a corner moves each second
    static constexpr float kHalfWidth = 14;   // the line is 28 units wide
    static constexpr float kCapScale = 0.56f;

    OrbLines() = default;
    ~OrbLines() override = default;

    void Initialize();
    /// Moves corner i (0 up to the node count, which appends one) towards pos; `snap` puts it there at once.
    void SetNode(int i, const Vec3& pos, bool snap);
    /// Keeps the first n corners (n > 0) and takes back a line that is leaving.
    void SetNodeCount(int n);
    void SetOpacity(float opacity) { m_opacity = opacity; }
    void Clear();
    /// Starts leaving in that style; only while drawing and not leaving already.
    void Exit(Type style);

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    int GetNodeCount() const { return m_nodes.Count(); }
    const Vec3& GetNodePos(int i) const { return m_nodes[i].position; }
    const Vec3& GetNodeTarget(int i) const { return m_targets[i]; }
    const QEL::Array<Vec3>& GetSamples() const { return m_samples; }
    float GetFade() const { return m_fade; }
    bool IsExiting() const { return m_exiting; }
    const Ribbon& GetRibbon() const { return m_ribbon; }
    const Sprite& GetStartCap() const { return m_startCap; }
    const Sprite& GetEndCap() const { return m_endCap; }

private:
    enum State : int { Drawing = 1, Fading = 2 };
    static constexpr int kReservedNodes = 16;
    static constexpr int kReservedSamples = 256;

    void PlaceCap(Sprite& cap, const Vec3& at, const Vec3& direction, int frame, float opacity);

    QEL::Array<Node> m_nodes;
    QEL::Array<Vec3> m_targets;
    QEL::Array<Vec3> m_samples;
    Ribbon m_ribbon;
    Sprite m_startCap;
    Sprite m_endCap;
    int m_state = Drawing;
    float m_timer = 0;
    int m_style = Swiping;
    float m_fade = 1;
    bool m_exiting = false;
    float m_hold = 0;
    float m_opacity = 1;
};
