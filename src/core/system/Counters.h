// Number helpers: a bilinear blend, powers of two and the values of rolling number counters.
//
//     int shown = GetCounterX(1234, t, 1.0f);    // climbs 1000, 1100, 1200, 1210, ... up to 1234 over one second
//
// Pure functions, any thread.
#pragma once

/// Bilinear blend of four corner values a b (top) and c d (bottom) at tx across and ty down.
float blerp(float a, float b, float c, float d, float tx, float ty);

/// The smallest power of two from 2 upward that is at least n; n must not exceed 2^30.
int NextPowerOf2(int n);

/// A counter that rolls up to `value` largest digit first: the value split greedily into single steps of decreasing
/// powers of ten, of which the first int(steps x time / duration) are summed (the fraction clamped to 0..1).
int GetCounterX(int value, float time, float duration);

/// A counter that rolls up to `value` small digits first (the fraction is not clamped): see Counters.cpp.
int GetCounter(int value, float fraction);
