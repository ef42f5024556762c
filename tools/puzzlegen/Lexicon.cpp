#include "Lexicon.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace puzzlegen {
namespace {

// SCOWL's own size steps up to the word list's limit, and the spellings the game accepts.
constexpr int kSizes[] = {10, 20, 35, 40, 50, 55, 60};
constexpr const char* kSpellings[] = {"english", "american", "british"};
// Other spellings that people write ("donut", "yoghurt"): accepted when a player finds them, up to this size, but
// counted as rare, so that they never stand on a board nor raise a challenge's worth.
constexpr const char* kVariants[] = {"variant_1", "british_variant_1", "variant_2", "british_variant_2"};
constexpr int kVariantSize = 35;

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
    const std::size_t n = stem.size();
    if (n >= 3 && !IsVowel(last) && last != 'w' && last != 'x' && last != 'y' && IsVowel(stem[n - 2]) &&
        !IsVowel(stem[n - 3])) {
        for (const char* ending : {"ed", "er", "ers", "ing", "y"}) {
            forms.push_back(stem + last + ending);
        }
    }
    return forms;
}

// Words of three letters and more go into `size`; two-letter words, which the game takes only from its own list,
// into `twoLetter`, so that the generator can still tell the everyday ones.
// The forms a hand-kept list's entry names: a stem with its endings, or with "=" in front, that one form alone
// (where the endings would take a plain word with it: "rend" and "render", "spic" and "spiced").
std::vector<std::string> EntryForms(const std::string& entry) {
    return entry[0] == '=' ? std::vector<std::string>{entry.substr(1)} : Inflections(entry);
}

bool ReadScowl(const std::string& dir, std::map<std::string, int>& size, std::map<std::string, int>& twoLetter,
               std::string& error) {
    for (const int s : kSizes) {
        for (const char* spelling : kSpellings) {
            const std::string path = dir + "/" + spelling + "-words." + std::to_string(s);
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                error = "cannot read " + path;
                return false;
            }
            std::string word;
            while (std::getline(in, word)) {
                if (IsPlainWord(word)) {
                    (word.size() > kShortest ? size : twoLetter).emplace(word, s);
                }
            }
        }
    }
    for (const int s : kSizes) {
        for (const char* variant : kVariants) {
            if (s > kVariantSize) {
                continue;
            }
            const std::string path = dir + "/" + variant + "-words." + std::to_string(s);
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                error = "cannot read " + path;
                return false;
            }
            std::string word;
            while (std::getline(in, word)) {
                if (word.size() > kShortest && IsPlainWord(word)) {
                    size.emplace(word, kListSize);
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
    // Two-letter words come only from the hand-kept list; they count as common as the commonest words.
    for (const std::string& word : twoLetter) {
        m_size[word] = kSizes[0];
    }
    for (const std::string& entry : blocked) {
        for (const std::string& form : EntryForms(entry)) {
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

} // namespace puzzlegen
