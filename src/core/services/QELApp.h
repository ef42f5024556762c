// The application services of the phone: links, mail, the user's pictures and the persistent key-value record,
// each one call of the app's Java class (`platform/java/JavaCall.h`).
//
//     QELApp::SavePersistentData("user", bytes);          // stored as upper-case hex text
//     QEL::Array<unsigned char> back;
//     if (QELApp::LoadPersistentData("user", back)) ...   // false when nothing (or nothing readable) is stored
//
// Thread: main thread. Failure: a missing Java method gives false or nothing; callers fall back on their own.
#pragma once

#include "core/containers/Array.h"

class QELApp {
public:
    static bool OpenURL(char const* url);
    static bool MailTo(char const* address, char const* subject, char const* body);
    /// Asks the Java side for a picture from the camera or the library; it is announced later through the game
    /// callback with kind 2.
    static void GetUserImage(char const* path, bool camera);
    /// False without sending anything when `bytes` is empty.
    static bool SavePersistentData(char const* key, QEL::Array<unsigned char> const& bytes);
    /// Fills the empty `bytes` with what is stored under key; false, leaving `bytes` alone, when nothing is stored
    /// or the stored text is not whole hex bytes.
    static bool LoadPersistentData(char const* key, QEL::Array<unsigned char>& bytes);

    // Offered by the engine layer; this platform has nothing behind them.
    static void ShowMessage(char const* /*title*/, char const* /*text*/) {}
    static void ShowMessage(wchar_t const* /*title*/, wchar_t const* /*text*/) {}
    static void PlaySystemSound(int /*sound*/) {}
    static void EnableAccelerometer(bool /*on*/) {}
    static void URLDownload(char const* /*url*/, char const* /*path*/) {}
};
