#include "core/system/FrameTime.h"
#include "platform/java/Callbacks.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(NativeCallbacks, TheGameCallbackPausesAndResumesOnTheMainThread) {
    TestHost host;
    PauseGame(false);
    std::thread([] { Java::Deliver(Java::CallbackKind::Game, 0, 0); }).join();
    EXPECT_FALSE(IsGamePaused()); // it waits for the main thread's next frame
    host.Frame();
    EXPECT_TRUE(IsGamePaused());

    Java::Deliver(Java::CallbackKind::Game, 5, 0); // no such kind
    Java::Deliver(Java::CallbackKind::Game, 2, 7); // a picked picture: the game has no use for it
    EXPECT_TRUE(IsGamePaused());
    Java::Deliver(Java::CallbackKind::Game, 1, 0); // on the main thread: at once
    EXPECT_FALSE(IsGamePaused());
}

} // namespace
