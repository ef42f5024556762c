// Saving under failing file calls and cut short by a kill, and loading files that were cut or changed: the player
// never loses what was saved before.

#include "core/io/AtomicFile.h"
#include "game/save/RecordStore.h"
#include "game/save/SaveFiles.h"
#include "platform/assets/Files.h"
#include "platform/engine/Clock.h"
#include "support/FaultyCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

constexpr int kLevel = 2;

struct Progress {
    int coins;
    int16_t level;
    int wordsFound;
};

// The three states a player goes through in the scenario: what was saved before, then two changes.
constexpr Progress kSteps[] = {{700, 5, 1}, {725, 6, 2}, {780, 6, 3}};
constexpr wchar_t const* kWords[] = {L"sun", L"nus", L"un"};

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saves carry the time they were made; a fixed clock makes each step's files the same in every run.
        Engine::SetEpochSeconds(kNow);
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        Restart();
    }
    void TearDown() override {
        SetFileCalls(nullptr);
        Engine::UseRealClock();
    }
    static constexpr int64_t kNow = 1700000000;

    // The process starts again: nothing in memory, everything from the files and the record.
    static void Restart() {
        gSaveState.Initialize();
        gUserStore.Initialize();
        gPuzzleState.Initialize();
        LoadGameData();
        LoadPuzzleData();
    }

    static void Play(Progress const& step) {
        UserData user = gSaveState.GetUserData();
        user.coins = step.coins;
        user.highestLevel = step.level;
        gSaveState.SetUserData(user);
        PuzzleData puzzle;
        for (wchar_t const* word : kWords)
            puzzle.words.Push(PuzzleWord(word, WordType::Board));
        for (int i = 0; i < step.wordsFound; ++i)
            puzzle.words[i].state = kFoundThisPlay;
        gPuzzleState.SavePuzzle(kLevel, puzzle);
        SaveGameData();
        SavePuzzleData();
    }

    static int WordsFound() {
        if (gPuzzleState.GetPuzzleCount() <= kLevel)
            return 0;
        PuzzleData puzzle;
        for (wchar_t const* word : kWords)
            puzzle.words.Push(PuzzleWord(word, WordType::Board));
        gPuzzleState.LoadPuzzle(kLevel, puzzle);
        int found = 0;
        while (found < puzzle.words.Count() && puzzle.words[found].state != kNotFound)
            ++found;
        return found;
    }

    // The step whose bytes a file holds, or -1 when it holds none of them whole.
    int StepOf(std::string const& name) const {
        const std::string bytes = m_dir.Read(name);
        for (int step = 0; step < 3; ++step)
            if (bytes == m_files[step].at(name))
                return step;
        return -1;
    }

    TempDir m_dir;
    RecordStore m_store;
    std::map<std::string, std::string> m_files[3];
};

TEST_F(SaveFaultTest, EveryFailedOrKilledFileCallLeavesAWholeSaveAndLosesNothing) {
    // The files of each step, from a run without faults.
    const std::string names[] = {SaveFiles::kUserFile, SaveFiles::kPuzzleFile};
    Play(kSteps[0]);
    const std::map<std::string, std::string> before = m_store.records;
    FaultyCalls counting;
    SetFileCalls(&counting);
    for (int step = 0; step < 3; ++step) {
        if (step > 0)
            Play(kSteps[step]);
        for (std::string const& name : names)
            m_files[step][name] = m_dir.Read(name);
    }
    SetFileCalls(nullptr);

    int tried = 0;
    for (int call = 0; call < static_cast<int>(FaultyCalls::Call::kCount); ++call) {
        const auto kind = static_cast<FaultyCalls::Call>(call);
        const int calls = counting.Count(kind);
        ASSERT_GT(calls, 0);
        for (int index = 0; index < calls; ++index) {
            for (auto fault : {FaultyCalls::Fault::Once, FaultyCalls::Fault::ForGood, FaultyCalls::Fault::Kill}) {
                SCOPED_TRACE(testing::Message()
                             << "call " << call << " #" << index << " fault " << static_cast<int>(fault));
                ++tried;
                // Back to the first step, saved whole.
                for (std::string const& name : names)
                    m_dir.Write(name, m_files[0][name]);
                std::filesystem::remove(m_dir.File(std::string(SaveFiles::kUserFile) + ".new"));
                std::filesystem::remove(m_dir.File(std::string(SaveFiles::kPuzzleFile) + ".new"));
                m_store.records = before;
                Restart();

                FaultyCalls faulty(kind, index, fault);
                SetFileCalls(&faulty);
                Play(kSteps[1]);
                Play(kSteps[2]);
                if (fault != FaultyCalls::Fault::Kill) {
                    // The game goes on and saves again later; that save must bring everything up to date.
                    FaultyCalls later;
                    SetFileCalls(&later);
                    SaveGameData();
                    SavePuzzleData();
                    for (auto const& [name, bytes] : later.placed)
                        faulty.placed[name] = bytes;
                }
                SetFileCalls(nullptr);

                Restart();
                for (std::string const& name : names) {
                    ASSERT_GE(StepOf(name), 0) << name << " is not whole";
                    // A file is what its last completed replacement put there: never an older one.
                    const auto placed = faulty.placed.find(name);
                    EXPECT_EQ(m_dir.Read(name), placed == faulty.placed.end() ? m_files[0][name] : placed->second)
                        << name;
                }
                const int onDisk = StepOf(SaveFiles::kUserFile);
                UserData const& user = gSaveState.GetUserData();
                EXPECT_GE(user.coins, kSteps[onDisk].coins);
                EXPECT_GE(user.highestLevel, kSteps[onDisk].level);
                EXPECT_GE(WordsFound(), kSteps[StepOf(SaveFiles::kPuzzleFile)].wordsFound);
                if (fault != FaultyCalls::Fault::Kill) {
                    EXPECT_EQ(user.coins, kSteps[2].coins);
                    EXPECT_EQ(WordsFound(), kSteps[2].wordsFound);
                }
                // Whatever was left behind, the next save goes through.
                Play(kSteps[2]);
                Restart();
                EXPECT_EQ(gSaveState.GetUserData().coins, kSteps[2].coins);
                EXPECT_EQ(gSaveState.GetUserData().highestLevel, kSteps[2].level);
                EXPECT_EQ(WordsFound(), kSteps[2].wordsFound);
            }
        }
    }
    RecordProperty("FaultPoints", tried);
    std::printf("fault points tried: %d\n", tried);
}

// Syncs nothing: the damaged files that loading keeps aside would otherwise sync a thousand times.
class NoSync : public FileCalls {
public:
    int Sync(int /*fd*/) override { return 0; }
};

TEST_F(SaveFaultTest, ACutOrChangedFileLoadsAndASoundRecordKeepsCoinsAndLevel) {
    NoSync noSync;
    SetFileCalls(&noSync);
    UserData user = gSaveState.GetUserData();
    user.coins = 1234;
    user.highestLevel = 17;
    gSaveState.SetUserData(user);
    gSaveState.SetDay(3, DailyData{kNow, 4, 2});
    gSaveState.SetTimer(kTimerPlay, 99.5);
    Play({1234, 17, 2});
    const std::string state = m_dir.Read(SaveFiles::kUserFile);
    const std::string words = m_dir.Read(SaveFiles::kPuzzleFile);
    const std::map<std::string, std::string> records = m_store.records;

    auto loadsWithin = [&](std::string const& file, std::string const& puzzles) {
        m_dir.Write(SaveFiles::kUserFile, file);
        m_dir.Write(SaveFiles::kPuzzleFile, puzzles);
        m_store.records = records;
        Restart();
        EXPECT_GE(gSaveState.GetUserData().coins, 1234);
        EXPECT_GE(gSaveState.GetUserData().highestLevel, 17);
    };
    int tried = 0;
    for (size_t length = 0; length < std::max(state.size(), words.size()); ++length, ++tried) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        loadsWithin(state.substr(0, length), words.substr(0, length));
    }
    for (size_t at = 0; at < std::max(state.size(), words.size()); ++at) {
        for (unsigned char change : {0x01, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int(change));
            std::string file = state;
            std::string puzzles = words;
            if (at < file.size())
                file[at] = static_cast<char>(file[at] ^ change);
            if (at < puzzles.size())
                puzzles[at] = static_cast<char>(puzzles[at] ^ change);
            loadsWithin(file, puzzles);
            ++tried;
        }
    }
    std::printf("damaged files loaded: %d\n", tried);
}

} // namespace
