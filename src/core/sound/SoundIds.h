// The ids by which the game addresses its sound banks and their events.
#pragma once

#include <cstdint>

namespace SoundBank {
// `SoundFileHook` names bank files by the id in decimal, so this one is looked for as
// "1355168291.bnk".
inline constexpr uint32_t Init = 0x50c63a23;
// In decimal 4056684167, which is more than a signed 32-bit int holds; ids must stay unsigned all
// the way to the file name.
inline constexpr uint32_t Main = 0xf1cc1687;
} // namespace SoundBank

namespace Sfx {

// Screens and dialogs
inline constexpr uint32_t ButtonClick = 0x12eed4e2;
inline constexpr uint32_t DialogOpen = 0xd70930ed;
inline constexpr uint32_t ShopOpen = 0xc03530a5; // also the daily prize
inline constexpr uint32_t ExtraWordsOpen = 0x60178475;
inline constexpr uint32_t TransitionStart = 0xa9f9ad55;
inline constexpr uint32_t TransitionCovered = 0xde1ad67c;
inline constexpr uint32_t LoadingDone = 0x5b62a74c;

// Playing
inline constexpr uint32_t Letter = 0x443af719;
inline constexpr uint32_t WordAccepted = 0x935c3307;
inline constexpr uint32_t WordExtra = 0xfba29857;
inline constexpr uint32_t WordFoundBefore = 0xe3f4760f;
inline constexpr uint32_t WordRejected = 0xea9693f4;
inline constexpr uint32_t Shuffle = 0x61be3e10;
inline constexpr uint32_t Hint = 0xdaa5149a;
inline constexpr uint32_t Cheer = 0xf6d937c0;
inline constexpr uint32_t WheelBurst = 0xc2292901;

// Rewards
inline constexpr uint32_t PotCoin = 0x266c5ba9;
inline constexpr uint32_t PotFull = 0x8bf239ce;
inline constexpr uint32_t LevelComplete = 0x32e0d1e4;
inline constexpr uint32_t ChapterComplete = 0x4610780b;
inline constexpr uint32_t ReelTick = 0xbf564b2d;
inline constexpr uint32_t ReelStop = 0xdce83cf0;
inline constexpr uint32_t PrizeSmall = 0xc6788f37;
inline constexpr uint32_t PrizeMedium = 0x913aea08;
inline constexpr uint32_t PrizeLarge = 0xbd2853e8;
inline constexpr uint32_t CoinsThrown = 0xdf0fc646;
// Sound.h shows this one queued with a delay; any event id can be posted at once or queued, as the
// id carries no timing.
inline constexpr uint32_t CoinLands = 0x635cbc33;

// Music and switches
inline constexpr uint32_t MenuMusic = 0x9d2428ea;
inline constexpr uint32_t PlayMusic = 0x75aee200; // goes on if already playing
// On and off are two separate events, not one id with a value. Like the others they take effect by
// being posted, and nothing here records which came last.
inline constexpr uint32_t SoundOn = 0x982806e0;
inline constexpr uint32_t SoundOff = 0x9f4eca07;
inline constexpr uint32_t MusicOn = 0xbe259190;
inline constexpr uint32_t MusicOff = 0x8a13f4bf;
// `Sound::Suspend` and `Sound::Resume` post neither this event nor `ToForeground`; they only set a
// flag and call the engine.
inline constexpr uint32_t ToBackground = 0xf3d86d0e;
inline constexpr uint32_t ToForeground = 0xc12c3905;

} // namespace Sfx
