// The banner with the level's title ("Puzzle 12") that drops in from the top edge when a puzzle begins.
//
//     header.Initialize(level);      // level index from 0; the title shows level + 1
//     header.Open(UI::pTop);         // above the puzzle; invisible for 0.25 s, in place 0.5 s later
//     header.Close();                // at once, when the next puzzle starts
//
// The banner takes the current theme's picture at every draw. Takes no input. Main thread only.
#pragma once

#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

class LevelHeader : public UIElement {
public:
    enum State : int { Shown = 1, Leaving = 2 };
    static constexpr float kDelay = 0.25f;

    void Initialize(int level);
    void Open(UIElement* parent) override;
    void Close() override { UIElement::Close(); }
    void Exit();
    void SkipOpenAnim();

    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    CString<wchar_t> const& GetTitle() const { return m_title.GetText(); }
    int GetState() const { return m_state; }

private:
    UIBit<Sprite> m_banner;
    UIBit<TextBox> m_title;
    int m_state = Shown;
    float m_time = 0;
};
