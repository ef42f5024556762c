// The engine layer's view of the platform: wall-clock time, random seeds, sleeping, a debug log and a list of
// termination callbacks.
//
//     uint64_t now = QELPlatform::GetEpochTime();     // whole seconds since 1970 UTC
//     uint32_t seed = QELPlatform::GetRandom();       // from the engine's shared generator
//
// A static class over the engine's clock and random engine, so a test host that sets those sets these. The directory
// operations exist for the layer's platform interface and do nothing on this platform. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class QELPlatform {
public:
    using TerminationFn = void (*)();

    /// The system's real-time clock (or the test host's) in whole seconds since 1970-01-01 00:00 UTC.
    static uint64_t GetEpochTime();
    /// The next value of the engine's shared random engine.
    static uint32_t GetRandom();
    /// Sleeps `ms` milliseconds.
    static void Sleep(uint32_t ms);

    static void RegisterTermination(TerminationFn fn);
    /// Calls the registered functions, last registered first, then forgets them all.
    static void Terminate();

    /// Writes `text` and a line feed to standard output, and appends `text` to the debug log.
    static void DebugOutput(const char* text);
    static const char* GetDebugLog();
    static void ClearDebugLog();

    static void Initialize(int /*argc*/, char** /*argv*/) {}
    static void SetProcessDirectory(const char* /*path*/) {}
    /// Writes nothing and returns 0: the platform has no current directory to offer.
    static size_t GetCurrentDirectory(char* /*buffer*/, size_t /*size*/) { return 0; }
    static bool SetCurrentDirectory(const char* /*path*/) { return true; }
    static const char* GetProcessDirectory() { return nullptr; }
    static uint32_t GetCapabilities() { return 0; }

    // Through the app's Java side (core/services).
    /// The Java side's answer; false when it cannot say.
    static bool IsNetworkAvailable();
    /// A local notification `delaySeconds` from now; the id is the game's own and is not sent.
    static void PushNotification(int id, wchar_t const* title, wchar_t const* message, int delaySeconds);
    static float GetSoundVolume() { return 1.0f; }
    static bool GetPushNotificationAllowed() { return true; }
    static bool NotificationReceived(bool /*clear*/) { return false; }
    static void RequestPushNotification() {}
    static void CancelNotification(int /*id*/) {}
};
