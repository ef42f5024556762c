/*
 * Turns OBJ text into model data in one forward pass. Parse cuts the text into lines and drops
 * comments, LineReader splits a line into tokens and appends what it names to the model, and the
 * final geometry is calculated after the last line. Faces are checked against the lists as they
 * stand at that moment, so an entry must come earlier in the text than a face that uses it.
 */
#include "render/model/ObjParser.h"

#include "core/text/StringUtil.h"

#include <cwchar>

namespace {

// Tokens longer than this are cut before conversion; no number needs more.
constexpr int kMaxToken = 63;

struct Token {
    const wchar_t* begin = nullptr;
    const wchar_t* end = nullptr;

    bool Is(const wchar_t* word) const {
        const size_t n = std::wcslen(word);
        return size_t(end - begin) == n && std::wcsncmp(begin, word, n) == 0;
    }
};

// Wider than the token split, which knows only blank and tab: an ideographic space or vertical tab
// can still cling to a face corner, and ReadFace trims it with this.
bool IsBlank(wchar_t c) {
    return (c >= 9 && c <= 13) || c == 32 || c == 0x3000;
}

// Converts [begin, end) through the engine's wide conversions, which read a terminated string.
double ToNumber(const wchar_t* begin, const wchar_t* end) {
    // The token is followed by more text, not by a zero, so it is copied; the extra element holds
    // the terminator.
    wchar_t buffer[kMaxToken + 1];
    int n = 0;
    for (; begin < end && n < kMaxToken; ++begin)
        buffer[n++] = *begin;
    buffer[n] = 0;
    return QEL::wtof(buffer);
}

int ToIndex(const wchar_t* begin, const wchar_t* end) {
    wchar_t buffer[kMaxToken + 1];
    int n = 0;
    for (; begin < end && n < kMaxToken; ++begin)
        buffer[n++] = *begin;
    buffer[n] = 0;
    return QEL::wtoi(buffer);
}

// One corner "p", "p/t", "p//n" or "p/t/n"; each part 1-based, -1 when empty or missing.
QEL::ModelVertex ReadCorner(Token corner) {
    // "5//2" gives {4, -1, 1}. A negative index such as -1 becomes -2, which Fits refuses.
    int parts[3] = {-1, -1, -1};
    const wchar_t* at = corner.begin;
    // The bound includes the end so that "3/" ends in an empty part; after the last part the
    // position is one past the end, which stops the loop.
    for (int part = 0; part < 3 && at <= corner.end; ++part) {
        const wchar_t* stop = at;
        while (stop < corner.end && *stop != L'/')
            ++stop;
        if (stop > at)
            parts[part] = ToIndex(at, stop) - 1;
        at = stop + 1;
    }
    return {parts[0], parts[1], parts[2], -1};
}

class LineReader {
public:
    explicit LineReader(QEL::Model& model) : m_model(model) {}

    void Read(const wchar_t* begin, const wchar_t* end) {
        // Enough for a keyword and three numbers. Further tokens are counted but not kept; faces,
        // which may be longer, are read from the rest of the line.
        Token tokens[4];
        int count = 0;
        Token rest{end, end}; // the face corners, from the second token on
        for (const wchar_t* at = begin; at < end;) {
            while (at < end && (*at == L' ' || *at == L'\t'))
                ++at;
            if (at == end)
                break;
            const wchar_t* stop = at;
            while (stop < end && *stop != L' ' && *stop != L'\t')
                ++stop;
            if (count == 1)
                rest.begin = at;
            if (count < 4)
                tokens[count] = {at, stop};
            ++count;
            at = stop;
        }
        if (count == 0)
            return;
        const Token& kind = tokens[0];
        auto number = [&](int i) { return float(ToNumber(tokens[i].begin, tokens[i].end)); };
        // The counts include the keyword, so three numbers need four tokens.
        if (kind.Is(L"v") && count >= 4)
            m_model.AddPos({number(1), -number(2), number(3)});
        else if (kind.Is(L"vn") && count >= 4)
            m_model.AddNormal({number(1), number(2), number(3)});
        else if (kind.Is(L"vt") && count >= 3)
            m_model.AddUV({number(1), 1 - number(2)});
        else if (kind.Is(L"f"))
            ReadFace(rest);
    }

private:
    // A face is added whole or not at all: the corners are gathered first and reach the model only
    // when each of them fits.
    void ReadFace(Token rest) {
        m_corners.RemoveAll();
        for (const wchar_t* at = rest.begin; at < rest.end;) {
            while (at < rest.end && (*at == L' ' || *at == L'\t'))
                ++at;
            const wchar_t* stop = at;
            while (stop < rest.end && *stop != L' ' && *stop != L'\t')
                ++stop;
            Token token{at, stop};
            while (token.begin < token.end && IsBlank(*token.begin))
                ++token.begin;
            while (token.end > token.begin && IsBlank(token.end[-1]))
                --token.end;
            if (token.end > token.begin) { // a token of white space alone is no corner
                const QEL::ModelVertex corner = ReadCorner(token);
                if (!Fits(corner))
                    return; // an index outside its list: the face is the file's error, and is left out
                m_corners.Push(corner);
            }
            at = stop;
        }
        m_model.AddFace(m_corners);
    }

    // Only the position is required; -1 marks an absent coordinate or normal. With 8 positions, 0
    // to 7 fit.
    bool Fits(const QEL::ModelVertex& v) const {
        auto within = [](int index, int count, bool optional) {
            return (optional && index == -1) || (index >= 0 && index < count);
        };
        return within(v.position, m_model.GetPosCount(), false) && within(v.uv, m_model.GetUVCount(), true) &&
               within(v.normal, m_model.GetNormalCount(), true);
    }

    QEL::Model& m_model;
    QEL::Array<QEL::ModelVertex> m_corners;
};

} // namespace

void ObjParser::Parse(const CString<wchar_t>& text, QEL::Model& model) {
    // Must come before the first line, because Fits compares against the model's current counts.
    model.Clear();
    LineReader reader(model);
    const wchar_t* at = text.Str();
    const wchar_t* const end = at + text.Length();
    while (at < end) {
        const wchar_t* stop = at;
        // Either character ends a line, so "\r\n" yields an additional empty line, which the test
        // below passes over.
        while (stop < end && *stop != L'\r' && *stop != L'\n')
            ++stop;
        const wchar_t* cut = at;
        while (cut < stop && *cut != L'#')
            ++cut;
        if (cut > at)
            reader.Read(at, cut);
        at = stop + 1;
    }
    model.CalcFinalGeometry();
}
