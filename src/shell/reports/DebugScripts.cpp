/*
 * Writes text reports about the loaded game data: a coin plan per level, reward totals, bad words,
 * and errors in the puzzles and the challenge list. RunDebugScripts drives them in a fixed order
 * on the one GameData instance; the coin plan is stored in its levels, and the reward totals read
 * it from there. Each report is gathered in memory and put into its file in one go.
 * WriteChallengeErrors can also be called alone.
 */
#include "shell/reports/DebugScripts.h"

#include "core/containers/Array.h"
#include "core/containers/HashMap.h"
#include "core/io/FileStream.h"
#include "core/system/RNG.h"
#include "core/text/CString.h"
#include "game/data/ChallengeRules.h"
#include "game/data/GameData.h"
#include "game/data/Trie.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// The coin-tile plan: its generator's key, the budget of each pack and the price of a coin.
constexpr uint32_t kPlanKey[] = {0x3EC67887u, 0x7108714Fu, 0x51E2C460u, 0xA6A1BB0Cu,
                                 0x78431BA7u, 0x375CA390u, 0x44012063u, 0x06BBD7CDu};
constexpr int kShufflePasses = 7;
constexpr int kPackBudget = 35;
constexpr int kCoinPrice = 5;
// The coin-tile lesson: the fifth level of the game shows three coins on its second word.
constexpr int kLessonLevel = 4;
constexpr int kLessonWord = 1;
constexpr int kLessonCoins = 3;
constexpr int kNoRepeat = 10000;
constexpr int kChallengeWords = 5;

// A report in the making: narrow text, written in one go.
class Report {
public:
    // The attribute counts the hidden object as argument 1, so the format is 2 and the values
    // start at 3. One call adds at most 1023 characters.
    void Add(char const* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[1024];
        va_list arguments;
        va_start(arguments, format);
        const int n = std::vsnprintf(line, sizeof(line), format, arguments);
        va_end(arguments);
        if (n > 0)
            m_text += line; // cut at the buffer's end when longer
    }
    void Section(char const* title) { Add("\r\n\r\n%s\r\n---------------------------------\r\n\r\n", title); }
    void Write(char const* name) const {
        FileStream file;
        if (IIOStream* out = file.CreateNew(FileName(name))) {
            out->Write(m_text.Str(), static_cast<unsigned>(m_text.Length()));
            file.Close(out);
        }
    }

private:
    CString<char> m_text;
};

CString<char> Upper(CString<wchar_t> const& text) {
    CString<char> out = Narrowed(text);
    out.MakeUpper();
    return out;
}

// Gives anagrams one common key: "tea" and "eat" both become "aet".
CString<wchar_t> SortedLetters(CString<wchar_t> const& text) {
    CString<wchar_t> sorted(text);
    if (sorted.Length() > 1)
        std::sort(&sorted[0], &sorted[0] + sorted.Length());
    return sorted;
}

// True when `word` can be spelled from `letters`, each letter used once.
bool Spellable(CString<wchar_t> const& word, CString<wchar_t> const& letters) {
    // Each matched letter is cut from this copy: for "eel" from "lek" the first e leaves "lk", the
    // second finds nothing and the answer is false.
    CString<wchar_t> left(letters);
    for (int i = 0; i < word.Length(); ++i) {
        int at = 0;
        while (at < left.Length() && left[at] != word[i])
            ++at;
        if (at == left.Length())
            return false;
        left.Cut(at, 1);
    }
    return true;
}

// The first of the level's longest board words.
int LongestBoardWord(PuzzleData const& level) {
    // Stays -1 for a level with no board word, which PlanGroup passes over.
    int best = -1;
    for (int k = 0; k < level.words.Count(); ++k)
        if (level.words[k].type == WordType::Board &&
            (best < 0 || level.words[k].text.Length() > level.words[best].text.Length()))
            best = k;
    return best;
}

// Plans the levels from begin up to but not including end. Their longest board words take coins in
// random order until the budget is gone, so levels late in that order may get none.
void PlanGroup(GameData& data, int begin, int end, int packReached, RNGTwister& rng) {
    struct Pick {
        int level, word;
    };
    QEL::Array<Pick> picks(end > begin ? end - begin : 0, 0);
    for (int i = begin; i < end; ++i)
        picks.Push({i, LongestBoardWord(data.GetPuzzle(i))});
    const auto count = static_cast<uint32_t>(picks.Count());
    // The draws come from a generator shared by all groups, so their number and order fix the
    // plan. The lesson group is shuffled too, though its order goes unused; skipping that would
    // change the coins of later groups.
    for (int pass = 0; pass < kShufflePasses && count > 0; ++pass)
        for (uint32_t i = 0; i < count; ++i)
            std::swap(picks[static_cast<int>(i)], picks[static_cast<int>(rng.GenerateU32(0, count - 1))]);
    // At a pack change packReached is the pack that begins, so 1 marks the levels before pack 1,
    // which get the lesson's coins and no budget.
    if (packReached == 1) {
        if (kLessonLevel < end && data.GetPuzzle(kLessonLevel).words.Count() > kLessonWord)
            data.GetPuzzle(kLessonLevel).words[kLessonWord].coins = kLessonCoins;
        return;
    }
    int budget = kPackBudget;
    for (int n = 0; n < picks.Count() && budget > 0; ++n) {
        if (picks[n].word < 0)
            continue;
        PuzzleWord& word = data.GetPuzzle(picks[n].level).words[picks[n].word];
        const int length = word.text.Length();
        // A word costs 5 per letter. From 35, a four-letter word gets 4 coins and leaves 15; the
        // next would cost 20, so it gets a single coin for 5, leaving 10. Budget and costs are
        // multiples of 5, so the budget never falls below 0.
        const bool cheap = budget - kCoinPrice * length < 0;
        word.coins = cheap ? 1 : length;
        budget -= cheap ? kCoinPrice : kCoinPrice * length;
    }
}

void WriteLevelStars(GameData& data) {
    RNGTwister rng;
    // The key is fixed, so the same levels give the same plan in each run.
    rng.SetKey(kPlanKey, sizeof(kPlanKey) / sizeof(kPlanKey[0]));
    // The plan sets only some words, so coins already in the loaded levels must go or the report
    // below would pick them up.
    for (int i = 0; i < data.GetPuzzleCount(); ++i)
        for (PuzzleWord& w : data.GetPuzzle(i).words)
            w.coins = 0;
    int begin = 0;
    int packSeen = data.GetPuzzleCount() > 0 ? data.GetPuzzle(0).pack : 0;
    for (int i = 1; i < data.GetPuzzleCount(); ++i) {
        // Compared with the highest pack so far, so a lower number ends no group. With packs 0, 0,
        // 1, 1, 2 the rise at i = 2 plans levels 0 and 1, and level 2 begins the next group.
        const bool packEnds = data.GetPuzzle(i).pack > packSeen;
        packSeen = std::max(packSeen, data.GetPuzzle(i).pack);
        if (packEnds || i + 1 == data.GetPuzzleCount()) {
            PlanGroup(data, begin, i, packSeen, rng);
            begin = i;
        }
    }
    Report report;
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        // A level without coins is written as 0 and 0, which keeps one row per level; with several
        // coin words the last would count.
        int index = 0;
        int coins = 0;
        QEL::Array<PuzzleWord> const& words = data.GetPuzzle(i).words;
        for (int k = 0; k < words.Count(); ++k)
            if (words[k].coins >= 1) {
                index = k;
                coins = words[k].coins;
            }
        report.Add("%d\t%d\r\n", index, coins);
    }
    report.Write("level_stars.txt");
}

void WritePuzzleStats(GameData& data) {
    Report report;
    report.Add("LEVEL\tWORD\tWNUM\tXNUM\tSTAR\tCHAPTER\tEXTRA\r\n");
    // Both carry over between levels: potLevel counts the pots paid out, potWords the extra words
    // gathered toward the next.
    int potLevel = 0;
    int potWords = 0;
    int sums[3] = {};
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        PuzzleData const& level = data.GetPuzzle(i);
        int board = 0;
        int extra = 0;
        int stars = 0;
        for (PuzzleWord const& w : level.words) {
            board += w.type == WordType::Board ? 1 : 0;
            extra += w.type == WordType::Extra ? 1 : 0;
            stars += w.type == WordType::Board ? kCoinPrice * w.coins : 0;
        }
        const int chapter = data.IsRewardLevel(i) ? data.GetLevelReward(i) : 0;
        int pot = 0;
        potWords += extra;
        // Counts as if all extra words were found. With a limit of 10, 8 saved and 5 new words pay
        // out and leave 3 for the next pot. At most one pot is paid per level.
        if (potWords >= data.GetExtraWordMax(potLevel)) {
            pot = data.GetExtraReward(potLevel);
            potWords -= data.GetExtraWordMax(potLevel);
            ++potLevel;
        }
        report.Add("%d\t%s\t%d\t%d\t%d\t%d\t%d\r\n", i + 1, Narrowed(level.words[0].text).Str(), board, extra, stars,
                   chapter, pot);
        sums[0] += stars;
        sums[1] += chapter;
        sums[2] += pot;
        // The end of the list is tested first, so GetPuzzle(i + 1) is not asked past the last
        // level.
        if (i + 1 == data.GetPuzzleCount() || data.GetPuzzle(i + 1).pack != level.pack) {
            // Seven tabs put the pack's totals to the right of the rows' seven columns: stars,
            // chapter, pot and their sum.
            report.Add("\t\t\t\t\t\t\t%d\t%d\t%d\t%d\r\n\r\n", sums[0], sums[1], sums[2], sums[0] + sums[1] + sums[2]);
            sums[0] = sums[1] = sums[2] = 0;
        }
    }
    report.Write("puzzle_stats.txt");
}

void ReadBadWords(TRIE& bad) {
    FileStream file;
    IIOStream* in = file.Open(FileName("badwords.txt"), IIOStream::kRead);
    // Without the file the trie stays empty, and the bad-word reports list nothing.
    if (!in)
        return;
    // Unsigned bytes stay positive when widened below: 0xE9 becomes 0x00E9. Each byte gives one
    // character; no multi-byte encoding is decoded.
    QEL::Array<unsigned char> bytes;
    bytes.Push(0, in->GetSize() > 0 ? in->GetSize() : 0);
    in->Read(bytes.Data(), static_cast<unsigned>(bytes.Count()));
    file.Close(in);
    CString<wchar_t> text(bytes.Count(), 0);
    for (int i = 0; i < bytes.Count(); ++i)
        text[i] = static_cast<wchar_t>(bytes[i]);
    ForEachToken(text, L"\r\n", [&](CString<wchar_t> const& line) {
        CString<wchar_t> word(line);
        word.Trim();
        word.MakeLower();
        bad.Insert(word.Str(), 0);
    });
}

// Walks the dictionary, not the bad list, so bad words the dictionary lacks are left out.
void WriteBadWordList(GameData const& data, TRIE const& bad) {
    Report report;
    for (int i = 0; i < data.GetWordCount(); ++i)
        if (bad.Find(data.GetWord(i).Str(), false, nullptr))
            report.Add("%s\r\n", Narrowed(data.GetWord(i)).Str());
    report.Write("wordlist_bad.txt");
}

void CheckLevelWords(GameData const& data, TRIE const& bad, Report& report) {
    // A word is reported at its first match among the earlier ones, so one that stands three times
    // is listed twice.
    report.Section("DUPLICATE PUZZLE WORDS");
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        QEL::Array<PuzzleWord> const& words = data.GetPuzzle(i).words;
        for (int k = 0; k < words.Count(); ++k)
            for (int e = 0; e < k; ++e)
                if (words[k].type == WordType::Board && words[e].type == WordType::Board &&
                    words[e].text == words[k].text) {
                    report.Add("%d\t%s\r\n", i + 1, Narrowed(words[k].text).Str());
                    break;
                }
    }
    // Finds levels whose letters, read in their stored order, already spell one of the words.
    report.Section("UNSCRAMBLED WORDS");
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        PuzzleData const& level = data.GetPuzzle(i);
        CString<wchar_t> letters(level.letters);
        letters.MakeLower();
        for (PuzzleWord const& w : level.words)
            if (w.text == letters) {
                report.Add("%d\t%s\r\n", i + 1, Narrowed(letters).Str());
                break;
            }
    }
    report.Section("WORDS IN PUZZLE NOT IN DICTIONARY");
    for (int i = 0; i < data.GetPuzzleCount(); ++i)
        for (PuzzleWord const& w : data.GetPuzzle(i).words)
            if (!data.FindWord(w.text.Str(), false, nullptr))
                report.Add("%s\r\n", Upper(w.text).Str());
    report.Section("MISSING VALID LETTERS");
    for (int i = 0; i < data.GetPuzzleCount(); ++i)
        for (PuzzleWord const& w : data.GetPuzzle(i).words)
            if (w.type != WordType::Extra && !Spellable(w.text, data.GetPuzzle(i).letters))
                report.Add("%d\t%s\r\n", i + 1, Narrowed(w.text).Str());
    report.Section("BAD WORDS IN PUZZLES");
    for (int i = 0; i < data.GetPuzzleCount(); ++i)
        for (PuzzleWord const& w : data.GetPuzzle(i).words)
            if (bad.Find(w.text.Str(), false, nullptr))
                report.Add("%d\t%s\t%s\r\n", i + 1, w.type == WordType::Board ? "MAIN" : "EXTRA",
                           Narrowed(w.text).Str());
}

void CheckRepeats(GameData const& data, Report& report) {
    report.Section("WORDS ALREADY USED (ANAGRAMS)");
    using LevelOf = HashMap<CString<wchar_t>, int>;
    // Maps sorted letters to the first level that had them, which stays the reference: the same
    // letters at i = 4, 10 and 20 give the rows 5, 11, (6) and 5, 21, (16).
    LevelOf firstWithLetters(LevelOf::BucketsFor(data.GetPuzzleCount()));
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        const CString<wchar_t> letters = SortedLetters(data.GetPuzzle(i).letters);
        const uint32_t at = firstWithLetters.Find(letters);
        if (at == LevelOf::kAbsent) {
            firstWithLetters.Insert(letters, i);
            continue;
        }
        const int first = firstWithLetters.Get(at);
        report.Add("%d\t%d\t(%d)\t%s\r\n", first + 1, i + 1, i - first, Narrowed(data.GetPuzzle(i).letters).Str());
    }
    report.Section("WORD PROXIMITY");
    struct Seen {
        CString<wchar_t> word;
        QEL::Array<int> levels;
        int nearest = kNoRepeat;
    };
    QEL::Array<Seen> seen;
    using SeenAt = HashMap<CString<wchar_t>, int>;
    // Holds positions in seen, not pointers, since a push may move the elements; s is bound after
    // the push for the same reason.
    SeenAt index(SeenAt::BucketsFor(data.GetPuzzleCount()));
    for (int i = 0; i < data.GetPuzzleCount(); ++i)
        for (PuzzleWord const& w : data.GetPuzzle(i).words) {
            if (w.type != WordType::Board)
                continue;
            uint32_t at = index.Find(w.text);
            if (at == SeenAt::kAbsent) {
                at = index.Insert(w.text, seen.Count());
                seen.Push(Seen{w.text, {}, kNoRepeat});
            }
            Seen& s = seen[index.Get(at)];
            // Levels come in rising order, so the last one is the closest. A word at i = 3, 10 and
            // 12 ends with 2; one that stands twice in a level gets 0.
            if (!s.levels.IsEmpty())
                s.nearest = std::min(s.nearest, i - s.levels.Last());
            s.levels.Push(i);
        }
    // The closest repeats come first; words used once carry kNoRepeat, and ties keep the order of
    // first use.
    std::stable_sort(seen.begin(), seen.end(), [](Seen const& a, Seen const& b) { return a.nearest < b.nearest; });
    for (Seen const& s : seen) {
        CString<char> line;
        // Only repeats within one pack are printed, though the sorting counts gaps across packs.
        // Levels i = 2 and 9 of one pack give 3 and 7: the earlier level's number and the gap.
        for (int k = 1; k < s.levels.Count(); ++k)
            if (data.GetPuzzle(s.levels[k]).pack == data.GetPuzzle(s.levels[k - 1]).pack) {
                char cell[32];
                std::snprintf(cell, sizeof(cell), "\t%d\t%d", s.levels[k - 1] + 1, s.levels[k] - s.levels[k - 1]);
                line += cell;
            }
        if (line.Length() > 0)
            report.Add("%s%s\r\n", Narrowed(s.word).Str(), line.Str());
    }
}

void WriteChallengeStats(GameData& data) {
    Report report;
    report.Add("LEVEL\tWORD\t\tSCORE\tL_MIN\tL_MAX\tTOTAL\r\n");
    QEL::Array<CString<wchar_t>> spelled;
    for (int day = 0; day < data.GetChallengeCount(); ++day) {
        report.Add("%d\t", day + 1);
        for (CString<wchar_t> const& word : data.GetChallengeWords(day)) {
            data.FindAllWords(word, spelled, -1, 0);
            // The shortest length that counts: 3 for a five-letter word, 4 from six letters up.
            const int shortest = std::min(word.Length() - 2, 4);
            int points = 0;
            int total = 0;
            int atShortest = 0;
            int atFull = 0;
            for (CString<wchar_t> const& w : spelled) {
                if (w.Length() < shortest)
                    continue;
                ++total;
                points += ChallengeRules::Points(w.Length());
                atShortest += w.Length() == shortest ? 1 : 0;
                atFull += w.Length() == word.Length() ? 1 : 0;
            }
            // L_MIN and L_MAX hold how many words have the shortest and the full length, not the
            // lengths. Each word of the day adds its own group of columns to the same row.
            report.Add("%s\t\t%d\t%d\t%d\t%d\t", Upper(word).Str(), points, atShortest, atFull, total);
        }
        report.Add("\r\n");
    }
    report.Write("challenge_stats.txt");
}

} // namespace

// Expects each line to hold a running number from 1 and then five words, split at spaces or tabs.
// An error does not stop the check.
void WriteChallengeErrors(CString<wchar_t> const& challenges) {
    GameData const& data = *GameData::GetInstance();
    Report report;
    int line = 0;
    ForEachToken(challenges, L"\r\n", [&](CString<wchar_t> const& text) {
        int index = 0;
        int words = 0;
        bool first = true;
        ForEachToken(text, L" \t", [&](CString<wchar_t> const& token) {
            if (first) {
                // The first token is taken as the number whatever it is, so a line of five words
                // without one is also reported with a count of 4.
                index = QEL::wtoi(token.Str());
                // A second line that starts with 3 gives "3 - should be 2"; further messages for
                // that line still name the 3 as written.
                if (index != line + 1)
                    report.Add("INCORRECT INDEX\t%d - should be %d\r\n", index, line + 1);
                first = false;
                // Ends the call for this token alone; the line's words still follow.
                return;
            }
            CString<wchar_t> word(token);
            word.Trim();
            word.MakeLower();
            ++words;
            if (!data.FindWord(word.Str(), false, nullptr))
                report.Add("INVALID WORD\t%d %s\r\n", index, Narrowed(word).Str());
        });
        if (words != kChallengeWords)
            report.Add("INVALID COUNT\t%d (%d/%d)\r\n", index, words, kChallengeWords);
        ++line;
    });
    report.Write("challenge_errors.txt");
}

void RunDebugScripts(CString<wchar_t> const& challenges) {
    GameData& data = *GameData::GetInstance();
    // Must come before WritePuzzleStats, which adds up the coins set here. The loaded levels keep
    // the planned coins afterwards.
    WriteLevelStars(data);
    WritePuzzleStats(data);
    TRIE bad(GameData::kLetterBase, GameData::kShortestWord, GameData::kLongestWord, 16384);
    ReadBadWords(bad);
    WriteBadWordList(data, bad);
    // Both checks add to this one report, so it is written only after the second.
    Report errors;
    CheckLevelWords(data, bad, errors);
    CheckRepeats(data, errors);
    errors.Write("puzzle_errors.txt");
    WriteChallengeErrors(challenges);
    WriteChallengeStats(data);
}
