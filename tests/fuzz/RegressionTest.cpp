// Every fuzz target runs its seeds and every input that once found a fault in it, kept in regressions/<name>/.
// Under the sanitizers a fault that comes back fails here; in any build the targets stay runnable.

#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class FuzzRegression : public ::testing::TestWithParam<char const*> {};

TEST_P(FuzzRegression, SeedsAndSavedFaultsRunClean) {
    Fuzz::Target const* target = Fuzz::FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<Fuzz::Bytes> seeds = target->seeds();
    EXPECT_FALSE(seeds.empty()) << "a target starts from at least one seed";
    for (Fuzz::Bytes const& seed : seeds)
        target->run(seed.data(), seed.size());
    const std::filesystem::path saved =
        std::filesystem::path(QUILLORY_SOURCE_DIR) / "tests/fuzz/regressions" / GetParam();
    if (!std::filesystem::is_directory(saved))
        return;
    for (auto const& file : std::filesystem::directory_iterator(saved)) {
        SCOPED_TRACE(file.path().string());
        std::ifstream in(file.path(), std::ios::binary);
        const Fuzz::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target->run(bytes.data(), bytes.size());
    }
}

std::vector<char const*> TargetNames() {
    std::vector<char const*> names;
    for (Fuzz::Target const& target : Fuzz::AllTargets())
        names.push_back(target.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(TargetNames()),
                         [](::testing::TestParamInfo<char const*> const& target) { return std::string(target.param); });

} // namespace
