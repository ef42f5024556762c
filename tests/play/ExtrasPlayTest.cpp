// What surrounds the puzzle, played through touches on the shipped pack: the level-complete screen's rewards and
// offers, the extra-words panel's hint and collect, and the pause menu's way home.
#include "core/sound/SoundIds.h"
#include "game/data/GameData.h"
#include "game/dialogs/LoadUI.h"
#include "game/dialogs/PauseMenu.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/ExtraWordUI.h"
#include "game/puzzle/LevelComplete.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/theme/ThemeUI.h"
#include "game/topbar/ShopUI.h"
#include "game/topbar/TopUI.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/device/Graphics.h"
#include "render/text/Font.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/LevelMenu.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/Settings.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

Vec3 CentreOf(Layout const& layout) {
    const QEL::TRect<float> rect = WorldRect(layout);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

UserData const& User() {
    return GetState().GetUserData();
}

std::string LastParam(Java::ScriptedAnswers const& java, std::string const& event) {
    std::string params;
    for (auto const& call : java.CallsOf("Analytics_LogEvent"))
        if (call.args[0].text == event)
            params = call.args[1].text;
    return params;
}

class ExtrasPlay : public ::testing::Test {
protected:
    // The puzzle screen on `level`, as the highest level, with every lesson seen.
    AnagramGame& PlayLevel(int level) {
        EXPECT_TRUE(m_player.WaitUntil([] { return UI::pLoad->GetState() == LoadUI::Done; }, 3));
        ChangeUser([level](UserData& u) {
            u.currentLevel = int16_t(level);
            u.highestLevel = int16_t(level);
            u.flagsB |= kBasicTutorialDone | kHintTutorialDone | kCoinTileTutorialDone | kShuffleTutorialDone |
                        kAskTutorialDone | kExtraWordTutorialDone;
            u.flagsA &= ~uint32_t(kDailyPrizeDue); // the daily prize would open over the puzzle
        });
        auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
        m_player.Tap(CentreOf(menu.GetMenuButton(0).GetLayout()));
        auto& game = *static_cast<AnagramGame*>(UI::pGame);
        EXPECT_TRUE(m_player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 4));
        return game;
    }
    // The record as the puzzle screen leaves it when `level` is complete for the first time.
    static void Finished(int level) {
        PuzzleData p = GameData::GetInstance()->GetPuzzle(level);
        p.plays = 1;
        GetPuzzleState().SavePuzzle(level, p);
        ChangeUser([level](UserData& u) {
            u.currentLevel = int16_t(level);
            u.highestLevel = int16_t(level + 1);
        });
    }
    bool Shows(UIElement& parent, UIElement& child) {
        return m_player.WaitUntil([&] { return parent.HasElement(&child); }, 6);
    }

    Player m_player;
    // The dialogs go before the game does: they hold places in its vertex buffers.
    LevelComplete m_complete;
    PuzzleData m_puzzle;
    ExtraWordUI m_panel;
    PauseMenu m_pause;
};

} // namespace

TEST_F(ExtrasPlay, AChaptersReelsPayOnCollectAndTheReviewPaysAHundred) {
    PlayLevel(30);
    const int level = GameSteps::LastOfPack(2);
    Finished(level);
    m_complete.Open(UI::pTop);
    const int reward = m_complete.GetOutcome().reward;
    ASSERT_GT(reward, 0);
    UIBit<Button>& collect = m_complete.GetButton(LevelComplete::Collect);
    UIBit<Button>& review = m_complete.GetButton(LevelComplete::Review);
    ASSERT_TRUE(Shows(m_complete, collect));
    ASSERT_TRUE(m_complete.HasElement(&review)); // a player past the second chapter who has not rated
    m_player.Wait(1.5);
    const int coins = User().coins;
    m_player.Tap(CentreOf(review.GetLayout()));
    EXPECT_EQ(User().coins, coins + 100);
    EXPECT_NE(User().flagsB & kWentToRate, 0u);
    m_player.Tap(CentreOf(collect.GetLayout()));
    EXPECT_EQ(User().coins, coins + 100 + reward);
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pTop->HasElement(&m_complete); }, 4));
    EXPECT_EQ(User().currentLevel, level + 1);
}

// The video and share buttons are hidden in the game; shown, they work. (On an ordinary level any press goes on,
// so they are tried on a chapter's end, where only the collect button does.)
TEST_F(ExtrasPlay, TheHiddenVideoAndShareOffersWorkWhenShown) {
    PlayLevel(30);
    Finished(GameSteps::LastOfPack(0));
    m_complete.Open(UI::pTop);
    UIBit<Button>& collect = m_complete.GetButton(LevelComplete::Collect);
    ASSERT_TRUE(Shows(m_complete, collect));
    m_player.Wait(1.5);
    UIBit<Button>& video = m_complete.GetButton(LevelComplete::Video);
    video.Open(&m_complete);
    m_player.Wait(0.1);
    const int before = UI::pTop->GetChildCount();
    m_player.Tap(CentreOf(video.GetLayout())); // no advert is ready: a dialog says so
    EXPECT_NE(LastParam(m_player.Host().Java(), "ExtraRewardVideoTapped").find("AdAvailable\t0"), std::string::npos);
    ASSERT_EQ(UI::pTop->GetChildCount(), before + 1);
    UI::pTop->GetChild(before)->Close();

    UIBit<Button>& share = m_complete.GetButton(LevelComplete::Share);
    share.Open(&m_complete);
    m_player.Wait(0.1);
    const int coins = User().coins;
    m_player.Tap(CentreOf(share.GetLayout()));
    Social::Answer(Social::SignIn, Social::Code::Success);
    m_player.Wait(0.1);
    Social::Answer(Social::ShareRequest, Social::Code::Success);
    m_player.Wait(0.5);
    EXPECT_EQ(User().coins, coins + 75);
    EXPECT_TRUE(gRewardShareSuccess);
    EXPECT_EQ(UI::pTop->GetChildCount(), before); // the offer has closed
}

TEST_F(ExtrasPlay, TheExtraWordHintUncoversALetterAndAFullPotIsCollected) {
    AnagramGame& game = PlayLevel(30);
    PuzzleData& puzzle = m_puzzle;
    puzzle = game.GetPuzzle();
    ChangeUser([](UserData& u) {
        u.coins = 500;
        u.potCount = 5;
    });
    ExtraWordUI& panel = m_panel;
    panel.Initialize(puzzle, {0, 300, 0}, User().potCount, User().potSize);
    panel.Open(UI::pGame);
    m_player.Wait(1.5);
    m_player.Tap(CentreOf(panel.GetHintButton().GetLayout()));
    EXPECT_EQ(User().coins, 400);
    int revealed = 0;
    for (PuzzleWord const& w : puzzle.words)
        revealed += w.revealed;
    EXPECT_EQ(revealed, 1);

    ASSERT_TRUE(panel.HasElement(&panel.GetCollectButton()));
    m_player.Tap(CentreOf(panel.GetCollectButton().GetLayout()));
    EXPECT_EQ(User().coins, 400 + GameData::GetInstance()->GetExtraReward(0));
    EXPECT_EQ(User().potLevel, 1);
    EXPECT_EQ(User().potCount, 0);
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pGame->HasElement(&panel); }, 1));
}

// With no extra word the panel says so in a box half the board wide; the pot's count stands white in the middle of
// the meter, a little low, at its own size, also once the fill has passed it.
TEST_F(ExtrasPlay, TheEmptyListWrapsInHalfTheBoardAndTheCountStandsWhiteInTheMeter) {
    AnagramGame& game = PlayLevel(30);
    PuzzleData& puzzle = m_puzzle;
    puzzle = game.GetPuzzle();
    for (PuzzleWord& w : puzzle.words)
        if (w.type == WordType::Extra)
            w.type = WordType::WrongLength;
    ExtraWordUI& panel = m_panel;
    panel.Initialize(puzzle, {0, 300, 0}, User().potCount, User().potSize);
    panel.Open(UI::pGame);
    m_player.Wait(1.5);
    EXPECT_NE(panel.GetEmptyText().GetShader(), Shader::None);
    EXPECT_FLOAT_EQ(panel.GetEmptyText().layout.size.x, (panel.GetBoard().layout.size.x - 32) / 2 + 32);
    m_player.Tap(CentreOf(panel.GetCloseButton().GetLayout()));
    ASSERT_TRUE(m_player.WaitUntil([&] { return !UI::pGame->HasElement(&panel); }, 1));

    ChangeUser([](UserData& u) { u.potCount = static_cast<int16_t>(u.potSize - 1); });
    ASSERT_GT(2 * User().potCount, User().potSize);
    puzzle = game.GetPuzzle();
    panel.Initialize(puzzle, {0, 300, 0}, User().potCount, User().potSize);
    panel.Open(UI::pGame);
    m_player.Wait(1.5);
    ASSERT_GT(panel.GetMeterValue(), 0.5f);
    UIText const& count = panel.GetProgressText();
    const Vec3 centre = CentreOf(count.layout);
    const Vec3 meter = CentreOf(panel.GetMeter().layout);
    EXPECT_NEAR(centre.x, meter.x, 0.01f);
    EXPECT_NEAR(centre.y, meter.y + 4, 0.01f);
    EXPECT_EQ(count.GetColor(), Palette::White);
    EXPECT_FLOAT_EQ(count.layout.scale.x, 1);
}

// A hidden letter is drawn as an empty card of the theme's board: a character of the extra-words font of its own
// in each theme, about as wide and as tall as a capital; uncovered letters stay letters.
TEST_F(ExtrasPlay, HiddenLettersAreTheThemesEmptyCards) {
    AnagramGame& game = PlayLevel(30);
    PuzzleData& puzzle = m_puzzle;
    puzzle = game.GetPuzzle();
    int extra = 0;
    for (PuzzleWord& w : puzzle.words) {
        if (w.type != WordType::Extra)
            continue;
        if (extra == 0)
            w.state = kFoundBefore;
        else if (extra == 1)
            w.revealed = 1;
        ++extra;
    }
    ASSERT_GT(extra, 2);
    auto const* font = static_cast<BitMapFont const*>(GetFontResource(Fonts::Extra));
    ASSERT_NE(font, nullptr);
    _Glyph const& capital = font->GetGlyph(L'E');
    std::vector<wchar_t> cards;
    for (int theme = 0; theme < Theme::kThemeCount; ++theme) {
        Theme::LoadTheme(theme);
        const wchar_t card = Theme::GetHiddenLetter();
        cards.push_back(card);
        ASSERT_TRUE(font->IsValidGlyph(card)) << Theme::GetName(theme);
        _Glyph const& g = font->GetGlyph(card);
        EXPECT_GT(g.advanceX, 0.8f * capital.advanceX) << Theme::GetName(theme);
        EXPECT_LT(g.advanceX, 1.4f * capital.advanceX) << Theme::GetName(theme);
        EXPECT_GT(g.height, capital.height) << Theme::GetName(theme);

        m_panel.Initialize(puzzle, {0, 300, 0}, User().potCount, User().potSize);
        ExtraWordList const& list = m_panel.GetList();
        for (int i = 0; i < list.Count(); ++i) {
            ExtraWordList::Entry const& e = list.Get(i);
            CString<wchar_t> const& drawn = m_panel.GetWordText(i).GetText();
            ASSERT_EQ(drawn.Length(), e.length);
            for (int k = 0; k < e.length; ++k)
                EXPECT_EQ(drawn[k], e.found || k < e.revealed ? e.word[k] : card)
                    << Theme::GetName(theme) << ", word " << i << ", letter " << k;
        }
    }
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(std::unique(cards.begin(), cards.end()), cards.end()); // a card of its own in each theme
}

// The hints go from word to word, the least uncovered first; the one that uncovers a word's last letter counts it for
// the pot, and when that fills the pot the collect button takes the close button's place. Without the coins the
// hint opens the shop. The close button just leaves.
TEST_F(ExtrasPlay, ExtraWordHintsFillThePotAndTheCloseButtonLeaves) {
    AnagramGame& game = PlayLevel(30);
    PuzzleData& puzzle = m_puzzle;
    puzzle = game.GetPuzzle();
    ExtraWordUI& panel = m_panel;
    auto open = [&] {
        panel.Initialize(puzzle, {0, 300, 0}, User().potCount, User().potSize);
        panel.Open(UI::pGame);
        m_player.Wait(1.5);
    };
    auto count = [&](char const* name) {
        const std::vector<std::string> events = GameSteps::Events(m_player);
        return std::count(events.begin(), events.end(), name);
    };

    open();
    ASSERT_TRUE(panel.HasElement(&panel.GetCloseButton()));
    const int coins = User().coins;
    m_player.Tap(CentreOf(panel.GetCloseButton().GetLayout()));
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pGame->HasElement(&panel); }, 1));
    EXPECT_EQ(User().coins, coins);

    ChangeUser([](UserData& u) {
        u.coins = 10000;
        u.potCount = static_cast<int16_t>(u.potSize - 1);
    });
    open();
    ASSERT_TRUE(panel.HasElement(&panel.GetCloseButton()));
    m_player.Host().ClearSounds();
    int taps = 0;
    for (; taps < 200 && User().potCount < User().potSize; ++taps) {
        m_player.Tap(CentreOf(panel.GetHintButton().GetLayout()));
        m_player.Wait(0.1);
    }
    ASSERT_EQ(User().potCount, User().potSize);
    EXPECT_EQ(User().coins, 10000 - 100 * taps);
    EXPECT_EQ(count("ExtraHint"), taps);
    auto const& sounds = m_player.Host().Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Sfx::WordExtra), sounds.end());
    // The letters went round the words still to find: none is two letters ahead of another.
    int least = 1000;
    int most = 0;
    for (PuzzleWord const& w : puzzle.words) {
        if (w.type != WordType::Extra || w.state != kNotFound)
            continue;
        least = std::min(least, w.revealed);
        most = std::max(most, w.revealed);
    }
    EXPECT_LE(most - least, 1);
    EXPECT_TRUE(panel.HasElement(&panel.GetCollectButton()));
    EXPECT_FALSE(panel.HasElement(&panel.GetCloseButton()));

    ChangeUser([](UserData& u) { u.coins = 50; });
    m_player.Tap(CentreOf(panel.GetHintButton().GetLayout()));
    EXPECT_EQ(count("ExtraHintNoCoins"), 1);
    EXPECT_EQ(User().coins, 50);
    EXPECT_TRUE(m_player.WaitUntil([] { return UI::pShop->IsOpen(); }, 1));
}

TEST_F(ExtrasPlay, ThePauseMenuGoesHomeAndGivesTheFocusBack) {
    PlayLevel(30);
    PauseMenu& pause = m_pause;
    pause.Open(UI::pTop);
    EXPECT_EQ(UI::pTop->GetInputFocus(), &pause);
    m_player.Wait(1.3);
    m_player.Tap(CentreOf(pause.GetButton(0).GetLayout()));
    EXPECT_TRUE(m_player.WaitUntil([] { return UI::pMainMenu->IsOpen(); }, 1));
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pTop->HasElement(&pause); }, 1));
    EXPECT_EQ(UI::pTop->GetInputFocus(), nullptr);
}

// A share whose answer never comes: asking again on the same puzzle is refused while it waits, but after the
// player went home and came back the ask button asks again.
TEST_F(ExtrasPlay, AnAskLeftUnansweredIsRefusedOnlyUntilThePlayerLeavesThePuzzle) {
    AnagramGame& game = PlayLevel(30);
    auto asks = [&] { return m_player.Host().Java().CallsOf("SocialShare").size(); };
    auto ask = [&] {
        m_player.Tap(game.GetAskButton().GetCentre());
        m_player.Wait(0.5);
    };
    ask();
    ask();
    EXPECT_EQ(asks(), 1u) << "a second ask while the first waits";
    m_pause.Open(UI::pTop);
    m_player.Wait(1.3);
    m_player.Tap(CentreOf(m_pause.GetButton(0).GetLayout()));
    ASSERT_TRUE(m_player.WaitUntil([] { return UI::pMainMenu->IsOpen(); }, 2));
    m_player.Wait(1);
    m_player.Tap(CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    ASSERT_TRUE(m_player.WaitUntil([&] { return game.IsOpen() && game.GetGameState() == AnagramGame::Playing; }, 4));
    m_player.Wait(1);
    ask();
    EXPECT_EQ(asks(), 2u) << "the ask after coming back";
}

// The pause menu's other buttons: the settings open above it and it stays; the close button; the themes, with
// their entry marked as used; the levels, at the chapter being played.
TEST_F(ExtrasPlay, ThePauseMenusOtherButtonsGoWhereTheySay) {
    PlayLevel(30);
    PauseMenu& pause = m_pause;
    auto open = [&] {
        pause.Open(UI::pTop);
        m_player.Wait(1.3);
    };
    auto tap = [&](UIBit<Button>& button) { m_player.Tap(CentreOf(button.GetLayout())); };

    open();
    tap(pause.GetButton(2));
    auto& settings = *static_cast<Settings*>(UI::pSettings);
    ASSERT_TRUE(m_player.WaitUntil([] { return UI::pSettings->IsOpen(); }, 1));
    m_player.Wait(0.6);
    EXPECT_TRUE(UI::pTop->HasElement(&pause));
    tap(settings.GetCloseButton());
    EXPECT_TRUE(m_player.WaitUntil([] { return !UI::pSettings->IsOpen(); }, 1));
    EXPECT_EQ(UI::pTop->GetInputFocus(), &pause);
    tap(pause.GetCloseButton());
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pTop->HasElement(&pause); }, 1));
    EXPECT_TRUE(UI::pGame->IsOpen());

    open();
    tap(pause.GetButton(3));
    ASSERT_TRUE(m_player.WaitUntil([] { return UI::pThemes->IsOpen(); }, 1));
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pTop->HasElement(&pause); }, 1));
    EXPECT_NE(User().flagsB & kThemesFromPauseUsed, 0u);
    m_player.Wait(1);
    tap(static_cast<ThemeUI*>(UI::pThemes)->GetCloseButton());
    EXPECT_TRUE(m_player.WaitUntil([] { return !UI::pThemes->IsOpen(); }, 2));

    open();
    tap(pause.GetButton(1));
    ASSERT_TRUE(m_player.WaitUntil([] { return UI::pLevelMenu->IsOpen(); }, 2));
    EXPECT_TRUE(m_player.WaitUntil([&] { return !UI::pTop->HasElement(&pause); }, 1));
    EXPECT_FALSE(UI::pGame->IsOpen());
    const int pack = GameData::GetInstance()->GetPackLevel(30).pack;
    EXPECT_TRUE(static_cast<LevelMenu*>(UI::pLevelMenu)->GetPack(pack).open);
    const std::vector<std::string> events = GameSteps::Events(m_player);
    EXPECT_EQ(std::count(events.begin(), events.end(), "PuzzleBackButton"), 1);
}

// The last level of the first chapter played by touch: the victory, the reels with the chapter's prize, the
// collect button, the coins, and on to the first level of the next chapter.
TEST_F(ExtrasPlay, TheFirstChaptersPrizeIsCollectedAfterItsLastLevel) {
    const int last = GameSteps::LastOfPack(0);
    AnagramGame& game = PlayLevel(last);
    m_player.Wait(1);
    PuzzleData const& puzzle = game.GetPuzzle();
    for (int i = 0; i < puzzle.words.Count(); ++i) {
        if (puzzle.words[i].type != WordType::Board || puzzle.words[i].state == kFoundThisPlay)
            continue;
        ASSERT_TRUE(GameSteps::SpellOnWheel(m_player, game, puzzle.words[i].text));
        m_player.Wait(0.3);
    }
    ASSERT_TRUE(m_player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Complete; }, 3));
    LevelComplete* complete = nullptr;
    ASSERT_TRUE(m_player.WaitUntil(
        [&] {
            for (int i = 0; i < UI::pTop->GetChildCount() && !complete; ++i)
                complete = dynamic_cast<LevelComplete*>(UI::pTop->GetChild(i));
            return complete != nullptr;
        },
        4));
    const int reward = complete->GetOutcome().reward;
    ASSERT_TRUE(complete->GetOutcome().rewardPlay);
    UIBit<Button>& collect = complete->GetButton(LevelComplete::Collect);
    ASSERT_TRUE(Shows(*complete, collect));
    m_player.Wait(1.5);
    // The prize is in the balance since the last word; the count holds it back until it is collected.
    const int shown = static_cast<int>(UI::pTop->GetShownValue());
    EXPECT_EQ(User().coins, shown + reward);
    m_player.Tap(CentreOf(collect.GetLayout()));
    EXPECT_EQ(User().coins, shown + reward);
    ASSERT_TRUE(m_player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 8));
    EXPECT_EQ(User().currentLevel, last + 1);
    EXPECT_EQ(GameData::GetInstance()->GetPackLevel(User().currentLevel).pack, 1);

    const std::vector<std::string> events = GameSteps::Events(m_player);
    for (char const* name : {"PackComplete", "LevelReward"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
    EXPECT_EQ(m_player.Host().Java().CallsOf("Analytics_LogAttribution").size(), 1u);
}

// However many extra words a level has, from one to the most any level has, the list stands inside the board and
// clear of the hint button below it, on a large screen too; hidden and found, whose letters are wider.
TEST(ExtraWordsPanel, EveryLengthOfListFitsTheBoardAboveTheHintButton) {
    TestHost::Settings large;
    large.width = 1080;
    large.height = 1920;
    Player player(large);
    ASSERT_TRUE(player.WaitUntil([] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done; }, 5));
    GameData const& data = *GameData::GetInstance();
    PuzzleData most;
    int extras = 0;
    for (int k = 0; k < data.GetPuzzleCount(); ++k) {
        PuzzleData p = data.GetPuzzle(k);
        const int n = p.GetRemaining(WordType::Extra, false);
        if (n > extras) {
            extras = n;
            most = p;
        }
    }
    ASSERT_GT(extras, 4);
    ExtraWordUI panel;
    for (bool found : {false, true}) {
        for (int n = 1; n <= extras; ++n) {
            PuzzleData puzzle = most;
            int kept = 0;
            for (PuzzleWord& w : puzzle.words) {
                if (w.type != WordType::Extra)
                    continue;
                if (kept++ >= n)
                    w.type = WordType::WrongLength;
                else if (found)
                    w.state = kFoundThisPlay;
            }
            panel.Initialize(puzzle, {0, 300, 0}, 0, 5);
            ExtraWordList const& list = panel.GetList();
            ASSERT_EQ(list.Count(), n);
            const QEL::TRect<float> board = WorldRect(panel.GetBoard().layout);
            const QEL::TRect<float> hint = WorldRect(panel.GetHintButton().GetLayout());
            const Vec3 panelCentre = CentreOf(panel.GetLayout());
            for (int i = 0; i < n; ++i) {
                ExtraWordList::Entry const& e = list.Get(i);
                const Vec3 c = panelCentre + e.centre;
                const float half = list.GetRowHeight() / 2;
                EXPECT_GE(c.x - e.width / 2, board.x + 16 - 1) << n << " words, word " << i;
                EXPECT_LE(c.x + e.width / 2, board.x + board.width - 16 + 1) << n << " words, word " << i;
                EXPECT_GE(c.y - half, board.y + 16 - 1) << n << " words, word " << i;
                EXPECT_LE(c.y + half, hint.y) << n << " words, word " << i << (found ? ", found" : ", hidden");
            }
        }
    }
}
