/*
 * Checks the platform layer's clock, random numbers, termination list and debug log. Their state
 * outlives a single call, so the first test returns to the real clock and the log test clears the
 * log.
 */
#include "core/system/QELPlatform.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(QELPlatform, TimeAndSeedsComeFromTheEngine) {
    Engine::SetEpochSeconds(1'700'000'000);
    EXPECT_EQ(QELPlatform::GetEpochTime(), 1'700'000'000u);
    Engine::UseRealClock();
    EXPECT_GT(QELPlatform::GetEpochTime(), 1'700'000'000u);

    Engine::SeedSharedRandom(12);
    // The standard generator with the same seed supplies the expected draws, in the same order.
    std::mt19937 reference(12);
    EXPECT_EQ(QELPlatform::GetRandom(), reference());
    EXPECT_EQ(QELPlatform::GetRandom(), reference());
}

namespace {
std::vector<int> g_calls;
} // namespace

TEST(QELPlatform, TerminationRunsLastRegisteredFirstAndOnce) {
    QELPlatform::RegisterTermination([] { g_calls.push_back(1); });
    QELPlatform::RegisterTermination([] { g_calls.push_back(2); });
    QELPlatform::Terminate();
    // The second call must add nothing: handlers run again would make g_calls longer than {2, 1}.
    QELPlatform::Terminate();
    EXPECT_EQ(g_calls, (std::vector<int>{2, 1}));
}

TEST(QELPlatform, DebugLogKeepsTheTextWithoutLineFeeds) {
    QELPlatform::DebugOutput("first");
    QELPlatform::DebugOutput(nullptr);
    QELPlatform::DebugOutput("second");
    EXPECT_EQ(std::string(QELPlatform::GetDebugLog()), "firstsecond");
    QELPlatform::ClearDebugLog();
    EXPECT_EQ(std::string(QELPlatform::GetDebugLog()), "");
    char buffer[4] = "abc";
    EXPECT_EQ(QELPlatform::GetCurrentDirectory(buffer, sizeof buffer), 0u);
    EXPECT_EQ(std::string(buffer), "abc");
}
