#include "Lexicon.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace puzzlegen {
namespace {

// SCOWL's own size steps up to the word list's limit.
constexpr int kSizes[] = {10, 20, 35, 40, 50, 55, 60};
// Other spellings that people write ("donut", "yoghurt"): accepted when a player finds them, up to this size, but
// counted as rare, so that they never stand on a board nor raise a challenge's worth.
constexpr const char* kVariants[] = {"variant_1", "british_variant_1", "variant_2", "british_variant_2"};
constexpr int kVariantSize = 35;
// The size of a word that no board takes and no challenge counts: a spelling of one dialect alone, or a variant.
constexpr int kRareSize = kListSize + 1;

bool IsPlainWord(const std::string& word) {
    return word.size() >= kShortest && word.size() <= kLongest &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The non-comment tokens of a hand-kept list.
bool ReadList(const std::string& path, std::vector<std::string>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            out.push_back(token);
        }
    }
    return true;
}

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// True when an ending doubles the stem's last letter ("stab", "stabbed"): one consonant after one vowel. With
// `yIsVowel`, a "y" counts as the vowel too ("gyp", "gypped").
bool DoublesLastLetter(const std::string& stem, bool yIsVowel) {
    const std::size_t n = stem.size();
    if (n < 3) {
        return false;
    }
    const char last = stem.back();
    const bool vowelBefore = IsVowel(stem[n - 2]) || (yIsVowel && stem[n - 2] == 'y');
    return !IsVowel(last) && last != 'w' && last != 'x' && last != 'y' && vowelBefore && !IsVowel(stem[n - 3]);
}

// A stem with the endings English gives it. Only regular endings: irregular forms are listed as stems of their own.
std::vector<std::string> Inflections(const std::string& stem) {
    std::vector<std::string> forms = {stem};
    const char last = stem.back();
    const bool sibilant = last == 's' || last == 'x' || last == 'z' || stem.ends_with("ch") || stem.ends_with("sh");
    forms.push_back(stem + (sibilant ? "es" : "s"));
    const std::string base = last == 'e' ? stem.substr(0, stem.size() - 1) : stem;
    for (const char* ending : {"ed", "er", "ers", "ing", "ings"}) {
        forms.push_back(base + ending);
    }
    if (DoublesLastLetter(stem, false)) {
        for (const char* ending : {"ed", "er", "ers", "ing", "y"}) {
            forms.push_back(stem + last + ending);
        }
    }
    return forms;
}

// The forms a hand-kept list's entry names: a stem with its endings, or with "=" in front, that one form alone
// (where the endings would take a plain word with it: "rend" and "render", "spic" and "spiced").
std::vector<std::string> EntryForms(const std::string& entry) {
    return entry[0] == '=' ? std::vector<std::string>{entry.substr(1)} : Inflections(entry);
}

// A blocked stem's forms reach further than Inflections: a word that must never be accepted also loses its
// adjectives and the spellings that only a few write ("honkies", "dagoes", "gypped", "sluttish").
std::vector<std::string> BlockedForms(const std::string& entry) {
    std::vector<std::string> forms = EntryForms(entry);
    if (entry[0] == '=') {
        return forms;
    }
    const std::string& stem = entry;
    const std::size_t n = stem.size();
    const char last = stem.back();
    const std::string base = last == 'e' ? stem.substr(0, n - 1) : stem;
    for (const char* ending : {"ish", "y"}) {
        forms.push_back(base + ending);
    }
    if (last == 'o') {
        forms.push_back(stem + "es");
    }
    if (n >= 2 && last == 'y' && !IsVowel(stem[n - 2])) {
        for (const char* ending : {"ies", "ied", "ier", "iest"}) {
            forms.push_back(stem.substr(0, n - 1) + ending);
        }
    }
    if (DoublesLastLetter(stem, true)) {
        for (const char* ending : {"ed", "er", "ers", "ing", "ish", "y", "ies"}) {
            forms.push_back(stem + last + ending);
        }
    }
    return forms;
}

// SCOWL keeps apart the words that every English spells alike ("english") and those that only American or only
// British English spell that way. A word spelt alike everywhere takes the smallest size that holds it: in the
// shared lists, or in both dialect lists at once, at the larger of the two sizes. A spelling of one dialect alone is
// kept in the word list, so that no player is refused for their dialect, but counted as rare, like the variants.
struct SpellingSizes {
    std::map<std::string, int> english, american, british;
};

bool ReadSpellingList(const std::string& path, int s, std::map<std::string, int>& sizes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string word;
    while (std::getline(in, word)) {
        if (IsPlainWord(word)) {
            sizes.emplace(word, s);
        }
    }
    return true;
}

std::map<std::string, int> SharedSizes(const SpellingSizes& lists) {
    std::map<std::string, int> sizes = lists.english;
    for (const auto& [word, american] : lists.american) {
        const auto british = lists.british.find(word);
        const int shared = british == lists.british.end() ? kRareSize : std::max(american, british->second);
        const auto [it, added] = sizes.emplace(word, shared);
        it->second = std::min(it->second, shared);
    }
    for (const auto& [word, british] : lists.british) {
        sizes.emplace(word, kRareSize);
    }
    return sizes;
}

// Words of three letters and more go into `size`; two-letter words, which the game takes only from its own list,
// into `twoLetter`, so that the generator can still tell the everyday ones and those of one dialect.
bool ReadScowl(const std::string& dir, std::map<std::string, int>& size, std::map<std::string, int>& twoLetter,
               std::string& error) {
    SpellingSizes lists;
    for (const int s : kSizes) {
        const std::pair<const char*, std::map<std::string, int>*> spellings[] = {
            {"english", &lists.english}, {"american", &lists.american}, {"british", &lists.british}};
        for (const auto& [spelling, sizes] : spellings) {
            if (!ReadSpellingList(dir + "/" + spelling + "-words." + std::to_string(s), s, *sizes, error)) {
                return false;
            }
        }
    }
    for (const auto& [word, s] : SharedSizes(lists)) {
        (word.size() > kShortest ? size : twoLetter).emplace(word, s);
    }
    for (const int s : kSizes) {
        for (const char* variant : kVariants) {
            if (s > kVariantSize) {
                continue;
            }
            std::map<std::string, int> variants;
            if (!ReadSpellingList(dir + "/" + variant + "-words." + std::to_string(s), s, variants, error)) {
                return false;
            }
            for (const auto& [word, vs] : variants) {
                if (word.size() > kShortest) {
                    size.emplace(word, kRareSize);
                }
            }
        }
    }
    return true;
}

} // namespace

std::string Signature(const std::string& word) {
    std::string s = word;
    std::sort(s.begin(), s.end());
    return s;
}

bool Lexicon::Load(const std::string& scowlDir, const std::string& listDir, std::string& error) {
    if (!ReadScowl(scowlDir, m_size, m_twoLetterSource, error)) {
        return false;
    }
    std::vector<std::string> twoLetter;
    std::vector<std::string> blocked;
    std::vector<std::string> unfit;
    if (!ReadList(listDir + "/two_letter.txt", twoLetter, error) ||
        !ReadList(listDir + "/blocked.txt", blocked, error) || !ReadList(listDir + "/unfit_board.txt", unfit, error)) {
        return false;
    }
    // Two-letter words come only from the hand-kept list; they count as common as the commonest words, but for
    // those that only one dialect spells so ("ax").
    for (const std::string& word : twoLetter) {
        const auto source = m_twoLetterSource.find(word);
        m_size[word] = source != m_twoLetterSource.end() && source->second == kRareSize ? kRareSize : kSizes[0];
    }
    for (const std::string& entry : blocked) {
        for (const std::string& form : BlockedForms(entry)) {
            m_blocked.insert(form);
            m_size.erase(form);
        }
    }
    for (const std::string& entry : unfit) {
        const std::vector<std::string> forms = EntryForms(entry);
        if (forms[0].size() <= kLongest && !m_size.contains(forms[0])) {
            error = "unfit_board.txt names " + forms[0] + ", which is no word of the list";
            return false;
        }
        for (const std::string& form : forms) {
            m_unfit.insert(form);
        }
    }
    for (const auto& [word, s] : m_size) {
        m_bySignature[Signature(word)].push_back(word);
        std::vector<std::string> forms = Inflections(word);
        forms.push_back((word.back() == 'e' ? word.substr(0, word.size() - 1) : word) + "est");
        forms.push_back(word + word.back() + "est"); // "mad" gives "maddest"
        // "tarry" and "messy" give "tarries" and "messier".
        if (word.size() >= 3 && word.back() == 'y' && !IsVowel(word[word.size() - 2])) {
            for (const char* ending : {"ies", "ied", "ier", "iers", "iest"}) {
                forms.push_back(word.substr(0, word.size() - 1) + ending);
            }
        }
        for (const std::string& form : forms) {
            if (form != word && m_size.contains(form)) {
                m_derived.insert(form);
            }
        }
    }
    return true;
}

bool Lexicon::Everyday(const std::string& word) const {
    if (word.size() > kShortest) {
        return Size(word) <= kSizes[0];
    }
    const auto it = m_twoLetterSource.find(word);
    return IsWord(word) && it != m_twoLetterSource.end() && it->second <= kSizes[0];
}

int Lexicon::Size(const std::string& word) const {
    const auto it = m_size.find(word);
    return it == m_size.end() ? 1000 : it->second;
}

bool Lexicon::BoardFit(const std::string& word, int maxSize) const {
    // SCOWL lists every ending of a word it knows, so its rarer sizes hold forms like "coaled" and "doming" that
    // nobody writes: a form made from another word must be common in its own right.
    const int limit = m_derived.contains(word) ? std::min(maxSize, kEarlyBoardSize) : maxSize;
    return Size(word) <= limit && !m_unfit.contains(word);
}

std::vector<std::string> Lexicon::Formable(const std::string& letters) const {
    // Walk every distinct sub-multiset of the letters once: at each distinct letter, take it 0..count times.
    const std::string sorted = Signature(letters);
    std::vector<std::pair<char, int>> runs;
    for (const char c : sorted) {
        if (runs.empty() || runs.back().first != c) {
            runs.emplace_back(c, 0);
        }
        ++runs.back().second;
    }
    std::vector<std::string> found;
    std::string current;
    auto walk = [&](auto&& self, std::size_t run) -> void {
        if (run == runs.size()) {
            const auto it = m_bySignature.find(current);
            if (it != m_bySignature.end()) {
                found.insert(found.end(), it->second.begin(), it->second.end());
            }
            return;
        }
        const std::size_t mark = current.size();
        for (int k = 0; k <= runs[run].second; ++k) {
            self(self, run + 1);
            current.push_back(runs[run].first);
        }
        current.resize(mark);
    };
    walk(walk, 0);
    return found;
}

std::string WordListText(const Lexicon& lexicon) {
    std::string text;
    for (const auto& [word, size] : lexicon.Words()) {
        text += word + "\n";
    }
    return text;
}

std::string BlockedText(const Lexicon& lexicon) {
    std::string text;
    for (const std::string& word : lexicon.Blocked()) {
        text += word + "\n";
    }
    return text;
}

} // namespace puzzlegen
