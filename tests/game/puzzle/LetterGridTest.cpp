#include "game/puzzle/LetterGrid.h"

#include "core/system/RNG.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kStep = 1.0f / 120;
constexpr int kPress = InputMessage::TouchPressed;
constexpr int kMove = InputMessage::TouchMoved;
constexpr int kRelease = InputMessage::TouchReleased;

// A wheel of `letters` centred at (0, 200) with the game's ring, settled at rest.
class Wheel : public testing::Test {
protected:
    void Build(wchar_t const* letters) { Build(grid, letters); }
    static void Build(LetterGrid& wheel, wchar_t const* letters) {
        gRng.Reset();
        wheel.Initialize();
        wheel.SetPos({0, 200, 0});
        const float n = static_cast<float>(CString<wchar_t>(letters).Length());
        const float s = std::sin(3.14159265f / n);
        const float r = 174 / (s + 1);
        wheel.SetRadii(174, r - (174 - r) * 1.2f * 0.5f);
        wheel.Start(letters);
        Settle(wheel, 2);
    }
    void Settle(float seconds) { Settle(grid, seconds); }
    static void Settle(LetterGrid& wheel, float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            wheel.Simulate(kStep);
        wheel.Frame();
    }
    Vec3 At(int slot) const { return grid.GetSlotPos(slot); }
    int Touch(int type, Vec3 const& p) {
        const int taken = grid.Track(type, p, type != kRelease);
        grid.Simulate(kStep);
        grid.Frame();
        return taken;
    }
    CString<char> Word() {
        CString<wchar_t> w = grid.GetSelectedWord();
        CString<char> out;
        for (int i = 0; i < w.Length(); ++i)
            out += static_cast<char>(w[i]);
        return out;
    }

    LetterGrid grid;
};

TEST_F(Wheel, SlotsRunClockwiseFromTheTop) {
    Build(L"abcd");
    EXPECT_NEAR(At(0).x, 0, 1e-3);
    EXPECT_LT(At(0).y, 200);
    EXPECT_GT(At(1).x, 0); // right of the centre: clockwise on a screen whose y grows downwards
    EXPECT_NEAR(At(1).y, 200, 1e-3);
    EXPECT_GT(At(2).y, 200);
    EXPECT_EQ(grid.GetSeedWord(), L"abcd");
}

TEST_F(Wheel, SwipesLettersAndTakesTheLastOneBack) {
    Build(L"abcde");
    const float reach = grid.GetRadius() + grid.GetOrbSize() / 2;
    EXPECT_EQ(Touch(kPress, {0, 200 + 1.4f * reach, 0}), 0); // too far out to start
    EXPECT_FALSE(grid.HasFocus());

    EXPECT_EQ(Touch(kPress, At(0)), 1);
    EXPECT_STREQ(Word().Str(), "a");
    Touch(kMove, At(1));
    EXPECT_STREQ(Word().Str(), "ab");
    Touch(kMove, At(0)); // back onto the letter before the last
    EXPECT_STREQ(Word().Str(), "a");
    Touch(kMove, At(1));
    Touch(kMove, At(2));
    Touch(kMove, At(0)); // an earlier letter, not the one before the last: nothing changes
    EXPECT_STREQ(Word().Str(), "abc");
    EXPECT_FALSE(grid.IsWordSubmitted());
    EXPECT_EQ(Touch(kRelease, At(2)), 0);
    EXPECT_TRUE(grid.IsWordSubmitted());
    EXPECT_STREQ(Word().Str(), "abc");

    QEL::Array<int> slots;
    grid.GetSelectedSlots(slots);
    ASSERT_EQ(slots.Count(), 3);
    EXPECT_EQ(slots[2], 2);
    grid.StartInvalidWord();
    EXPECT_FALSE(grid.IsWordSubmitted());
    EXPECT_STREQ(Word().Str(), "");
}

TEST_F(Wheel, AddsOneLetterPerMessageAlongAStraightPath) {
    Build(L"abcdef");
    Touch(kPress, At(0));
    // From the top letter straight down to the bottom one: the path passes only those two here, and the move
    // adds the bottom letter alone.
    Touch(kMove, At(3));
    EXPECT_STREQ(Word().Str(), "ad");
    // Then straight to slot 1, crossing the centre region: the first touched piece in slot order joins.
    Touch(kMove, At(1));
    EXPECT_STREQ(Word().Str(), "adb");
}

TEST_F(Wheel, LeavingTheWheelOrLiftingWithNothingCancels) {
    Build(L"abcd");
    Touch(kPress, At(0));
    Touch(kMove, At(1));
    const float reach = grid.GetRadius() + grid.GetOrbSize() / 2;
    EXPECT_EQ(Touch(kMove, {0, 200 + 2.1f * reach, 0}), 0);
    EXPECT_FALSE(grid.HasFocus());
    EXPECT_STREQ(Word().Str(), "");

    Touch(kPress, {0, 200, 0}); // the centre: no letter under the finger
    EXPECT_TRUE(grid.HasFocus());
    Touch(kRelease, {0, 200, 0});
    EXPECT_FALSE(grid.IsWordSubmitted());
    EXPECT_FALSE(grid.HasFocus());
}

TEST_F(Wheel, IgnoresInputWhileDisabled) {
    Build(L"abc");
    Touch(kPress, At(0));
    grid.Enable(false);
    EXPECT_STREQ(Word().Str(), "");
    EXPECT_EQ(Touch(kPress, At(1)), 0);
    EXPECT_STREQ(Word().Str(), "");
}

TEST_F(Wheel, ShuffleMovesEveryPieceAndBlocksShufflingUntilTheyLand) {
    Build(L"ab");
    grid.Shuffle(true);
    EXPECT_EQ(grid.GetSeedWord(), L"ba"); // two letters always trade places
    grid.Simulate(kStep);
    EXPECT_FALSE(gShuffleEnabled);
    Settle(1.2f);
    EXPECT_TRUE(gShuffleEnabled);
    for (int slot = 0; slot < 2; ++slot) {
        const Vec3 centre = grid.GetOrb(slot).transform.GetTranslation();
        EXPECT_NEAR(centre.x, At(slot).x, 0.5f) << slot;
        EXPECT_NEAR(centre.y, At(slot).y, 0.5f) << slot;
    }

    Build(L"abc");
    for (int round = 0; round < 20; ++round) {
        const CString<wchar_t> before = grid.GetSeedWord();
        grid.Shuffle(false);
        const CString<wchar_t> after = grid.GetSeedWord();
        int kept = 0;
        for (int i = 0; i < 3; ++i)
            kept += before[i] == after[i] ? 1 : 0;
        EXPECT_LE(kept, 1) << round; // two pieces that would stay trade places
    }
}

// The next level's wheel keeps the pieces of the last one: with fewer or more letters, after a swipe and a
// shuffle, each piece stands and turns as on a new wheel.
TEST_F(Wheel, StartedAgainItsPiecesAreAsOnANewWheel) {
    Build(L"abcdef");
    for (wchar_t const* letters : {L"abcd", L"abcdefg"}) {
        Touch(kPress, At(0));
        Touch(kMove, At(1));
        grid.Shuffle(false);
        grid.Simulate(kStep);
        Build(letters);
        LetterGrid fresh;
        Build(fresh, letters);
        ASSERT_EQ(grid.GetSeedWord(), fresh.GetSeedWord());
        for (int slot = 0; slot < fresh.GetSeedWord().Length(); ++slot) {
            LetterGrid::Letter const& kept = grid.GetOrb(slot);
            LetterGrid::Letter const& made = fresh.GetOrb(slot);
            EXPECT_EQ(kept.transform.GetTranslation(), made.transform.GetTranslation()) << slot;
            EXPECT_EQ(kept.scale, made.scale) << slot;
            EXPECT_FLOAT_EQ(kept.opacity, made.opacity) << slot;
            EXPECT_FLOAT_EQ(kept.tilt, made.tilt) << slot;
            EXPECT_EQ(kept.highlighted, made.highlighted) << slot;
            EXPECT_EQ(kept.selIndex, made.selIndex) << slot;
        }
        EXPECT_EQ(Word(), "");
    }
}

TEST_F(Wheel, ExitShrinksEveryPieceAway) {
    Build(L"abcde");
    grid.Exit();
    grid.Exit(); // a second call changes nothing
    Settle(1);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(grid.GetOrb(slot).scale.x, 0) << slot;
}

} // namespace
