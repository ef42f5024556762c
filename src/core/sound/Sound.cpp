/*
 * Joins the game to one audio engine: most calls pass straight through, and this layer adds the
 * delayed event queue, the suspended flag and the file hook the engine reads through. Queued
 * events wait in `g_eventQueue` until `UpdateSystem` finds them due and posts them by the same
 * path as immediate ones. `InitializeSystem` prepares the hook before the engine starts on it, and
 * `FinalizeSystem` takes them down in the opposite order.
 */
#include "core/sound/Sound.h"

namespace Sound {

State g_soundState;
QEL::Array<Event> g_eventQueue;
SoundFileHook g_defaultIO;

namespace {

// Made on first use and never destroyed: the host's audio thread may pull from it, and the scene host finalises it,
// at any point of the process's end, after any static object has gone. `FinalizeSystem` stops its threads.
Audio::Engine& TheEngine() {
    static Audio::Engine* const engine = new Audio::Engine();
    return *engine;
}

char const* const kGameObjectName = "AutoGameObject";

} // namespace

Audio::Engine& GetEngine() {
    return TheEngine();
}

void InitializeSystem(char const* basePath, char const* packPath, unsigned char const* key, int keyLength,
                      Audio::RenderMode mode) {
    g_soundState = State{};
    // The hook must know its pack and base path before `Init` hands it to the engine. Without a
    // path or key no pack is opened here, and a failed open is not fatal: files then come from the
    // app's assets.
    if (packPath && key)
        g_defaultIO.OpenPackFile(packPath, key, keyLength);
    g_defaultIO.SetBasePath(basePath);
    if (TheEngine().Init(g_defaultIO, mode))
        g_soundState.initialised = 1;
}

void FinalizeSystem() {
    // The engine goes first: its I/O thread is the hook's only user.
    TheEngine().Term();
    g_defaultIO.CloseAll();
    g_defaultIO.ClosePackFile();
    g_soundState = State{};
}

bool LoadBank(uint32_t bankId) {
    return TheEngine().LoadBank(bankId);
}

bool UnloadBank(uint32_t bankId) {
    return TheEngine().UnloadBank(bankId);
}

bool PrepareEvents(uint32_t const* ids, int count) {
    // A negative count becomes 0; cast directly to size_t it would turn into a huge one.
    return TheEngine().PrepareEvents(ids, count > 0 ? static_cast<size_t>(count) : 0);
}

uint32_t PostEvent(uint32_t eventId, uint32_t gameObject) {
    if (gameObject != kGlobalObject)
        TheEngine().RegisterGameObject(gameObject, kGameObjectName);
    return TheEngine().PostEvent(eventId, gameObject);
}

void QueueEvent(uint32_t eventId, uint32_t gameObject, float delay) {
    // Even a delay of 0 waits for the next `UpdateSystem`.
    g_eventQueue.Push(Event{eventId, gameObject, delay});
}

void UpdateSystem(float dt) {
    for (int i = 0; i < g_eventQueue.Count();) {
        Event& e = g_eventQueue[i];
        e.delay -= dt;
        // With a delay of 0.4 and steps of 0.25, the first update leaves 0.15 and the second gives
        // -0.1, which posts the event. Exactly 0 counts as due.
        if (e.delay > 0) {
            ++i;
            continue;
        }
        // Copied because `e` refers into the array and no longer names this event after `Remove`.
        // The index stays put, since the next event has moved into its place.
        const Event due = e;
        g_eventQueue.Remove(i);
        PostEvent(due.eventId, due.gameObject);
    }
    TheEngine().RenderAudio();
}

void Suspend() {
    // Repeated calls stop here, so the engine sees one `Suspend` for each `Wakeup` however often
    // the app reports the change.
    if (g_soundState.suspended)
        return;
    g_soundState.suspended = 1;
    TheEngine().Suspend();
}

void Resume() {
    if (!g_soundState.suspended)
        return;
    g_soundState.suspended = 0;
    TheEngine().Wakeup();
}

bool SetParameter(uint32_t parameterId, float value, uint32_t gameObject) {
    return TheEngine().SetParameter(parameterId, value, gameObject);
}

bool SetLanguage(char const* name) {
    return g_defaultIO.SetLanguage(name);
}

uint32_t GetEventFromPlayingId(uint32_t playingId) {
    return TheEngine().EventOf(playingId);
}

uint32_t GetGameObjectFromPlayingId(uint32_t playingId) {
    return TheEngine().GameObjectOf(playingId);
}

void GetPlayingIdsFromObjectId(uint32_t gameObject, QEL::Array<uint32_t>& ids) {
    // The caller's array is replaced, not added to; with nothing playing on the object it ends up
    // empty.
    ids.RemoveAll();
    for (uint32_t id : TheEngine().PlayingIdsOf(gameObject))
        ids.Push(id);
}

void Render(float* out, size_t frames) {
    TheEngine().Render(out, frames);
}

} // namespace Sound
