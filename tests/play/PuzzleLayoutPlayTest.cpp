// Where things stand on the puzzle screen at the window sizes a player may have: each lesson's arrow points at the
// control it teaches, and the messages over the play cover none of the buttons.
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/ui/UIPlace.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Rect = QEL::TRect<float>;

// Upper limit in seconds that the lesson test gives WaitUntil for the lesson to open and become
// dismissible.
constexpr double kScreenSeconds = 8;
constexpr int kPastTheLessons = 30;

// The cast is unchecked, so UI::pGame must already point at an AnagramGame. Both tests call this
// only after ArriveAt has succeeded.
AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

// Edges count as inside, and p.z is ignored.
bool Inside(Rect const& r, Vec3 const& p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 10 and another starting at x 10 give 10 < 10, which is false.
bool Overlap(Rect const& a, Rect const& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TestHost::Settings Sized(std::pair<int, int> size) {
    TestHost::Settings settings;
    settings.width = size.first;
    settings.height = size.second;
    return settings;
}

using Size = std::pair<int, int>;

// Width first, then height. Three sizes are 9:16; 768 by 1024 is the wider 3:4 case.
Size const kSizes[] = {{405, 720}, {576, 1024}, {768, 1024}, {1080, 1920}};

// Joined with an "x" because GoogleTest accepts only letters, digits and underscores in a
// parameter name.
std::string SizeName(Size size) {
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

// pack and index pick the level through GameSteps::LevelAt; kind is the lesson that has to open
// there.
struct Lesson {
    char const* name;
    int pack, index;
    TutorialKind kind;
    bool reaches; ///< the tip itself lands on the control
};

// The tests pick rows by index, so a new row also needs the Range in the LessonArrow instantiation
// widened.
Lesson const kLessons[] = {
    {"Hint", 0, 2, TutorialKind::Hint, true},
    {"Shuffle", 2, 0, TutorialKind::Shuffle, true},
    {"Ask", 3, 2, TutorialKind::Ask, true},
    {"Shop", 1, 0, TutorialKind::Shop, false},
};

class LessonArrow : public ::testing::TestWithParam<std::tuple<Size, int>> {};

// Over a whole wobble of the arrow, its tip stays on the taught button; the shop's arrow, whose coin box moves
// with the window's width, points along a line through the box.
TEST_P(LessonArrow, PointsAtTheControlItTeaches) {
    Lesson const& c = kLessons[std::get<1>(GetParam())];
    Player player(Sized(std::get<0>(GetParam())));
    ASSERT_TRUE(GameSteps::ArriveAt(player, GameSteps::LevelAt(c.pack, c.index), SeenBit(c.kind)));
    Tutorial& lesson = Game().GetTutorial();
    if (c.kind == TutorialKind::Shop) {
        // The shop lesson needs one more step than arriving at the level: with no coins left, a
        // tap on the hint button has to bring it up.
        ChangeUser([](UserData& user) { user.coins = 0; });
        player.Wait(1);
        player.Tap(Game().GetHintButton().GetCentre());
    }
    // Checking the kind keeps a different open lesson from passing for the one under test.
    ASSERT_TRUE(
        player.WaitUntil([&] { return lesson.IsOpen() && lesson.GetKind() == c.kind && lesson.GetDemo().CanDismiss(); },
                         kScreenSeconds));
    // The loop dereferences the target, so a null one must end the test here.
    ASSERT_NE(lesson.GetTarget(), nullptr);
    for (int step = 0; step < 30; ++step) { // two seconds: a whole wobble
        player.Wait(1.0 / 15, 1.0 / 15);
        // Read afresh at each step, so the tip is compared with where the control stands at that
        // moment.
        const Rect target = WorldRect(*lesson.GetTarget());
        const Vec3 tip = lesson.GetArrowTip();
        if (c.reaches) {
            ASSERT_TRUE(Inside(target, tip))
                << "tip at " << tip.x << ", " << tip.y << " beside the button at " << target.x << ", " << target.y;
            continue;
        }
        const Vec3 from = lesson.GetArrow().layout.GetTransform().GetTranslation();
        bool met = false;
        // k = 1 is the tip itself and larger values run on beyond it. With 100 units from the
        // arrow's origin to its tip, the samples lie 5 units apart and reach almost 800 units from
        // the origin.
        for (float k = 1; k < 8 && !met; k += 0.05f)
            met = Inside(target, from + (tip - from) * k);
        ASSERT_TRUE(met) << "the arrow points past the coin box";
    }
}

// Range leaves out its end, so it yields rows 0 to 3; with four sizes that makes 16 cases.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LessonArrow,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::Range(0, 4)),
                         [](auto const& param) {
                             // Gives names such as Hint_405x720, unique for each pairing.
                             return std::string(kLessons[std::get<1>(param.param)].name) + "_" +
                                    SizeName(std::get<0>(param.param));
                         });

class PuzzleLayout : public ::testing::TestWithParam<Size> {};

// The notice of a word found before and the message that asks for a swipe leave every button in sight.
TEST_P(PuzzleLayout, NoMessageCoversAButton) {
    Player player(Sized(GetParam()));
    ASSERT_TRUE(GameSteps::ArriveAt(player, kPastTheLessons));
    AnagramGame& game = Game();
    // Measured once, before any message is up; the later checks all compare against these
    // rectangles.
    std::vector<Rect> buttons;
    for (GameButton* b : {&game.GetHintButton(), &game.GetShuffleButton(), &game.GetAskButton(), &game.GetPotButton()})
        buttons.push_back(WorldRect(b->GetLayout()));
    buttons.push_back(WorldRect(UI::pTop->MenuButton().GetLayout()));
    buttons.push_back(WorldRect(UI::pTop->HelpButton().GetLayout()));
    auto expectClear = [&](UIElement const& message, char const* what) {
        const Rect r = WorldRect(message.GetLayout());
        for (Rect const& b : buttons)
            EXPECT_FALSE(Overlap(r, b)) << what << " from y " << r.y << " to " << r.y + r.height
                                        << " covers a button at " << b.x << ", " << b.y;
    };

    PuzzleData const& puzzle = game.GetPuzzle();
    // -1 means no board word seen yet. Among words of equal length the first one stays chosen.
    int shortest = -1;
    for (int i = 0; i < puzzle.words.Count(); ++i)
        if (puzzle.words[i].type == WordType::Board &&
            (shortest < 0 || puzzle.words[i].text.Length() < puzzle.words[shortest].text.Length()))
            shortest = i;
    ASSERT_GE(shortest, 0);
    const CString<wchar_t> word = puzzle.words[shortest].text;
    ASSERT_TRUE(GameSteps::SpellOnWheel(player, game, word));
    player.Wait(0.5);
    // The first spelling finds the word; only the repeat can bring up the notice for a word found
    // before.
    ASSERT_TRUE(GameSteps::SpellOnWheel(player, game, word));
    ASSERT_TRUE(game.GetNotice().IsOpen());
    // Checks before waiting, so the first look catches the notice as it opens; ten steps of 0.05
    // cover at most half a second.
    for (int step = 0; step < 10 && game.GetNotice().IsOpen(); ++step) { // as it pops open and stands
        expectClear(game.GetNotice(), "the notice");
        player.Wait(0.05);
    }

    const Vec3 letter = game.GetGrid().GetSlotPos(0);
    player.Wait(1);
    player.Tap(letter);
    // Tapping a letter twice without swiping is what calls up the message asking for a swipe.
    player.Tap(letter);
    ASSERT_TRUE(game.GetMessage().IsOpen());
    expectClear(game.GetMessage(), "the message");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PuzzleLayout, ::testing::ValuesIn(kSizes),
                         [](auto const& size) { return SizeName(size.param); });

} // namespace
