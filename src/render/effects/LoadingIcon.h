#pragma once

// A ring of pulsing pips, shown while the player waits.
//
//     LoadingIcon waiting;
//     waiting.Initialize(VB::pGameVB);   // takes the picture "loading_pip"
//     waiting.SetPos(centre);
//     waiting.Start(64);                 // seven pips on a circle of that radius
//     ...                                // Simulate, Frame and Render as any effect
//     waiting.Stop();
//
// A wave of size runs around the ring. `StartGameCenter` shows four large coloured pips instead. Borrows its
// buffer and picture; main thread only.

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"

class LoadingIcon : public Effect {
public:
    static constexpr int kRingPips = 7;
    static constexpr int kColouredPips = 4;

    LoadingIcon() = default;
    ~LoadingIcon() override = default;

    void Initialize(VertexBuffer* vb);
    void Start(float radius);
    void StartGameCenter(float radius);
    void Stop() { SetActive(false); }
    void SetPos(const Vec3& centre) { m_centre = centre; }

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    int GetPipCount() const { return m_pips.Count(); }
    const Sprite& GetPip(int i) const { return m_pips[i]; }

private:
    void Begin(float radius);
    Sprite& AddPip(int shader, unsigned argb, float size);

    VertexBuffer* m_vb = nullptr;
    AnimationData m_pip;
    QEL::Array<Sprite> m_pips;
    float m_radius = 0;
    Vec3 m_centre{0, 0, 0};
    float m_total = 0;
};
