// A day of the daily challenge played through touches: from the calendar, five rounds, a hint, and the game
// ending in the middle of a round.
#include "core/sound/SoundIds.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LoadUI.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/device/Capture.h"
#include "shell/ScreenFixture.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/kit/ScreenParts.h"
#include "support/GameSteps.h"

#include <algorithm>
#include <cstdlib>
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

    // The picture of the next frame drawn, as 0xAARRGGBB from the top left.
    std::vector<uint32_t> Screen() {
        GlContext& gl = player->Host().Gl();
        std::vector<uint32_t> screen;
        player->WatchFrames([&] { screen = gl.ReadPixels(0, 0, gl.Width(), gl.Height()); });
        Settle(Player::kFrame);
        player->WatchFrames({});
        return screen;
    }
    // The largest difference of a colour channel between two pixels.
    static int Distance(uint32_t a, uint32_t b) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
        return most;
    }

    void CollectRound() {
        ASSERT_TRUE(player->WaitUntil([this] { return Game().HasElement(&Game().GetOver()); }, 6));
        ChallengeOver& over = Game().GetOver();
        ASSERT_TRUE(player->WaitUntil([&over] { return over.GetButton().GetLayout().opacity > 0.9f; }, 4));
        // The dialog pays on the lift of the finger, and takes it.
        EXPECT_EQ(PressAndLift(WorldPoint(over.GetButton().GetLayout(), Anchor::Centre)), 1);
        EXPECT_EQ(gRoundReward, 0);
    }
};

// What the screen says to each kind of word, and its buttons besides the hint.
TEST_F(ChallengePlay, EveryVerdictOnAWordAndTheOtherButtons) {
    player->Host().SetClock(kNoon);
    ToChallenge();
    ChallengeRound const& round = Game().GetRound();
    LetterGrid& grid = Game().GetGrid();
    auto count = [this](char const* name) {
        const std::vector<std::string> events = GameSteps::Events(*player);
        return std::count(events.begin(), events.end(), name);
    };
    auto played = [this](uint32_t sound) {
        auto const& sounds = player->Host().Sounds();
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    };

    // A new word scores; the same word again scores nothing and is named as found before.
    const std::wstring first = Words().front();
    ASSERT_TRUE(SwipeWord(first));
    const int score = round.GetScore();
    EXPECT_GT(score, 0);
    player->Host().ClearSounds();
    ASSERT_TRUE(SwipeWord(first));
    EXPECT_EQ(round.GetScore(), score);
    EXPECT_TRUE(played(Sfx::WordFoundBefore));
    EXPECT_TRUE(Game().GetBanner().GetText() == Strings("AlreadyFound"));

    // Letters that spell no word are rejected.
    std::wstring letters;
    for (int s = 0; s < grid.GetOrbCount(); ++s)
        letters += grid.GetOrb(s).letter;
    std::sort(letters.begin(), letters.end());
    std::wstring nonsense;
    do {
        nonsense = letters.substr(0, static_cast<size_t>(round.GetMinimum()));
    } while (GameData::GetInstance()->FindWord(nonsense.c_str(), false, nullptr) &&
             std::next_permutation(letters.begin(), letters.end()));
    player->Host().ClearSounds();
    Settle(1.5);
    ASSERT_TRUE(SwipeWord(nonsense));
    EXPECT_TRUE(played(Sfx::WordRejected));
    EXPECT_EQ(round.GetScore(), score);

    // A real word shorter than the round allows gets the message that says how long words must be.
    for (auto const& w : round.GetCandidates()) {
        if (w.Length() >= round.GetMinimum())
            continue;
        Settle(2);
        ASSERT_TRUE(SwipeWord(w.Str()));
        CString<wchar_t> expected;
        expected.Format(L"Use %d or more letters", round.GetMinimum());
        EXPECT_TRUE(Game().GetMessage().IsOpen());
        EXPECT_TRUE(Game().GetMessage().GetText() == expected);
        EXPECT_EQ(round.GetScore(), score);
        break;
    }

    // Two single letters in a row: the player is told to swipe.
    Settle(2);
    ASSERT_FALSE(Game().GetMessage().IsOpen());
    player->Tap(grid.GetSlotPos(0));
    Settle(0.2);
    player->Tap(grid.GetSlotPos(1));
    Settle(0.2);
    EXPECT_TRUE(Game().GetMessage().IsOpen());
    EXPECT_TRUE(Game().GetMessage().GetText() == Strings("SwipeLetters"));
    Settle(2);

    // Shuffling counts once in the player's totals, and the first time has an event of its own.
    const int shuffles = GetState().GetStatData().totalShuffles;
    for (int i = 0; i < 2; ++i) {
        player->Tap(Game().GetShuffleButton().GetCentre());
        Settle(1.5);
    }
    EXPECT_EQ(GetState().GetStatData().totalShuffles, shuffles + 2);
    EXPECT_EQ(count("Shuffle"), 2);
    EXPECT_EQ(count("ShuffleFirst"), 1);

    // Asking a friend leaves the picture of the wheel for the share.
    player->Tap(Game().GetAskButton().GetCentre());
    Settle(0.5);
    EXPECT_EQ(count("AskFriend"), 1);
    auto const shares = player->Host().Java().CallsOf("SocialShare");
    ASSERT_EQ(shares.size(), 1u);
    bool picture = false;
    for (auto const& arg : shares[0].args)
        picture = picture || arg.text.find("share_puzzle.jpeg") != std::string::npos;
    EXPECT_TRUE(picture);

    // With no video to show, the free hint says so and gives nothing.
    const int revealed = static_cast<int>(round.GetPuzzle().words.Count());
    player->Tap(Game().GetVideoButton().GetCentre());
    Settle(0.6);
    EXPECT_TRUE(Game().GetNoVideo().IsOpen());
    EXPECT_EQ(count("FreeHintTapped"), 1);
    player->Tap(WorldPoint(Game().GetNoVideo().GetCloseButton().GetLayout(), Anchor::Centre));
    Settle(0.5);
    EXPECT_EQ(static_cast<int>(round.GetPuzzle().words.Count()), revealed);

    // Without the coins for a hint, the hint offers the shop instead.
    ChangeUser([](UserData& user) { user.coins = 40; });
    player->Tap(Game().GetHintButton().GetCentre());
    Settle(0.6);
    EXPECT_EQ(count("HintNoCoins"), 1);
    EXPECT_EQ(GetState().GetUserData().coins, 40);
    ASSERT_TRUE(Game().GetNoCoins().IsOpen());
    player->Tap(WorldPoint(Game().GetNoCoins().GetButton(0).layout, Anchor::Centre));
    Settle(0.5);
    EXPECT_EQ(count("ShopOpened"), 1);
}

// The picture a friend is asked to help with holds the wheel and the background alone, without the words found
// on the board or the top bar, and leaves out the bottom of the view.
TEST_F(ChallengePlay, TheSharePictureShowsTheWheelAlone) {
    player->Host().SetClock(kNoon);
    ToChallenge();
    ASSERT_TRUE(SwipeWord(Words().front()));
    Settle(1.5);
    GlContext& gl = player->Host().Gl();
    const int width = gl.Width();
    const std::vector<uint32_t> screen = Screen();
    ASSERT_FALSE(screen.empty());

    player->Tap(Game().GetAskButton().GetCentre());
    ASSERT_EQ(g_shareImage.GetWidth(), width);
    ASSERT_EQ(g_shareImage.GetHeight(), gl.Height() * (1024 - 138) / 1024); // the view is 1024 units tall
    // How far the picture's pixel at a point of the UI world is from what the screen showed there.
    auto distance = [&](Vec3 const& at) {
        const Engine::Point p = player->ToView(at);
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        EXPECT_LT(y, g_shareImage.GetHeight());
        unsigned char const* rgb = g_shareImage.GetData() + y * g_shareImage.GetPitch() + x * 3;
        return Distance(uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2],
                        screen[static_cast<size_t>(y * width + x)]);
    };
    LetterGrid& grid = Game().GetGrid();
    for (int slot = 0; slot < grid.GetOrbCount(); ++slot) {
        if (player->ToView(grid.GetSlotPos(slot)).y < static_cast<float>(g_shareImage.GetHeight())) {
            EXPECT_LT(distance(grid.GetSlotPos(slot)), 24) << "letter " << slot;
        }
    }
    ChallengeBoardWords const& words = Game().GetBoard().GetWords();
    const int card = words.GetRow(0).cards[0];
    EXPECT_GT(
        distance(Game().GetBoard().GetLayout().transform.GetTranslation() + words.GetTarget(card).GetTranslation()), 64)
        << "a card of the word found";
    EXPECT_GT(distance(WorldPoint(UI::pTop->MenuButton().GetLayout(), Anchor::Centre)), 64) << "the top bar";
}

TEST_F(ChallengePlay, FiveRoundsOfADayWithARestartAndAHint) {
    player->Host().SetClock(kNoon);
    const int day = GameData::GetDailyDayIndex(static_cast<unsigned>(kNoon));
    ToChallenge();
    EXPECT_EQ(gDayIndex, day);
    Shot("challenge_round1");

    // A hint comes when the finger lifts on its button: one that slides off first gives none.
    const int coins = GetState().GetUserData().coins;
    const Engine::Point hint = player->ToView(Game().GetHintButton().GetCentre());
    player->Host().TouchDown(0, hint.x, hint.y);
    Settle(0.2);
    player->Host().TouchMove(0, hint.x, hint.y - 150);
    Settle(0.1);
    player->Host().TouchUp(0);
    Settle(0.1);
    EXPECT_EQ(GetState().GetUserData().coins, coins);

    // A hint costs 100 coins and uncovers a letter that stays after the restart.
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

    // Under the header every round of the day has its place, so the round won reads as one of five and not as a
    // coin left hanging over the meter: the places of the rounds to play stand out of the band between them.
    {
        const std::vector<uint32_t> screen = Screen();
        const int width = player->Host().Gl().Width();
        auto pixel = [&](Vec3 const& at) {
            const Engine::Point p = player->ToView(at);
            return screen[static_cast<size_t>(static_cast<int>(p.y) * width + static_cast<int>(p.x))];
        };
        for (int round = 1; round < 5; ++round) {
            const Vec3 place = WorldPoint(Game().GetRoundPlace(round).GetLayout(), Anchor::Centre);
            const Vec3 between =
                (place + WorldPoint(Game().GetRoundPlace(round - 1).GetLayout(), Anchor::Centre)) * 0.5f;
            EXPECT_GT(Distance(pixel(place), pixel(between)), 16) << "round " << round + 1;
        }
        Shot("challenge_round2");
    }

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
