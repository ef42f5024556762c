#pragma once

#include "core/math/Vector.h"
#include "support/TestHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Plays the game the way a person does: only through touches, looking at what is drawn.
///
///     Player player;                                    // a fresh game on a fresh data directory
///     ASSERT_TRUE(player.WaitUntil([] { return UI::pMainMenu != nullptr; }));
///     player.Tap({0, 300});                             // a point of the UI world, as gUICam sees it
///     player.Swipe({{-80, 320}, {0, 250}, {80, 320}});  // one finger through the points, then lifted
///     player.Picture("menu.png");
///     player.Restart();                                 // the game ends and starts again on the same saves
///     player.Kill();                                    // the same, but killed: nothing is saved on the way out
///
/// Every gesture draws frames while it runs, since a widget learns where it is when it is drawn. Time moves
/// one frame of 1/60 s at a time unless a wait asks for longer steps; the wall clock moves with it, a whole second
/// at a time.
/// Main thread only; one player at a time.
class Player {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr float kSwipeStep = 12; ///< view pixels between two moves of a swipe

    explicit Player(TestHost::Settings settings = {});

    TestHost& Host() { return *m_host; }

    /// Draws frames until `done` holds, for at most `seconds` of game time; whether it came to hold. A longer
    /// `step` than a frame gets through long waits sooner, as a slow phone would.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 10, double step = kFrame);
    /// Draws frames for `seconds` of game time.
    void Wait(double seconds, double step = kFrame);

    /// A finger goes down on the point, stays a few frames and lifts.
    void Tap(const Vec3& uiPoint);
    /// A finger goes down on the first point, moves through the others in steps of at most `stepPixels` view
    /// pixels, one frame each, and lifts on the last.
    void Swipe(const std::vector<Vec3>& uiPoints, float stepPixels = kSwipeStep);

    /// View pixels of a point of the UI world.
    Engine::Point ToView(const Vec3& uiPoint) const;

    /// Writes what is on the screen as a PNG file; false when it cannot.
    bool Picture(const std::string& path);
    /// Calls `watch` for every frame drawn from now on, once it is drawn and before it is shown, so that it can
    /// read the picture through `Host().Gl()`. An empty function stops the watching.
    void WatchFrames(std::function<void()> watch) { m_watch = std::move(watch); }

    /// Sends the game to the background (it saves), ends it and starts it again on the same data directory.
    void Restart();
    /// The process dies where it stands, with no word to the game (nothing more is saved), and the game starts
    /// again on the same data directory: what a kill or a flat battery leaves.
    void Kill();

private:
    void Frame(double dt = kFrame);

    TestHost::Settings m_settings;
    std::unique_ptr<TempDir> m_data; // lives across restarts
    std::unique_ptr<TestHost> m_host;
    int64_t m_micros = 0; // game time since the wall clock last moved
    std::function<void()> m_watch;
};
