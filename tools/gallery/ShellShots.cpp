// The screens around the puzzles: the daily prize, the settings, the challenge calendar and the friends dialog.
#include "Gallery.h"
#include "game/data/GameData.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/menus/LevelMenu.h"
#include "shell/menus/MainMenu.h"
#include "shell/social/Friends.h"

namespace {

// A player on day three of a run, with the prize of the day waiting.
void PrizeDue(Player& p) {
    Gallery::ToMainMenu(p);
    StatData stats = GetState().GetStatData();
    stats.consecutiveDays = 3;
    GetState().SetStatData(stats);
    ChangeUser([](UserData& u) { u.flagsA |= kDailyPrizeDue; });
    UI::pDailyPrize->Open(UI::pTop);
}

// Some crowns this month, so that the grid shows them.
void CalendarWithCrowns(Player& p) {
    Gallery::ToMainMenu(p);
    const int today = GameData::GetDailyDayIndex(static_cast<unsigned>(p.Host().Clock()));
    GetState().SetDay(today, DailyData{1, 0, 2});
    GetState().SetDay(today - 1, DailyData{1, 0, 5});
    GetState().SetDay(today - 3, DailyData{1, 0, 3});
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
}

// Today's challenge, opened from the calendar's play button.
void ToChallenge(Player& p) {
    Gallery::ToMainMenu(p);
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
    p.Wait(1);
    auto& calendar = *static_cast<Calendar*>(UI::pCalendar);
    calendar.GetNewChallenge().Close();
    calendar.Play();
}

Friends& TheFriends() {
    static Friends friends;
    return friends;
}

} // namespace

GALLERY_SHOT("daily_prize", PrizeDue);
GALLERY_SHOT("settings", [](Player& p) {
    Gallery::ToMainMenu(p);
    UI::pSettings->Open(UI::pTop);
});
GALLERY_SHOT("calendar", CalendarWithCrowns);
GALLERY_SHOT("calendar_new_challenge", [](Player& p) {
    Gallery::ToMainMenu(p);
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
});
GALLERY_SHOT("friends_menu", [](Player& p) {
    Gallery::ToMainMenu(p);
    TheFriends().Initialize();
    TheFriends().Open(UI::pTop);
});
GALLERY_SHOT(
    "friends_signing_in",
    [](Player& p) {
        Gallery::ToMainMenu(p);
        TheFriends().InitInvite({0, 0, 0});
        TheFriends().Open(UI::pTop);
    },
    0.5);
GALLERY_SHOT("challenge", ToChallenge, 1.5);
// The video's free hint was taken a while ago: its button counts down to the next one.
GALLERY_SHOT("challenge_free_hint_wait", [](Player& p) {
    ToChallenge(p);
    const auto now = static_cast<uint32_t>(p.Host().Clock());
    ChangeUser([now](UserData& u) { u.nextFreeHintTime = now + 754; });
});
GALLERY_SHOT("challenge_no_coins", [](Player& p) {
    ToChallenge(p);
    p.Wait(1.5);
    ChangeUser([](UserData& u) { u.coins = 20; });
    auto& game = *static_cast<ChallengeGame*>(UI::pChallenge);
    p.Tap(game.GetHintButton().GetCentre());
});
GALLERY_SHOT("main_menu_connecting", [](Player& p) {
    Gallery::ToMainMenu(p);
    static_cast<MainMenu*>(UI::pMainMenu)->GetConnecting().Enable(true);
});
GALLERY_SHOT("level_menu", [](Player& p) {
    Gallery::ToMainMenu(p);
    ChangeUser([](UserData& u) { u.highestLevel = 9; });
    OpenLevelMenu(UI::pMainMenu, 1, 2);
});
// Scrolled: the chapters pass under the header's band.
GALLERY_SHOT(
    "level_menu_scrolled",
    [](Player& p) {
        Gallery::ToMainMenu(p);
        ChangeUser([](UserData& u) { u.highestLevel = 30; });
        OpenLevelMenu(UI::pMainMenu, 0, 0);
        p.Wait(1);
        static_cast<LevelMenu*>(UI::pLevelMenu)->SetScrollPos(170);
    },
    0.5);
GALLERY_SHOT(
    "challenge_round_over",
    [](Player& p) {
        ToChallenge(p);
        p.Wait(1);
        static_cast<ChallengeGame*>(UI::pChallenge)->StartRoundOver();
    },
    4.5);
GALLERY_SHOT("calendar_trophies", [](Player& p) {
    CalendarWithCrowns(p);
    p.Wait(1);
    p.Tap(static_cast<Calendar*>(UI::pCalendar)->TrophyCentre());
});
