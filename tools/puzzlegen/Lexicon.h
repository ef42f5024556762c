#pragma once

// The words the generator knows: the game's word list (built here from the SCOWL lists and the hand-kept lists
// beside this file), how common each word is, and which words may stand on a board. Read once, then only asked.

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace puzzlegen {

// SCOWL sizes: smaller is more common. The word list takes everything up to kListSize; board words and the words
// that make a challenge's worth are spelt alike in every English, up to kBoardSize.
constexpr int kListSize = 60;
constexpr int kBoardSize = 35;
constexpr int kEarlyBoardSize = 20;
constexpr std::size_t kShortest = 2;
constexpr std::size_t kLongest = 7;

class Lexicon {
public:
    // Reads the lists; false with a message when a file is missing or a hand-kept list names a word SCOWL lacks.
    bool Load(const std::string& scowlDir, const std::string& listDir, std::string& error);

    const std::map<std::string, int>& Words() const { return m_size; }
    bool IsWord(const std::string& word) const { return m_size.contains(word); }
    // The smallest SCOWL size that holds the word in a spelling every English shares (a word of the list is in
    // every larger size too). A spelling of one dialect alone ("grey", "gray") or a variant counts as rarer than any
    // list size.
    int Size(const std::string& word) const;
    // True for the words SCOWL counts among its commonest; for two-letter words its own count, not the hand list's.
    bool Everyday(const std::string& word) const;
    // True when the word may be a board word of a level whose words are at most `maxSize`.
    bool BoardFit(const std::string& word, int maxSize) const;
    // Every word of the list that the letters spell, each letter used at most once, in no fixed order.
    std::vector<std::string> Formable(const std::string& letters) const;
    const std::set<std::string>& Blocked() const { return m_blocked; }

private:
    std::map<std::string, int> m_size;
    std::map<std::string, int> m_twoLetterSource;
    std::set<std::string> m_unfit;
    std::set<std::string> m_derived; // forms of another word of the list: plurals, past forms, -er, -est, -ing
    std::set<std::string> m_blocked;
    std::unordered_map<std::string, std::vector<std::string>> m_bySignature;
};

// The text of the game's word list, one word a line, and of every blocked form, one a line, in the same way.
std::string WordListText(const Lexicon& lexicon);
std::string BlockedText(const Lexicon& lexicon);

// The letters of a word in alphabetical order: two words with the same signature use the same letter set.
std::string Signature(const std::string& word);

} // namespace puzzlegen
