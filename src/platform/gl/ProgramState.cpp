/*
 * Holds uniform values on the CPU and sends them when a draw needs them. The setters find or add a
 * slot by location and mark it changed when its value differs; `Apply` makes the program current,
 * sends the built-in matrices, then walks the slots, sending changed ones and binding textures.
 * Setters make no GL calls, so values can be set while another program is current.
 */
#include "platform/gl/ProgramState.h"

#include <cstring>

namespace gl {

ProgramState::ProgramState(const Program& program) : m_program(program) {
    // Room for 24 distinct locations before the list has to reallocate.
    m_values.reserve(24);
}

ProgramState::Value& ProgramState::Slot(GLint location, Kind kind) {
    for (Value& value : m_values)
        if (value.location == location) {
            value.kind = kind;
            return value;
        }
    // The returned reference points into `m_values` and may dangle once another slot is added, so
    // callers finish with it before the next `Slot` call.
    Value& added = m_values.emplace_back();
    added.location = location;
    added.kind = kind;
    // A new slot counts as changed, otherwise a first value of zero would equal the cleared data
    // and never be sent.
    added.changed = true;
    added.target = 0;
    added.unit = -1;
    added.texture = 0;
    std::memset(added.data, 0, sizeof added.data);
    return added;
}

void ProgramState::Store(GLint location, Kind kind, const float* data, int count) {
    if (location < 0)
        return;
    Value& value = Slot(location, kind);
    const size_t bytes = sizeof(float) * static_cast<size_t>(count);
    // The comparison is by bytes, so 0.0 and -0.0 count as different, while an identical NaN does
    // not cause a resend. `count` must not exceed the 16 floats of `data`.
    if (value.changed || std::memcmp(value.data, data, bytes) != 0) {
        std::memcpy(value.data, data, bytes);
        value.changed = true;
    }
}

void ProgramState::SetInt(GLint location, int value) {
    // Integers are stored as floats, which hold each whole number exactly up to 16777216 in
    // magnitude.
    const float asFloat[1] = {static_cast<float>(value)};
    Store(location, Kind::Int, asFloat, 1);
}
void ProgramState::SetFloat(GLint location, float value) {
    Store(location, Kind::Float, &value, 1);
}
void ProgramState::SetVec2(GLint location, const float* value) {
    Store(location, Kind::Vec2, value, 2);
}
void ProgramState::SetVec3(GLint location, const float* value) {
    Store(location, Kind::Vec3, value, 3);
}
void ProgramState::SetVec4(GLint location, const float* value) {
    Store(location, Kind::Vec4, value, 4);
}
void ProgramState::SetMatrix(GLint location, const Matrix4& value) {
    Store(location, Kind::Matrix, value.m, 16);
}

void ProgramState::SetTexture(GLint location, GLenum target, GLuint texture) {
    if (location < 0)
        return;
    Value& value = Slot(location, Kind::Texture);
    // A slot keeps its unit for good: the first texture uniform gets 4, the next 5. Changing the
    // texture later alters only the binding, not the uniform.
    if (value.unit < 0) {
        value.unit = m_nextUnit++;
        value.changed = true; // the sampler's unit is sent once
    }
    value.target = target;
    value.texture = texture;
}

void ProgramState::Send(const Value& value) const {
    const float* d = value.data;
    switch (value.kind) {
    case Kind::Int: glUniform1i(value.location, static_cast<GLint>(d[0])); break;
    case Kind::Float: glUniform1f(value.location, d[0]); break;
    case Kind::Vec2: glUniform2fv(value.location, 1, d); break;
    case Kind::Vec3: glUniform3fv(value.location, 1, d); break;
    case Kind::Vec4: glUniform4fv(value.location, 1, d); break;
    // ES 2.0 accepts only GL_FALSE for transpose; `Matrix4` is already column-major.
    case Kind::Matrix: glUniformMatrix4fv(value.location, 1, GL_FALSE, d); break;
    case Kind::Texture: glUniform1i(value.location, value.unit); break;
    }
}

void ProgramState::Apply(const Matrix4& modelView) {
    m_program.Use();
    // Returning here leaves the changed flags set, so the values wait for an apply with a linked
    // program.
    if (!m_program.IsLinked())
        return;
    // A program relinked after a context loss has lost its values: send them all again.
    const bool resend = m_appliedProgram != m_program.Name();
    m_appliedProgram = m_program.Name();
    const Matrix4& projection = Projection();
    // The built-in matrices are sent on each apply without comparison, since the projection stack
    // and the model-view may differ from draw to draw.
    if (m_program.ProjectionLocation() >= 0)
        glUniformMatrix4fv(m_program.ProjectionLocation(), 1, GL_FALSE, projection.m);
    if (m_program.ModelViewLocation() >= 0)
        glUniformMatrix4fv(m_program.ModelViewLocation(), 1, GL_FALSE, modelView.m);
    if (m_program.MvpLocation() >= 0) {
        const Matrix4 mvp = Multiply(projection, modelView);
        glUniformMatrix4fv(m_program.MvpLocation(), 1, GL_FALSE, mvp.m);
    }
    for (Value& value : m_values) {
        if (value.changed || resend)
            Send(value);
        value.changed = false;
        if (value.kind != Kind::Texture)
            continue;
        // Textures are bound on each apply, changed or not, because other states use the same
        // units; the binding cache drops the repeats.
        if (value.target == GL_TEXTURE_CUBE_MAP)
            BindTextureCube(value.unit, value.texture);
        else
            BindTexture2D(value.unit, value.texture);
    }
}

} // namespace gl
