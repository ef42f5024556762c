// GameStrings: every text the game shows or sends, by key. A text may name other keys as variables, written as
// "#" and the name ("#Coins"); "##" stands for one "#". Texts are expanded afresh on every Get, so a variable set
// at run time (the pot's counts, the share link) shows up in every text that names it.
//
//     GameStrings* strings = GameStrings::GetInstance();
//     strings->Set(L"Coins", 100);
//     strings->Set(L"Msg", L"You have #Coins coins");
//     strings->Get(L"Msg");       // "You have 100 coins"
//     strings->GetA(L"Msg");      // the same, narrowed for the Java side and analytics
//
// Keys are case-sensitive. A name that is no key stays in the text as written; a variable that leads back to a
// text being expanded stays unexpanded there, and one expansion makes a bounded number of substitutions into a text
// of bounded length, so no text expands endlessly or without bound.
//
// Ownership: the table owns its texts; Get and GetA return references that stay valid until that key is expanded
// or set again or a key is added. Thread: main thread only. Failure: an unknown key gives an empty text.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/HashMap.h"
#include "core/containers/Singleton.h"
#include "core/text/CString.h"

class GameStrings : public Singleton<GameStrings> {
public:
    struct StringVar {
        CString<wchar_t> source;
        CString<wchar_t> expanded;
        CString<char> narrow;
    };

    GameStrings();
    ~GameStrings() override = default;

    /// Adds or replaces the key's text, trimmed.
    void Set(wchar_t const* key, wchar_t const* text);
    /// Sets the key to the decimal form of `value`.
    void Set(wchar_t const* key, int value);
    CString<wchar_t> const& Get(wchar_t const* key);
    CString<char> const& GetA(wchar_t const* key);
    /// The text as set, unexpanded.
    CString<wchar_t> const& GetSource(wchar_t const* key) const;
    /// Expands one entry into its expanded text.
    void ParseVar(int entry);
    /// Reads texts in sections: "[Key]" on a line of its own, then the text up to the next section; "//" at the
    /// start of a line or after white space starts a comment.
    void ParseStringsFile(CString<wchar_t> const& text);

    int GetCount() const { return m_entries.Count(); }

private:
    static constexpr int kBuckets = 1024;
    // An inserted text is scanned again from its second character, so a text that keeps re-creating a variable
    // could grow without end; one expansion makes at most this many substitutions.
    static constexpr int kMaxSubstitutions = 4096;
    // Each substitution may still insert a long text, so an expansion also stops growing at this many characters:
    // a variable whose text would not fit stays as written.
    static constexpr int kMaxExpandedLength = 1 << 13;

    /// The entry of `key`, or -1.
    int IndexOf(wchar_t const* key) const;
    void Expand(int entry, QEL::Array<int>& open, int& budget);
    bool IsIdentifier(wchar_t c) const { return static_cast<uint32_t>(c) < 256 && m_identifier[c] != 0; }

    CString<wchar_t> m_empty;
    CString<char> m_emptyA;
    CString<wchar_t> m_name;
    HashMap<CString<wchar_t>, int> m_index;
    QEL::Array<StringVar> m_entries;
    unsigned char m_identifier[256];
};

/// The expanded text of `key` (ASCII), as screens set up their texts: `m_title.Init(Fonts::Large,
/// Strings("Settings"), Palette::Heading)`. Valid until that key is expanded again.
CString<wchar_t> const& Strings(char const* key);
