// A day of the daily challenge played through touches: from the calendar, five rounds, a hint, and the game
// ending in the middle of a round.
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LoadUI.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "shell/ScreenFixture.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/menus/ScreenParts.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kNoon = 1768478400; // 15 January 2026, noon

class ChallengePlay : public ScreenFixture {
protected:
    Calendar& TheCalendar() { return *static_cast<Calendar*>(UI::pCalendar); }
    ChallengeGame& Game() { return *static_cast<ChallengeGame*>(UI::pChallenge); }

    // From the main menu to the challenge screen, through the calendar's play button.
    void ToChallenge() {
        UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
        Settle(1);
        if (TheCalendar().GetNewChallenge().IsOpen()) {
            player->Tap(WorldPoint(TheCalendar().GetNewChallenge().GetCloseButton().GetLayout(), Anchor::Centre));
            Settle(0.5);
        }
        ASSERT_TRUE(TheCalendar().IsPlayOffered());
        player->Tap(WorldPoint(TheCalendar().GetPlayButton().GetLayout(), Anchor::Centre));
        ASSERT_TRUE(player->WaitUntil([this] { return Game().IsOpen() && Game().GetGameState() == 20; }));
        Settle(1);
    }

    // Swipes the word over the wheel's letters; false when the letters cannot spell it.
    bool SwipeWord(std::wstring const& word) {
        LetterGrid& grid = Game().GetGrid();
        std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
        std::vector<Vec3> path;
        for (wchar_t c : word) {
            int slot = -1;
            for (int s = 0; s < grid.GetOrbCount() && slot < 0; ++s)
                if (!used[static_cast<size_t>(s)] && grid.GetOrb(s).letter == c)
                    slot = s;
            if (slot < 0)
                return false;
            used[static_cast<size_t>(slot)] = true;
            path.push_back(grid.GetSlotPos(slot));
        }
        player->Swipe(path);
        Settle(0.2);
        return true;
    }

    // The round's words, longest first, that are not on the board yet.
    std::vector<std::wstring> Words() {
        ChallengeRound const& round = Game().GetRound();
        std::vector<std::wstring> words;
        for (auto const& w : round.GetCandidates()) {
            if (w.Length() < round.GetMinimum())
                continue;
            bool found = false;
            for (auto const& p : round.GetPuzzle().words)
                found = found || (p.state > 0 && p.text == w);
            if (!found)
                words.emplace_back(w.Str());
        }
        std::sort(words.begin(), words.end(), [](auto const& a, auto const& b) { return a.size() > b.size(); });
        return words;
    }

    // Plays words until the round is won, at most `limit` of them.
    void PlayWords(int limit) {
        for (std::wstring const& w : Words()) {
            if (limit-- <= 0 || Game().GetGameState() != 20)
                return;
            ASSERT_TRUE(SwipeWord(w));
        }
    }

    void CollectRound() {
        ASSERT_TRUE(player->WaitUntil([this] { return Game().HasElement(&Game().GetOver()); }, 6));
        ChallengeOver& over = Game().GetOver();
        ASSERT_TRUE(player->WaitUntil([&over] { return over.GetButton().GetLayout().opacity > 0.9f; }, 4));
        player->Tap(WorldPoint(over.GetButton().GetLayout(), Anchor::Centre));
        EXPECT_EQ(gRoundReward, 0);
    }
};

TEST_F(ChallengePlay, FiveRoundsOfADayWithARestartAndAHint) {
    player->Host().SetClock(kNoon);
    const int day = GameData::GetDailyDayIndex(static_cast<unsigned>(kNoon));
    ToChallenge();
    EXPECT_EQ(gDayIndex, day);
    Shot("challenge_round1");

    // A hint costs 100 coins and uncovers a letter that stays after the restart.
    const int coins = GetState().GetUserData().coins;
    player->Tap(Game().GetHintButton().GetCentre());
    EXPECT_EQ(GetState().GetUserData().coins, coins - 100);
    EXPECT_EQ(Game().GetIntro().GetScreenState(), RoundIntro::kLeaving);
    PlayWords(1);
    EXPECT_GT(Game().GetRound().GetScore(), 0);
    EXPECT_EQ(GetPuzzleState().GetChallenge(0).words.Count(), 2); // the hint and the word, saved as they came
    Settle(0.5);
    Shot("challenge_playing");

    // The first round to its end, with the dialog that pays it.
    PlayWords(40);
    ASSERT_EQ(Game().GetGameState(), ChallengeGame::kRoundWon);
    Settle(2.6);
    Shot("challenge_round_over");
    int before = GetState().GetUserData().coins;
    CollectRound();
    Settle(0.2);
    EXPECT_EQ(GetState().GetUserData().coins, before + 10);
    ASSERT_TRUE(player->WaitUntil([this] { return Game().GetGameState() == 20; }, 6));
    Settle(1);

    // Round 2 ends with the game in the middle of it, and comes back where it was.
    PlayWords(1);
    const int score = Game().GetRound().GetScore();
    EXPECT_GT(score, 0);
    player->Restart();
    ASSERT_TRUE(player->WaitUntil([] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done; }, 30));
    Settle(0.5);
    ToChallenge();
    EXPECT_EQ(Game().GetRound().GetRound(), 1);
    EXPECT_EQ(Game().GetRound().GetScore(), score);

    for (int round = 1; round < 5; ++round) {
        EXPECT_EQ(Game().GetRound().GetRound(), round);
        PlayWords(40);
        ASSERT_EQ(Game().GetGameState(), ChallengeGame::kRoundWon) << "round " << round;
        before = GetState().GetUserData().coins;
        CollectRound();
        Settle(0.2);
        EXPECT_EQ(GetState().GetUserData().coins, before + 10);
        if (round < 4) {
            ASSERT_TRUE(player->WaitUntil([this] { return Game().GetGameState() == 20; }, 6));
            Settle(1);
        }
    }
    ASSERT_TRUE(player->WaitUntil([this] { return TheCalendar().IsOpen(); }, 6));
    Settle(1);
    EXPECT_EQ(GetState().GetDay(day).rounds, 5);
    EXPECT_TRUE(TheCalendar().GetStatus() == Strings("DailySolved"));
    EXPECT_FALSE(TheCalendar().IsPlayOffered());
}

// Midnight comes while a round is played: the round still counts for the day it began on, the run of days grows
// and a prize falls due; then two days go by without play and the run starts again.
TEST_F(ChallengePlay, MidnightDuringPlayAndARunWithAGap) {
    constexpr uint64_t kLateEvening = 1768521480; // 15 January 2026, 23:58 UTC
    setenv("TZ", "UTC", 1);
    tzset();
    player->Host().SetClock(kLateEvening);
    Settle(0.5);
    const int day = GameData::GetDailyDayIndex(static_cast<unsigned>(kLateEvening));
    const int run = GetState().GetStatData().consecutiveDays;
    ToChallenge();
    PlayWords(1);
    player->Host().SetClock(kLateEvening + 5 * 60);
    Settle(0.5);
    EXPECT_EQ(GetState().GetStatData().consecutiveDays, run + 1);
    EXPECT_NE(GetState().GetUserData().flagsA & kDailyPrizeDue, 0u);
    PlayWords(40);
    ASSERT_EQ(Game().GetGameState(), ChallengeGame::kRoundWon);
    CollectRound();
    ASSERT_TRUE(player->WaitUntil([this] { return Game().GetGameState() == 20; }, 6));
    EXPECT_EQ(GetState().GetDay(day).rounds, 1);
    EXPECT_EQ(gDayIndex, day);

    // Back to the calendar: the new day is today, and yesterday carries its crown.
    player->Tap(WorldPoint(UI::pTop->MenuButton().GetLayout(), Anchor::Centre));
    ASSERT_TRUE(player->WaitUntil([this] { return TheCalendar().IsOpen(); }, 3));
    Settle(0.5);
    CalendarMonth const& month = TheCalendar().GetMonth();
    EXPECT_EQ(month.cells[month.todayCell].dayIndex, day + 1);
    EXPECT_EQ(month.cells[month.todayCell - 1].rounds, 1);
    EXPECT_EQ(month.crowns, 1);
    EXPECT_TRUE(TheCalendar().IsPlayOffered());

    player->Host().SetClock(kLateEvening + 3 * 86400);
    Settle(0.5);
    EXPECT_EQ(GetState().GetStatData().consecutiveDays, 1);
}

// Past the last day the challenges hold, the calendar has nothing to play and says so.
TEST_F(ChallengePlay, ADayPastTheLastChallenge) {
    const int lines = GameData::GetInstance()->GetChallengeCount();
    const uint64_t after = GameData::GetDailyEpochStart() + static_cast<uint64_t>(lines + 3) * 86400 + 12 * 3600;
    player->Host().SetClock(after);
    Settle(0.5);
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
    Settle(1);
    EXPECT_FALSE(TheCalendar().IsPlayOffered());
    EXPECT_TRUE(TheCalendar().GetStatus() == Strings("DailyNotReady"));
    TheCalendar().Play(); // refused
    EXPECT_FALSE(Game().IsOpen());
}

} // namespace
