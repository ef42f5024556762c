// The level-complete screen's share offer: while it signs in and posts (ShareFlow.h) it darkens the screen and
// takes every message; a successful post flies its coins from the share button to the counter.
//
//     m_share.SetButton(&m_shareButton);
//     m_share.Open(UI::pTop);
//     ...                                   // it closes itself; gRewardShareSuccess tells whether it paid
//
// When the player has no sign-in of the network's own, a dialog says so and the offer closes after it.
//
// Ownership: the button is borrowed. Thread: main thread.
#pragma once

#include "game/puzzle/ShareFlow.h"
#include "render/ui/Popup.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

class ShareReward : public UIElement {
public:
    static constexpr Vec2 kSize{528, 270};

    ShareReward() = default;
    ShareReward(ShareReward const&) = delete;
    ShareReward& operator=(ShareReward const&) = delete;
    ~ShareReward() override = default;

    void SetButton(UIElement* button) { m_button = button; }
    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& /*msg*/) override { return 1; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    ShareFlow const& GetFlow() const { return m_flow; }
    Popup& GetSignInHelp() { return m_signInHelp; }

private:
    ShareFlow m_flow;
    Veil m_veil;
    Popup m_signInHelp;
    UIElement* m_savedFocus = nullptr; // what held the touches before the dialog took them
    UIElement* m_button = nullptr;
    float m_total = 0;
};
