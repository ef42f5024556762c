#pragma once

// A named set of shader uniform values, bound by name to whatever program draws.
//
//     renderer.uniforms.SetUniform("u_fogMin", 3900.0f);
//     renderer.uniforms.SetUniform("u_cubeMap", cubeTexture);
//
// One set serves every program: at bind time each value goes to the program's uniform of the same name, and a
// name the program does not declare is skipped. The renderer copies the set into each batch and merges two
// batches only when their sets are equal, so copying and comparing are cheap: the values live inside the set
// (no allocation up to kInlineUniforms), and names are turned into small numbers once, when first set, so
// neither copying, comparing nor binding touches a name. Locations are cached by the program they were found in
// and never used with another.
//
// A set holds any number of values and names of any length: the first `kInlineUniforms` live inside the set,
// the rest in a list of its own. A name must always be set with the same kind (a bug otherwise). A texture
// uniform whose texture cannot be drawn from is skipped at bind time. Textures are borrowed. Main (GL) thread
// only.

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"

#include <cstdint>

class ITexture;

class UniformData {
public:
    /// The values a set holds without allocating; the game sets about twenty.
    static constexpr int kInlineUniforms = 32;
    enum class Kind : std::uint8_t { Int, Float, Vector2, Vector3, Vector4, Matrix, Texture };

    struct Entry {
        std::int32_t name; // number of the name, see UniformName
        Kind kind;
        std::int32_t location; // in the program `program` names; -1 when absent there or not looked up
        std::uint32_t program; // serial of the program `location` belongs to; 0 = none yet
        ITexture* texture;
        float value[16]; // ints, floats and vectors use the first components
    };

    UniformData() = default;
    UniformData(const UniformData& other) { *this = other; }
    UniformData& operator=(const UniformData& other);

    void SetUniform(const char* name, int value);
    void SetUniform(const char* name, float value);
    void SetUniform(const char* name, const Vec2& value);
    void SetUniform(const char* name, const Vec3& value);
    void SetUniform(const char* name, const Vec4& value);
    void SetUniform(const char* name, const QEL::Transform& value);
    void SetUniform(const char* name, ITexture* value);

    /// Sends every value to the current shader state of the graphics device.
    void Bind();

    /// Equal values under equal names in the same order; floats compare as floats (0 equals -0, NaN never
    /// equals), matrices as bytes, textures as pointers. Cached locations take no part.
    bool operator==(const UniformData& other) const;
    bool operator!=(const UniformData& other) const { return !(*this == other); }

    /// Moves on with every set and every assignment, whether or not a value changed: while it reads the same,
    /// the values are those seen before, so a holder can skip comparing them again.
    std::uint32_t Changes() const { return m_changes; }

    int Count() const { return m_count; }
    const Entry& At(int i) const { return i < kInlineUniforms ? m_entries[i] : m_more[i - kInlineUniforms]; }
    /// The entry of a name, or null.
    const Entry* Find(const char* name) const;

private:
    Entry& EntryAt(int i) { return i < kInlineUniforms ? m_entries[i] : m_more[i - kInlineUniforms]; }
    Entry& Slot(const char* name, Kind kind);
    void Store(const char* name, Kind kind, const float* value, int count);

    std::int32_t m_count = 0;
    std::uint32_t m_changes = 0;
    Entry m_entries[kInlineUniforms];
    QEL::Array<Entry> m_more; // the entries past the inline ones, in order
};

/// Uniform names as small numbers, the same in every set. A name is copied when first seen and kept for the
/// rest of the process.
namespace UniformName {
/// The number of a name, given it when first asked.
int Id(const char* name);
/// The text of a number given by `Id`.
const char* Text(int id);
} // namespace UniformName
