/*
 * Drives the theme picker through its touch handler and its public queries, without the rest of
 * the game. The fixture points the save system at a temporary directory, registers one hand-made
 * picture and opens the picker on a plain root element. Touches go straight to Track at points
 * computed from the tile layouts, and the tests read back the chosen theme, the picker's state and
 * the stored user data.
 */
#include "game/theme/ThemeUI.h"

#include "game/save/SaveState.h"
#include "platform/assets/Files.h"
#include "render/model/ImageMakers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The picker on a bare root, with a "themes" picture of six 400 x 100 frames registered by hand.
class ThemeUITest : public testing::Test {
protected:
    void SetUp() override {
        // The writable path is set before the save state starts, so that the theme stored by a
        // test lands in the test's own directory.
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        ResourceParams params;
        params.AddParam(L"name", L"themes");
        params.AddParam(L"type", L"animation");
        auto* themes = new AnimationResource(params, nullptr);
        AnimationData grid;
        grid.Initialize(nullptr, 0, 0, 400, 100, 6, 1, 6);
        themes->SetData(grid);
        Singleton<Resources>::GetInstance()->Add(themes);
        picker.Open(&root);
    }
    void TearDown() override {
        picker.Close();
        Singleton<Resources>::GetInstance()->Purge();
    }
    Vec3 Centre(int tile) const { return picker.GetTileLayout(tile).GetTransformed().GetPos({0.5f, 0.5f}); }

    TempDir m_dir;
    UIElement root;
    ThemeUI picker;
};

TEST_F(ThemeUITest, ListsTheThemesTopToBottom) {
    EXPECT_EQ(picker.GetTileTheme(0), 4);
    EXPECT_EQ(picker.GetTileTheme(1), 0);
    EXPECT_LT(Centre(0).y, Centre(1).y);
    EXPECT_EQ(root.GetInputFocus(), &picker);
}

TEST_F(ThemeUITest, ChoosesATileOnlyWhenReleasedOnIt) {
    picker.Track(InputMessage::TouchPressed, Centre(2), true);
    picker.Track(InputMessage::TouchReleased, Centre(2) + Vec3{0, 200, 0}, false); // lifted elsewhere
    EXPECT_EQ(picker.GetChosen(), -1);
    picker.Track(InputMessage::TouchReleased, Centre(2), false); // the press was cleared with the lift
    EXPECT_EQ(picker.GetChosen(), -1);

    // Tile 0 holds theme 4 and tile 1 theme 0, so a press and lift on tile 2 chooses theme 1, not
    // 2.
    picker.Track(InputMessage::TouchPressed, Centre(2), true);
    picker.Track(InputMessage::TouchReleased, Centre(2), false);
    EXPECT_EQ(picker.GetChosen(), 1);
    EXPECT_EQ(picker.GetState(), ThemeUI::Switching);
    EXPECT_EQ(GetState().GetUserData().theme, 1); // stored at once, whatever the look does
}

} // namespace
