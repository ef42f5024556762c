// A new player whose saves go to a fresh directory, and game data read from small texts.
#pragma once

#include "core/textio/Xml.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "platform/assets/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        gUserStore.Initialize();
        gPuzzleState.Initialize();
    }
    void TearDown() override {
        GameData::Destroy();
        GameStrings::Destroy();
    }

    /// Levels one a line, packs parted by an empty line; pots pay 25, 30, 40.
    static GameData& LoadLevels(wchar_t const* levels) {
        ContentTexts texts;
        texts.wordlist = L"cat\n";
        texts.levels = levels;
        GameData& data = *GameData::GetInstance();
        data.ReadContent(XMLParser(CString<wchar_t>(
                             L"<Settings><ExtraWords><RewardPerFill>25,30,40</RewardPerFill></ExtraWords></Settings>")),
                         texts);
        return data;
    }

    static UserData const& User() { return GetState().GetUserData(); }

    TempDir m_dir;
};
