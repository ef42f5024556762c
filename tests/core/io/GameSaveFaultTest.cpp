// The profile store under failing file calls and kills: a profile reads back as it was or as it was saved, never
// as lost.

#include "core/io/GameSave.h"
#include "core/io/MemoryStream.h"
#include "support/FaultyCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kVersion = 3;
const unsigned char kKeyA[GameSave::kKeyLength] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const unsigned char kKeyB[GameSave::kKeyLength] = {5, 4, 3, 2, 1, 5, 4, 3, 2, 1, 5, 4, 3, 2, 1, 5, 4, 3, 2, 1};

class GameSaveFaultTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The tests install FaultyCalls objects that are locals of the test body. They are gone by
        // now, so the real calls are put back before Destroy runs.
        SetFileCalls(nullptr);
        GameSave::Destroy();
    }

    // The store as a fresh process opens it.
    GameSave& Restart() {
        // Destroying the instance discards what it holds in memory, so whatever is seen afterwards
        // was read from the directory.
        GameSave::Destroy();
        GameSave::GetInstance()->Initialize(m_dir.Path().string().c_str(), kVersion, kKeyA, kKeyB);
        return *GameSave::GetInstance();
    }

    // A failed load gives "(none)", which equals neither of the test's texts and so counts as a
    // lost profile.
    std::string Profile(char const* name) {
        MemoryStream out(FileName("out"), 0, 1 << 16, IIOStream::kReadWrite);
        if (!GameSave::GetInstance()->Load(name, &out))
            return "(none)";
        return {reinterpret_cast<char const*>(out.GetData()), static_cast<size_t>(out.GetSize())};
    }

    TempDir m_dir;
};

TEST_F(GameSaveFaultTest, AProfileIsOldOrNewAfterAnyFailedOrKilledCall) {
    const std::string before = "the profile as it was";
    const std::string after = "the profile as it is saved now";
    // A first run without faults counts how often each kind of file call occurs. The counts bound
    // the loops below; opening the store is part of the run, so its calls are covered as well.
    FaultyCalls counting;
    SetFileCalls(&counting);
    Restart().Save("Alice", after.data(), static_cast<int>(after.size()));
    SetFileCalls(nullptr);

    int tried = 0;
    for (int call = 0; call < static_cast<int>(FaultyCalls::Call::kCount); ++call) {
        const auto kind = static_cast<FaultyCalls::Call>(call);
        for (int index = 0; index < counting.Count(kind); ++index) {
            // Each counted call is tried with three faults, so a kind that occurs 4 times gives 12
            // runs.
            for (auto fault : {FaultyCalls::Fault::Once, FaultyCalls::Fault::ForGood, FaultyCalls::Fault::Kill}) {
                SCOPED_TRACE(testing::Message()
                             << "call " << call << " #" << index << " fault " << static_cast<int>(fault));
                // Every run begins with an empty directory, so that nothing left by the previous
                // fault can influence it.
                std::filesystem::remove_all(m_dir.Path());
                std::filesystem::create_directories(m_dir.Path());
                Restart().Save("Alice", before.data(), static_cast<int>(before.size()));
                // Bob is the bystander: saving Alice touches the shared index, yet his profile
                // must come through unchanged.
                Restart().Save("Bob", before.data(), static_cast<int>(before.size()));
                ++tried;
                FaultyCalls faulty(kind, index, fault);
                SetFileCalls(&faulty);
                // The result is ignored, since either outcome is allowed under a fault. What
                // counts is what the next start finds.
                Restart().Save("Alice", after.data(), static_cast<int>(after.size()));
                // The real calls return before the store reopens, as they would for a new process
                // after a kill.
                SetFileCalls(nullptr);
                Restart();
                const std::string alice = Profile("Alice");
                // Either complete text passes; a missing, shortened or mixed one fails.
                EXPECT_TRUE(alice == before || alice == after) << alice;
                EXPECT_EQ(Profile("Bob"), before);
                // And the next save goes through.
                GameSave::GetInstance()->Save("Alice", after.data(), static_cast<int>(after.size()));
                // Reopening once more proves that the new save reached the files and not just the
                // memory of the store.
                Restart();
                EXPECT_EQ(Profile("Alice"), after);
            }
        }
    }
    std::printf("fault points tried: %d\n", tried);
}

} // namespace
