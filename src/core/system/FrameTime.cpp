/*
 * Keeps the game's time state in globals and applies none of it: pausing only sets a flag, and
 * `AddGlobalTime` goes on adding whatever it is given.
 */
#include "core/system/FrameTime.h"

bool g_gamePaused = false;
float g_nextFrameTimeScale = 1;
float g_currFrameTimeScale = 1;
float g_timeScale = 1;
float g_globalTime = 0;

void PauseGame(bool paused) {
    g_gamePaused = paused;
}

bool IsGamePaused() {
    return g_gamePaused;
}

void NextFrameTimeScale(float scale) {
    g_nextFrameTimeScale = scale;
}

void ChangeFrameTimeScale() {
    // The request is not reset, so 0.5 stays in force until another scale is asked for.
    g_currFrameTimeScale = g_nextFrameTimeScale;
}

float GetFrameTimeScale() {
    return g_currFrameTimeScale;
}

void AddGlobalTime(float dt) {
    g_globalTime += dt;
}

float GetGlobalTime() {
    return g_globalTime;
}
