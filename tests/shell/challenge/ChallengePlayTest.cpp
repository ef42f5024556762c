// A day of the daily challenge played through touches: from the calendar, five rounds, a hint, and the game
// ending in the middle of a round.
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LoadUI.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/Screens.h"
#include "shell/ScreenFixture.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/menus/ScreenParts.h"

#include <algorithm>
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
        ASSERT_TRUE(
            player->WaitUntil([this] { return Game().IsOpen() && Game().GetGameState() == ChallengeGame::kPlaying; }));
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
            if (limit-- <= 0 || Game().GetGameState() != ChallengeGame::kPlaying)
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
    ASSERT_TRUE(player->WaitUntil([this] { return Game().GetGameState() == ChallengeGame::kPlaying; }, 6));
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
            ASSERT_TRUE(player->WaitUntil([this] { return Game().GetGameState() == ChallengeGame::kPlaying; }, 6));
            Settle(1);
        }
    }
    ASSERT_TRUE(player->WaitUntil([this] { return TheCalendar().IsOpen(); }, 6));
    Settle(1);
    EXPECT_EQ(GetState().GetDay(day).rounds, 5);
    EXPECT_TRUE(TheCalendar().GetStatus() == Strings("DailySolved"));
    EXPECT_FALSE(TheCalendar().IsPlayOffered());
}

} // namespace
