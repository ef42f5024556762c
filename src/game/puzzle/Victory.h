// The celebration of a finished level: trinkets that drop and swing into place, a word picture saying the level
// (or the chapter) is complete, and, for a chapter, a burst of confetti and then a steady rain of it.
//
//     m_victory.Initialize({0, -128, 0}, packComplete);   // builds the scene; nothing shows yet
//     m_victory.Open(this);                                // the entrance plays
//     m_victory.Exit(0.5f);                                // after half a second it flies up, fades and closes
//     if (!HasElement(&m_victory)) ...                     // gone
//
// Every trinket hangs from the first (the base), so moving the base moves the whole scene. Without a chapter the
// base draws nothing and no confetti falls.
//
// Ownership: the trinkets and the confetti pool are values. Thread: main thread. Failure: a missing picture draws
// nothing.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "game/anim/AnimHelpers.h"
#include "render/effects/Confetti.h"
#include "render/effects/Effect.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

class Victory : public UIElement {
public:
    enum State : int { Closed = 0, Showing = 1, Exiting = 2 };

    static constexpr int kConfettiPool = 180;
    static constexpr int kConfettiBurst = 140;
    static constexpr float kRainPerSecond = 12;

    struct Trinket : UIBit<Sprite> {
        ParamAnim offset;
        ParamAnim scale{Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0, 0};
        ParamAnim rotation;
        ParamAnim opacity;
        float timer = 0;
        /// When the last of its four animations ends.
        float EndTime() const;
    };

    void Initialize(Vec3 const& pos, bool packComplete);
    void Open(UIElement* parent) override;
    void Close() override;
    void Exit(float delay);
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    int GetTrinketCount() const { return m_trinkets.Count(); }
    Trinket const& GetTrinket(int i) const { return m_trinkets[i]; }
    /// Draw order, as indices of the trinkets.
    int GetDrawIndex(int i) const { return m_order[i]; }
    EffectList<Confetti> const& GetConfetti() const { return m_confetti; }

private:
    Trinket& AddTrinket(char const* image, int shader, int parent);
    void BuildChapterTrinkets();
    void StartBurst(Vec3 const& pos);
    void Rain(float dt);
    void Sway(float dt);

    QEL::Array<Trinket> m_trinkets;
    QEL::Array<int> m_order;
    EffectList<Confetti> m_confetti;
    Parametric m_drop;
    State m_state = Closed;
    float m_total = 0;
    float m_rain = 0;
    int m_confettiFrames = 0;
};
