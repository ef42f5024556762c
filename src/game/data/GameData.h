// GameData: the game's read-only content, read once when the main game opens: the settings (shop items, pot
// rewards), the word list and the dictionary built from it, every level with its board words, extra words and coin
// tiles, the daily challenges, the strings (into GameStrings), and the weighted table pack rewards are drawn from.
//
//     GameData* data = GameData::GetInstance();
//     data->Initialize();                                // reads the six content resources of the pack
//     PuzzleData const& level = data->GetPuzzle(12);
//     bool word = data->FindWord(L"stone", false, nullptr);
//     QEL::Array<CString<wchar_t>> all;
//     data->FindAllWords(L"stone", all, -1, 0);          // every dictionary word the letters spell
//
// ReadContent takes the five text resources directly, which is how tests and the developer reports feed it.
//
// Ownership: the singleton owns everything; references it hands out stay valid until the next Initialize.
// Thread: main thread only. Failure: a missing resource reads as empty text; a settings document without a root
// element stops the reading before the word list.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/Singleton.h"
#include "core/system/RNG.h"
#include "core/text/CString.h"
#include "core/textio/Xml.h"
#include "game/data/PuzzleData.h"
#include "game/data/Trie.h"

#include <cstdint>

struct ShopItemData {
    CString<wchar_t> id;
    CString<wchar_t> desc;
    static constexpr int32_t kCoinPack = 0;  ///< an element "CoinPack"
    static constexpr int32_t kOtherItem = 1; ///< any other element
    int32_t type = kOtherItem;
    int32_t value = 0;
    int32_t reserved = 0;
};

/// The text resources of the content, as they come from the pack.
struct ContentTexts {
    CString<wchar_t> wordlist;
    CString<wchar_t> levels;
    CString<wchar_t> levelstars;
    CString<wchar_t> challenges;
    CString<wchar_t> strings;

    /// Every text as `load(name)` gives it, by the name of its text resource ("wordlist", "levels", ...), which is
    /// also the stem of its file among the content's texts.
    template <class Load>
    static ContentTexts Read(Load&& load) {
        ContentTexts texts;
        texts.wordlist = load("wordlist");
        texts.levels = load("levels");
        texts.levelstars = load("levelstars");
        texts.challenges = load("challenges");
        texts.strings = load("strings");
        return texts;
    }
};

class GameData : public Singleton<GameData> {
public:
    static constexpr wchar_t kLetterBase = L'a';
    static constexpr int kShortestWord = 2;
    static constexpr int kLongestWord = 12;
    /// The looks the content ships (one folder each under the themes' art); saved theme numbers run below it.
    static constexpr int kThemeCount = 5;

    GameData();
    ~GameData() override = default;

    /// Empties the shop and reads the content afresh (`InitSettings`).
    void Initialize();
    /// Reads the six content resources from the registry (a missing one reads as empty).
    void InitSettings();
    /// Reads the content from a parsed settings document and the text resources; what `InitSettings` does once it
    /// has fetched them.
    void ReadContent(XMLParser const& settings, ContentTexts const& texts);
    void LoadPuzzles(CString<wchar_t> const& text, QEL::Array<PuzzleData>& levels);
    /// Lists the dictionary words the letters spell, each letter position used at most once, each word once, in
    /// depth-first order. `length` < 0 lists every length from 2; callers start with `used` 0.
    void FindAllWords(CString<wchar_t> const& letters, QEL::Array<CString<wchar_t>>& words, int length, int used);
    /// The words of challenge line `day`; empty for a day outside the list.
    void GetChallenge(int day, QEL::Array<CString<wchar_t>>& words) const;

    XMLParser const& GetSettingsXML() const { return m_settings; }
    int GetShopItemCount() const { return m_shopItems.Count(); }
    ShopItemData const& GetShopItem(int i) const { return m_shopItems[i]; }
    int GetPuzzleCount() const { return m_levels.Count(); }
    PuzzleData const& GetPuzzle(int i) const { return m_levels[i]; }
    PuzzleData& GetPuzzle(int i) { return m_levels[i]; }
    int GetWordCount() const { return m_wordList.Count(); }
    CString<wchar_t> const& GetWord(int i) const { return m_wordList[i]; }
    int GetChallengeCount() const { return m_challenges.Count(); }
    QEL::Array<CString<wchar_t>> const& GetChallengeWords(int day) const { return m_challenges[day]; }
    bool FindWord(wchar_t const* word, bool prefix, int* value) const { return m_dictionary.Find(word, prefix, value); }
    TRIE const& GetDictionary() const { return m_dictionary; }
    QEL::Array<int> const& GetRewardTable() const { return m_rewardTable; }

    /// The coins of a pot fill at `potLevel`, clamped into the list; 0 when there is none.
    int GetExtraReward(int potLevel) const;
    /// The extra words that fill the pot at `potLevel`.
    int GetExtraWordMax(int potLevel) const;
    float CalcProgress(int level) const;
    /// True for the last level of a pack (and for the last level and beyond).
    bool IsRewardLevel(int level) const;
    struct PackLevel {
        int32_t pack;
        int32_t index;
    };
    PackLevel GetPackLevel(int level) const;
    /// The coins paid when `level` completes its pack, drawn from gRngPrize; 0 for other levels.
    int GetLevelReward(int level) const;

    static int GetParam(XMLNode const* node, wchar_t const* name, int fallback);
    static float GetParam(XMLNode const* node, wchar_t const* name, float fallback);

    static uint32_t GetDailyEpochStart();
    /// Days since the challenge calendar's first day; -1 before it.
    static int GetDailyDayIndex(unsigned time);
    static int GetDailyPuzzleIndex(int day) { return day; }

private:
    void ReadWordList(CString<wchar_t> const& text);
    void ReadShopItems();
    void ReadPotRewards();
    void ReadCoinTiles(CString<wchar_t> const& text);
    void ReadChallenges(CString<wchar_t> const& text);
    void BuildRewardTable();
    void ShuffleLetters(CString<wchar_t>& letters);
    void AddExtraWords(PuzzleData& puzzle);
    void FindFrom(CString<wchar_t> const& letters, QEL::Array<CString<wchar_t>>& words, int length, int used, int node);

    XMLParser m_settings;
    QEL::Array<ShopItemData> m_shopItems;
    QEL::Array<PuzzleData> m_levels;
    QEL::Array<int> m_potRewards;
    QEL::Array<int> m_rewardTable;
    QEL::Array<CString<wchar_t>> m_wordList;
    QEL::Array<QEL::Array<CString<wchar_t>>> m_challenges;
    TRIE m_dictionary;
    TRIE m_foundWords;
    CString<wchar_t> m_currentWord;
    RNGTwister m_levelGenerator;
    QEL::Array<CString<wchar_t>> m_found; // scratch of AddExtraWords
};

/// The daily challenges' first day, 1 August 2017 at local midnight, in epoch seconds: 0 until
/// `GameData::GetDailyEpochStart` first works it out, then kept.
extern uint32_t gChallengeEpochTime;

/// Splits `text` at any of `delimiters` (empty pieces vanish) and calls `visit` with each piece.
template <typename Visit>
void ForEachToken(CString<wchar_t> const& text, wchar_t const* delimiters, Visit visit) {
    CStringTokenizer<wchar_t> tokens(text.Str(), delimiters);
    while (tokens.FindToken())
        visit(tokens.GetToken());
}
