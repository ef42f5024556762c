// An axis-aligned rectangle {x, y, width, height}; x, y is the minimum corner.
//
//     QEL::TRect<float> box{0, 0, 1, 1};
//     box.Union({2, -1, 1, 1});   // now {0, -1, 3, 2}
//
// Plain data in float and int forms; a rectangle of zero size acts as a point.
#pragma once

namespace QEL {

template <typename T>
struct TRect {
    T x = 0, y = 0, width = 0, height = 0;

    bool operator==(const TRect&) const = default;

    /// Grows this rectangle to the smallest one that also covers `other`.
    void Union(const TRect& other) {
        if (other.x + other.width > x + width)
            width = other.x + other.width - x;
        if (other.x < x) {
            width += x - other.x;
            x = other.x;
        }
        if (other.y + other.height > y + height)
            height = other.y + other.height - y;
        if (other.y < y) {
            height += y - other.y;
            y = other.y;
        }
    }
};

} // namespace QEL
