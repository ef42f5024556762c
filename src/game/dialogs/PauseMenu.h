// The pause menu of the play screens: close, home, levels, settings and themes.
//
//     m_pause.Open(UI::pTop);     // takes the input focus; the buttons spring in, home first
//
// Home and levels switch screens and the menu closes 0.2 s later; settings opens above the menu, which stays;
// themes opens the theme picker and closes the menu. Closing gives the input focus back and resumes the game.
//
// Ownership: pictures and fonts are borrowed. Thread: main thread. Failure: missing pictures draw nothing.
#pragma once

#include "game/anim/AnimHelpers.h"
#include "render/draw/Box9.h"
#include "render/ui/Button.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIText.h"
#include "render/ui/Veil.h"

class PauseMenu : public UIElement {
public:
    enum State : int { Closed = 0, Showing = 1, Closing = 10 };
    enum Buttons : ButtonType { Home = 1, Levels = 2, Settings = 3, Themes = 4 };
    static constexpr Vec2 kSize{500, 420};

    PauseMenu() = default;
    PauseMenu(PauseMenu const&) = delete;
    PauseMenu& operator=(PauseMenu const&) = delete;
    ~PauseMenu() override = default;

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    UIBit<Button>& GetButton(int i) { return m_buttons[i]; } ///< 0 home, 1 levels, 2 settings, 3 themes
    UIBit<Button>& GetCloseButton() { return m_close; }

private:
    void StartClosing(float delay);

    UIElement* m_savedFocus = nullptr;
    Veil m_veil;
    UIBit<Box9> m_box;
    UIText m_title;
    UIBit<Button> m_close;
    UIBit<Button> m_buttons[4];
    ParamAnim m_spring;
    State m_state = Closed;
    float m_timer = 0;
    float m_animTime = 0;
};
