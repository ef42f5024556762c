// The picture behind every screen, and the cross-fade from one to the next.
//
//     bg.Open(root);                       // the menu picture, at once
//     bg.SetBG(GameBG::Puzzle, 0.2f);      // the current theme's picture rises over it in 0.2 s
//
// A switch of under a millisecond, or to the kind already shown, is immediate; asking again for the kind a fade
// is already heading to lets that fade run on. The picture covers the whole view whatever its shape, centred,
// keeping its proportions. The puzzle's picture comes from the theme loaded at the time it is drawn.
//
// Held by the main game object as `UI::pBG`; the pictures are borrowed from the registry. Main thread only.
#pragma once

#include "render/device/AnimationData.h"
#include "render/draw/Sprite.h"
#include "render/ui/UIElement.h"

class GameBG : public UIElement {
public:
    enum Kind : int {
        None = -1,
        Menu = 0,
        Chapters = 1,
        Puzzle = 2,
        Calendar = 3,
        Challenge = 4,
    };

    GameBG() = default;
    ~GameBG() override = default;

    void Open(UIElement* parent) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    void SetBG(int kind, float seconds);
    /// The picture of a kind; anything but the kinds 1 to 4 gives the menu's.
    AnimationData GetAnim(int kind) const;
    Sprite& GetLogo() { return m_logo; }

    int GetKind() const { return m_kind; }
    int GetNextKind() const { return m_next; }
    float GetFadeOpacity() const { return m_fade.GetOpacity(); }

private:
    bool IsFading() const { return m_fade.GetShader() != 0; }
    void Draw(Sprite& sprite, int kind, Renderer& renderer);

    int m_kind = None;
    int m_next = None;
    AnimationData m_menu;
    AnimationData m_chapters;
    AnimationData m_calendar;
    AnimationData m_challenge;
    Sprite m_back;
    Sprite m_fade;
    Sprite m_logo;
    float m_age = 0;
    float m_fadeTime = 0;
    float m_fadeDuration = 0;
};
