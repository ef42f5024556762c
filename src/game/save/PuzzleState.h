// PuzzleState: the player's word progress, one entry per level and per challenge slot, and the word mastery (how
// often each board word was found for the first time in a play). It lives in gPuzzleState and is saved plain.
//
//     GetPuzzleState().SavePuzzle(level, puzzle);    // after every found word
//     SavePuzzleData();                              // SaveFiles.h
//     GetPuzzleState().LoadPuzzle(level, copy);      // when a level starts
//
// At most one level keeps a play in progress: saving a level in progress turns every other level's current-play
// words into earlier-play words and drops their hint letters.
//
// Ownership: values throughout; copies are deep. Thread: main thread only; loading and saving take gLoadCS.
// Failure: unknown levels and slots leave a puzzle unchanged on loading; a damaged stream is reported.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"
#include "game/data/PuzzleData.h"
#include "game/data/Trie.h"
#include "game/save/SaveState.h"

#include <cstddef>
#include <cstdint>

class IIOStream;

class PuzzleState {
public:
    struct WordSave {
        CString<wchar_t> text;
        uint8_t kind = 0;
        uint8_t state = 0;
        uint8_t revealed = 0;
    };
    struct PuzzleSave {
        uint16_t plays = 0;
        uint8_t freeHints = 0;
        QEL::Array<WordSave> words;
    };
    struct WordMaster {
        CString<wchar_t> word;
        uint32_t count = 0;
    };

    PuzzleState();
    /// Empties every list and the mastery index.
    void Initialize();

    int GetPuzzleCount() const { return m_levels.Count(); }
    int GetChallengeCount() const { return m_challenges.Count(); }
    PuzzleSave const& GetLevel(int level) const { return m_levels[level]; }
    PuzzleSave const& GetChallenge(int slot) const { return m_challenges[slot]; }
    int GetMasteryCount() const { return m_mastery.Count(); }
    WordMaster const& GetMastery(int i) const { return m_mastery[i]; }

    void SavePuzzle(int level, PuzzleData const& puzzle);
    /// Drops the saved words of `level` that `puzzle` (the level as the content has it now) does not hold: what
    /// a save made before the levels changed knows of words that are gone.
    void DropWordsNotIn(int level, PuzzleData const& puzzle);
    void LoadPuzzle(int level, PuzzleData& puzzle) const;
    void SaveChallenge(int slot, PuzzleData const& puzzle);
    void LoadChallenge(int slot, PuzzleData& puzzle) const;

    void AddWordMastery(CString<wchar_t> const& word);
    int GetWordMastery(CString<wchar_t> const& word) const;

    void Serialize(IIOStream& stream) const;
    /// Reads the blocks; a block of entries cut short or damaged keeps the entries read whole before the damage.
    ReadResult Deserialize(IIOStream& stream);

    /// The most bytes a level can take in a stream: its entry with every word saved, and its board words mastered.
    static size_t LargestLevelBytes(PuzzleData const& level);
    /// The most bytes the rest of a stream can take: the blocks' headers and every challenge slot full.
    static size_t LargestFrameBytes();

private:
    QEL::Array<PuzzleSave> m_levels;
    QEL::Array<PuzzleSave> m_challenges;
    QEL::Array<WordMaster> m_mastery;
    TRIE m_index;
};

extern PuzzleState gPuzzleState;
PuzzleState& GetPuzzleState();
