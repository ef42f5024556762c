// What both play screens (the puzzles and the daily challenge) do the same way when the player asks for help:
// paying for a hint, counting shuffles and shares, logging each use with its lesson and first-time variants,
// sharing a picture of the puzzle with a friend, and the interstitial after a short trip to the background.
//
//     if (PlayHelp::CanPayHint(free)) {
//         ... uncover the letter ...
//         PlayHelp::ChargeHint(puzzle, free);
//     } else {
//         PlayHelp::HintWithoutCoins();                   // the screen then offers the coin shop
//     }
//     PlayHelp::LogUse(event, "ShuffleTutorial", lessonRunning, "ShuffleFirst", kFirstShuffleDone);
//
// Every change of the record goes through ChangeUser (copy, change, store, save). Main thread only.
#pragma once

#include "core/services/Analytics.h"
#include "core/services/Social.h"
#include "core/text/CString.h"
#include "game/analytics/GameEvents.h"

#include <cstdint>

class PuzzleData;
class Renderer;
class UIElement;

namespace PlayHelp {

/// The standard properties of the help buttons' events ("Hint" and "FreeHint", "Shuffle", "AskFriend").
inline constexpr int kHintEvent = Property::Session | Property::Progress | Property::TotalRunTime | Property::Coins |
                                  Property::Level | Property::TotalHints;
inline constexpr int kShuffleEvent = kHintEvent | Property::Ads;
inline constexpr int kAskEvent = kHintEvent | Property::Reserved;

inline constexpr int kHintPrice = 100;
inline constexpr char kShareFile[] = "share_puzzle.jpeg";
/// Room in the renderer that draws a share picture.
inline constexpr int kShareIndices = 65536;
/// Seconds from one free hint of a video to the next.
inline constexpr uint32_t kFreeHintWait = 1200;

/// Whether a hint can be given: it is free, or the player has the price.
bool CanPayHint(bool free);
/// Takes the price of a paid hint, or counts a free one on the puzzle; counts the hint in the statistics.
void ChargeHint(PuzzleData& puzzle, bool free);
/// The player asked for a hint without the coins: the record is saved and the miss logged.
void HintWithoutCoins();
/// Counts a shuffle in the statistics; the new total.
int CountShuffle();
/// Counts a share with a friend in the statistics; the new total.
int CountAsk();

/// Logs `event`; again under `lessonName` while that lesson runs; again under `firstName` the first time ever,
/// marking `firstBit` of the record seen.
void LogUse(Analytics::Event event, char const* lessonName, bool lessonRunning, char const* firstName,
            uint32_t firstBit);

/// Draws the tree of `root` with a caption bar, captures it as the share picture, saves it as a JPEG among the
/// player's files and hands it to the share sheet; `callback` (kept alive by the caller) gets the answer.
void ShareWithFriend(UIElement* root, Social::Callback* callback);
/// The pieces of a share for a screen that draws its own picture: a renderer of kShareIndices set up with the
/// UI camera and no depth test; the capture of a rectangle of what it drew (y from the top), scaled to `rows`
/// rows when that is above 0 and kept among the player's files as a JPEG (unless empty); and the kept picture
/// handed to the share sheet.
///
///     Renderer renderer(PlayHelp::kShareIndices);
///     PlayHelp::PrepareShareRenderer(renderer);
///     ... draw, renderer.Render(), renderer.Clear() ...
///     PlayHelp::KeepSharePicture(0, 0, width, height, 0);
///     PlayHelp::SendSharePicture(&m_shareAnswer);
void PrepareShareRenderer(Renderer& renderer);
void KeepSharePicture(int x, int y, int width, int height, int rows);
void SendSharePicture(Social::Callback* callback);
/// Logs the answer of the share sheet; a success is also reported for attribution.
void LogShareResult(Social::ResponseCode code);

/// The wait left before the next free-hint video, as minutes and seconds ("19:59"), into `text`; empty once the
/// video is due. Whether it is due.
bool FreeHintCountdown(CString<wchar_t>& text);
/// A free hint was given for a video: the next one waits kFreeHintWait seconds from now (the record is saved).
void StartFreeHintWait();

/// True once after the app came back from a short trip to the background (a long one was already
/// forgiven by the director); the screen then shows its interstitial.
bool ConsumeShortSuspend();
/// The screen will send the app away itself (the share sheet): no interstitial on the way back.
void ExpectSuspend();
/// The interstitial after a short absence, shown through the ads overlay over the top bar when it is ready, else
/// asked for; true when it is showing.
bool ShowSuspendAdvert();

} // namespace PlayHelp
