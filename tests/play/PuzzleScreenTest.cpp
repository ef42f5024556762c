#include "core/services/Ads.h"
#include "core/services/Social.h"
#include "core/sound/SoundIds.h"
#include "core/text/Format.h"
#include "game/data/GameData.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/theme/ThemeUI.h"
#include "game/topbar/TopUI.h"
#include "platform/image/Image.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/MainMenu.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

Vec3 CentreOf(Layout const& layout) {
    const QEL::TRect<float> rect = WorldRect(layout);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

// From the loading picture through the menu's Play button to a puzzle in play.
void OpenPuzzle(Player& player) {
    ASSERT_TRUE(player.WaitUntil([] { return UI::pLoad->GetState() == LoadUI::Done; }, 3));
    player.Tap(CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    ASSERT_TRUE(
        player.WaitUntil([] { return UI::pGame->IsOpen() && Game().GetGameState() == AnagramGame::Playing; }, 3));
}

// The wheel's slot that shows `letter`, skipping the slots in `used`.
int SlotOf(wchar_t letter, std::vector<int> const& used) {
    LetterGrid& grid = Game().GetGrid();
    for (int s = 0; s < grid.GetOrbCount(); ++s)
        if (grid.GetOrb(s).letter == letter && std::find(used.begin(), used.end(), s) == used.end())
            return s;
    return -1;
}

// One finger through the letters of `word`, each on its own piece.
std::vector<Vec3> PathOf(wchar_t const* word) {
    std::vector<int> used;
    std::vector<Vec3> points;
    for (wchar_t const* c = word; *c; ++c) {
        const int slot = SlotOf(*c, used);
        EXPECT_GE(slot, 0) << "no piece for a letter of the word";
        if (slot < 0)
            break;
        used.push_back(slot);
        points.push_back(Game().GetGrid().GetSlotPos(slot));
    }
    return points;
}

// Board word `k` of the level in play; the first is the longest, and on the first level the second is the short
// word that the first lesson asks for.
std::wstring BoardWord(int k) {
    return Game().GetPuzzle().words[k].text.Str();
}

// The letters of the longest board word in an order that spells no word.
std::wstring NoWord() {
    std::wstring letters = BoardWord(0);
    std::sort(letters.begin(), letters.end());
    while (GameData::GetInstance()->FindWord(letters.c_str(), false, nullptr) &&
           std::next_permutation(letters.begin(), letters.end())) {
    }
    return letters;
}

bool Played(Player& player, uint32_t sound) {
    auto const& s = player.Host().Sounds();
    return std::find(s.begin(), s.end(), sound) != s.end();
}

// The first lesson on the first level, then its end: the game moves on to the second level.
void PlayFirstLevel(Player& player) {
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetTutorial().IsOpen(); }, 2));
    player.Host().ClearSounds();
    const std::wstring longWord = BoardWord(0);
    player.Swipe(PathOf(longWord.c_str())); // the lesson asks for the short word first
    EXPECT_TRUE(Played(player, Sfx::WordRejected));
    EXPECT_NE(Game().GetPuzzle().words[0].state, kFoundThisPlay);
    player.Swipe(PathOf(BoardWord(1).c_str()));
    EXPECT_TRUE(Played(player, Sfx::WordAccepted));
    player.Wait(1);
    player.Swipe(PathOf(longWord.c_str()));
    // The level-complete screen: a tap once its text shows goes on to the next level.
    LevelComplete& done = Game().GetLevelComplete();
    ASSERT_TRUE(player.WaitUntil([&] { return done.GetState() == LevelComplete::Content; }, 6));
    player.Wait(1);
    player.Tap({0, 0, 0});
    ASSERT_TRUE(player.WaitUntil([] { return GetState().GetUserData().currentLevel == 1; }, 6));
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, 3));
}

TEST(PuzzleScreen, TeachesTheFirstLevelAndJudgesWords) {
    Player player;
    OpenPuzzle(player);
    EXPECT_EQ(GetState().GetUserData().currentLevel, 0);
    PlayFirstLevel(player);
    EXPECT_EQ(GetState().GetUserData().highestLevel, 1);

    // On the second level: a word of no use, then a word entered twice.
    player.Host().ClearSounds();
    player.Swipe(PathOf(NoWord().c_str()));
    EXPECT_TRUE(Played(player, Sfx::WordRejected));
    EXPECT_EQ(Game().GetStreak(), -1);
    const std::wstring word = BoardWord(0);
    player.Swipe(PathOf(word.c_str()));
    EXPECT_EQ(Game().GetPuzzle().words[0].state, kFoundThisPlay);
    player.Host().ClearSounds();
    player.Swipe(PathOf(word.c_str()));
    EXPECT_TRUE(Played(player, Sfx::WordFoundBefore));
    EXPECT_TRUE(Game().GetNotice().IsOpen());
}

using Rect = QEL::TRect<float>;

bool Overlap(Rect const& a, Rect const& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Around(Vec3 const& centre, Vec2 const& size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// What the first lesson's player must see: the banner, the cards on the board and the wheel's letters.
std::vector<Rect> InSight() {
    std::vector<Rect> seen{WorldRect(Game().GetWordEnter().GetLayout())};
    Board& board = Game().GetBoard();
    for (int row = 0; row < board.GetWordCount(); ++row)
        for (int col = 0; col < board.GetWord(row).Length(); ++col) {
            BoardCard& card = board.GetCard(row, col);
            Vec3 at = card.position;
            board.GetLayout().GetTransform().TransformPos(at);
            if (card.IsActive())
                seen.push_back(Around(at, card.size));
        }
    LetterGrid& grid = Game().GetGrid();
    for (int slot = 0; slot < grid.GetOrbCount(); ++slot)
        seen.push_back(Around(grid.GetSlotPos(slot), {grid.GetOrbSize(), grid.GetOrbSize()}));
    return seen;
}

float Brightness(Player& player, Vec3 const& at) {
    const Engine::Point p = player.ToView(at);
    const uint32_t c = player.Host().Gl().Pixel(int(p.x), int(p.y));
    return float(((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff));
}

// Each popup of the swipe lesson stands clear of the banner, the board's cards and the letters, and its veil leaves
// the banner and the board as bright as they are without it.
void ExpectLessonInSight(Player& player, std::vector<Vec3> const& lit) {
    const Rect popup = WorldRect(Game().GetTutorial().GetLayout());
    for (Rect const& r : InSight())
        EXPECT_FALSE(Overlap(popup, r)) << "the popup at y " << popup.y << " covers something at y " << r.y;
    player.Host().Draw(0);
    std::vector<float> veiled;
    for (Vec3 const& at : lit)
        veiled.push_back(Brightness(player, at));
    Game().GetTutorial().Close();
    player.Host().Draw(0);
    for (std::size_t i = 0; i < lit.size(); ++i)
        EXPECT_GE(veiled[i], 0.8f * Brightness(player, lit[i])) << "darkened at y " << lit[i].y;
}

TEST(PuzzleScreen, TheFirstLessonLeavesTheBannerTheBoardAndTheLettersInSight) {
    Player player;
    OpenPuzzle(player);
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetTutorial().IsOpen(); }, 2));
    player.Wait(1);
    // The finger holds the short word on the wheel: the banner shows it under the first popup.
    const std::vector<Vec3> path = PathOf(BoardWord(1).c_str());
    Engine::Point at = player.ToView(path[0]);
    player.Host().TouchDown(0, at.x, at.y);
    player.Wait(0.2);
    at = player.ToView(path[1]);
    player.Host().TouchMove(0, at.x, at.y);
    player.Wait(0.2);
    ASSERT_FALSE(Game().GetGrid().GetSelectedWord().IsEmpty());
    Board& board = Game().GetBoard();
    auto cardAt = [&](int row, int col) {
        Vec3 p = board.GetCard(row, col).position;
        board.GetLayout().GetTransform().TransformPos(p);
        return p;
    };
    const int shortWord = 1;
    const int longWord = 0;
    const Vec3 banner = CentreOf(Game().GetWordEnter().GetLayout());
    ExpectLessonInSight(player, {banner, cardAt(shortWord, 0)});
    player.Host().TouchUp(0);
    // The second popup, once the short word is found: the word to find next is on the board.
    ASSERT_TRUE(
        player.WaitUntil([] { return Game().GetTutorial().IsOpen() && Game().GetTutorial().GetStep() == 1; }, 3));
    player.Wait(1);
    ExpectLessonInSight(player, {cardAt(longWord, 0), cardAt(longWord, 2), cardAt(shortWord, 1)});
}

TEST(PuzzleScreen, TakesBackLettersHintsShufflesAndKeepsItsPlaceAcrossARestart) {
    Player player;
    OpenPuzzle(player);
    PlayFirstLevel(player);

    // The second level's second word, its last letter taken back on the way and crossed again. The hint then
    // uncovers the first letter of the word left.
    const int found = 1;
    const int hinted = 0;
    const wchar_t hintedLetter = BoardWord(hinted)[0];
    std::vector<Vec3> path = PathOf(BoardWord(found).c_str());
    path.insert(path.end(), {path[path.size() - 2], path.back()});
    player.Swipe(path);
    EXPECT_EQ(Game().GetPuzzle().words[found].state, kFoundThisPlay);

    const int coins = GetState().GetUserData().coins;
    player.Wait(1);
    player.Tap(Game().GetHintButton().GetCentre());
    EXPECT_EQ(GetState().GetUserData().coins, coins - 100);
    EXPECT_EQ(Game().GetPuzzle().words[hinted].revealed, 1);

    const CString<wchar_t> before = Game().GetGrid().GetSeedWord();
    player.Host().ClearSounds();
    player.Tap(Game().GetShuffleButton().GetCentre());
    EXPECT_TRUE(Played(player, Sfx::Shuffle));
    EXPECT_FALSE(Game().GetGrid().GetSeedWord() == before);

    player.Restart();
    OpenPuzzle(player);
    EXPECT_EQ(GetState().GetUserData().currentLevel, 1);
    EXPECT_EQ(GetState().GetUserData().coins, coins - 100);
    EXPECT_EQ(Game().GetPuzzle().words[found].state, kFoundThisPlay);
    EXPECT_EQ(Game().GetPuzzle().words[hinted].revealed, 1);
    EXPECT_EQ(Game().GetBoard().GetCard(hinted, 0).letter, hintedLetter);
}

// Every theme in turn while a puzzle is open: the old theme's pictures are freed under sprites that drew them a
// frame before, and the screen goes on drawing with the new ones.
TEST(PuzzleScreen, ChangesThemeInTheMiddleOfAPuzzle) {
    Player player;
    OpenPuzzle(player);
    PlayFirstLevel(player);
    auto& picker = *static_cast<ThemeUI*>(UI::pThemes);
    for (int tile = 0; tile < ThemeUI::kTiles; ++tile) {
        picker.Open(UI::pTop);
        ASSERT_TRUE(player.WaitUntil([&] { return picker.GetState() == ThemeUI::Ready; }, 1));
        const int theme = picker.GetTileTheme(tile);
        player.Tap(CentreOf(picker.GetTileLayout(tile).GetTransformed()));
        EXPECT_EQ(GetState().GetUserData().theme, theme);
        ASSERT_TRUE(player.WaitUntil([&] { return !picker.IsOpen(); }, 3));
        EXPECT_EQ(Theme::currThemeIndex, theme);
        player.Wait(1.5);
        EXPECT_GT(Theme::GetAnim(Theme::Pic::WheelLetters).width, 0);
        player.Swipe(PathOf(BoardWord(0).c_str()));
        player.Wait(0.5);
    }
    EXPECT_EQ(Game().GetPuzzle().words[0].state, kFoundThisPlay);
}

// A short trip to the background brings up the interstitial; it gives nothing when no reward came.
TEST(PuzzleScreen, AShortAbsenceShowsAnInterstitialThatGivesNothing) {
    Player player;
    OpenPuzzle(player);
    PlayFirstLevel(player);
    player.Host().Java().Reply("GetAdState", Java::Answer{true, false, 2, {}});
    const int coins = GetState().GetUserData().coins;
    for (int trip = 0; trip < 2; ++trip) { // the first trip after a puzzle starts is forgiven
        player.Host().Background();
        player.Host().Foreground();
        player.Wait(0.1);
    }
    EXPECT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Advert; }, 1));
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, 10));
    EXPECT_EQ(GetState().GetUserData().coins, coins);
    for (PuzzleWord const& w : Game().GetPuzzle().words)
        EXPECT_EQ(w.revealed, 0);
}

// A hint tapped without the coins brings the shop lesson, whose arrow points at the coin counter, the way to the shop.
TEST(PuzzleScreen, TheOutOfCoinsLessonPointsAtTheCoinCounter) {
    Player player;
    OpenPuzzle(player);
    PlayFirstLevel(player);
    ChangeUser([](UserData& user) { user.coins = 0; });
    player.Tap(Game().GetHintButton().GetCentre());
    Tutorial const& lesson = Game().GetTutorial();
    ASSERT_TRUE(player.WaitUntil([&] { return lesson.IsOpen() && lesson.GetKind() == TutorialKind::Shop; }, 2));
    player.Wait(0.5);
    const Vec3 from = lesson.GetArrow().layout.GetTransform().GetTranslation();
    const Vec3 pointing = lesson.GetArrowTip() - from; // from the arrow's middle to its tip
    const Vec3 to = CentreOf(UI::pTop->CoinBox());
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float cosine = (pointing.x * dx + pointing.y * dy) / std::hypot(dx, dy) / std::hypot(pointing.x, pointing.y);
    EXPECT_GT(cosine, 0.95f);
}

int FreeHintQueries(Player& player) {
    int n = 0;
    for (auto const& call : player.Host().Java().CallsOf("GetAdState"))
        n += call.args.size() > 1 && call.args[1].text == "reward-freehint" ? 1 : 0;
    return n;
}

// An interstitial that reports a completed reward gives a free hint and starts the twenty minutes' wait for the
// next; the video button, hidden in the game, counts that wait down beneath itself once it is shown.
TEST(PuzzleScreen, ARewardedInterstitialGivesAFreeHintAndTheVideoButtonCountsDownTheWait) {
    Player player;
    OpenPuzzle(player);
    PlayFirstLevel(player);
    int adState = tovAds::Ready;
    player.Host().Java().Handle("GetAdState", [&](auto const&) { return Java::Answer{true, false, adState, {}}; });
    player.Host().Java().Reply("GetRewardResult", Java::Answer{true, false, 1, {}});
    tovAds::rewards.Push(tovAds::AdReward{"interstitial-suspend", "", L"", 0});
    const int coins = GetState().GetUserData().coins;
    for (int trip = 0; trip < 2; ++trip) { // the first trip after a puzzle starts is forgiven
        player.Host().Background();
        player.Host().Foreground();
        player.Wait(0.1);
    }
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Advert; }, 1));
    adState = tovAds::Showing;
    player.Wait(0.2);
    adState = tovAds::None;
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, 10));
    EXPECT_EQ(GetState().GetUserData().coins, coins); // the hint was free
    EXPECT_EQ(Game().GetPuzzle().freeHints, 1);
    const uint32_t due = GetState().GetUserData().nextFreeHintTime;
    EXPECT_GT(due, player.Host().Clock() + 1190);
    EXPECT_LE(due, player.Host().Clock() + 1200);

    GameButton& video = Game().GetVideoButton();
    EXPECT_FALSE(Game().HasElement(&video));
    video.Open(&Game());
    player.Wait(0.1);
    TextBox const& countdown = Game().GetFreeHintText();
    CString<wchar_t> expected;
    FormatTime(false, true, true, false, float(due - player.Host().Clock()), expected);
    EXPECT_EQ(countdown.GetText(), expected);
    EXPECT_EQ(countdown.GetText().Length(), 5); // minutes and seconds, "20:00"
    const Vec3 below = video.GetLayout().GetTransform().GetTranslation() + Vec3{0, 42, 0};
    EXPECT_NEAR(countdown.GetPos().x, below.x, 0.01f);
    EXPECT_NEAR(countdown.GetPos().y, below.y, 0.01f);
    EXPECT_TRUE(video.IsEnabled());
    // Once the wait is over the text goes, and the next puzzle asks whether the free-hint video is ready.
    player.Host().AdvanceClock(1200);
    player.Wait(0.1);
    EXPECT_TRUE(countdown.GetText().IsEmpty());
    tovAds::AddAd(tovAds::Rewarded, "reward-freehint");
    const int asked = FreeHintQueries(player);
    Game().Start();
    EXPECT_EQ(FreeHintQueries(player), asked + 1);
    ChangeUser([](UserData& user) { user.nextFreeHintTime = uint32_t(-1); });
    Game().Start();
    EXPECT_EQ(FreeHintQueries(player), asked + 1); // not while the wait runs
}

std::vector<std::string> Events(Player& player) {
    std::vector<std::string> names;
    for (auto const& call : player.Host().Java().CallsOf("Analytics_LogEvent"))
        names.push_back(call.args[0].text);
    return names;
}

bool Logged(Player& player, std::string const& name) {
    const std::vector<std::string> names = Events(player);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Asking a friend shares a picture of the puzzle: it is saved as a JPEG of the top of the screen, and the
// answer of the share sheet is logged; only a share that went out is reported for attribution.
TEST(PuzzleScreen, SharesAPictureOfThePuzzleWithAFriend) {
    Player player;
    OpenPuzzle(player);
    PlayFirstLevel(player);
    player.Wait(1);
    player.Tap(Game().GetAskButton().GetCentre());
    EXPECT_TRUE(Logged(player, "AskFriend"));
    EXPECT_TRUE(Logged(player, "AskFriendFirst"));
    EXPECT_EQ(GetState().GetStatData().totalAskFriends, 1);

    std::ifstream file(player.Host().DataDir() + "/share_puzzle.jpeg", std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    img::Image picture;
    ASSERT_TRUE(picture.InitWithData(bytes.data(), bytes.size()));
    EXPECT_EQ(picture.Height(), 924);
    EXPECT_EQ(picture.Width(), 576); // the design area above the wheel, 576 x 924 at the picture size

    Social::Answer(Social::ShareRequest, Social::Code::Cancelled);
    EXPECT_TRUE(Logged(player, "AskFriend_Cancel"));
    EXPECT_TRUE(player.Host().Java().CallsOf("Analytics_LogAttribution").empty());
    player.Tap(Game().GetAskButton().GetCentre());
    Social::Answer(Social::ShareRequest, Social::Code::Success);
    EXPECT_TRUE(Logged(player, "AskFriend_Success"));
    EXPECT_EQ(player.Host().Java().CallsOf("Analytics_LogAttribution").size(), 1u);
}

} // namespace
