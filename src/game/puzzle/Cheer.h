// The praise banner that pops up over the board when the player finds board words in a row: a ribbon and a
// caption, each with four frames of rising praise chosen by the streak.
//
//     if (Cheer* cheer = screen.GetCheer()) {       // the first of the screen's cheers not on screen
//         cheer->InitWord(streak - 1, above, 0.2f);  // streak index, where, after what delay
//         cheer->Open(screen);                       // entry, a second's hold, exit, then it closes itself
//     }
//
// Kept by value in the screen's list and reused; takes no input. Main thread only.
#pragma once

#include "game/anim/AnimHelpers.h"
#include "render/draw/Sprite.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

class Cheer : public UIElement {
public:
    /// Position, scale, turn and opacity tracks of one picture.
    struct Anim {
        ParamAnim position;
        ParamAnim scale;
        ParamAnim rotation;
        ParamAnim opacity;
        void Draw(float t, UIBit<Sprite>& bit, Renderer& renderer) const;
    };

    enum State : int { Shown = 1, Leaving = 5 };
    static constexpr int kFrames = 4;

    void InitWord(int index, Vec3 const& pos, float delay);
    void Open(UIElement* parent) override;
    void Stop();

    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    int GetState() const { return m_state; }
    int GetFrame() const { return m_banner.GetFrame(); }
    Layout const& GetGroup() const { return m_group; }

private:
    UIBit<Sprite> m_banner;
    UIBit<Sprite> m_caption;
    Layout m_group;
    Anim m_bannerIn;
    Anim m_bannerOut;
    Anim m_captionIn;
    Anim m_captionOut;
    float m_progressIn = 0;
    float m_progressGroup = 0;
    int m_state = Shown;
    float m_time = 0;
    float m_life = 1;
    bool m_sounded = false;
};
