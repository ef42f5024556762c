/*
 * Turns the settings document and the text resources into tables in memory, then answers questions
 * about levels, packs, rewards and challenge days from them. The reading order matters: the
 * dictionary must be full before the levels search it for extra words, and the levels must stand
 * before coin tiles are laid on them. The word search keeps its current word and its finds in
 * members, so one search must end before another starts. Level letters come from a generator keyed
 * afresh for each load, while prizes draw from the separate gRngPrize.
 */
#include "game/data/GameData.h"

#include "core/resources/RawResource.h"
#include "core/resources/Resources.h"
#include "core/text/StringUtil.h"
#include "game/data/GameStrings.h"

#include <ctime>

namespace {

constexpr int kReservedWords = 100000;
constexpr int kReservedLevels = 500;
constexpr int kReservedChallenges = 365;
constexpr int kReservedTable = 65536;
constexpr int kDictionaryNodes = 16384;
constexpr int kFoundWordNodes = 1024;
// The letter shuffle of the levels: one key for the whole text, seven passes a level.
constexpr uint32_t kShuffleKey = 195948557u;
// Changing the key or the number of passes changes the letter order players see in the levels.
constexpr int kShufflePasses = 7;
// Pot fills grow by five words up to this many.
constexpr int kPotStep = 5;
constexpr int kMaxPotWords = 25;
// The reward table: 51 values whose weights fall faster and faster, spread over 65,536 slots.
constexpr int kTopReward = 50;
constexpr double kTableSlots = 65536.0;
constexpr uint32_t kSecondsPerDay = 86400;

constexpr wchar_t const* kLineBreaks = L"\r\n";
constexpr wchar_t const* kFieldBreaks = L" \t";

CString<wchar_t> Cleaned(CString<wchar_t> const& token) {
    CString<wchar_t> word(token);
    word.Trim();
    word.MakeLower();
    return word;
}

// "\n" (a backslash and the letter n) in a strings line is a line break.
void ExpandLineBreaks(CString<wchar_t>& text) {
    // The search resumes behind the inserted line feed. Two characters become one, so the text
    // shrinks by one for each break.
    for (int at = text.IndexOf(0, L"\\n"); at >= 0; at = text.IndexOf(at + 1, L"\\n")) {
        text.Cut(at, 2);
        text.Insert(at, L"\n");
    }
}

} // namespace

uint32_t gChallengeEpochTime = 0;

GameData::GameData()
    : m_dictionary(kLetterBase, kShortestWord, kLongestWord, kDictionaryNodes),
      m_foundWords(kLetterBase, kShortestWord, kLongestWord, kFoundWordNodes) {}

// The shop is emptied here because ReadContent returns before ReadShopItems when the settings have
// no root. Levels and words of an earlier reading stay in that case.
void GameData::Initialize() {
    m_shopItems.RemoveAll();
    InitSettings();
}

void GameData::InitSettings() {
    XMLParser settings;
    ParseXML(GetResource<RawResource>("xml_settings"), settings);
    ReadContent(settings, ContentTexts::Read([](char const* name) { return GetTextResource(name); }));
}

void GameData::ReadContent(XMLParser const& settings, ContentTexts const& texts) {
    m_settings = settings;
    if (!m_settings.GetRootNode())
        return;
    ReadWordList(texts.wordlist);
    ReadShopItems();
    ReadPotRewards();
    m_levels.RemoveAll();
    m_levels.EnsureCapacity(kReservedLevels);
    LoadPuzzles(texts.levels, m_levels);
    ReadCoinTiles(texts.levelstars);
    ReadChallenges(texts.challenges);
    GameStrings* strings = GameStrings::GetInstance();
    ForEachToken(texts.strings, kLineBreaks, [&](CString<wchar_t> const& line) {
        CString<wchar_t> pieces[2];
        int n = 0;
        ForEachToken(line, L"|", [&](CString<wchar_t> const& piece) {
            if (n < 2)
                pieces[n] = piece;
            ++n;
        });
        // Empty pieces vanish, so "key|" has one piece and is skipped; a third piece and later
        // ones are dropped.
        if (n < 2)
            return;
        pieces[0].Trim();
        pieces[1].Trim();
        // Expanded after trimming, so that a line break written at the end of the text is kept.
        ExpandLineBreaks(pieces[1]);
        strings->Set(pieces[0].Str(), pieces[1].Str());
    });
    BuildRewardTable();
}

void GameData::ReadWordList(CString<wchar_t> const& text) {
    m_wordList.RemoveAll();
    m_wordList.EnsureCapacity(kReservedWords);
    m_dictionary.Clear();
    // A word listed twice takes two places in m_wordList, so GetWordCount counts lines, not
    // distinct words.
    ForEachToken(text, kLineBreaks, [&](CString<wchar_t> const& line) {
        CString<wchar_t>& word = m_wordList.Push();
        word = Cleaned(line);
        m_dictionary.Insert(word.Str(), -1);
    });
}

// Needs a root element, which ReadContent has checked. Items keep the document's order, and
// GetShopItem's index follows it.
void GameData::ReadShopItems() {
    m_shopItems.RemoveAll();
    XMLNode const* items = m_settings.GetRootNode()->FindNode(L"ShopItems");
    if (!items)
        return;
    for (int i = 0; i < items->GetSubNodeCount(); ++i) {
        XMLNode const* node = items->GetSubNodeAt(i);
        ShopItemData& item = m_shopItems.Push();
        wchar_t const* id = node->GetParamValue(L"id");
        wchar_t const* desc = node->GetParamValue(L"desc");
        item.id = id ? id : L"";
        item.desc = desc ? desc : L"";
        item.type = node->GetName() == L"CoinPack" ? ShopItemData::kCoinPack : ShopItemData::kOtherItem;
        item.value = GetParam(node, L"value", 0);
    }
}

// The list "10,20,30" pays 10 at pot level 0 and 20 at level 1; GetExtraReward stays at 30 from
// level 2 on.
void GameData::ReadPotRewards() {
    m_potRewards.RemoveAll();
    XMLNode const* node = m_settings.GetRootNode()->FindNode(L"ExtraWords/RewardPerFill");
    if (!node)
        return;
    ForEachToken(node->GetValue(), L",",
                 [&](CString<wchar_t> const& piece) { m_potRewards.Push(QEL::wtoi(Cleaned(piece).Str())); });
}

// The n-th line belongs to the n-th level and holds a word index and a coin count: "2 5" puts 5
// coins on the third word. Fully empty lines vanish in the split and do not advance the level, so
// a level without coins still needs a line, such as "-1".
void GameData::ReadCoinTiles(CString<wchar_t> const& text) {
    int level = 0;
    ForEachToken(text, kLineBreaks, [&](CString<wchar_t> const& line) {
        int fields[2] = {-1, 0};
        int n = 0;
        ForEachToken(line, kFieldBreaks, [&](CString<wchar_t> const& token) {
            if (n < 2)
                fields[n++] = QEL::wtoi(token.Str());
        });
        // Lines beyond the last level, or naming a word the level lacks, are ignored.
        if (level < m_levels.Count() && fields[0] >= 0 && fields[1] >= 1 && fields[0] < m_levels[level].words.Count())
            m_levels[level].words[fields[0]].coins = fields[1];
        ++level;
    });
}

void GameData::ReadChallenges(CString<wchar_t> const& text) {
    m_challenges.RemoveAll();
    m_challenges.EnsureCapacity(kReservedChallenges);
    ForEachToken(text, kLineBreaks, [&](CString<wchar_t> const& line) {
        // Pushed even when no words follow, so that a line's position stays its day index. The
        // first field of the line is dropped below.
        QEL::Array<CString<wchar_t>>& words = m_challenges.Push();
        bool first = true;
        ForEachToken(line, kFieldBreaks, [&](CString<wchar_t> const& token) {
            if (!first)
                words.Push(Cleaned(token));
            first = false;
        });
    });
}

// Value k is repeated in proportion to its weight, so a uniform draw of a slot is a weighted draw
// of a value. With these factors 0 fills about 9,300 slots and 50 just one.
void GameData::BuildRewardTable() {
    m_rewardTable.RemoveAll();
    m_rewardTable.EnsureCapacity(kReservedTable);
    double weights[kTopReward + 1];
    weights[0] = 1.0;
    for (int k = 0; k < kTopReward; ++k) {
        if (k <= 14)
            weights[k + 1] = weights[k] * 0.95 * 0.9;
        else if (k <= 24)
            weights[k + 1] = weights[k] * 0.9;
        else
            weights[k + 1] = weights[k] * 0.8;
    }
    double sum = 0;
    for (double w : weights)
        sum += w;
    for (int k = 0; k <= kTopReward; ++k) {
        // Rounding down loses less than one slot for each value, so the table ends slightly short
        // of 65,536; draws must use its Count.
        const int n = static_cast<int>(weights[k] * kTableSlots / sum);
        // Weights only fall, so nothing after the first empty value could get a slot. Values enter
        // in rising order, and GetLevelReward relies on the last entry being the largest.
        if (n == 0)
            break;
        m_rewardTable.Push(k, n);
    }
}

// Each level takes seven draws per letter from the shared generator, so its order depends on all
// levels before it: inserting a level or changing the length of its first word reshuffles those
// that follow.
void GameData::ShuffleLetters(CString<wchar_t>& letters) {
    const int n = letters.Length();
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (int i = 0; i < n; ++i) {
            const auto j = static_cast<int>(m_levelGenerator.GenerateU32(0, static_cast<uint32_t>(n - 1)));
            const wchar_t c = letters[i];
            letters[i] = letters[j];
            letters[j] = c;
        }
    }
}

void GameData::AddExtraWords(PuzzleData& puzzle) {
    FindAllWords(puzzle.letters, m_found, -1, 0);
    // Counted before the pushes, so the comparison covers board words only. Extras go behind them,
    // which leaves the board words' indexes as they were for ReadCoinTiles.
    const int boardWords = puzzle.words.Count();
    for (CString<wchar_t> const& word : m_found) {
        bool onBoard = false;
        for (int i = 0; i < boardWords && !onBoard; ++i)
            onBoard = puzzle.words[i].text == word;
        if (onBoard)
            continue;
        const WordType kind = puzzle.IsValidLength(word.Length()) ? WordType::Extra : WordType::WrongLength;
        puzzle.words.Push(PuzzleWord(word, kind));
    }
}

// Each non-blank line is a level, and blank lines separate packs: several in a row count as one
// break, and those before the first level as none. Levels are appended, so the caller empties the
// list first.
void GameData::LoadPuzzles(CString<wchar_t> const& text, QEL::Array<PuzzleData>& levels) {
    m_levelGenerator.SetKey(kShuffleKey);
    int pack = 0;
    int index = 0;
    bool newPack = false;
    int start = 0;
    while (start < text.Length()) {
        int end = text.IndexOf(start, L"\n");
        // The last line counts too when no line feed ends it.
        end = end < 0 ? text.Length() : end + 1;
        CString<wchar_t> line = text.SubString(start, end - start);
        start = end;
        line.Trim();
        if (line.IsEmpty()) {
            newPack = !levels.IsEmpty();
            continue;
        }
        if (newPack) {
            ++pack;
            index = 0;
            newPack = false;
        }
        PuzzleData& puzzle = levels.Push();
        puzzle.pack = pack;
        puzzle.index = index++;
        ForEachToken(line, L"\t ,", [&](CString<wchar_t> const& token) {
            puzzle.words.Push(PuzzleWord(Cleaned(token), WordType::Board));
        });
        // A line of nothing but separators, such as ",,", passes the blank test yet gives no word;
        // its entry is taken back so that the indexes stay without gaps.
        if (puzzle.words.IsEmpty()) {
            levels.Remove(levels.Count() - 1);
            --index;
            continue;
        }
        // The first word supplies the wheel's letters, so it must contain every letter the line's
        // other words need: "stone note one" works, "note stone" does not.
        puzzle.letters = puzzle.words[0].text;
        ShuffleLetters(puzzle.letters);
        AddExtraWords(puzzle);
    }
}

// `used` is a bit mask of letter positions already spent. Zero starts a new search and clears the
// shared state; another value continues from m_currentWord.
void GameData::FindAllWords(CString<wchar_t> const& letters, QEL::Array<CString<wchar_t>>& words, int length,
                            int used) {
    if (used == 0) {
        words.RemoveAll();
        m_currentWord.SetLength(0);
        m_foundWords.Clear();
    }
    // Walk the dictionary along with the current word, so that each letter costs one step, not a lookup from
    // the root; a node of 0 after the root means no word starts this way.
    int node = 0;
    // The node test stops at the first missing step; going on from 0 would restart at the root and
    // match the wrong letters.
    for (int i = 0; i < m_currentWord.Length() && (i == 0 || node != 0); ++i)
        node = m_dictionary.Child(node, m_currentWord[i]);
    if (m_currentWord.Length() > 0 && node == 0)
        return;
    FindFrom(letters, words, length, used, node);
}

// Extends m_currentWord by one unused letter at a time and descends only where the dictionary has
// a child, so dead prefixes cost one lookup.
void GameData::FindFrom(CString<wchar_t> const& letters, QEL::Array<CString<wchar_t>>& words, int length, int used,
                        int node) {
    // A letter that stands twice leads to the same words from either position, and the first position finds
    // them first, so a letter already tried at this step is skipped.
    uint32_t tried = 0;
    // Positions from 32 on are ignored, since the mask has one bit for each position.
    for (int i = 0; i < letters.Length() && i < 32; ++i) {
        const int bit = static_cast<int>(1u << i);
        if ((used & bit) != 0)
            continue;
        const auto letter = static_cast<uint32_t>(letters[i] - kLetterBase);
        if (letter < 26 && (tried & (1u << letter)) != 0)
            continue;
        tried |= letter < 26 ? 1u << letter : 0u;
        const int child = m_dictionary.Child(node, letters[i]);
        if (child == 0)
            continue;
        m_currentWord += letters[i];
        const int n = m_currentWord.Length();
        const bool wanted = length < 0 ? n >= kShortestWord : n == length;
        if (wanted && m_dictionary.IsTerminal(child) && !m_foundWords.Find(m_currentWord.Str(), false, nullptr)) {
            m_foundWords.Insert(m_currentWord.Str(), 0);
            words.Push(m_currentWord);
        }
        FindFrom(letters, words, length, used | bit, child);
        // Takes the letter off again, so that the next one extends the same prefix; without this
        // "ca" followed by "t" would leave "cat" in front of later tries.
        m_currentWord.SetLength(n - 1);
    }
}

void GameData::GetChallenge(int day, QEL::Array<CString<wchar_t>>& words) const {
    words.RemoveAll();
    if (day < 0 || day >= m_challenges.Count())
        return;
    for (CString<wchar_t> const& w : m_challenges[day])
        words.Push(w);
}

int GameData::GetExtraReward(int potLevel) const {
    if (m_potRewards.IsEmpty())
        return 0;
    const int last = m_potRewards.Count() - 1;
    return m_potRewards[potLevel < 0 ? 0 : (potLevel > last ? last : potLevel)];
}

// Level 0 needs 5 words, level 1 needs 10, and from level 4 on it stays at 25.
int GameData::GetExtraWordMax(int potLevel) const {
    const int words = kPotStep * (potLevel + 1);
    return words < kMaxPotWords ? words : kMaxPotWords;
}

// A percentage that is not clamped: level 50 of 200 gives 25, and a level beyond the count gives
// more than 100.
float GameData::CalcProgress(int level) const {
    return m_levels.IsEmpty() ? 0.0f : static_cast<float>(level) * 100.0f / static_cast<float>(m_levels.Count());
}

bool GameData::IsRewardLevel(int level) const {
    // Tested first, so that level + 1 below stays inside the list.
    if (level >= m_levels.Count() - 1)
        return true;
    return level >= 0 && m_levels[level + 1].pack > m_levels[level].pack;
}

GameData::PackLevel GameData::GetPackLevel(int level) const {
    if (m_levels.IsEmpty())
        return {0, 0};
    if (level >= m_levels.Count())
        return {m_levels.Last().pack + 1, 0};
    PuzzleData const& puzzle = m_levels[level < 0 ? 0 : level];
    return {puzzle.pack, puzzle.index};
}

// The payout is a base plus a multiple of a weighted draw from 0 to `top`, which is 50 with the
// table above. Pack 0 pays 50 to 100, pack 1 pays 300 to 600, and ordinary packs 15 to 65.
int GameData::GetLevelReward(int level) const {
    if (!IsRewardLevel(level) || m_rewardTable.IsEmpty())
        return 0;
    const int pack = GetPackLevel(level).pack;
    const int top = m_rewardTable.Last();
    int base = 15;
    int multiplier = 1;
    if (pack == 0) {
        base = 50;
    } else if (pack == 1) {
        base = 300;
        multiplier = 300 / top;
    } else if (pack == 14 || (pack > 14 && (pack - 14) % 25 == 0)) {
        base = static_cast<int>(pack == 14 ? gRngPrize.GenerateU32(500, 800) : gRngPrize.GenerateU32(300, 500));
        // The multiplier shrinks as the base grows, which keeps the sum within 980: a base of 500
        // gives 480 / 50 = 9 and at most 950. Pack 14 comes here, then every 25th after it: 39, 64
        // and so on.
        multiplier = (980 - base) / top;
    } else if (pack > 14 && (pack - 14) % 13 == 0) {
        base = 50;
        // Packs 27, 40, 53 and so on pay 50 to 350, as 250 / 50 + 1 is 6. A pack that fits both
        // patterns, such as 339, takes the branch above.
        multiplier = 250 / top + 1;
    }
    const auto slot = gRngPrize.GenerateU32(0, static_cast<uint32_t>(m_rewardTable.Count() - 1));
    return base + multiplier * m_rewardTable[static_cast<int>(slot)];
}

// The fallback serves a null node or an absent parameter; one that is present but not a number
// still goes through wtoi.
int GameData::GetParam(XMLNode const* node, wchar_t const* name, int fallback) {
    wchar_t const* value = node ? node->GetParamValue(name) : nullptr;
    return value ? QEL::wtoi(value) : fallback;
}

float GameData::GetParam(XMLNode const* node, wchar_t const* name, float fallback) {
    wchar_t const* value = node ? node->GetParamValue(name) : nullptr;
    return value ? static_cast<float>(QEL::wtof(value)) : fallback;
}

uint32_t GameData::GetDailyEpochStart() {
    if (gChallengeEpochTime == 0) {
        std::tm start{};
        start.tm_year = 117;
        start.tm_mon = 7;
        start.tm_mday = 1;
        start.tm_yday = 212;
        // Lets mktime decide whether daylight saving applies on that date. The result depends on
        // the device's time zone at the first call and is kept after that.
        start.tm_isdst = -1;
        gChallengeEpochTime = static_cast<uint32_t>(std::mktime(&start));
    }
    return gChallengeEpochTime;
}

int GameData::GetDailyDayIndex(unsigned time) {
    const uint32_t start = GetDailyEpochStart();
    // The comparison comes first because the unsigned difference would wrap for an earlier time.
    // Days are fixed spans of 86,400 seconds: 86,399 seconds after the start is still day 0, and
    // one more makes day 1.
    return time < start ? -1 : static_cast<int>((time - start) / kSecondsPerDay);
}
