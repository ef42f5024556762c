/*
 * Carries calls from Java threads to handlers held in one process-wide state. Deliver and Post
 * decide under its mutex whether to queue a call or run it, and a scheduler entry drains the queue
 * through PumpCallbacks. Handlers run with the mutex released, so they may call Deliver or Post
 * themselves.
 */
#include "platform/java/Callbacks.h"

#include "platform/engine/Director.h"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace Java {
namespace {

struct Pending {
    CallbackKind kind;
    int first;
    int second;
};

struct State {
    Handler game, social, ad;
    std::mutex mutex;
    std::vector<Pending> queue;
    std::atomic<bool> bound{false};
    std::thread::id main;
};

State& Get() {
    static State state;
    return state;
}

const char* const kPumpKey = "Java::PumpCallbacks";

void Run(CallbackKind kind, int first, int second) {
    State& s = Get();
    const Handler& h = kind == CallbackKind::Game ? s.game : kind == CallbackKind::Social ? s.social : s.ad;
    // A call whose handler is not set is dropped, not kept for a later one.
    if (h)
        h(first, second);
}

} // namespace

void SetGameHandler(Handler handler) {
    Get().game = std::move(handler);
}
void SetSocialHandler(Handler handler) {
    Get().social = std::move(handler);
}
void SetAdHandler(Handler handler) {
    Get().ad = std::move(handler);
}

void BindMainThread() {
    State& s = Get();
    {
        std::lock_guard lock(s.mutex);
        s.main = std::this_thread::get_id();
        s.bound = true;
    }
    Engine::Director::Get().GetScheduler().Schedule(&s, kPumpKey, [](float) { PumpCallbacks(); });
}

void UnbindMainThread() {
    State& s = Get();
    Engine::Director::Get().GetScheduler().Unschedule(&s, kPumpKey);
    // Unbinding and clearing under one lock leaves no gap in which another thread could queue a
    // call that no pump would run.
    std::lock_guard lock(s.mutex);
    s.bound = false;
    s.queue.clear();
}

void PumpCallbacks() {
    State& s = Get();
    std::vector<Pending> due;
    {
        std::lock_guard lock(s.mutex);
        // Takes the whole queue at once, so a call posted by a handler waits for the next pump
        // instead of growing the vector being walked.
        due.swap(s.queue);
    }
    for (const Pending& p : due)
        Run(p.kind, p.first, p.second);
}

void Deliver(CallbackKind kind, int first, int second) {
    State& s = Get();
    {
        std::lock_guard lock(s.mutex);
        // A call made on the main thread falls through and runs ahead of any still queued.
        if (s.bound && std::this_thread::get_id() != s.main) {
            s.queue.push_back({kind, first, second});
            return;
        }
    }
    Run(kind, first, second);
}

void Post(CallbackKind kind, int first, int second) {
    State& s = Get();
    {
        std::lock_guard lock(s.mutex);
        if (s.bound) {
            s.queue.push_back({kind, first, second});
            return;
        }
    }
    Run(kind, first, second);
}

} // namespace Java

extern "C" {

// The exported name spells out the Java package, class and method, so a rename on either side
// breaks JNI's lookup.
JNIEXPORT void JNICALL Java_com_vendrakel_adservice_AdController_GameCallback(JNIEnv*, jclass, jint kind, jint value) {
    Java::Deliver(Java::CallbackKind::Game, kind, value);
}

JNIEXPORT void JNICALL Java_com_vendrakel_adservice_AdController_SocialCallback(JNIEnv*, jclass, jint kind, jint code) {
    Java::Deliver(Java::CallbackKind::Social, kind, code);
}

JNIEXPORT void JNICALL Java_com_vendrakel_adservice_AdController_AdCallback(JNIEnv*, jclass, jint slot, jint adType) {
    Java::Deliver(Java::CallbackKind::Ad, slot, adType);
}

} // extern "C"
