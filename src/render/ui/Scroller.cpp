/*
 * Turns finger movement into a scroll position and, after release, into a speed that friction or a
 * spring wears down. Drag only gathers distance; AddDelta moves the position by it and records one
 * history entry, so it has to run once per step while the focus is held. Release averages up to
 * five entries into a speed, which Simulate then integrates.
 */
#include "render/ui/Scroller.h"

#include "core/input/InputDevice.h"
#include "core/math/Camera.h"
#include "core/system/FrameTime.h"
#include "render/ui/InputMessage.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kOverscrollShare = 0.1f; // of the range, at least one unit
constexpr int kReleaseSamples = 5;
constexpr int kTouchBegan = 3;

bool IsTouchDown(int state) {
    return state == kTouchBegan || state == TouchDevice::kDown;
}
} // namespace

void Scroller::Initialize(float min, float max, float /*unused*/, float friction, float spring) {
    m_min = min;
    m_max = max;
    m_friction = friction;
    m_spring = spring;
    m_pos = m_speed = m_lastTouch = m_pending = m_deltaSum = 0;
    m_focus = false;
    m_addFactor = 1;
    m_overscroll = std::max(kOverscrollShare * (max - min), 1.0f);
}

void Scroller::SetAddFactor(float factor, float overscroll) {
    m_addFactor = factor;
    m_overscroll = std::copysign(std::fabs(overscroll), m_max - m_min);
}

float Scroller::GetFactor() const {
    // A reversed range has no inside: every position counts as beyond it by the distance to the nearer end.
    const float low = std::min(m_min, m_max);
    const float high = std::max(m_min, m_max);
    float over = 0;
    if (m_pos < low)
        over = low - m_pos;
    else if (m_pos > high)
        over = m_pos - high;
    // With a range of 0 to 1000 and an overscroll of 100, position 1050 is 50 over, so half of a
    // drag still counts; at 1100 none does.
    const float reach = std::fabs(m_overscroll);
    const float share = reach > 0 ? std::clamp(over / reach, 0.0f, 1.0f) : (over > 0 ? 1.0f : 0.0f);
    return m_addFactor * (1 - share);
}

void Scroller::AddPos(float delta) {
    if (m_history.Count() >= kHistory)
        m_history.Remove(0);
    // The history keeps the undamped delta, so resistance beyond an end slows the position but not
    // the release speed.
    m_history.Push(delta);
    const float applied = delta * GetFactor();
    m_pos += applied;
    m_deltaSum += applied;
}

void Scroller::AddDelta() {
    AddPos(m_pending);
    m_pending = 0;
}

void Scroller::SetSpeedFromDelta(int count, float stepSeconds) {
    const int n = std::min(count, m_history.Count());
    if (n <= 0) {
        m_speed = 0;
        return;
    }
    // Deltas of 2, 4 and 6 with a step of 0.01 average 4 and give a speed of 400 per second.
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum += m_history[i];
    if (n >= 2)
        sum /= static_cast<float>(n);
    m_speed = sum / stepSeconds;
}

float Scroller::GetAccel() const {
    // In a reversed range (max below min) one of these tests holds at every position, so the
    // spring pulls to the nearer end and friction plays no part.
    if (m_pos < m_min || m_pos > m_max) {
        const float end = std::fabs(m_pos - m_max) <= std::fabs(m_pos - m_min) ? m_max : m_min;
        return (end - m_pos) * m_spring * 4 - m_speed * m_spring;
    }
    return -m_speed * m_friction;
}

void Scroller::Simulate(float dt) {
    const float a = GetAccel();
    // The position comes first because it needs the speed from before this step.
    m_pos += m_speed * dt + a * dt * dt / 2;
    m_speed += a * dt;
}

void Scroller::Press(float c) {
    m_lastTouch = c;
    m_pending = 0;
    SetFocus(true);
    // Deltas of an earlier drag would otherwise count towards the next release speed.
    ClearPosHistory();
}

void Scroller::Drag(float c) {
    m_pending += m_lastTouch - c;
    m_lastTouch = c;
}

void Scroller::Release(float c) {
    Drag(c);
    // The last stretch must be in the history before the speed is taken from it.
    AddDelta();
    SetSpeedFromDelta(kReleaseSamples, kSimulationStep);
    SetFocus(false);
}

int ProcessScroller(InputMessage const& msg, bool vertical, Scroller& scroller) {
    const Vec3 world = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    const float c = vertical ? world.y : world.x;
    if (msg.type == InputMessage::TouchPressed)
        scroller.Press(c);
    if (!scroller.HasFocus())
        return 0;
    auto* touch = dynamic_cast<TouchDevice*>(Singleton<InputDevicePool>::GetInstance()->GetDevice("touch"));
    if (touch && IsTouchDown(touch->GetTouch(0).state))
        scroller.Drag(c);
    if (msg.type == InputMessage::TouchReleased)
        scroller.Release(c);
    return 0;
}
