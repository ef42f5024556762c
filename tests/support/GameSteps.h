#pragma once

#include "core/math/Vector.h"
#include "support/Player.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AnagramGame;
class ChallengeGame;
class Layout;
class LetterGrid;
template <typename T>
class CString;

/// Steps that many whole-game tests share.
namespace GameSteps {

/// How fast the steps play: the length of the frames while they wait, and how far the finger goes a frame.
struct Pace {
    double waitStep = Player::kFrame;
    float swipeStep = Player::kSwipeStep;
};
/// For runs through many levels: a tenth of a second a frame while waiting, longer strides on the wheel.
inline constexpr Pace kBrisk{1.0 / 10, 40};

/// Draws frames until the loading screen has gone and the main menu is open; whether it came to that.
bool ReachMainMenu(Player& player);
/// The level that is `index` of chapter `pack`, or -1.
int LevelAt(int pack, int index);
/// The last level of chapter `pack`, whose first completion pays the chapter's prize (the game's last level for a
/// pack past the last).
int LastOfPack(int pack);
/// From a new game: a player who has had every lesson but the `unseen` ones (flagsB bits) reaches `level` (0 on)
/// for the first time and taps Play; whether the puzzle then plays.
bool ArriveAt(Player& player, int level, uint32_t unseen = 0);
/// The centre of a layout in the UI world, where a finger taps it.
Vec3 CentreOf(Layout const& layout);
/// The finger goes from letter to letter of `word` on a wheel, the way a player spells it; false when the wheel
/// lacks one of its letters.
bool SpellOnGrid(Player& player, LetterGrid& grid, CString<wchar_t> const& word, Pace pace = {});
/// The same on the puzzle's wheel.
bool SpellOnWheel(Player& player, AnagramGame& game, CString<wchar_t> const& word, Pace pace = {});
/// Collects the daily prize when its dialog is open; whether it was collected and the dialog closed.
bool CollectDailyPrize(Player& player, Pace pace = {});
/// Swipes every board word of the open puzzle that is still to find, shortest first, until the puzzle is complete;
/// `afterWord` runs after each swipe. False when a word cannot be spelled or the puzzle does not end.
bool SolveBySwiping(Player& player, AnagramGame& game, std::function<void(int word)> const& afterWord = {},
                    Pace pace = {});
/// From a completed puzzle through the level-complete screen: the chapter's prize collected when it has one, else
/// the tap that goes on. False when the screen does not let the player go on.
bool LeaveLevelComplete(Player& player, AnagramGame& game, Pace pace = {});
/// From the main menu through its daily button to the calendar, the new challenge's notice closed when it came;
/// whether the calendar is open and takes touches.
bool OpenCalendar(Player& player);
/// The calendar's play button, then frames until the round is ready for words; whether it came to that.
bool StartChallenge(Player& player);
/// Swipes words of the challenge's round that are not on its board yet, longest first, until the round is won or
/// `limit` words were accepted; the number accepted.
int PlayChallengeWords(Player& player, ChallengeGame& game, int limit, Pace pace = {});
/// Plays the round to its end and collects its reward; then frames until the next round takes words or, after the
/// last one, the calendar is back. False when the round or the screen does not go on.
bool WinChallengeRound(Player& player, ChallengeGame& game, Pace pace = {});
/// Draws the open main menu once and gives the colours at the middle of its play button and in its sky: enough to
/// tell later whether it still looks the same.
std::vector<uint32_t> MenuColours(Player& player);
/// The names of the analytics events the game has sent so far, in order.
std::vector<std::string> Events(Player& player);
/// Renders the sound mixer into memory for `seconds` and gives the RMS of what it played after the first `skip`
/// seconds. Sounds posted since the last rendering start at its beginning.
double Loudness(double seconds, double skip = 0);
/// What `Loudness` reads as heard: well above silence, below the quietest click and the music.
inline constexpr double kAudible = 0.003;
/// What `Loudness` reads as silent.
inline constexpr double kSilent = 1e-5;
/// Settings for a test that listens to the mixer: the music opens while the game waits, so every run hears the same.
TestHost::Settings Hearing();

} // namespace GameSteps
