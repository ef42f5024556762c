/*
 * Turns gestures and waits into touches and frames on a `TestHost`. Gestures and waits pass
 * through `Frame`, which draws, lets the watcher look and moves the wall clock. Points come in UI
 * world units and go through `ToView` before they reach the host. `Restart` and `Kill` replace the
 * host, while the settings and the data directory stay with the player.
 */
#include "support/Player.h"

#include "core/math/Camera.h"

#include <cmath>
#include <utility>

namespace {
constexpr int kHoldFrames = 3; // how long a tap stays down
constexpr int64_t kMicros = 1000000;
} // namespace

Player::Player(TestHost::Settings settings) : m_settings(std::move(settings)) {
    // The directory belongs to the player and its path goes into the settings, so the host that
    // `Kill` makes opens the same saves. With an empty path each host would make its own.
    if (m_settings.dataDir.empty()) {
        m_data = std::make_unique<TempDir>();
        m_settings.dataDir = m_data->Path().string();
    }
    m_host = std::make_unique<TestHost>(m_settings);
}

void Player::Frame(double dt) {
    if (!m_watch) {
        m_host->Frame(dt);
    } else if (m_host->Draw(dt)) {
        m_watch();
        m_host->Gl().Swap();
    }
    // Whole microseconds keep the remainder between frames. A frame of 1/60 s counts 16667, so the
    // 60th brings 1000020: the clock moves one second and 20 stay for the next.
    m_micros += std::llround(dt * kMicros);
    for (; m_micros >= kMicros; m_micros -= kMicros)
        m_host->AdvanceClock(1);
}

bool Player::WaitUntil(const std::function<bool()>& done, double seconds, double step) {
    for (double waited = 0; waited <= seconds; waited += step) {
        if (done())
            return true;
        Frame(step);
    }
    // The last frame may have brought the condition about, so it is checked once more.
    return done();
}

void Player::Wait(double seconds, double step) {
    for (double waited = 0; waited < seconds; waited += step)
        Frame(step);
}

Engine::Point Player::ToView(const Vec3& uiPoint) const {
    const Vec3 screen = gUICam.WorldToScreen(uiPoint);
    return {screen[0], screen[1]};
}

void Player::Tap(const Vec3& uiPoint) {
    const Engine::Point at = ToView(uiPoint);
    m_host->TouchDown(0, at.x, at.y);
    for (int i = 0; i < kHoldFrames; ++i)
        Frame();
    m_host->TouchUp(0);
    Frame();
}

void Player::Swipe(const std::vector<Vec3>& uiPoints, float stepPixels) {
    if (uiPoints.empty())
        return;
    Engine::Point from = ToView(uiPoints.front());
    m_host->TouchDown(0, from.x, from.y);
    Frame();
    for (std::size_t i = 1; i < uiPoints.size(); ++i) {
        const Engine::Point to = ToView(uiPoints[i]);
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // Rounding up keeps each move within `stepPixels`: 30 pixels at 12 a step make 3 moves of
        // 10. Two equal points still get one move and one frame.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / stepPixels)));
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            m_host->TouchMove(0, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frame();
        }
        from = to;
    }
    m_host->TouchUp(0);
    Frame();
}

bool Player::Picture(const std::string& path) {
    m_host->Draw(kFrame);
    const bool saved = m_host->Gl().SavePng(path);
    m_host->Gl().Swap();
    return saved;
}

void Player::Restart() {
    m_host->Background();
    Kill();
}

void Player::Kill() {
    m_settings.epoch = m_host->Clock(); // the wall clock goes on where it was
    // The old host must be gone before the new one starts, since its destructor purges the
    // director and clears the sound observer that both share.
    m_host.reset();
    m_host = std::make_unique<TestHost>(m_settings);
}
