#pragma once

// The uniform values of one program, kept until they change, and the step that makes the program current.
//
// Usage: set values by location (found with `Program::GetUniformLocation`), then `Apply(modelView)` before a
// draw: it makes the program current, fills the built-in matrices from the projection stack's top and the
// given model-view matrix, and sends the values set since the last apply. Texture uniforms get a texture unit
// of their own, from `Program::kFirstFreeUnit` up, in the order they were first set.
//
// Borrows its program, which must outlive it. Setting a value that is already held allocates nothing, so a
// warmed-up state costs no allocation per draw. Main (GL) thread only.

#include "platform/gl/Context.h"
#include "platform/gl/Program.h"

#include <cstdint>
#include <vector>

namespace gl {

class ProgramState {
public:
    explicit ProgramState(const Program& program);

    void SetInt(GLint location, int value);
    void SetFloat(GLint location, float value);
    void SetVec2(GLint location, const float* value);
    void SetVec3(GLint location, const float* value);
    void SetVec4(GLint location, const float* value);
    void SetMatrix(GLint location, const Matrix4& value);
    /// `target` is GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP.
    void SetTexture(GLint location, GLenum target, GLuint texture);

    void Apply(const Matrix4& modelView);
    const Program& GetProgram() const { return m_program; }

private:
    enum class Kind : std::uint8_t { Int, Float, Vec2, Vec3, Vec4, Matrix, Texture };
    struct Value {
        GLint location;
        Kind kind;
        bool changed;
        GLenum target;
        int unit;
        GLuint texture;
        float data[16];
    };
    Value& Slot(GLint location, Kind kind);
    void Store(GLint location, Kind kind, const float* data, int count);
    void Send(const Value& value) const;

    const Program& m_program;
    std::vector<Value> m_values;
    int m_nextUnit = Program::kFirstFreeUnit;
    GLuint m_appliedProgram = 0;
};

} // namespace gl
