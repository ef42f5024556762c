/*
 * Keeps the texts in an array and finds them through a hash map from key to array index. Loading
 * strips the comments, cuts the text into sections and stores their bodies through Set, which
 * keeps the source text. Get and GetA rebuild the expanded text from that source on each call,
 * recursing into the variables it names, so a key may be set after the texts that refer to it.
 */
#include "game/data/GameStrings.h"

#include <cstring>

namespace {

bool IsLineEnd(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

bool IsWhite(wchar_t c) {
    return CString<wchar_t>::IsSpace(c);
}

// Removes the comments of a sectioned strings text in place.
void RemoveLineComments(CString<wchar_t>& text) {
    int at = 0;
    // The search resumes at the cut position, so a comment on the next line, which has just moved
    // up to `at`, is found too.
    while ((at = text.IndexOf(at, L"//")) >= 0) {
        if (at > 0 && !IsWhite(text[at - 1])) {
            // Not a comment (a web address, say): nothing more on this line is one either.
            while (at < text.Length() && !IsLineEnd(text[at]))
                ++at;
            continue;
        }
        int end = at;
        while (end < text.Length() && !IsLineEnd(text[end]))
            ++end;
        if (end < text.Length())
            ++end;
        text.Cut(at, end - at);
    }
}

bool IsSectionStart(CString<wchar_t> const& text, int at) {
    // A bracket inside a line is ordinary text.
    return text[at] == L'[' && (at == 0 || IsLineEnd(text[at - 1]));
}

int NextSectionStart(CString<wchar_t> const& text, int from) {
    for (int at = from; at < text.Length(); ++at)
        if (IsSectionStart(text, at))
            return at;
    return -1;
}

int ClosingBracket(CString<wchar_t> const& text, int from) {
    // `from` must be at least 1, since the character before is read. A backslash keeps a bracket
    // from closing the name and stays in the key: [a\]b] gives the key a\]b.
    for (int at = from; at < text.Length(); ++at)
        if (text[at] == L']' && text[at - 1] != L'\\')
            return at;
    return -1;
}

} // namespace

GameStrings::GameStrings() : m_index(kBuckets) {
    std::memset(m_identifier, 0, sizeof(m_identifier));
    // The table covers codes 0 to 255; IsIdentifier checks that range before it indexes.
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        m_identifier[c] = letter || (c >= '0' && c <= '9') || c == '_' ? 1 : 0;
    }
}

int GameStrings::IndexOf(wchar_t const* key) const {
    const uint32_t at = m_index.Find(CString<wchar_t>(key));
    return at == HashMap<CString<wchar_t>, int>::kAbsent ? -1 : m_index.Get(at);
}

void GameStrings::Set(wchar_t const* key, wchar_t const* text) {
    int entry = IndexOf(key);
    if (entry < 0) {
        // The new entry's index is the count before the push. An existing key keeps its index, so
        // replacing a text leaves the map alone.
        entry = m_entries.Count();
        m_entries.Push(StringVar{});
        m_index.Insert(CString<wchar_t>(key), entry);
    }
    StringVar& var = m_entries[entry];
    var.source = text ? text : L"";
    var.source.Trim();
    var.expanded = var.source;
}

void GameStrings::Set(wchar_t const* key, int value) {
    CString<wchar_t> text;
    text.Format(L"%d", value);
    Set(key, text.Str());
}

CString<wchar_t> const& GameStrings::Get(wchar_t const* key) {
    const int entry = IndexOf(key);
    if (entry < 0)
        return m_empty;
    ParseVar(entry);
    return m_entries[entry].expanded;
}

CString<char> const& GameStrings::GetA(wchar_t const* key) {
    const int entry = IndexOf(key);
    if (entry < 0)
        return m_emptyA;
    ParseVar(entry);
    StringVar& var = m_entries[entry];
    var.narrow.SetLength(var.expanded.Length());
    for (int i = 0; i < var.expanded.Length(); ++i)
        var.narrow[i] = static_cast<char>(var.expanded[i]);
    return var.narrow;
}

CString<wchar_t> const& GameStrings::GetSource(wchar_t const* key) const {
    const int entry = IndexOf(key);
    return entry < 0 ? m_empty : m_entries[entry].source;
}

void GameStrings::ParseVar(int entry) {
    QEL::Array<int> open;
    int budget = kMaxSubstitutions;
    Expand(entry, open, budget);
}

// Replaces variables from left to right, depth first. `open` holds the entries on the current
// path, to detect loops, and `budget` is shared by the whole recursion. No entry is added
// meanwhile, so references into m_entries hold across the recursive call.
void GameStrings::Expand(int entry, QEL::Array<int>& open, int& budget) {
    open.Push(entry);
    CString<wchar_t>& text = m_entries[entry].expanded;
    text = m_entries[entry].source;
    int pos = 0;
    while (pos < text.Length()) {
        const int hash = text.IndexOf(pos, L"#");
        if (hash < 0)
            break;
        // Stepping past the sign first lets the branches below leave it in the text and still
        // advance. Of "##" one sign is cut and the scan goes on after the other, so "##Coins"
        // yields "#Coins" here.
        pos = hash + 1;
        if (hash + 1 < text.Length() && text[hash + 1] == L'#') {
            text.Cut(hash, 1);
            continue;
        }
        int end = hash + 1;
        while (end < text.Length() && IsIdentifier(text[end]))
            ++end;
        if (end == hash + 1)
            continue;
        // The nested Expand overwrites m_name, so the lookup must be done before the recursion.
        m_name = text.SubString(hash + 1, end - hash - 1);
        const int named = IndexOf(m_name.Str());
        if (named < 0 || open.IndexOf(named) >= 0 || budget <= 0)
            continue;
        --budget;
        Expand(named, open, budget);
        CString<wchar_t> const& value = m_entries[named].expanded;
        // The length after the swap: "You have #Coins coins" has 21 characters, the variable 6 and
        // "100" 3, which gives 18.
        if (text.Length() - (end - hash) + value.Length() > kMaxExpandedLength)
            continue;
        text.Cut(hash, end - hash);
        text.Insert(hash, value.Str());
    }
    // Taking the entry off the path lets the same variable expand again further on in the calling
    // text.
    open.Remove(open.Count() - 1);
}

void GameStrings::ParseStringsFile(CString<wchar_t> const& source) {
    CString<wchar_t> text(source);
    RemoveLineComments(text);
    CString<wchar_t> key;
    int start = NextSectionStart(text, 0);
    while (start >= 0) {
        const int close = ClosingBracket(text, start + 1);
        // An unclosed name ends the parse; sections stored before it stay.
        if (close < 0)
            return;
        CString<wchar_t> name = text.SubString(start + 1, close - start - 1);
        // An empty name keeps the previous key, so a body under it replaces that key's text.
        if (!name.IsEmpty())
            key = name;
        const int next = NextSectionStart(text, close + 1);
        CString<wchar_t> body = text.SubString(close + 1, (next < 0 ? text.Length() : next) - close - 1);
        body.Trim();
        // A section without text adds no key and leaves an earlier text of its key as it was.
        if (!body.IsEmpty())
            Set(key.Str(), body.Str());
        start = next;
    }
}

CString<wchar_t> const& Strings(char const* key) {
    CString<wchar_t> wide;
    for (char const* c = key; *c; ++c)
        wide += static_cast<wchar_t>(*c);
    return GameStrings::GetInstance()->Get(wide.Str());
}
