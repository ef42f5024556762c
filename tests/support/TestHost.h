#pragma once

#include "platform/engine/Events.h"
#include "platform/java/ScriptedAnswers.h"
#include "support/GlContext.h"
#include "support/TempDir.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The game as the engine runs it, offscreen, with everything that varies under the test's control.
///
///     TestHost host;                 // launches the game in a 288 x 512 offscreen view
///     host.TouchDown(0, 100, 200);   // finger 0 goes down at view pixel (100, 200)
///     host.Frame();                  // one frame of 1/60 s: update, then drawing
///     host.TouchUp(0);
///     host.Background();             // the app leaves: the game saves and pauses
///
/// The game launches as on the desktop: the library's entry point, the context attributes, the view, then the
/// launch. The shared random engine is seeded from `Settings::seed` and the wall clock stands at
/// `Settings::epoch` until the test moves it. The data directory is a fresh temporary one unless the settings
/// name one, so that a test can end the game and start it again on the same saves.
///
/// Calls to the phone's side get the answers the test scripts through `Java()` (by default: every method exists
/// and answers false, 0 or empty); every call is recorded there.
///
/// One host at a time per process; main thread only. Failing to launch throws.
class TestHost {
public:
    struct Settings {
        int width = 288;
        int height = 512;
        uint32_t seed = 1;
        uint64_t epoch = 1767225600; // 2026-01-01 00:00 UTC
        std::string dataDir;         // empty: a temporary directory of the host's own
        std::string assets = QUILLORY_ASSETS_DIR;
        /// For a test that renders the sound mixer into memory: music is then opened while the game waits, so that
        /// it is heard the same every run. Off, music opens on the sound engine's own thread, as on a device.
        bool hearSound = false;
    };

    TestHost();
    explicit TestHost(Settings settings);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    /// One engine frame of `dt` seconds; false when nothing was drawn (in the background).
    bool Frame(double dt = 1.0 / 60);
    /// The same without showing it: the picture stays readable through `Gl()` until the next swap.
    bool Draw(double dt = 1.0 / 60);
    void Frames(int count, double dt = 1.0 / 60);

    /// Fingers are told apart by the test's own numbers; positions are view pixels, origin top left.
    void TouchDown(int finger, float x, float y);
    void TouchMove(int finger, float x, float y);
    void TouchUp(int finger);
    void TouchCancel(int finger);
    void Key(int keyCode, bool down);
    void Mouse(Engine::MouseEventKind kind, int button, float x, float y, float scrollX = 0);

    void Background();
    void Foreground();
    /// Loses the GL context and makes a new one, as a phone does, and tells the game as the engine would.
    void RecreateContext();

    void SetClock(uint64_t epochSeconds);
    void AdvanceClock(uint64_t seconds);
    uint64_t Clock() const { return m_clock; }

    GlContext& Gl() { return *m_gl; }
    Java::ScriptedAnswers& Java() { return m_java; }
    /// The sound events that played, in order, since the launch or the last `ClearSounds`. What they sound like is
    /// `Sound::Render`, which renders the mixer into memory (see `Settings::hearSound`). Nothing renders unless a test
    /// does, so sounds wait in the mixer until then.
    const std::vector<uint32_t>& Sounds() const { return m_sounds; }
    void ClearSounds() { m_sounds.clear(); }
    const std::string& DataDir() const { return m_dataDir; }

private:
    void Launch();
    void Touches(Engine::TouchPhase phase, int finger);

    Settings m_settings;
    Java::ScriptedAnswers m_java;
    std::vector<uint32_t> m_sounds;
    std::unique_ptr<TempDir> m_temp;
    std::string m_dataDir;
    std::unique_ptr<GlContext> m_gl;
    std::map<int, std::unique_ptr<Engine::Touch>> m_fingers;
    uint64_t m_clock = 0;
    int m_nextTouchId = 1;
};
