// One-dimensional kinetic scrolling: a finger drags the position, with resistance beyond the ends; let go, it keeps
// the finger's speed, slows by friction inside the range and springs back from beyond an end.
//
//     m_scroll.Initialize(0, contentHeight - viewHeight, 0, 2, 30);
//     int ProcessMessage(InputMessage const& msg) override { return ProcessScroller(msg, true, m_scroll); }
//     void Simulate(float dt) override {
//         if (m_scroll.HasFocus()) m_scroll.AddDelta();   // one history entry per step while dragging
//         else m_scroll.Simulate(dt);
//     }
//
// Moving the finger towards smaller coordinates increases the position. Plain value type; main thread.
#pragma once

#include "core/containers/Array.h"

struct InputMessage;

class Scroller {
public:
    static constexpr int kHistory = 10;

    Scroller() = default;
    // The third argument is not used; it is kept for the callers' shape.
    void Initialize(float min, float max, float unused, float friction, float spring);

    void SetFocus(bool focus) {
        m_focus = focus;
        m_deltaSum = 0;
    }
    bool HasFocus() const { return m_focus; }
    void SetMaxPos(float max) { m_max = max; }
    void SetAddFactor(float factor, float overscroll);
    void ClearPosHistory() { m_history.RemoveAll(); }
    void SetPos(float pos) { m_pos = pos; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetDamping(float friction, float spring) {
        m_friction = friction;
        m_spring = spring;
    }
    float GetMinPos() const { return m_min; }
    float GetMaxPos() const { return m_max; }
    float GetPos() const { return m_pos; }
    float GetSpeed() const { return m_speed; }
    float GetDeltaSum() const { return m_deltaSum; }

    // Moves by a dragged distance, damped beyond the ends, and remembers it for the release speed.
    void AddPos(float delta);
    // Applies the drag gathered since the last call.
    void AddDelta();
    // The speed from the oldest `count` remembered deltas, each one step of `stepSeconds` long.
    void SetSpeedFromDelta(int count, float stepSeconds);
    // How much of a dragged distance moves the position: less the further it lies beyond an end.
    float GetFactor() const;
    float GetAccel() const;
    void Simulate(float dt);

    // Drag input, as ProcessScroller feeds it.
    void Press(float c);
    void Drag(float c);
    void Release(float c);

private:
    float m_lastTouch = 0;
    float m_pending = 0;
    QEL::Array<float> m_history;
    float m_min = 0, m_max = 0;
    float m_friction = 0;
    float m_spring = 0;
    float m_addFactor = 0;
    float m_overscroll = 0;
    float m_deltaSum = 0;
    float m_pos = 0;
    float m_speed = 0;
    bool m_focus = false;
};

// Feeds a touch message into a scroller along y (vertical) or x. Returns 0: others may still use the message.
int ProcessScroller(InputMessage const& msg, bool vertical, Scroller& scroller);
