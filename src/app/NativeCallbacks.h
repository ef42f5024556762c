// The phone's side calls the game back through three entry points (game, social, advert). This routes them:
// the game callback pauses (kind 0) and resumes (kind 1) the game or hands over a picked user image (kind 2);
// the social and advert callbacks go to their wrappers. Calls from other threads wait for the main thread's
// next frame. Done once at start-up, on the main thread.
#pragma once

void InstallNativeCallbacks();

/// What the game callback does with one call; other kinds do nothing.
void OnGameCallback(int kind, int value);
