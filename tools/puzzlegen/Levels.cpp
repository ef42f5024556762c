#include "Levels.h"

#include "Twister.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace puzzlegen {
namespace {

// The game keys its shuffle generator with this once for the whole "levels" text.
constexpr std::uint32_t kShuffleKey = 195948557u;
constexpr int kShufflePasses = 7;
// The coin-tile plan's generator key and budget, as the game's reports use them.
constexpr std::uint32_t kCoinKey[] = {0x3EC67887u, 0x7108714Fu, 0x51E2C460u, 0xA6A1BB0Cu,
                                      0x78431BA7u, 0x375CA390u, 0x44012063u, 0x06BBD7CDu};
constexpr int kCoinBudget = 35;
constexpr int kCoinPrice = 5;
// The coin-tile tutorial plays on the fifth level and shows three coins on its second word.
constexpr std::size_t kCoinTutorialLevel = 4;
constexpr int kCoinTutorialCoins = 3;

// A board word may come back only after this many levels.
constexpr int kRepeatGap = 10;
// Levels before this one keep to the commonest words.
constexpr int kEarlyLevels = 100;
// How many passing wheels are weighed against each other for one level.
constexpr int kWheelChoices = 160;

// Chapter sizes: a short first chapter for the first lessons, then longer ones.
std::vector<int> PackSizes() {
    std::vector<int> sizes = {6, 8, 10, 10};
    sizes.resize(40, 13);
    return sizes;
}

struct Target {
    std::size_t letters;
    std::size_t words;
};

// Difficulty climbs from three letters and two words to seven letters and about twelve, band by band; the first
// level of a chapter and every fifth level after it step back one letter to give the player a breather.
Target TargetFor(int level, int indexInPack, Twister& rng) {
    struct Band {
        int until;
        std::size_t letters, fewest, most;
    };
    static constexpr Band kBands[] = {
        {4, 3, 2, 3}, {24, 4, 3, 5}, {90, 5, 4, 7}, {220, 6, 6, 9}, {1 << 30, 7, 8, 12},
    };
    int start = 0;
    std::size_t band = 0;
    while (level >= kBands[band].until) {
        start = kBands[band].until;
        ++band;
    }
    const Band& b = kBands[band];
    const int length = std::min(b.until, 520) - start;
    const double t = length > 0 ? double(level - start) / length : 1.0;
    std::size_t words = b.fewest + std::size_t(std::lround(t * double(b.most - b.fewest)));
    if (level >= 24 && rng.Next(0, 2) == 0) {
        words += rng.Next(0, 1) == 0 && words > b.fewest ? std::size_t(-1) : 1;
        words = std::min(words, b.most);
    }
    if (level >= 24 && (indexInPack == 0 || level % 5 == 2)) {
        const Band& easier = kBands[band - 1];
        return {easier.letters, std::max<std::size_t>(easier.fewest, easier.most - 1)};
    }
    return {b.letters, words};
}

// What the game's shuffle does to a word of `length` letters when the generator is in the given state.
std::vector<std::size_t> ShufflePermutation(Twister rng, std::size_t length) {
    std::vector<std::size_t> order(length);
    for (std::size_t i = 0; i < length; ++i) {
        order[i] = i;
    }
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (std::size_t i = 0; i < length; ++i) {
            std::swap(order[i], order[rng.Next(0, std::uint32_t(length - 1))]);
        }
    }
    return order;
}

std::string Apply(const std::vector<std::size_t>& order, const std::string& word) {
    std::string out;
    for (const std::size_t i : order) {
        out.push_back(word[i]);
    }
    return out;
}

class LevelMaker {
public:
    LevelMaker(const Lexicon& lexicon, std::uint32_t seed) : m_lex(lexicon) {
        m_rng.SetKey(seed);
        m_shuffle.SetKey(kShuffleKey);
    }

    std::vector<Level> Make() {
        const std::vector<int> sizes = PackSizes();
        for (int pack = 0; pack < int(sizes.size()); ++pack) {
            for (int k = 0; k < sizes[pack]; ++k) {
                const int number = int(m_levels.size());
                const Target target = number == 0 ? Target{3, 2} : TargetFor(number, k, m_rng);
                Level level{pack, number == 0 ? FirstLevel() : Choose(target)};
                if (level.words.empty()) {
                    m_levels.push_back(level);
                    return m_levels;
                }
                Commit(level);
            }
        }
        return m_levels;
    }

private:
    int MaxSize() const { return int(m_levels.size()) < kEarlyLevels ? kEarlyBoardSize : kBoardSize; }

    bool UsedRecently(const std::string& word) const {
        const auto it = m_lastUse.find(word);
        return it != m_lastUse.end() && int(m_levels.size()) - it->second <= kRepeatGap;
    }

    // A wheel may not start out spelling a word, nor repeat an earlier letter set.
    bool WheelAllowed(const std::string& base) const {
        return !m_signatures.contains(Signature(base)) &&
               !m_lex.IsWord(Apply(ShufflePermutation(m_shuffle, base.size()), base));
    }

    // The first lesson: one three-letter word and one two-letter word, and the letters spell nothing else. Both
    // are everyday words, since the player meets the game through them.
    std::vector<std::string> FirstLevel() {
        std::vector<std::vector<std::string>> options;
        for (const auto& [word, size] : m_lex.Words()) {
            if (word.size() != 3 || !m_lex.Everyday(word) || !m_lex.BoardFit(word, kBoardSize) || !WheelAllowed(word)) {
                continue;
            }
            std::vector<std::string> all = m_lex.Formable(word);
            if (all.size() != 2) {
                continue;
            }
            const std::string& other = all[0] == word ? all[1] : all[0];
            if (other.size() == 2 && m_lex.Everyday(other) && m_lex.BoardFit(other, kBoardSize)) {
                options.push_back({word, other});
            }
        }
        return options.at(m_rng.Next(0, std::uint32_t(options.size() - 1)));
    }

    std::vector<std::string> Pool(const std::string& base) const {
        const std::size_t shortest = base.size() <= 3 ? 2 : 3;
        std::vector<std::string> pool;
        for (const std::string& w : m_lex.Formable(base)) {
            if (w != base && w.size() >= shortest && m_lex.BoardFit(w, MaxSize()) && !UsedRecently(w)) {
                pool.push_back(w);
            }
        }
        std::sort(pool.begin(), pool.end());
        return pool;
    }

    double Score(const std::string& base, const std::vector<std::string>& pool) const {
        double score = m_lastUse.contains(base) ? 0.0 : 2.0;
        int fresh = 0;
        for (const std::string& w : pool) {
            fresh += m_lastUse.contains(w) ? 0 : 1;
        }
        score += std::min(1.5, double(fresh) / 4.0);
        score -= m_lex.Size(base) > kEarlyBoardSize ? 0.5 : 0.0;
        // Plural wheels are easy to see through and many: keep them the exception.
        if (base.size() >= 5 && base.back() == 's' && m_lex.IsWord(base.substr(0, base.size() - 1))) {
            score -= 1.5;
        }
        return score + double(m_rng.Next(0, 1000)) / 2000.0;
    }

    std::vector<std::string> Choose(Target target) {
        // When the shuffle would leave this many letters as they stand, every wheel would spell its own word.
        const std::vector<std::size_t> order = ShufflePermutation(m_shuffle, target.letters);
        if (std::is_sorted(order.begin(), order.end())) {
            target.letters += target.letters < kLongest ? 1 : -1;
        }
        std::vector<std::string> bases;
        for (const auto& [word, size] : m_lex.Words()) {
            if (word.size() == target.letters && m_lex.BoardFit(word, MaxSize()) && !UsedRecently(word)) {
                bases.push_back(word);
            }
        }
        for (std::size_t i = bases.size(); i > 1; --i) {
            std::swap(bases[i - 1], bases[m_rng.Next(0, std::uint32_t(i - 1))]);
        }
        std::string best;
        std::vector<std::string> bestPool;
        double bestScore = -1e9;
        int weighed = 0;
        for (const std::string& base : bases) {
            if (!WheelAllowed(base)) {
                continue;
            }
            std::vector<std::string> pool = Pool(base);
            if (pool.size() + 1 < target.words) {
                continue;
            }
            const double score = Score(base, pool);
            if (score > bestScore) {
                bestScore = score;
                best = base;
                bestPool = std::move(pool);
            }
            if (++weighed == kWheelChoices) {
                break;
            }
        }
        if (best.empty()) {
            return target.words > 2 ? Choose({target.letters, target.words - 1}) : std::vector<std::string>{};
        }
        return Pick(best, bestPool, target.words);
    }

    // Board words by length, longest first, one length at a time, so that a board mixes short and long words;
    // within a length, words never shown before and commoner words come first.
    std::vector<std::string> Pick(const std::string& base, std::vector<std::string> pool, std::size_t count) {
        std::stable_sort(pool.begin(), pool.end(), [&](const std::string& a, const std::string& b) {
            const bool aFresh = !m_lastUse.contains(a);
            const bool bFresh = !m_lastUse.contains(b);
            if (aFresh != bFresh) {
                return aFresh;
            }
            return m_lex.Size(a) < m_lex.Size(b);
        });
        std::map<std::size_t, std::vector<std::string>, std::greater<>> byLength;
        for (const std::string& w : pool) {
            byLength[w.size()].push_back(w);
        }
        std::vector<std::string> words = {base};
        for (std::size_t round = 0; words.size() < count; ++round) {
            for (auto& [length, list] : byLength) {
                if (round < list.size() && words.size() < count) {
                    words.push_back(list[round]);
                }
            }
        }
        std::stable_sort(words.begin() + 1, words.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() > b.size() : a < b;
        });
        return words;
    }

    void Commit(const Level& level) {
        const int number = int(m_levels.size());
        for (const std::string& w : level.words) {
            m_lastUse[w] = number;
        }
        m_signatures.insert(Signature(level.words[0]));
        for (int pass = 0; pass < kShufflePasses; ++pass) {
            for (std::size_t i = 0; i < level.words[0].size(); ++i) {
                m_shuffle.Next(0, std::uint32_t(level.words[0].size() - 1));
            }
        }
        m_levels.push_back(level);
    }

    const Lexicon& m_lex;
    mutable Twister m_rng;
    Twister m_shuffle;
    std::vector<Level> m_levels;
    std::map<std::string, int> m_lastUse;
    std::set<std::string> m_signatures;
};

} // namespace

std::vector<Level> MakeLevels(const Lexicon& lexicon, std::uint32_t seed) {
    return LevelMaker(lexicon, seed).Make();
}

std::string LevelsText(const std::vector<Level>& levels) {
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0 && levels[i].pack != levels[i - 1].pack) {
            text += "\n";
        }
        for (std::size_t k = 0; k < levels[i].words.size(); ++k) {
            text += (k > 0 ? "," : "") + levels[i].words[k];
        }
        text += "\n";
    }
    return text;
}

std::vector<std::string> ShuffledWheels(const std::vector<Level>& levels) {
    Twister rng;
    rng.SetKey(kShuffleKey);
    std::vector<std::string> wheels;
    for (const Level& level : levels) {
        const std::vector<std::size_t> order = ShufflePermutation(rng, level.words[0].size());
        wheels.push_back(Apply(order, level.words[0]));
        for (std::size_t i = 0; i < std::size_t(kShufflePasses) * level.words[0].size(); ++i) {
            rng.Next(0, std::uint32_t(level.words[0].size() - 1));
        }
    }
    return wheels;
}

namespace {

// Spends one pack's coin budget along a shuffled list of each level's first longest word.
void PlanPack(const std::vector<Level>& levels, std::size_t begin, std::size_t end, int packReached, Twister& rng,
              std::vector<std::vector<int>>& coins) {
    std::vector<std::pair<std::size_t, std::size_t>> longest; // level, word
    for (std::size_t i = begin; i < end; ++i) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < levels[i].words.size(); ++k) {
            best = levels[i].words[k].size() > levels[i].words[best].size() ? k : best;
        }
        longest.emplace_back(i, best);
    }
    const auto count = std::uint32_t(longest.size());
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (std::uint32_t i = 0; i < count; ++i) {
            std::swap(longest[i], longest[rng.Next(0, count - 1)]);
        }
    }
    if (packReached == 1) {
        if (kCoinTutorialLevel < end) {
            coins[kCoinTutorialLevel][1] = kCoinTutorialCoins;
        }
        return;
    }
    int budget = kCoinBudget;
    for (std::size_t n = 0; n < longest.size() && budget > 0; ++n) {
        const auto [level, word] = longest[n];
        const int length = int(levels[level].words[word].size());
        const bool cheap = budget - kCoinPrice * length < 0;
        coins[level][word] = cheap ? 1 : length;
        budget -= cheap ? kCoinPrice : kCoinPrice * length;
    }
}

} // namespace

std::string CoinPlanText(const std::vector<Level>& levels) {
    std::vector<std::vector<int>> coins;
    coins.reserve(levels.size());
    for (const Level& level : levels) {
        coins.emplace_back(level.words.size(), 0);
    }
    Twister rng;
    rng.SetKey(std::vector<std::uint32_t>(std::begin(kCoinKey), std::end(kCoinKey)));
    std::size_t begin = 0;
    int packSeen = levels.empty() ? 0 : levels[0].pack;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const bool packEnds = levels[i].pack > packSeen;
        packSeen = std::max(packSeen, levels[i].pack);
        if (packEnds || i + 1 == levels.size()) {
            PlanPack(levels, begin, i, packSeen, rng, coins);
            begin = i;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int index = 0;
        int count = 0;
        for (std::size_t k = 0; k < coins[i].size(); ++k) {
            if (coins[i][k] >= 1) {
                index = int(k);
                count = coins[i][k];
            }
        }
        text += std::to_string(index) + "\t" + std::to_string(count) + "\r\n";
    }
    return text;
}

} // namespace puzzlegen
