#include "core/system/Counters.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr int kLargestPower = 1'000'000'000;
// The largest power of two an int holds; only the assert reads it.
[[maybe_unused]] constexpr int kMaxPowerOf2 = 1 << 30;
// GetCounter keeps a magnitude only when it takes more than this many steps, except for the ones.
constexpr int kFewSteps = 20;
} // namespace

float blerp(float a, float b, float c, float d, float tx, float ty) {
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

int NextPowerOf2(int n) {
    assert(n <= kMaxPowerOf2);
    int power = 2;
    while (power < n)
        power *= 2;
    return power;
}

int GetCounterX(int value, float time, float duration) {
    const float fraction = std::clamp(time / duration, 0.0f, 1.0f);
    int steps = 0;
    int rest = value;
    for (int power = kLargestPower; power > 0; power /= 10) {
        steps += rest / power;
        rest %= power;
    }
    int take = int(float(steps) * fraction);
    int sum = 0;
    rest = value;
    for (int power = kLargestPower; power > 0 && take > 0; power /= 10) {
        const int n = std::min(rest / power, take);
        sum += n * power;
        take -= n;
        rest %= power;
    }
    return sum;
}

// The value is cut into groups of equal steps: for 1,000,000, 1000, 100 and 10, as many steps as leave one unit of
// that magnitude to the smaller groups (value / magnitude - 1), kept only when there are more than 20; the ones take
// the rest. The counter then walks the steps from the smallest magnitude up.
int GetCounter(int value, float fraction) {
    constexpr int kMagnitudes[] = {1'000'000, 1000, 100, 10, 1};
    struct Group {
        int magnitude, steps;
    } groups[5];
    int kept = 0;
    int total = 0;
    for (int magnitude : kMagnitudes) {
        const int d = magnitude == 1 ? value : value / magnitude - 1;
        if (d > kFewSteps || (magnitude == 1 && d > 0)) {
            groups[kept++] = {magnitude, d};
            total += d;
            value -= magnitude * d;
        }
    }
    int take = int(float(total) * fraction);
    int sum = 0;
    for (int g = kept - 1; g >= 0 && take > 0; --g) {
        const int n = std::min(groups[g].steps, take);
        sum += n * groups[g].magnitude;
        take -= n;
    }
    return sum;
}
