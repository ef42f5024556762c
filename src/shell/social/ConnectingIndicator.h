// The game service's connecting indicator: a round plate in the corner of the main menu with a spinning ring, shown
// while the player is being signed in to the leaderboards, and giving up after 10 seconds.
//
//     GameCenter m_connecting;
//     m_connecting.Initialize();            // at the view's top-left corner, disabled
//     m_connecting.Enable(true);            // a sign-in started
//     m_connecting.Simulate(dt); m_connecting.Frame(); m_connecting.Render(renderer);
//
// Enabling it while it runs changes nothing; it fades in and out over 0.2 s. Its "Connecting" text is kept but not
// drawn. Ownership: the main menu holds it. Main thread only.
#pragma once

#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/LoadingIcon.h"
#include "render/text/TextBox.h"

class GameCenter : public Effect {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kGiveUpSeconds = 10;

    void Initialize();
    void Enable(bool on);
    bool IsEnabled() const { return m_enabled; }
    float GetFade() const { return m_text.GetOpacity(); }
    float GetClock() const { return m_clock; }
    bool IsSpinning() const { return m_icon.IsActive(); }

    void Simulate(float dt) override;
    void Frame() override { m_icon.Frame(); }
    void Render(Renderer& renderer) override;

private:
    LoadingIcon m_icon;
    TextBox m_text;
    Sprite m_background;
    float m_clock = 0;
    bool m_enabled = false;
};
