// The round action buttons of the play screens (hint, shuffle, ask a friend, the extra-word pot) and the small
// bobbing badge hung over one of them.
//
//     hint.InitHint();
//     hint.SetPos({300, 12, 0}, {1, 0});
//     hint.Open(screen);
//     ...
//     if (hint.GetButtonPressed()) { hint.ResetInput(); ... }   // the screen polls, in its own ProcessMessage
//     hint.Glow();                                               // one pulse to draw the eye
//     hint.Bump();                                               // dips as if tapped, for a lesson
//     pot.Sparkle(full);                                         // wiggle and throw sparkles while something waits
//
// A button holds every input message while a finger that went down on it stays down, so its screen sees the next
// message only at the lift: GetButtonPressed is then true only when the finger was lifted inside. A disabled button
// takes no touches and draws at half opacity. The buttons fade in together by gGameButtonParam.
// Main thread only.
#pragma once

#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/Particle.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

/// 0..1: how far the play screen's buttons have come in; it multiplies their opacity.
extern float gGameButtonParam;

class GameButton : public UIElement {
public:
    /// Where a finger stands with the button.
    enum PressState : int { Disabled = -1, Idle = 0, FingerDown = 1 };
    static constexpr int kSparkles = 32;
    static constexpr float kGlowTime = 0.7f;

    void Initialize();
    void InitHint();
    void InitShuffle();
    void InitAsk();
    void InitAd();
    void SetPos(Vec3 const& pos, Vec2 const& anchor) { GetLayout().SetPos(pos, anchor); }
    void SetOpacity(float o) { GetLayout().opacity = o; }

    void Open(UIElement* parent) override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override { m_sparkles.Frame(); }
    void Render(Renderer& renderer) override;

    /// The press for one message at world point `p`; `anyFingerDown` tells whether a touch slot is still down.
    int Track(int type, Vec3 const& p, bool anyFingerDown);

    void Glow() { m_glowTime = 0; }
    /// The push-down of a press, with no press: the picture dips and springs back (a lesson showing the button).
    void Bump();
    Vec3 GetPressOffset() const { return m_pressOffset; }
    void Sparkle(bool on) { m_sparkling = on; }
    void Enable(bool on) { m_enabled = on; }
    /// The hint button's price tag reads "free" instead of the price, while a tap costs nothing.
    void ShowFree(bool free);
    bool IsShownFree() const { return m_free; }
    bool IsEnabled() const { return m_enabled; }
    bool HasFocus() const { return m_pressState == FingerDown; }
    bool GetButtonPressed() const { return m_pressed != 0; }
    bool GetButtonReleased() const { return m_pressed != 0 && m_pressState != FingerDown; }
    void ResetInput() {
        m_pressState = Idle;
        m_pressed = 0;
    }
    int GetPictureIndex() const { return m_pictureIndex; }
    float GetGlowTime() const { return m_glowTime; }
    int GetActiveSparkles() const { return m_sparkles.GetActiveCount(); }
    Vec3 GetCentre() const;

private:
    void InitPicture(int pictureIndex);
    void SpawnSparkles(int count, float dt);

    UIBit<Sprite> m_icon;
    UIBit<Sprite> m_glow;
    UIBit<Sprite> m_price;
    EffectList<Particle> m_sparkles;
    Vec3 m_pressOffset;
    int m_pictureIndex = 0;
    int m_pressState = Idle;
    int m_pressed = 0;
    float m_clock = 0;
    float m_glowTime = 1;
    float m_sparkleAcc = 0;
    bool m_sparkling = false;
    bool m_enabled = true;
    bool m_free = false;
};

/// A small picture that bobs over a button while something is ready ("prize_ready", "theme_ready").
class RewardReady : public UIElement {
public:
    void Initialize(char const* name, Vec3 const& pos, Vec3 const& bob, Vec2 const& origin);
    void SetPos(Vec3 const& pos);
    void Open(UIElement* parent) override;
    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override { m_clock += dt; }
    void Frame() override {}
    void Render(Renderer& renderer) override;

private:
    Sprite m_sprite;
    Vec3 m_basePos;
    Vec3 m_bob;
    float m_clock = 0;
};
