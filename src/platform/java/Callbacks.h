// The three calls that the app's Java side makes into the library, exported under the names JNI looks for, and
// handed to whoever above has registered for them.
//
//     Java::SetGameHandler([](int kind, int value) { ... });    // the app's wiring
//     Java::SetSocialHandler(...); Java::SetAdHandler(...);     // the social and advert wrappers
//     Java::BindMainThread();                                   // once, on the game's main thread
//
// The Java side may call from any thread. A call that arrives on the main thread runs at once; one from another
// thread waits in a queue until the main thread's next frame (`BindMainThread` schedules the pump), so the
// handlers always run where the game's state lives. Before `BindMainThread` every call runs at once.
//
// Thread: the setters and `PumpCallbacks` belong to the main thread; `Deliver` may be called from any thread.
#pragma once

#include <functional>

namespace Java {

enum class CallbackKind : unsigned char { Game, Social, Ad };
using Handler = std::function<void(int first, int second)>;

void SetGameHandler(Handler handler);
void SetSocialHandler(Handler handler);
void SetAdHandler(Handler handler);

/// Makes the calling thread the main thread and runs the queue once every frame from the engine's scheduler.
void BindMainThread();
/// Forgets the main thread and drops the queue, so that calls run at once again.
void UnbindMainThread();
/// Runs every queued call in the order they came.
void PumpCallbacks();

/// What the exported entry points do: run the handler of `kind` now, or queue it for the main thread.
void Deliver(CallbackKind kind, int first, int second);
/// Queues a call for the main thread's next frame even on the main thread, as an answer from the Java side would
/// come; runs it at once when no main thread is bound.
void Post(CallbackKind kind, int first, int second);

} // namespace Java
