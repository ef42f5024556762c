#pragma once

// A GL shader program made from a vertex and a fragment source file.
//
// Usage: `InitWithFiles("default.vert", "texture.frag")`, then `Link()`, then `UpdateUniforms()`, which finds
// the built-in uniforms every program may declare (see below) and points its samplers at their units. Files
// are looked up through the engine's search paths ("platform/assets/Files.h"). A compile or link error is written to
// standard error and leaves the program unusable (`IsLinked` false); drawing with it then draws nothing.
//
// The vertex streams reach the shaders under fixed names, bound to fixed locations before linking:
// "a_position", "a_color", "a_texCoord", "a_texCoord1", "a_normal". The built-in uniforms are the matrices
// "u_projection", "u_modelView" and "u_mvp" (projection x model-view) and the samplers "u_texture0" to
// "u_texture3", which read texture units 0 to 3. Everything else is set by name through a `ProgramState`.
//
// Owns its GL program; main (GL) thread only.

#include "platform/gl/GLES.h"

#include <cstdint>
#include <string>

namespace gl {

enum Attribute : GLuint {
    kAttribPosition = 0,
    kAttribColor = 1,
    kAttribTexCoord = 2,
    kAttribTexCoord1 = 3,
    kAttribNormal = 4,
    kAttribCount = 5,
};

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Compiles both sources read from files; false when a file is missing or a source fails to compile.
    bool InitWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
    bool InitWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool Link();
    /// Finds the built-in uniforms and sets the samplers' units. Call once after `Link`.
    void UpdateUniforms();

    /// The location of a uniform in this program, or -1 when it declares none of that name.
    GLint GetUniformLocation(const char* name) const;
    void Use() const;

    GLuint Name() const { return m_program; }
    bool IsLinked() const { return m_linked; }
    GLint ProjectionLocation() const { return m_projection; }
    GLint ModelViewLocation() const { return m_modelView; }
    GLint MvpLocation() const { return m_mvp; }
    /// Texture units from this one up are free for texture uniforms; below it the built-in samplers read.
    static constexpr int kFirstFreeUnit = 4;
    /// The unit other samplers read until a texture is set for them; nothing is ever bound to it.
    static constexpr int kSpareUnit = 7;

private:
    void Release();

    std::uint32_t m_generation = 0;
    GLuint m_program = 0;
    GLuint m_vertex = 0;
    GLuint m_fragment = 0;
    bool m_linked = false;
    GLint m_projection = -1;
    GLint m_modelView = -1;
    GLint m_mvp = -1;
    std::string m_label;
};

} // namespace gl
