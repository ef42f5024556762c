// The root of the UI tree: every screen of the game is a member, made once with it.
//
//     MainGame game;           // every screen, then the three shared stream buffers
//     game.Open(nullptr);      // reads the content and the word progress, counts the launch, opens the top bar and
//                              // the loading screen (the scene director has read the player state)
//     game.SimulateAll(dt);    // per fixed step, from the game scene
//     game.RenderAll(r);       // per frame; the stream buffers then start their next frame
//
// Screens reach each other only through the `UI::` pointers (game/theme/Screens.h), which `Open` points at the
// members. A new top-level screen is one member here and one line in `PointScreens`.
//
// `Open` runs once per process. It has no failure of its own: missing saves start a new player and missing
// content leaves empty lists. When a save does not reach the disk the player is told once, in a short notice above
// every screen, until a save goes through again. Owned by the game scene; main (GL) thread only.
#pragma once

#include "core/containers/HashMap.h"
#include "core/services/GameCenter.h"
#include "core/text/CString.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/GameMessages.h"
#include "game/theme/GameBG.h"
#include "game/theme/ThemeUI.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/ShopUI.h"
#include "game/topbar/TopUI.h"
#include "render/ui/UIElement.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/menus/DailyPrize.h"
#include "shell/menus/LevelMenu.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/Settings.h"

class ScoreMonitor;

/// Hands the game service's answers about a leaderboard to the monitor registered under its id.
class ScoreCallback : public TovGameCenterCallback {
public:
    ScoreCallback();
    void Register(CString<wchar_t> const& id, ScoreMonitor* monitor);
    bool IsRegistered(CString<wchar_t> const& id) const;
    void ScoreReported(wchar_t const* id, bool success) override;
    void AchievementReported(wchar_t const* /*id*/, float /*percent*/, bool /*success*/) override {}

private:
    HashMap<CString<wchar_t>, ScoreMonitor*> m_monitors;
};

extern ScoreCallback g_scoreCallback;

class MainGame : public UIElement {
public:
    MainGame();
    ~MainGame() override;
    MainGame(const MainGame&) = delete;
    MainGame& operator=(const MainGame&) = delete;

    void Open(UIElement* parent) override;
    void Simulate(float dt) override;
    void RenderAll(Renderer& renderer);

    bool IsOpened() const { return m_opened; }
    LoadUI& Loading() { return m_load; }
    /// The notice that a save failed; open while it shows.
    Message const& SaveNotice() const { return m_saveNotice; }

private:
    void PointScreens();
    void CountLaunch();
    void StartLeaderboard();

    /// The three shared stream buffers; declared first, so that they go after every screen that draws into them.
    struct StreamBuffers {
        StreamBuffers();
        ~StreamBuffers();
        StreamBuffers(const StreamBuffers&) = delete;
        StreamBuffers& operator=(const StreamBuffers&) = delete;
    };

    StreamBuffers m_buffers;
    // Every screen, in the order they are made; the tree only borrows them.
    LoadUI m_load;
    GameBG m_bg;
    MainMenu m_mainMenu;
    AnagramGame m_game;
    DailyPrize m_dailyPrize;
    Settings m_settings;
    Calendar m_calendar;
    ChallengeGame m_challenge;
    LevelMenu m_levelMenu;
    ShopUI m_shop;
    ThemeUI m_themes;
    TopUI m_top;
    AdUI m_ads;
    Message m_saveNotice;
    bool m_opened = false;
};
