/*
 * Drives the level-complete screen by its clock and by simulated presses, with two packs of two
 * levels to finish. Finished writes the record and the progress that Open then judges, so it has
 * to run first. Advance steps the root element and, through it, the open screen, while the
 * scripted Java backend takes the platform calls.
 */
#include "game/puzzle/LevelComplete.h"

#include "PlayerFixture.h"
#include "platform/java/ScriptedAnswers.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 120;
constexpr wchar_t kLevels[] = L"cat\ncat\n\ncat\ncat\n";

class LevelCompleteTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Java::SetNativeBackend(&m_java);
        LoadLevels(kLevels);
    }
    void TearDown() override {
        // The backend pointer is cleared while m_java still exists; left set, it would point at a
        // destroyed member once the fixture goes.
        Java::SetNativeBackend(nullptr);
        PlayerFixture::TearDown();
    }
    void Finished(int level) {
        PuzzleData p = GameData::GetInstance()->GetPuzzle(level);
        p.plays = 1;
        GetPuzzleState().SavePuzzle(level, p);
        ChangeUser([level](UserData& u) {
            u.currentLevel = int16_t(level);
            u.highestLevel = int16_t(level + 1);
        });
    }
    void Advance(float seconds) {
        // Whole steps are counted with rounding instead of summing floats, so 0.21 s is 25 steps.
        for (int i = 0; i < int(seconds * 120 + 0.5f); ++i)
            m_top.SimulateAll(kStep);
    }
    static InputMessage Press() {
        InputMessage m;
        m.type = InputMessage::TouchPressed;
        return m;
    }

    Java::ScriptedAnswers m_java;
    UIElement m_top;
    LevelComplete m_screen;
};

} // namespace

TEST_F(LevelCompleteTest, AnOrdinaryLevelGoesOnAtATapAndMovesToTheNextLevel) {
    Finished(0);
    m_screen.Open(&m_top);
    EXPECT_FALSE(m_screen.GetOutcome().rewardPlay);
    Advance(0.21f);
    EXPECT_TRUE(m_screen.HasElement(&m_screen.GetVictory()));
    EXPECT_EQ(m_screen.GetState(), LevelComplete::Content);
    m_screen.ProcessMessage(Press()); // the content has not faded in: nothing happens
    Advance(0.2f);
    EXPECT_TRUE(m_screen.HasElement(&m_screen.GetVictory()));
    Advance(0.75f);
    EXPECT_GT(m_screen.GetContentOpacity(), 0.9f);
    // By now 139 steps, about 1.16 s, have passed since Open. The content shows, so this press
    // counts and the screen is gone within half a second.
    m_screen.ProcessMessage(Press());
    Advance(0.5f);
    EXPECT_FALSE(m_top.HasElement(&m_screen));
    EXPECT_EQ(User().currentLevel, 1);
    EXPECT_EQ(User().coins, UserData::kStartCoins);
}

TEST_F(LevelCompleteTest, AChaptersFirstCompletionSpinsTheReelsBeforeTheCollectButton) {
    // Level 1 is the second level of the first pack, so a first play of it completes that pack.
    Finished(1);
    m_screen.Open(&m_top);
    ASSERT_TRUE(m_screen.GetOutcome().rewardPlay);
    EXPECT_GT(m_screen.GetOutcome().reward, 0);
    Advance(1.3f);
    EXPECT_EQ(m_screen.GetState(), LevelComplete::Reels);
    EXPECT_TRUE(m_screen.HasElement(&m_screen.GetSlots()));
    m_screen.ProcessMessage(Press()); // taps do not skip the reels
    // After 3.2 s in all the button is still missing; by 3.5 s it is there and the state is
    // Content.
    Advance(1.9f);
    EXPECT_FALSE(m_screen.HasElement(&m_screen.GetButton(LevelComplete::Collect)));
    Advance(0.3f);
    EXPECT_TRUE(m_screen.HasElement(&m_screen.GetButton(LevelComplete::Collect)));
    EXPECT_EQ(m_screen.GetState(), LevelComplete::Content);
    m_screen.ProcessMessage(Press());
    Advance(2);
    EXPECT_TRUE(m_top.HasElement(&m_screen)); // only the collect button goes on
}

TEST_F(LevelCompleteTest, AfterTheLastLevelTheCurrentLevelStays) {
    Finished(3);
    m_screen.Open(&m_top);
    EXPECT_TRUE(m_screen.GetOutcome().lastOfGame);
    EXPECT_EQ(m_java.CallsOf("Analytics_LogAttribution").size(), 0u); // the first chapter was not finished here
}
