/*
 * Plays the game for the tests as a user would: a step works out where a button or letter lies,
 * taps or swipes there through the Player, and waits until the screen reaches the wanted state.
 * The steps build on one another: the main menu comes before a level or the calendar, and the
 * calendar before a challenge and its rounds. Waits have a time limit, so a game that gets stuck
 * ends in a failed step and not in a hang. Failures are returned, not asserted, which leaves the
 * verdict to the test.
 */
#include "support/GameSteps.h"

#include "core/sound/Sound.h"
#include "game/data/GameData.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/LevelComplete.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/Screens.h"
#include "render/ui/UIPlace.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/challenge/ChallengeRound.h"
#include "shell/challenge/RoundParts.h"
#include "shell/menus/DailyPrize.h"
#include "shell/menus/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GameSteps {

namespace {
constexpr double kLoadSeconds = 3;
constexpr double kWordSeconds = 2;   // for the board to take a word
constexpr double kScreenSeconds = 8; // for the level-complete screen to come and go
// A pause for moments when a screen's state already says it is ready but its parts are still
// moving into place.
constexpr double kBeforeCollect = 1.5;
// How often SolveBySwiping goes through the words still open before it gives up.
constexpr int kSolveRounds = 3;
constexpr float kShown = 0.9f; // the opacity at which a button that fades in takes taps
} // namespace

bool ReachMainMenu(Player& player) {
    // The order of the conditions matters: the load screen is tested for null first, and the main
    // menu is looked at only once loading is done.
    return player.WaitUntil(
        [] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done && UI::pMainMenu->IsOpen(); }, kLoadSeconds);
}

// Searches all levels for the one at this place in this pack. The -1 for a place that does not
// exist can go straight into ArriveAt, which then returns false.
int LevelAt(int pack, int index) {
    GameData const& data = *GameData::GetInstance();
    for (int level = 0; level < data.GetPuzzleCount(); ++level)
        if (data.GetPackLevel(level).pack == pack && data.GetPackLevel(level).index == index)
            return level;
    return -1;
}

int LastOfPack(int pack) {
    GameData const& data = *GameData::GetInstance();
    int level = 0;
    // Relies on pack numbers never falling from one level to the next. With levels in packs 0, 0,
    // 1, 1, pack 0 gives level 1; a pack beyond the last gives the last level.
    while (level + 1 < data.GetPuzzleCount() && data.GetPackLevel(level + 1).pack <= pack)
        ++level;
    return level;
}

// Puts the player on a level by editing the save and pressing the menu's first button. The bits in
// unseen name the tutorials that are to count as not yet shown.
bool ArriveAt(Player& player, int level, uint32_t unseen) {
    if (level < 0 || !ReachMainMenu(player))
        return false;
    ChangeUser([level, unseen](UserData& user) {
        // All tutorial bits are set first and the unseen ones cleared afterwards; the other way
        // round they would be set again. If the full set were 0b111, an unseen of 0b010 would
        // leave 0b101.
        user.flagsB = (user.flagsB | kEveryTutorialDone) & ~unseen;
        user.currentLevel = user.highestLevel = static_cast<int16_t>(level);
        user.flagsA &= ~uint32_t(kDailyPrizeDue); // the daily prize would open over the puzzle
    });
    player.Tap(CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    return player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, kScreenSeconds);
}

std::vector<uint32_t> MenuColours(Player& player) {
    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    const Engine::Point play = player.ToView(CentreOf(menu.GetMenuButton(0).GetLayout()));
    const Engine::Point sky = player.ToView({0, -400, 0});
    // The pixels are read between drawing and swapping, because the contents of the back buffer
    // are undefined after a swap. The play button's colour comes first, then the background's.
    player.Host().Draw();
    std::vector<uint32_t> pixels = {player.Host().Gl().Pixel(static_cast<int>(play.x), static_cast<int>(play.y)),
                                    player.Host().Gl().Pixel(static_cast<int>(sky.x), static_cast<int>(sky.y))};
    player.Host().Gl().Swap();
    return pixels;
}

Vec3 CentreOf(Layout const& layout) {
    const QEL::TRect<float> rect = WorldRect(layout);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

bool SpellOnWheel(Player& player, AnagramGame& game, CString<wchar_t> const& word, Pace pace) {
    return SpellOnGrid(player, game.GetGrid(), word, pace);
}

// Swipes a word over the letters. The whole path is worked out first, so a word the wheel cannot
// spell returns false without a touch. True means only that the swipe was made, not that the game
// took the word.
bool SpellOnGrid(Player& player, LetterGrid& grid, CString<wchar_t> const& word, Pace pace) {
    std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
    std::vector<Vec3> path;
    for (int i = 0; i < word.Length(); ++i) {
        int slot = 0;
        // Takes the first matching letter not used yet, so a doubled letter gets two different
        // slots: "noon" on a wheel of n, o, o, n runs through slots 0, 1, 2, 3.
        while (slot < grid.GetOrbCount() && (used[slot] || grid.GetOrb(slot).letter != LetterCode(word[i])))
            ++slot;
        if (slot >= grid.GetOrbCount())
            return false;
        used[slot] = true;
        // Between two letters the finger passes the middle of the wheel, never over a third letter.
        if (!path.empty())
            path.push_back(grid.GetCentre());
        path.push_back(grid.GetSlotPos(slot));
    }
    player.Swipe(path, pace.swipeStep);
    return true;
}

// False also covers the plain case that no prize is open, so SolveBySwiping can call this before
// each word and ignore the answer.
bool CollectDailyPrize(Player& player, Pace pace) {
    auto* prize = static_cast<DailyPrize*>(UI::pDailyPrize);
    if (!prize || !prize->IsOpen())
        return false;
    if (!player.WaitUntil([&] { return prize->GetScreenState() == DailyPrize::kOpen; }, kScreenSeconds, pace.waitStep))
        return false;
    player.Wait(kBeforeCollect, pace.waitStep);
    player.Tap(CentreOf(prize->GetButton().GetLayout()));
    return player.WaitUntil([&] { return !prize->IsOpen(); }, kScreenSeconds, pace.waitStep);
}

bool SolveBySwiping(Player& player, AnagramGame& game, std::function<void(int word)> const& afterWord, Pace pace) {
    PuzzleData const& puzzle = game.GetPuzzle();
    // A word the wheel turns down for now (a lesson may want another first) is tried again on the next round.
    for (int round = 0; round < kSolveRounds && game.GetGameState() == AnagramGame::Playing; ++round) {
        std::vector<int> open;
        for (int i = 0; i < puzzle.words.Count(); ++i)
            if (puzzle.words[i].type == WordType::Board && puzzle.words[i].state == kNotFound)
                open.push_back(i);
        // Shortest words first; the stable sort keeps the puzzle's order among equal lengths, so
        // cat, at, act becomes at, cat, act.
        std::stable_sort(open.begin(), open.end(),
                         [&](int a, int b) { return puzzle.words[a].text.Length() < puzzle.words[b].text.Length(); });
        for (int i : open) {
            CollectDailyPrize(player, pace);
            // The list was made at the start of the round, so the game may have ended or this word
            // may have been found since then.
            if (game.GetGameState() != AnagramGame::Playing || puzzle.words[i].state != kNotFound)
                continue;
            if (!SpellOnWheel(player, game, puzzle.words[i].text, pace))
                return false;
            // Running out of time is no failure here: the word stays kNotFound and is collected
            // again in the next round. The callback runs either way.
            player.WaitUntil([&] { return puzzle.words[i].state != kNotFound; }, kWordSeconds, pace.waitStep);
            if (afterWord)
                afterWord(i);
        }
    }
    return player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Complete; }, kWordSeconds, pace.waitStep);
}

bool LeaveLevelComplete(Player& player, AnagramGame& game, Pace pace) {
    LevelComplete& complete = game.GetLevelComplete();
    if (!player.WaitUntil([&] { return complete.IsOpen() && complete.GetState() == LevelComplete::Content; },
                          kScreenSeconds, pace.waitStep))
        return false;
    // There are two ways out. With a reward to play for, the collect button joins the screen later
    // and has to be tapped itself; otherwise a tap in the middle is enough once the content has
    // faded in.
    if (complete.GetOutcome().rewardPlay) {
        UIBit<Button>& collect = complete.GetButton(LevelComplete::Collect);
        if (!player.WaitUntil([&] { return complete.HasElement(&collect); }, kScreenSeconds, pace.waitStep))
            return false;
        player.Wait(kBeforeCollect, pace.waitStep); // the reels come to rest
        player.Tap(CentreOf(collect.GetLayout()));
    } else {
        player.WaitUntil([&] { return complete.GetContentOpacity() >= 1; }, kScreenSeconds, pace.waitStep);
        player.Tap({0, 0, 0});
    }
    // Either another state follows or the game screen closes; both count as having left.
    return player.WaitUntil([&] { return game.GetGameState() != AnagramGame::Complete || !game.IsOpen(); },
                            kScreenSeconds, pace.waitStep);
}

bool OpenCalendar(Player& player) {
    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    auto& calendar = *static_cast<Calendar*>(UI::pCalendar);
    if (!menu.IsOpen())
        return false;
    player.Tap(CentreOf(menu.GetDailyButton().GetButton().GetLayout()));
    if (!player.WaitUntil([&] { return calendar.GetScreenState() == Calendar::kOpen; }, kScreenSeconds))
        return false;
    Popup& notice = calendar.GetNewChallenge();
    // A notice of a new challenge may lie over the calendar. It is closed here, so that the next
    // step's tap reaches the calendar.
    if (notice.IsOpen()) {
        player.Wait(kBeforeCollect); // the notice grows into place
        player.Tap(CentreOf(notice.GetCloseButton().GetLayout()));
        if (!player.WaitUntil([&] { return !notice.IsOpen(); }, kScreenSeconds))
            return false;
    }
    return true;
}

bool StartChallenge(Player& player) {
    auto& calendar = *static_cast<Calendar*>(UI::pCalendar);
    auto& game = *static_cast<ChallengeGame*>(UI::pChallenge);
    if (!calendar.IsOpen() || !calendar.IsPlayOffered())
        return false;
    player.Tap(CentreOf(calendar.GetPlayButton().GetLayout()));
    if (!player.WaitUntil([&] { return game.IsOpen() && game.GetGameState() == ChallengeGame::kPlaying; },
                          kScreenSeconds))
        return false;
    player.Wait(kBeforeCollect); // the wheel and the introduction come in
    return true;
}

// Swipes candidate words until limit of them have scored, the words run out or the round ends, and
// returns how many scored. Words that are too short or already found on the board are left out
// beforehand.
int PlayChallengeWords(Player& player, ChallengeGame& game, int limit, Pace pace) {
    ChallengeRound const& round = game.GetRound();
    std::vector<CString<wchar_t>> words;
    for (CString<wchar_t> const& word : round.GetCandidates()) {
        bool onBoard = false;
        for (PuzzleWord const& w : round.GetPuzzle().words)
            onBoard = onBoard || (w.state > kNotFound && w.text == word);
        if (word.Length() >= round.GetMinimum() && !onBoard)
            words.push_back(word);
    }
    std::stable_sort(words.begin(), words.end(), [](auto const& a, auto const& b) { return a.Length() > b.Length(); });
    int accepted = 0;
    for (CString<wchar_t> const& word : words) {
        if (accepted >= limit || game.GetGameState() != ChallengeGame::kPlaying)
            break;
        const int score = round.GetScore();
        if (!SpellOnGrid(player, game.GetGrid(), word, pace))
            break;
        // A higher score is the sign that a word was taken. One that brings nothing within
        // kWordSeconds is not counted, and the next word gets its turn.
        if (player.WaitUntil([&] { return round.GetScore() > score; }, kWordSeconds, pace.waitStep))
            ++accepted;
    }
    return accepted;
}

bool WinChallengeRound(Player& player, ChallengeGame& game, Pace pace) {
    // Read before any word is played, as the round moves on afterwards. Rounds count from 0: if
    // kRounds were 3, round 2 would be the last, because 2 + 1 >= 3.
    const bool last = game.GetRound().GetRound() + 1 >= ChallengeRules::kRounds;
    PlayChallengeWords(player, game, std::numeric_limits<int>::max(), pace);
    ChallengeOver& over = game.GetOver();
    // The button is there before it can be used, so the wait also asks for an opacity above
    // kShown.
    if (!player.WaitUntil([&] { return game.HasElement(&over) && over.GetButton().GetLayout().opacity > kShown; },
                          kScreenSeconds, pace.waitStep))
        return false;
    player.Tap(CentreOf(over.GetButton().GetLayout()));
    if (last)
        return player.WaitUntil(
            [] { return static_cast<Calendar*>(UI::pCalendar)->GetScreenState() == Calendar::kOpen; }, kScreenSeconds,
            pace.waitStep);
    // The comma expression runs the pause only after the next round has begun, and makes the
    // result true.
    return player.WaitUntil([&] { return game.GetGameState() == ChallengeGame::kPlaying; }, kScreenSeconds,
                            pace.waitStep) &&
           (player.Wait(kBeforeCollect, pace.waitStep), true);
}

std::vector<std::string> Events(Player& player) {
    std::vector<std::string> names;
    for (auto const& call : player.Host().Java().CallsOf("Analytics_LogEvent"))
        names.push_back(call.args[0].text);
    return names;
}

TestHost::Settings Hearing() {
    TestHost::Settings settings;
    settings.hearSound = true;
    return settings;
}

// Renders the next stretch of sound and returns its root mean square, leaving out the first skip
// seconds. A steady level of 0.5 gives 0.5.
double Loudness(double seconds, double skip) {
    std::vector<float> out(static_cast<size_t>(seconds * Audio::kSampleRate) * 2);
    Sound::Render(out.data(), out.size() / 2);
    Sound::UpdateSystem(0);
    // Each frame has two samples, one per channel. For 1 second with a skip of 0.25, the first
    // quarter of the buffer is passed over. The limit covers a skip longer than the sound, where
    // the result is 0 and nothing is divided by zero.
    const size_t from = std::min(out.size(), static_cast<size_t>(skip * Audio::kSampleRate) * 2);
    double sum = 0;
    for (size_t i = from; i < out.size(); ++i)
        sum += out[i] * out[i];
    return out.size() > from ? std::sqrt(sum / static_cast<double>(out.size() - from)) : 0;
}

} // namespace GameSteps
