/*
 * Builds a GL program in steps that depend on each other: compile both shaders, attach them and
 * fix the attribute locations, link, then look up uniforms and assign sampler units. `Release` is
 * the common way back to the empty state, used before a rebuild, after a failed compile and on
 * destruction. Failures are logged under the label made from the file names, and `m_linked` then
 * gates the uniform lookups and `Use`.
 */
#include "platform/gl/Program.h"

#include "platform/assets/Files.h"
#include "platform/assets/Log.h"
#include "platform/gl/Context.h"

#include <vector>

namespace gl {
namespace {

constexpr char kLogTag[] = "gl";

// A name's index is the location it is bound to, so the order here must follow the `Attribute`
// enum.
constexpr const char* kAttributeNames[kAttribCount] = {"a_position", "a_color", "a_texCoord", "a_texCoord1",
                                                       "a_normal"};
// The index is the texture unit the sampler reads.
constexpr const char* kSamplerNames[Program::kFirstFreeUnit] = {"u_texture0", "u_texture1", "u_texture2", "u_texture3"};

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in this length, so the string has room for it and callers
    // read the text through `c_str`. With no log the result is empty.
    std::string log(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        if (isProgram)
            glGetProgramInfoLog(object, length, nullptr, log.data());
        else
            glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log;
}

GLuint Compile(GLenum type, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(type);
    if (!shader)
        return 0;
    const char* text = source.c_str();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Assets::Log(Assets::LogPriority::Error, kLogTag, "shader %s does not compile: %s", label.c_str(),
                    InfoLog(shader, false).c_str());
        // The log has to be read before this, because deleting the shader discards it.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

Program::~Program() {
    Release();
}

void Program::Release() {
    // This test comes before the deletes: in a new context the same numbers may name someone
    // else's shaders or program. Zeroed names make a repeated call do nothing.
    if (m_generation != ContextGeneration())
        m_vertex = m_fragment = m_program = 0; // names of a lost context: nothing to delete
    if (m_vertex)
        glDeleteShader(m_vertex);
    if (m_fragment)
        glDeleteShader(m_fragment);
    if (m_program)
        glDeleteProgram(m_program);
    m_vertex = m_fragment = m_program = 0;
    m_linked = false;
    m_projection = m_modelView = m_mvp = -1;
}

bool Program::InitWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    const Engine::Files& files = Engine::Files::Get();
    std::string vertex;
    std::string fragment;
    m_label = vertexFile + " + " + fragmentFile;
    // A missing file returns before `InitWithSources` runs its `Release`, so GL objects already
    // held are kept.
    if (!Engine::Files::ReadString(files.FullPathForFilename(vertexFile), vertex) ||
        !Engine::Files::ReadString(files.FullPathForFilename(fragmentFile), fragment)) {
        Assets::Log(Assets::LogPriority::Error, kLogTag, "shader %s: file missing", m_label.c_str());
        return false;
    }
    return InitWithSources(vertex, fragment);
}

bool Program::InitWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    Release();
    // Recorded only after `Release`, which has to compare the old names with the generation they
    // were made in.
    m_generation = ContextGeneration();
    if (m_label.empty())
        m_label = "(from memory)";
    m_vertex = Compile(GL_VERTEX_SHADER, vertexSource, m_label);
    m_fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, m_label);
    if (!m_vertex || !m_fragment) {
        // One of the two may have compiled; this deletes it.
        Release();
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertex);
    glAttachShader(m_program, m_fragment);
    // Locations take effect at the next link, so they must be bound before `Link`. Binding a name
    // the shader does not declare is allowed.
    for (GLuint i = 0; i < kAttribCount; ++i)
        glBindAttribLocation(m_program, i, kAttributeNames[i]);
    return m_program != 0;
}

bool Program::Link() {
    if (!m_program)
        return false;
    glLinkProgram(m_program);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    // A failed link keeps the program object, whose info log is read below; only the flag marks it
    // unusable.
    m_linked = ok == GL_TRUE;
    if (!m_linked)
        Assets::Log(Assets::LogPriority::Error, kLogTag, "shader %s does not link: %s", m_label.c_str(),
                    InfoLog(m_program, true).c_str());
    return m_linked;
}

void Program::UpdateUniforms() {
    if (!m_linked)
        return;
    m_projection = glGetUniformLocation(m_program, "u_projection");
    m_modelView = glGetUniformLocation(m_program, "u_modelView");
    m_mvp = glGetUniformLocation(m_program, "u_mvp");
    // `glUniform1i` writes to the current program, so this must precede the sampler assignments.
    // The program stays current afterwards.
    glUseProgram(m_program);
    // Samplers other than the built-in ones start on a spare unit that nothing binds to, so that until a
    // texture is set they read black and never share a unit with a sampler of another type.
    GLint count = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[64];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE)
            glUniform1i(glGetUniformLocation(m_program, name), kSpareUnit);
    }
    // Runs after the loop above because that one also moves the built-in samplers to the spare
    // unit: `u_texture1` is first set to 7, then here to 1. A sampler the program does not use has
    // location -1 and is skipped.
    for (int unit = 0; unit < kFirstFreeUnit; ++unit) {
        const GLint sampler = glGetUniformLocation(m_program, kSamplerNames[unit]);
        if (sampler >= 0)
            glUniform1i(sampler, unit);
    }
}

GLint Program::GetUniformLocation(const char* name) const {
    // Asking GL about an unlinked program is an error; -1 is the location that `ProgramState`
    // setters ignore.
    return m_linked ? glGetUniformLocation(m_program, name) : -1;
}

void Program::Use() const {
    glUseProgram(m_linked ? m_program : 0);
}

} // namespace gl
