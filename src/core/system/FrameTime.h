// The game-wide time controls that the frame loop reads: a pause flag, a per-step time scale and the accumulated
// game time.
//
//     // one fixed simulation step of the game scene:
//     NextFrameTimeScale(1.0f);
//     const float step = GetFrameTimeScale() * kSimulationStep;
//     AddGlobalTime(step);
//     root.Simulate(step);          // may call NextFrameTimeScale(0.5f) to slow the next step
//     ChangeFrameTimeScale();
//
// A scale requested during a step applies to the next step only. Plain process-wide variables, main thread only.
#pragma once

/// Seconds of one fixed simulation step of the game scene. Curves and springs that advance once a step are made
/// with it, so that they move at the pace the steps run.
constexpr float kSimulationStep = 1.0f / 120;

extern bool g_gamePaused;
extern float g_nextFrameTimeScale;
extern float g_currFrameTimeScale;
/// The game scene multiplies each frame's time by this; nothing changes it.
extern float g_timeScale;
/// Game time in seconds, accumulated over simulation steps.
extern float g_globalTime;

void PauseGame(bool paused);
bool IsGamePaused();

void NextFrameTimeScale(float scale);
/// Makes the requested scale the one in force.
void ChangeFrameTimeScale();
float GetFrameTimeScale();

void AddGlobalTime(float dt);
float GetGlobalTime();
