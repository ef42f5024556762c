/*
 * Works out the wheel's geometry and keeps the state of one round. Start rebuilds everything from
 * the day's letters and the saved slot, and the score is computed from the found words, not
 * loaded. Judge and AddHint then add to the same word list, where a state above zero marks a found
 * word and a hinted one scores nothing. The score is capped at the target, so a won round stands
 * exactly on it.
 */
#include "shell/challenge/ChallengeRound.h"

#include "core/math/Scalar.h"
#include "core/system/RNG.h"
#include "game/data/ChallengeRules.h"
#include "game/data/GameData.h"
#include "shell/challenge/CalendarMonth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSmallWheel = 160;
constexpr float kLargeWheel = 180;
constexpr int kLargeWheelLetters = 6;
constexpr float kLetterSizeShare = 1.2f;

} // namespace

ChallengeWheel ChallengeWheel::For(int letters) {
    ChallengeWheel w;
    const float n = static_cast<float>(letters < 1 ? 1 : letters);
    w.radius = letters < kLargeWheelLetters ? kSmallWheel : kLargeWheel;
    // Treats each letter as a circle that touches its neighbours and the rim: spacing plus half
    // the chord equals the radius. Six letters give s = 0.5, spacing 120 and chord 120, and 120 +
    // 60 = 180.
    const float s = std::sin(QEL::kPi / n);
    w.spacing = w.radius / (1 + s);
    w.chord = 2 * w.spacing * s;
    // An odd wheel reaches its radius at one letter but falls short opposite, between two letters;
    // the drop is half that gap. Five letters reach 160 and about 140.8, so the drop is about 9.6.
    if (letters % 2 == 1)
        w.drop = (w.radius - (w.chord / 2 + w.spacing * std::cos(QEL::kPi / n))) / 2;
    return w;
}

float ChallengeWheel::InnerRadius(float letterSize) const {
    return spacing - std::min(chord / 2, kLetterSizeShare * letterSize) / 2;
}

bool ChallengeRound::Start(GameData& data, int day, int round, uint32_t seed, PuzzleData const& saved) {
    // Refused before any member changes, so a failed Start leaves the earlier round intact.
    if (!HasChallengeDay(data, day) || round < 0 || round >= ChallengeRules::kRounds)
        return false;
    m_day = day;
    m_round = round;
    m_puzzle = PuzzleData();
    m_puzzle.pack = 0;
    m_puzzle.index = 0;
    if (saved.plays == day)
        m_puzzle = saved;
    m_puzzle.plays = day;

    m_letters = data.GetChallengeWords(GameData::GetDailyPuzzleIndex(day))[round];
    const int n = m_letters.Length();
    m_minimum = ChallengeRules::MinimumLength(n);
    data.FindAllWords(m_letters, m_candidates, -1, 0);

    RNGTwister order;
    // The same day, round and seed give the same order, so a resumed round shows its wheel
    // unchanged. Altering the passes or the sequence of draws would rearrange it.
    const uint32_t key = static_cast<uint32_t>(day + round) + seed;
    order.SetKey(&key, 1);
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (int j = 0; j < n; ++j) {
            const auto k = static_cast<int>(order.GenerateU32(0, static_cast<uint32_t>(n - 1)));
            std::swap(m_letters[j], m_letters[k]);
        }
    }

    // What the letters cannot spell (a damaged or stale save) is dropped, and hints never run past their word.
    for (int i = m_puzzle.words.Count() - 1; i >= 0; --i) {
        // Walking from the end keeps a removal from shifting words not yet checked.
        PuzzleWord& w = m_puzzle.words[i];
        if (!IsCandidate(w.text))
            m_puzzle.words.Remove(i);
        else
            w.revealed = std::clamp(w.revealed, 0, w.text.Length());
    }

    m_target = ChallengeRules::Target(round);
    m_score = 0;
    for (PuzzleWord const& w : m_puzzle.words)
        if (w.state > 0)
            m_score += ChallengeRules::Points(w.text.Length());
    m_score = std::min(m_score, m_target);
    m_lastPoints = 0;
    return true;
}

ChallengeRound::Verdict ChallengeRound::Judge(CString<wchar_t> const& word) {
    const int k = word.Length();
    if (k <= 1)
        return Verdict::Cancel;
    // The dictionary comes before the length, so a real but short word is told apart from a
    // non-word.
    if (!GameData::GetInstance()->FindWord(word.Str(), false, nullptr))
        return Verdict::NotAWord;
    if (k < m_minimum)
        return Verdict::TooShort;
    for (PuzzleWord const& w : m_puzzle.words)
        if (w.state > 0 && w.text == word)
            return Verdict::AlreadyFound;
    PuzzleWord& found = m_puzzle.words.Push();
    found.text = word;
    found.type = WordType::Board;
    found.state = kFoundThisPlay;
    // Keeps the word's full points even when the cap cuts the score: 3 short of the target, a
    // 5-point word adds 3 but leaves 5 here.
    m_lastPoints = ChallengeRules::Points(k);
    m_score = std::min(m_score + m_lastPoints, m_target);
    return Verdict::NewWord;
}

void ChallengeRound::AddHint(PuzzleWord const& hinted) {
    const int i = Find(hinted.text);
    if (i >= 0) {
        PuzzleWord& w = m_puzzle.words[i];
        // A word already listed gains one letter per call, up to its length; the count in `hinted`
        // is used just for a new entry.
        w.revealed = std::min(w.revealed + 1, w.text.Length());
        return;
    }
    PuzzleWord& w = m_puzzle.words.Push();
    w.text = hinted.text;
    w.type = WordType::Board;
    w.state = kNotFound;
    w.revealed = std::clamp(hinted.revealed, 0, hinted.text.Length());
}

int ChallengeRound::Find(CString<wchar_t> const& word) const {
    for (int i = 0; i < m_puzzle.words.Count(); ++i)
        if (m_puzzle.words[i].text == word)
            return i;
    return -1;
}

bool ChallengeRound::IsCandidate(CString<wchar_t> const& word) const {
    for (CString<wchar_t> const& c : m_candidates)
        if (c == word)
            return true;
    return false;
}
