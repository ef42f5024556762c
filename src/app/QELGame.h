// The game's face towards the phone's side: the Java bridge's game callback pauses and resumes the game
// through it. Each call goes to the scene director and does nothing before the director exists.
// Main thread only.
#pragma once

class QELGame {
public:
    static void Disable();
    static void Enable();
    static void Suspend();
    static void Resume();
    static void AddSession();
    static void UserImage(int image);
    static void MessageResponse(int message, int response);
};
