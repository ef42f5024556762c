/*
 * Turns the integer kinds of the game callback into QELGame calls, and installs the handlers once
 * the main thread is bound.
 */
#include "app/NativeCallbacks.h"

#include "app/QELGame.h"
#include "core/services/Ads.h"
#include "core/services/Social.h"
#include "platform/java/Callbacks.h"

namespace {

enum GameCallbackKind : int { Disable = 0, Enable = 1, UserImage = 2 };

} // namespace

// `value` counts for kind 2 alone: (2, 7) becomes UserImage(7), while (1, 7) just enables.
void OnGameCallback(int kind, int value) {
    switch (kind) {
    case Disable: QELGame::Disable(); break;
    case Enable: QELGame::Enable(); break;
    case UserImage: QELGame::UserImage(value); break;
    default: break; // kinds this game does not know
    }
}

void InstallNativeCallbacks() {
    Java::BindMainThread();
    Java::SetGameHandler(OnGameCallback);
    Social::InstallCallback();
    tovAds::InstallCallback();
}
