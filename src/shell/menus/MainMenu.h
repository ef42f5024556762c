// The title screen: Play, the daily challenge, settings and the coin shop, with the notice line at the bottom.
//
//     UI::OpenMenu(UI::pGame, UI::pMainMenu);   // comes back here from the puzzle, the level menu, the calendar
//
// Every opening builds the screen afresh: it starts the menu music, offers the start-up cross-promotion when
// nothing else holds the input focus, opens the daily prize when one is due (past level 21), and tells the
// player once that a damaged save was repaired. Play starts the player's furthest level, or the level menu at
// the last level once every level is done. Only one button may be held at a time, so one gesture fires one.
//
// The daily button opens the calendar; it is locked until level 15 and asks for a network first. The reset
// button and the buttons for more games, leaderboards and friends are built and handled but not shown.
//
// Held by the main game object as `UI::pMainMenu`. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/draw/Sprite.h"
#include "render/ui/Button.h"
#include "render/ui/EffectUI.h"
#include "render/ui/Popup.h"
#include "render/ui/UIElement.h"
#include "shell/social/ConnectingIndicator.h"
#include "shell/social/Friends.h"

class MainMenu : public UIElement {
public:
    /// What the menu's buttons report.
    enum Kind : int {
        ResetButton = 1,
        ShopButton = 7,
        SettingsButton = 12,
        PlayButton = 19,
        DailyChallengeButton = 20,
        MoreGamesButton = 22,
        LeaderboardsButton = 23,
        FriendsButton = 28,
    };

    /// The way into the daily challenge; breathes while today's rounds are not all played.
    class DailyButton : public UIElement {
    public:
        void Initialize(Vec3 const& pos);
        void Open(UIElement* parent) override;
        int ProcessMessage(InputMessage const& msg) override;
        void Simulate(float dt) override;
        void Render(Renderer& renderer) override;

        void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
        void SetPulse(bool pulse) { m_pulse = pulse; }
        bool IsLocked() const { return m_locked != 0; }
        bool IsPulsing() const { return m_pulse; }
        Button& GetButton() { return m_button; }
        Popup& GetLockedPopup() { return m_lockedPopup; }
        Popup& GetOfflinePopup() { return m_offlinePopup; }

    private:
        Sprite m_mask;
        Button m_button;
        Popup m_lockedPopup;
        Popup m_offlinePopup;
        bool m_pulse = false;
        int m_locked = 0;
        float m_clock = 0;
    };

    MainMenu() = default;
    ~MainMenu() override = default;

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;
    // The connecting indicator draws over the menu's buttons.
    void RenderEnd(Renderer& renderer) override;

    void Initialize();
    void Play();

    /// The menu's buttons in their order: play, settings, shop.
    Button& GetMenuButton(int i) { return m_buttons[i]; }
    int GetMenuButtonCount() const { return m_buttons.Count(); }
    /// Adds a button the menu does not show by itself (more games, leaderboards, friends).
    Button& AddMenuButton(Kind kind, char const* image, Vec3 const& pos);
    DailyButton& GetDailyButton() { return m_daily; }
    Friends& GetFriends() { return m_friends; }
    GameCenter& GetConnecting() { return m_connecting; }
    Button& GetResetButton() { return m_reset; }
    Popup& GetRepairPopup() { return m_repairPopup; }

private:
    void OfferStartUpAd();
    void HandleReset();
    int Pressed(Button& button);

    Sprite m_notice;
    EffectUI m_effects;
    DailyButton m_daily;
    Friends m_friends;
    GameCenter m_connecting;
    QEL::Array<Button> m_buttons;
    Button m_reset;
    Popup m_repairPopup;
};
