#pragma once

// The layout of one vertex: the list of its elements in memory order, and its stride.
//
//     VertexTraits traits = VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits();   // stride 24
//
// Each element kind feeds one attribute stream of the shaders (see "platform/gl/Program.h"). A layout holds up
// to 16 kinds; the list ends at the first VT_NONE. Kinds above VT_COLOR_RGBA take no room and feed nothing.
// Plain data; any thread.

#include <cstdint>

enum VERTEXTRAIT : std::int32_t {
    VT_NONE = 0,
    VT_XY = 1,         // 2 floats, position
    VT_XYZ = 2,        // 3 floats, position
    VT_XYZW = 3,       // 4 floats, position
    VT_UBYTE4 = 4,     // 4 normalised bytes, second texture coordinate
    VT_NORMAL = 5,     // 3 floats
    VT_UV = 6,         // 2 floats, texture coordinate
    VT_COLOR_U32 = 7,  // 4 normalised bytes R, G, B, A
    VT_COLOR_RGB = 8,  // 3 floats
    VT_COLOR_RGBA = 9, // 4 floats
};

/// Bytes one element of a kind takes in a vertex.
constexpr int VertexTraitSize(int kind) {
    constexpr int kSizes[] = {0, 8, 12, 16, 4, 12, 8, 4, 12, 16};
    return kind >= 0 && kind <= VT_COLOR_RGBA ? kSizes[kind] : 0;
}

struct VertexTraits {
    static constexpr int kMaxTraits = 16;
    std::int32_t traits[kMaxTraits] = {};
    std::int32_t count = 0;
    std::int32_t stride = 0;

    /// Counts the kinds before the first VT_NONE and sums their sizes.
    void Finish() {
        count = 0;
        stride = 0;
        while (count < kMaxTraits && traits[count] != VT_NONE)
            stride += VertexTraitSize(traits[count++]);
    }
};

template <int T0 = VT_NONE, int T1 = VT_NONE, int T2 = VT_NONE, int T3 = VT_NONE, int T4 = VT_NONE, int T5 = VT_NONE,
          int T6 = VT_NONE, int T7 = VT_NONE, int T8 = VT_NONE, int T9 = VT_NONE, int T10 = VT_NONE, int T11 = VT_NONE,
          int T12 = VT_NONE, int T13 = VT_NONE, int T14 = VT_NONE, int T15 = VT_NONE>
struct VertexTraitBuilder {
    static VertexTraits GetTraits() {
        VertexTraits t{{T0, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15}};
        t.Finish();
        return t;
    }
};
