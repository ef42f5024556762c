/*
 * Turns a puzzle's extra words into a sorted, masked grid and books what a hint or a full pot does
 * to the player's record. Build must run first: it fills the entries in puzzle order, keeps the
 * sorted order apart as indices into them, and gives them rows and columns. Arrange then tries
 * smaller and smaller scales through Place until the grid fits. The hint and pot functions work on
 * the puzzle and the record, not on a list, so a caller that shows one has to call Refresh
 * afterwards.
 */
#include "game/puzzle/ExtraWordList.h"

#include "core/text/StringUtil.h"
#include "game/data/GameData.h"
#include "game/data/PuzzleData.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFitTries = 50;
constexpr float kLargestScale = 2;
constexpr float kScaleRange = 1.5f;
constexpr float kShrinkFurther = 0.9f;
constexpr float kColumnGap = 16;
constexpr float kRowGap = 4;
constexpr float kTextMargin = 8;

bool Before(ExtraWordList::Entry const& a, ExtraWordList::Entry const& b) {
    if (a.length != b.length)
        return a.length < b.length;
    return QEL::StringCmpW_i(a.word.Str(), b.word.Str()) < 0;
}

} // namespace

int ExtraWordsPerColumn(int count) {
    // The limits are exclusive: 18 words still go six to a column, 19 go seven. Build takes the
    // result as a target and evens out the rows afterwards.
    if (count > 18)
        return 7;
    if (count > 10)
        return 6;
    if (count > 5)
        return 5;
    return 4;
}

CString<wchar_t> ExtraWordList::Shown(CString<wchar_t> const& word, int revealed, bool found) {
    CString<wchar_t> shown = word;
    shown.MakeUpper();
    // A negative `revealed` masks from the first letter, and one past the end masks nothing. "cat"
    // with 1 uncovered and not found gives C##.
    if (!found)
        for (int i = std::max(revealed, 0); i < shown.Length(); ++i)
            shown[i] = kMask;
    return shown;
}

void ExtraWordList::Build(PuzzleData const& puzzle) {
    m_entries.RemoveAll();
    m_sorted.RemoveAll();
    for (int i = 0; i < puzzle.words.Count(); ++i) {
        PuzzleWord const& w = puzzle.words[i];
        if (w.type != WordType::Extra)
            continue;
        Entry& e = m_entries.Push();
        e.word = w.text;
        e.word.MakeUpper();
        e.length = w.text.Length();
        e.source = i;
        // Refresh looks the entry up by its source, so the source has to be set before this call.
        Refresh(puzzle, i);
        // Before the first entry that sorts after it, so that equal words keep puzzle order.
        const int index = m_entries.Count() - 1;
        int at = 0;
        while (at < m_sorted.Count() && !Before(e, m_entries[m_sorted[at]]))
            ++at;
        m_sorted.Insert(at, index);
    }
    const int n = m_entries.Count();
    // Zeroed before the early return, so that a list rebuilt empty does not keep its former grid.
    m_columns = 0;
    m_rows = 0;
    if (n == 0)
        return;
    const int perColumn = ExtraWordsPerColumn(n);
    // Columns round up, then the rows are counted again from the columns to balance them: 6 words
    // at 5 per column need 2 columns, and 5 / 2 + 1 gives 3 rows, so the split is 3 and 3 rather
    // than 5 and 1.
    m_columns = (n + perColumn - 1) / perColumn;
    m_rows = (n - 1) / m_columns + 1;
    for (int k = 0; k < n; ++k) {
        Entry& e = m_entries[m_sorted[k]];
        e.row = k % m_rows;
        e.column = k / m_rows;
    }
}

void ExtraWordList::Refresh(PuzzleData const& puzzle, int source) {
    // Returns before `source` is used as an index when the word is not listed. The entry's place
    // and width are left as Arrange set them.
    const int i = FindSource(source);
    if (i < 0)
        return;
    Entry& e = m_entries[i];
    PuzzleWord const& w = puzzle.words[source];
    e.found = w.state > kNotFound;
    e.revealed = w.revealed;
    e.shown = Shown(w.text, e.revealed, e.found);
}

int ExtraWordList::FindSource(int source) const {
    for (int i = 0; i < m_entries.Count(); ++i)
        if (m_entries[i].source == source)
            return i;
    return -1;
}

void ExtraWordList::Arrange(Vec3 const& corner, float width, float height, float boxHeight,
                            std::function<float(Entry const&)> const& textWidth) {
    if (m_entries.IsEmpty())
        return;
    QEL::Array<float> widths;
    for (Entry const& e : m_entries)
        widths.Push(textWidth(e));
    // Place caps the pitch so that the rows stay within the height; the last test is what catches
    // boxes too tall for that pitch, which would overlap.
    auto fits = [&] { return m_totalWidth <= width && float(m_rows) * m_pitch <= height && m_rowHeight <= m_pitch; };
    for (int j = 0; j < kFitTries; ++j) {
        // Goes from 2 down to 0.53 in steps of 0.03, so the largest of these scales that fits
        // wins.
        Place(corner, width, height, kLargestScale - float(j) * kScaleRange / kFitTries, boxHeight, widths);
        if (fits())
            return;
    }
    // A list too long for the steps above goes on shrinking rather than spill out of the board.
    float scale = kLargestScale - kScaleRange;
    // The first scale tried here is 0.5 * 0.9 = 0.45. If none fits, the last placement stands.
    for (int j = 0; j < kFitTries && !fits(); ++j) {
        scale *= kShrinkFurther;
        Place(corner, width, height, scale, boxHeight, widths);
    }
}

void ExtraWordList::Place(Vec3 const& corner, float width, float height, float scale, float boxHeight,
                          QEL::Array<float> const& textWidths) {
    m_scale = scale;
    m_rowHeight = boxHeight * scale;
    const float gap = kColumnGap * scale;
    // With height 400 and 5 rows the cap is 400 / 5 - 2 = 78. A box 40 high at scale 2 is 80, over
    // the cap, so Arrange goes on to 1.94, where it is 77.6.
    m_pitch = std::min(m_rowHeight + kRowGap * scale, height / float(m_rows) - 2);
    m_columnWidths.RemoveAll();
    for (int c = 0; c < m_columns; ++c)
        m_columnWidths.Push(0.0f);
    for (int i = 0; i < m_entries.Count(); ++i) {
        Entry& e = m_entries[i];
        e.width = kTextMargin * scale + scale * textWidths[i];
        m_columnWidths[e.column] = std::max(m_columnWidths[e.column], e.width);
    }
    m_totalWidth = float(m_columns - 1) * gap;
    for (float w : m_columnWidths)
        m_totalWidth += w;
    const float block = float(m_rows) * m_pitch;
    for (Entry& e : m_entries) {
        // The block of columns is centred in the area. A single column centres its entries; with
        // several, entries line up on their column's left edge, hence half the entry's own width.
        float x = corner.x + width / 2 - m_totalWidth / 2;
        if (m_columns == 1) {
            x += m_totalWidth / 2;
        } else {
            x += float(e.column) * gap + e.width / 2;
            for (int c = 0; c < e.column; ++c)
                x += m_columnWidths[c];
        }
        const float y = corner.y + height / 2 - block / 2 + m_pitch / 2 + float(e.row) * m_pitch;
        // Whole coordinates keep the boxes off fractional positions.
        e.centre = {std::trunc(x), std::trunc(y), corner.z};
    }
}

int ChooseExtraHint(PuzzleData const& puzzle) {
    return puzzle.NextToHint([](PuzzleWord const& w) { return w.type == WordType::Extra && w.state == kNotFound; });
}

ExtraHintResult ApplyExtraHint(PuzzleData& puzzle, int word, int level) {
    ExtraHintResult result;
    // Only the range is checked, so the index should come from ChooseExtraHint.
    if (word < 0 || word >= puzzle.words.Count())
        return result;
    result.word = word;
    if (GetState().GetUserData().coins < kExtraHintPrice) {
        ChangeUser([](UserData& user) { user.UpdateRunTime(); });
        result.kind = ExtraHintResult::NoCoins;
        return result;
    }
    PuzzleWord& w = puzzle.words[word];
    w.revealed += 1;
    result.revealed = w.revealed;
    const bool complete = w.revealed >= w.text.Length();
    result.kind = complete ? ExtraHintResult::Word : ExtraHintResult::Letter;
    // The price and the pot's gain go into one change of the record. potFilled is also true after
    // a mere letter if the pot was full already.
    ChangeUser([&](UserData& user) {
        user.coins -= kExtraHintPrice;
        if (complete)
            user.potCount += 1;
        result.potFilled = user.potCount >= user.potSize;
    });
    if (complete)
        puzzle.WordFound(PuzzleWord(w));
    // Saved after WordFound, so that the stored progress includes a word just completed.
    GetPuzzleState().SavePuzzle(level, puzzle);
    SavePuzzleData();
    return result;
}

int CollectPot() {
    UserData const& now = GetState().GetUserData();
    if (now.potCount < now.potSize)
        return 0;
    GameData const& data = *GameData::GetInstance();
    // Read before the change below raises the pot level, since the reward belongs to the pot being
    // paid.
    const int reward = data.GetExtraReward(now.potLevel);
    ChangeUser([&](UserData& user) {
        user.coins += reward;
        user.potLevel = int16_t(user.potLevel + 1);
        // The order matters: the old size is taken off before it is replaced, and the new size is
        // looked up with the raised level. A count of 12 in a pot of 10 carries 2 over.
        user.potCount = int16_t(user.potCount - user.potSize);
        user.potSize = int16_t(data.GetExtraWordMax(user.potLevel));
    });
    return reward;
}
