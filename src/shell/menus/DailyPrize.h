// The daily prize dialog: five day tabs along the player's run of days (DailyPrizeRules.h), today's tab glowing,
// and a button that pays today's coins, or only closes the dialog when today's prize is already taken. Closing it
// schedules a reminder for the next afternoon.
//
//     prize.Open(UI::pTop);                 // from the main menu or the puzzle screen, when a prize is due
//     ...
//     prize.IsOpen()                        // false once it has closed itself
//
// Each Open rebuilds the dialog from the saved record. States: opening (0.3 s) -> open -> collected (0.5 s) ->
// closing (0.25 s) -> closed; the close button goes straight to closing.
//
// Ownership: a member of the main game object. Thread: main thread only.
#pragma once

#include "core/containers/Array.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

class DailyPrize : public UIElement {
public:
    enum State : int { kOpening = 1, kOpen = 2, kCollected = 3, kClosing = 10 };
    enum ButtonKind : int { kCollect = 1 };

    struct Tab {
        UIBit<Sprite> tab;
        UIBit<Sprite> coin;
        UIBit<Sprite> check;
        UIBit<TextBox> day;
        UIBit<TextBox> value;
        bool collected = false;
    };

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Render(Renderer& renderer) override;

    int GetScreenState() const { return m_state; }
    /// Today's tab 0..4, or 5 when no tab is today's.
    int GetPrizeDay() const { return m_day; }
    Tab const& GetTab(int i) const { return m_tabs[i]; }
    /// The button that pays, while it is on the dialog; the close button otherwise.
    UIBit<Button>& GetButton() { return m_collect.IsOpen() ? m_collect : m_close; }

private:
    void Collect();

    UIBit<Button> m_close;
    UIBit<Button> m_collect;
    UIBit<Sprite> m_header;
    UIBit<TextBox> m_desc;
    QEL::Array<Tab> m_tabs;
    Veil m_veil;
    UIElement* m_savedFocus = nullptr; // what held the touches before the dialog took them
    int m_state = 0;
    float m_clock = 0;
    float m_runClock = 0;
    float m_opening = 0;
    int m_day = 0;
};
