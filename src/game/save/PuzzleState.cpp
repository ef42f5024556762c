/*
 * Holds word progress per level and per challenge slot, plus a count per mastered word, and turns
 * it all into a stream of blocks and back. A level's entry is merged word by word and later laid
 * over the words the level already has, while a challenge's entry is replaced whole and the
 * puzzle's word list rebuilt from it. The trie maps a mastered word to its position in the mastery
 * list, so the two are cleared and filled together. Writing and reading must agree on the field
 * order, and the byte sizes below follow from it.
 */
#include "game/save/PuzzleState.h"

#include "game/data/GameData.h"
#include "game/save/BlockIO.h"

PuzzleState gPuzzleState;

PuzzleState& GetPuzzleState() {
    return gPuzzleState;
}

namespace {

// These numbers go into the stream as block ids, so changing one makes earlier saves read wrongly.
enum BlockId : uint32_t { kStart = 0, kLevels = 1, kChallenges = 2, kMastery = 3 };
constexpr uint32_t kEntryMemorySize = 16;
constexpr uint32_t kMasteryMemorySize = 24;
// The smallest stored entry, word and mastery record, to check counts against the bytes left.
constexpr unsigned kEntryBytes = 7;
// Three single bytes (kind, state, revealed) and the length byte of an empty text; each letter
// adds four more.
constexpr unsigned kWordBytes = 4;
constexpr unsigned kMasteryBytes = 5;
constexpr int kReservedLevels = 500;
constexpr int kReservedChallenges = 20;
constexpr int kReservedMastery = 16384;
constexpr int kMasteryNodes = 16384;
// A challenge slot per round a day can have done (0 to 5), and room for every word a round's letters spell.
constexpr size_t kChallengeSlots = 6;
constexpr size_t kMostRoundWords = 1024;
constexpr uint8_t kMaxState = kFoundThisPlay;
constexpr uint8_t kMaxKind = static_cast<uint8_t>(WordType::WrongLength);

// Fills the gap with empty entries so that index is valid: with 2 entries and index 4, three are
// pushed. Pushing may move the list, so take references to entries afterwards.
void Grow(QEL::Array<PuzzleState::PuzzleSave>& list, int index) {
    while (list.Count() <= index)
        list.Push(PuzzleState::PuzzleSave{});
}

// A word is identified by kind and text together. The return type follows the constness of the
// entry, which lets saving change the match and loading just read it.
template <typename Entry>
auto FindWord(Entry& entry, PuzzleWord const& word) -> decltype(&entry.words[0]) {
    for (auto& saved : entry.words)
        if (saved.kind == static_cast<uint8_t>(word.type) && saved.text == word.text)
            return &saved;
    return nullptr;
}

// A found word counts only when it is a board word, but a hint letter counts on a word of any
// type.
bool InProgress(PuzzleData const& puzzle) {
    for (PuzzleWord const& w : puzzle.words)
        if ((w.type == WordType::Board && w.state == kFoundThisPlay) || w.revealed > 0)
            return true;
    return false;
}

void WriteText(BlockWriter& out, CString<wchar_t> const& text) {
    out.U8(static_cast<uint8_t>(text.Length()));
    wchar_t const* chars = text.Str();
    // The loop is masked like the length byte, so the letters written always match the length
    // stored: 258 would give 2 in both places.
    for (int i = 0; i < (text.Length() & 0xFF); ++i)
        out.U32(static_cast<uint32_t>(chars[i]));
}

// Words are letters, no longer than the game's longest: a length or a letter beyond that is damage, which stops a
// reading that went astray before it takes more of what follows for words.
bool ReadText(BlockReader& in, CString<wchar_t>& text) {
    constexpr uint32_t kLastCodePoint = 0x10FFFF;
    const uint8_t length = in.U8();
    // Checked before the text is sized or read, so a damaged length never runs past the bytes
    // left.
    if (length > GameData::kLongestWord || !in.Fits(length, 4)) {
        in.MarkDamaged();
        return false;
    }
    text.SetLength(length);
    for (int i = 0; i < length; ++i) {
        const uint32_t c = in.U32();
        if (c == 0 || c > kLastCodePoint) {
            in.MarkDamaged();
            return false;
        }
        text[i] = static_cast<wchar_t>(c);
    }
    return !in.Damaged();
}

// An entry with one three-letter word takes 7 + 4 + 12 = 23 bytes after the block header.
// ReadEntries takes the fields in this same order.
void WriteEntries(BlockWriter& out, uint32_t id, QEL::Array<PuzzleState::PuzzleSave> const& list) {
    out.Header({id, SaveFormat::kBlockVersion, kEntryMemorySize, static_cast<uint32_t>(list.Count())});
    for (PuzzleState::PuzzleSave const& entry : list) {
        out.U16(entry.plays);
        out.U8(entry.freeHints);
        out.U32(static_cast<uint32_t>(entry.words.Count()));
        for (PuzzleState::WordSave const& w : entry.words) {
            out.U8(w.kind);
            out.U8(w.state);
            out.U8(w.revealed);
            WriteText(out, w.text);
        }
    }
}

// Reads one block of entries into `list`, each entry appended once it has read whole, so damage keeps the entries
// before it.
bool ReadEntries(BlockReader& in, uint32_t count, QEL::Array<PuzzleState::PuzzleSave>& list) {
    for (uint32_t i = 0; i < count; ++i) {
        PuzzleState::PuzzleSave entry;
        entry.plays = in.U16();
        entry.freeHints = in.U8();
        const uint32_t words = in.U32();
        // A damaged count could be in the billions; comparing it with the bytes left at the
        // smallest word size stops it before the loop pushes anything.
        if (!in.Fits(words, kWordBytes))
            return false;
        for (uint32_t k = 0; k < words; ++k) {
            PuzzleState::WordSave& w = entry.words.Push();
            w.kind = in.U8();
            w.state = in.U8();
            w.revealed = in.U8();
            if (!ReadText(in, w.text))
                return false;
            // Values that index cards or name a kind are kept within what the game can show.
            w.kind = w.kind > kMaxKind ? kMaxKind : w.kind;
            w.state = w.state > kMaxState ? kMaxState : w.state;
            // Five letters with 9 revealed become 5 revealed.
            w.revealed = w.revealed > w.text.Length() ? static_cast<uint8_t>(w.text.Length()) : w.revealed;
        }
        if (in.Damaged())
            return false;
        list.Push(static_cast<PuzzleState::PuzzleSave&&>(entry));
    }
    return true;
}

} // namespace

// Board words count twice, once in the entry and once as a mastery record. A level with a single
// five-letter board word gives 7 + (4 + 20) + (5 + 20) = 56.
size_t PuzzleState::LargestLevelBytes(PuzzleData const& level) {
    size_t bytes = kEntryBytes;
    for (PuzzleWord const& word : level.words) {
        const auto letters = static_cast<size_t>(word.text.Length());
        bytes += kWordBytes + 4 * letters;
        if (word.type == WordType::Board)
            bytes += kMasteryBytes + 4 * letters;
    }
    return bytes;
}

size_t PuzzleState::LargestFrameBytes() {
    constexpr size_t kLongestWordBytes = kWordBytes + 4 * GameData::kLongestWord;
    return SaveFormat::kHeaderBytes + SaveFormat::kStartSize + 3 * SaveFormat::kHeaderBytes +
           kChallengeSlots * (kEntryBytes + kMostRoundWords * kLongestWordBytes);
}

PuzzleState::PuzzleState()
    : m_index(GameData::kLetterBase, GameData::kShortestWord, GameData::kLongestWord, kMasteryNodes) {
    Initialize();
}

// Also the first step of Deserialize. The index must go with the mastery list, since it holds
// positions in that list.
void PuzzleState::Initialize() {
    m_levels.RemoveAll();
    m_challenges.RemoveAll();
    m_mastery.RemoveAll();
    m_levels.EnsureCapacity(kReservedLevels);
    m_challenges.EnsureCapacity(kReservedChallenges);
    m_mastery.EnsureCapacity(kReservedMastery);
    m_index.Clear();
}

void PuzzleState::SavePuzzle(int level, PuzzleData const& puzzle) {
    if (level < 0)
        return;
    Grow(m_levels, level);
    PuzzleSave& entry = m_levels[level];
    entry.plays = static_cast<uint16_t>(puzzle.plays);
    entry.freeHints = static_cast<uint8_t>(puzzle.freeHints);
    for (PuzzleWord const& word : puzzle.words) {
        // An untouched word adds nothing, and a record the entry already has for it stays as it
        // was.
        if (word.state <= 0 && word.revealed <= 0)
            continue;
        if (WordSave* saved = FindWord(entry, word)) {
            saved->state = static_cast<uint8_t>(word.state);
            saved->revealed = static_cast<uint8_t>(word.revealed);
        } else {
            entry.words.Push(WordSave{word.text, static_cast<uint8_t>(word.type), static_cast<uint8_t>(word.state),
                                      static_cast<uint8_t>(word.revealed)});
        }
    }
    // Without a play in progress here, the other levels keep their current-play words and hints.
    if (!InProgress(puzzle))
        return;
    for (int i = 0; i < m_levels.Count(); ++i) {
        if (i == level)
            continue;
        // The play count is left alone; just what belongs to the current play is cleared or turned
        // into earlier progress.
        m_levels[i].freeHints = 0;
        for (WordSave& w : m_levels[i].words) {
            w.revealed = 0;
            w.state = w.state == kFoundThisPlay ? static_cast<uint8_t>(kFoundBefore) : w.state;
        }
    }
}

void PuzzleState::DropWordsNotIn(int level, PuzzleData const& puzzle) {
    if (level < 0 || level >= m_levels.Count())
        return;
    QEL::Array<WordSave>& words = m_levels[level].words;
    // Goes backwards, so a removal never moves a word that is still to be checked.
    for (int i = words.Count() - 1; i >= 0; --i) {
        bool held = false;
        for (PuzzleWord const& word : puzzle.words)
            held = held || (static_cast<uint8_t>(word.type) == words[i].kind && word.text == words[i].text);
        if (!held)
            words.Remove(i);
    }
}

// The puzzle must already hold its words: text and type stay, and a word without a record is reset
// to zero, clearing any state the caller's copy had.
void PuzzleState::LoadPuzzle(int level, PuzzleData& puzzle) const {
    if (level < 0 || level >= m_levels.Count())
        return;
    PuzzleSave const& entry = m_levels[level];
    puzzle.plays = entry.plays;
    puzzle.freeHints = entry.freeHints;
    for (PuzzleWord& word : puzzle.words) {
        WordSave const* saved = FindWord(entry, word);
        word.state = saved ? saved->state : 0;
        word.revealed = saved ? saved->revealed : 0;
    }
}

// Unlike SavePuzzle, this starts the word list afresh, so words from an earlier round in the slot
// do not linger, and no other entry is touched.
void PuzzleState::SaveChallenge(int slot, PuzzleData const& puzzle) {
    if (slot < 0)
        return;
    Grow(m_challenges, slot);
    PuzzleSave& entry = m_challenges[slot];
    entry.plays = static_cast<uint16_t>(puzzle.plays);
    entry.freeHints = static_cast<uint8_t>(puzzle.freeHints);
    entry.words.RemoveAll();
    for (PuzzleWord const& word : puzzle.words)
        if (word.state > 0 || word.revealed > 0)
            entry.words.Push(WordSave{word.text, static_cast<uint8_t>(word.type), static_cast<uint8_t>(word.state),
                                      static_cast<uint8_t>(word.revealed)});
}

// Words without progress were not stored, so they are missing from the rebuilt list.
void PuzzleState::LoadChallenge(int slot, PuzzleData& puzzle) const {
    if (slot < 0 || slot >= m_challenges.Count())
        return;
    PuzzleSave const& entry = m_challenges[slot];
    puzzle.plays = entry.plays;
    puzzle.freeHints = entry.freeHints;
    puzzle.words.RemoveAll();
    for (WordSave const& saved : entry.words) {
        PuzzleWord& word = puzzle.words.Push();
        word.text = saved.text;
        // The cast relies on ReadEntries having limited the kind to the known types.
        word.type = static_cast<WordType>(saved.kind);
        word.state = saved.state;
        word.revealed = saved.revealed;
    }
}

// The first call for a word stores it with count 1, and later calls raise that count through the
// index.
void PuzzleState::AddWordMastery(CString<wchar_t> const& word) {
    int at = -1;
    if (m_index.Find(word.Str(), false, &at) && at >= 0 && at < m_mastery.Count()) {
        ++m_mastery[at].count;
        return;
    }
    m_mastery.Push(WordMaster{word, 1});
    // Inserted after the push, so the position is that of the new record: the third word gets 2.
    m_index.Insert(word.Str(), m_mastery.Count() - 1);
}

// A word that was never added gives 0.
int PuzzleState::GetWordMastery(CString<wchar_t> const& word) const {
    int at = -1;
    if (m_index.Find(word.Str(), false, &at) && at >= 0 && at < m_mastery.Count())
        return static_cast<int>(m_mastery[at].count);
    return 0;
}

void PuzzleState::Serialize(IIOStream& stream) const {
    BlockWriter out(stream);
    out.Start();
    WriteEntries(out, kLevels, m_levels);
    WriteEntries(out, kChallenges, m_challenges);
    out.Header({kMastery, SaveFormat::kBlockVersion, kMasteryMemorySize, static_cast<uint32_t>(m_mastery.Count())});
    for (WordMaster const& m : m_mastery) {
        out.U32(m.count);
        WriteText(out, m.word);
    }
}

// Progress in memory is dropped before the first byte is read, so a failed load does not bring it
// back. Blocks are told apart by id, not by their order.
ReadResult PuzzleState::Deserialize(IIOStream& stream) {
    Initialize();
    BlockReader in(stream);
    DataBlock block;
    while (in.NextContent(block)) {
        if (block.id == kLevels || block.id == kChallenges) {
            if (!ReadEntries(in, block.count, block.id == kLevels ? m_levels : m_challenges))
                break;
        } else if (block.id == kMastery) {
            for (uint32_t i = 0; i < block.count; ++i) {
                WordMaster m;
                m.count = in.U32();
                // This leaves just the inner loop; the damage check after it ends the outer one.
                // The broken record is not pushed, and those before it stay.
                if (!ReadText(in, m.word))
                    break;
                m_mastery.Push(m);
                m_index.Insert(m.word.Str(), m_mastery.Count() - 1);
            }
            if (in.Damaged())
                break;
        } else {
            break;
        }
    }
    // Damage keeps what was read up to that point, but an unmarked stream keeps nothing. Both are
    // reported as damaged.
    if (in.Unmarked())
        Initialize();
    return in.Damaged() || in.Unmarked() ? ReadResult::Damaged : ReadResult::Sound;
}
