/*
 * Stands between the program and the GL driver, fsync, rename and the C allocator by defining
 * functions of the same names, each of which passes its call on to the real one. Between
 * Seams::Begin and Seams::End these wrappers fill one shared tally: counts and nanoseconds for GL,
 * syncs and renames, and a count of allocations. When one wrapped call is made inside another, the
 * outermost gets all the time and the inner one is not counted. Allocations made inside a GL, sync
 * or rename call, or during a NotOurs stretch, are left out. With counting off, calls still pass
 * through to the real functions.
 */
#include "Seams.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <ctime>

namespace {

// Plain variables without a lock, shared by all the wrappers below: Begin, the measured work and
// End belong on one thread.
Seams::Tally g_tally;
// Off until Begin, so start-up and everything between two measured frames leaves the tally alone.
bool g_counting = false;
// Kept up whether or not counting is on, so that raising and lowering stay paired when counting is
// switched in between.
int g_inside = 0;  // depth of GL or sync calls under way
// Touches allocations alone: GL calls, syncs and renames made during such a stretch are still
// counted and timed.
int g_notOurs = 0; // depth of stretches whose allocations are someone else's

// Nanoseconds on the monotonic clock, which setting the date does not move, so differences are
// true durations. The seconds are widened to 64 bits before multiplying: 2 s and 5 ns give
// 2'000'000'005.
std::int64_t Clock() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// RTLD_NEXT searches the libraries that come after the object making this call, so it yields the
// real function. A lookup from the start of the search order could find the wrapper of the same
// name, which would then call itself without end.
void* Next(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

// Around one call into the driver or the disk: its time goes to `sum` and what it allocates is not counted.
class Inside {
public:
    // The start is read in the initialiser list, before the body raises the depth, so the
    // outermost call sees depth 0 and takes the time. A nested one sees 1 or more and stores 0,
    // which means "not timing". A GL call of 5 ms that spends 1 ms in a nested call adds 5 ms to
    // the GL sum and nothing for the inner call.
    explicit Inside(std::int64_t& sum) : m_sum(sum), m_start(g_counting && g_inside == 0 ? Clock() : 0) { ++g_inside; }
    // Lowers the depth even if this call was not timed, since the constructor raised it in either
    // case.
    ~Inside() {
        --g_inside;
        // Goes by what the constructor decided and not by g_counting, so a start time and its end
        // are always handled as a pair.
        if (m_start)
            m_sum += Clock() - m_start;
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    // A reference into g_tally, chosen by the wrapper, so that one class serves the GL, sync and
    // rename sums alike.
    std::int64_t& m_sum;
    std::int64_t m_start;
};

// Has to run before the wrapper creates its Inside: afterwards the depth is at least 1 and the
// call would be taken for a nested one and dropped. The same test leaves out GL entry points that
// the driver itself calls while serving another.
void CountGlCall(bool draw) {
    if (!g_counting || g_inside)
        return;
    ++g_tally.glCalls;
    // The flag adds 1 or 0, so a draw is counted both here and among the GL calls: three state
    // changes and one draw give glCalls 4 and drawCalls 1.
    g_tally.drawCalls += draw;
}

} // namespace

namespace Seams {

// Reads the same clock as the tally's sums, which lets a caller subtract those sums from the
// difference of two readings.
std::int64_t Now() {
    return Clock();
}

// Clears the tally before switching counting on, so each measurement starts from zero.
// Measurements do not nest: a second Begin before End throws away what the first had gathered.
void Begin() {
    g_tally = {};
    g_counting = true;
}

// Counting stops first and the tally is returned by value, so what the caller holds is not changed
// by later calls or by the next Begin.
Tally End() {
    g_counting = false;
    return g_tally;
}

// A depth and not a flag, so stretches may nest: with two alive, the end of the inner one leaves
// the depth at 1 and allocations stay uncounted until the outer one ends as well.
NotOurs::NotOurs() {
    ++g_notOurs;
}

NotOurs::~NotOurs() {
    --g_notOurs;
}

// Tells whether a tally's allocation count means anything. Under AddressSanitizer the allocator
// wrappers below are not compiled, because the sanitizer brings its own malloc, and the count
// stays 0 however much is allocated.
bool CountsAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

} // namespace Seams

#if !defined(__SANITIZE_ADDRESS__)
// The C library's own names for its allocator. The wrappers call these directly and do not look
// them up with Next as the others do, because dlsym may itself allocate and would come back into
// malloc before the lookup had finished.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);
extern "C" void __libc_free(void* pointer);

namespace {

// With QUILLORY_BENCH_TRACE set, each allocation counted is shown on standard error with the calls that led
// to it, to find the allocations of a frame.
void CountAllocation() {
    // Read once, at the first allocation that comes through here, so setting the variable later in
    // the process has no effect.
    static const bool tracing = std::getenv("QUILLORY_BENCH_TRACE") != nullptr;
    static bool inTrace = false; // the backtrace itself may allocate
    // Leaving early skips just the count; the wrapper that called still goes on to allocate. The
    // cases are: no measurement running, inside a GL, sync or rename call, inside a NotOurs
    // stretch, or caused by the trace below.
    if (!g_counting || g_inside || g_notOurs || inTrace)
        return;
    ++g_tally.allocations;
    if (!tracing)
        return;
    // Must be set before backtrace is called. Without it, an allocation made by backtrace would be
    // counted and traced in turn, which could call backtrace again and so on.
    inTrace = true;
    // Callers further out than the sixteenth frame are cut off. The innermost frames come first,
    // so some of the sixteen go to the counting code itself.
    constexpr int kDepth = 16;
    void* calls[kDepth];
    // Writes straight to the descriptor. Its sibling backtrace_symbols returns its strings in
    // memory from malloc, which is unwelcome in the middle of an allocation.
    backtrace_symbols_fd(calls, backtrace(calls, kDepth), STDERR_FILENO);
    static const char kEnd[] = "--\n";
    // The array holds "--", a newline and the terminating zero, four bytes in all; subtracting 1
    // writes three and leaves the zero out. The result is kept in a variable just to satisfy
    // compilers that warn when it is ignored.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    inTrace = false;
}

} // namespace

// Also sees C++ `new`, since the standard library's operator new gets its memory from malloc. The
// request is counted before it is tried, so one that fails counts too.
extern "C" void* malloc(std::size_t size) {
    CountAllocation();
    return __libc_malloc(size);
}
// One call counts as one allocation whatever the number of elements. Both factors are passed on
// unmultiplied, which leaves the check for overflow of their product to the C library.
extern "C" void* calloc(std::size_t count, std::size_t size) {
    CountAllocation();
    return __libc_calloc(count, size);
}
// Each call counts as one allocation, even when the block shrinks or can grow where it stands.
extern "C" void* realloc(void* pointer, std::size_t size) {
    CountAllocation();
    return __libc_realloc(pointer, size);
}
// Releases are not counted. The function is defined all the same so that the four form a set:
// memory handed out by the C library's allocator goes back to that same allocator.
extern "C" void free(void* pointer) {
    __libc_free(pointer);
}
#endif

// The real function is looked up on the first call and kept for later ones. The result comes back
// unchanged, so callers see failures just as they would without the wrapper.
extern "C" int fsync(int fd) {
    using Fn = int (*)(int);
    static const auto real = reinterpret_cast<Fn>(Next("fsync"));
    // Counted before `inside` exists, for the same reason as in CountGlCall: once the guard is
    // made, g_inside is no longer 0. A sync that fails is counted as well.
    if (g_counting && !g_inside)
        ++g_tally.syncs;
    // Lives until the real call has returned, so the sum takes in the full wait for the disk. Its
    // name matters: an unnamed temporary would be destroyed at the end of this line and time
    // nothing.
    const Inside inside(g_tally.syncNanos);
    return real(fd);
}

// Works as fsync does, with a count and a sum of its own, so that a save's renames can be told
// apart from its syncs.
extern "C" int rename(const char* from, const char* to) {
    using Fn = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Fn>(Next("rename"));
    if (g_counting && !g_inside)
        ++g_tally.renames;
    const Inside inside(g_tally.renameNanos);
    return real(from, to);
}

// Every entry point of GL ES 2.0, passed on to the driver's. The types stand as parameters: no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define GL_ENTRY(ret, name, params, args, draw)                                                                        \
    extern "C" GL_APICALL ret GL_APIENTRY name params {                                                                \
        using Fn = ret(GL_APIENTRY*) params;                                                                           \
        static const auto real = reinterpret_cast<Fn>(Next(#name));                                                    \
        CountGlCall(draw);                                                                                             \
        const Inside inside(g_tally.glNanos);                                                                          \
        return real args;                                                                                              \
    }
// `params` and `args` arrive in their own parentheses, which keeps their commas from splitting the
// macro's arguments. For glCullFace, `(GLenum mode)` completes both the function's head and the
// pointer type, `(mode)` turns `real args` into the call `real(mode)`, and `#name` becomes the
// string that is looked up. The names in the two lists must match and keep the same order, since
// the second is what reaches the driver. Entries returning void fit the same body, as C++ allows
// returning a void expression from a void function.
#define GL_CALL(ret, name, params, args) GL_ENTRY(ret, name, params, args, false)
// For the entry points that draw primitives, in this table glDrawArrays and glDrawElements.
// glClear writes pixels too but is listed with GL_CALL, so a frame with one clear and two
// glDrawElements reports two draw calls.
#define GL_DRAW(ret, name, params, args) GL_ENTRY(ret, name, params, args, true)
// NOLINTEND(bugprone-macro-parentheses)

GL_CALL(void, glActiveTexture, (GLenum texture), (texture))
GL_CALL(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
GL_CALL(void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))
GL_CALL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
GL_CALL(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
GL_CALL(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
GL_CALL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
GL_CALL(void, glBlendColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
GL_CALL(void, glBlendEquation, (GLenum mode), (mode))
GL_CALL(void, glBlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))
GL_CALL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
GL_CALL(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha),
        (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
GL_CALL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
        (target, size, data, usage))
GL_CALL(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
        (target, offset, size, data))
GL_CALL(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
GL_CALL(void, glClear, (GLbitfield mask), (mask))
GL_CALL(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
GL_CALL(void, glClearDepthf, (GLfloat d), (d))
GL_CALL(void, glClearStencil, (GLint s), (s))
GL_CALL(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha))
GL_CALL(void, glCompileShader, (GLuint shader), (shader))
GL_CALL(void, glCompressedTexImage2D,
        (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,
         GLsizei imageSize, const void* data),
        (target, level, internalformat, width, height, border, imageSize, data))
GL_CALL(void, glCompressedTexSubImage2D,
        (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,
         GLsizei imageSize, const void* data),
        (target, level, xoffset, yoffset, width, height, format, imageSize, data))
GL_CALL(void, glCopyTexImage2D,
        (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height,
         GLint border),
        (target, level, internalformat, x, y, width, height, border))
GL_CALL(void, glCopyTexSubImage2D,
        (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height),
        (target, level, xoffset, yoffset, x, y, width, height))
GL_CALL(GLuint, glCreateProgram, (), ())
GL_CALL(GLuint, glCreateShader, (GLenum type), (type))
GL_CALL(void, glCullFace, (GLenum mode), (mode))
GL_CALL(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
GL_CALL(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
GL_CALL(void, glDeleteProgram, (GLuint program), (program))
GL_CALL(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))
GL_CALL(void, glDeleteShader, (GLuint shader), (shader))
GL_CALL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
GL_CALL(void, glDepthFunc, (GLenum func), (func))
GL_CALL(void, glDepthMask, (GLboolean flag), (flag))
GL_CALL(void, glDepthRangef, (GLfloat n, GLfloat f), (n, f))
GL_CALL(void, glDetachShader, (GLuint program, GLuint shader), (program, shader))
GL_CALL(void, glDisable, (GLenum cap), (cap))
GL_CALL(void, glDisableVertexAttribArray, (GLuint index), (index))
GL_DRAW(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
GL_DRAW(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
        (mode, count, type, indices))
GL_CALL(void, glEnable, (GLenum cap), (cap))
GL_CALL(void, glEnableVertexAttribArray, (GLuint index), (index))
GL_CALL(void, glFinish, (), ())
GL_CALL(void, glFlush, (), ())
GL_CALL(void, glFramebufferRenderbuffer,
        (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
        (target, attachment, renderbuffertarget, renderbuffer))
GL_CALL(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
        (target, attachment, textarget, texture, level))
GL_CALL(void, glFrontFace, (GLenum mode), (mode))
GL_CALL(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
GL_CALL(void, glGenerateMipmap, (GLenum target), (target))
GL_CALL(void, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
GL_CALL(void, glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
GL_CALL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
GL_CALL(void, glGetActiveAttrib,
        (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),
        (program, index, bufSize, length, size, type, name))
GL_CALL(void, glGetActiveUniform,
        (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),
        (program, index, bufSize, length, size, type, name))
GL_CALL(void, glGetAttachedShaders, (GLuint program, GLsizei maxCount, GLsizei* count, GLuint* shaders),
        (program, maxCount, count, shaders))
GL_CALL(GLint, glGetAttribLocation, (GLuint program, const GLchar* name), (program, name))
GL_CALL(void, glGetBooleanv, (GLenum pname, GLboolean* data), (pname, data))
GL_CALL(void, glGetBufferParameteriv, (GLenum target, GLenum pname, GLint* params), (target, pname, params))
GL_CALL(GLenum, glGetError, (), ())
GL_CALL(void, glGetFloatv, (GLenum pname, GLfloat* data), (pname, data))
GL_CALL(void, glGetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum pname, GLint* params),
        (target, attachment, pname, params))
GL_CALL(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
GL_CALL(void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
GL_CALL(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
        (program, bufSize, length, infoLog))
GL_CALL(void, glGetRenderbufferParameteriv, (GLenum target, GLenum pname, GLint* params), (target, pname, params))
GL_CALL(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
GL_CALL(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
        (shader, bufSize, length, infoLog))
GL_CALL(void, glGetShaderPrecisionFormat, (GLenum shadertype, GLenum precisiontype, GLint* range, GLint* precision),
        (shadertype, precisiontype, range, precision))
GL_CALL(void, glGetShaderSource, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source),
        (shader, bufSize, length, source))
GL_CALL(void, glGetTexParameterfv, (GLenum target, GLenum pname, GLfloat* params), (target, pname, params))
GL_CALL(void, glGetTexParameteriv, (GLenum target, GLenum pname, GLint* params), (target, pname, params))
GL_CALL(void, glGetUniformfv, (GLuint program, GLint location, GLfloat* params), (program, location, params))
GL_CALL(void, glGetUniformiv, (GLuint program, GLint location, GLint* params), (program, location, params))
GL_CALL(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
GL_CALL(void, glGetVertexAttribfv, (GLuint index, GLenum pname, GLfloat* params), (index, pname, params))
GL_CALL(void, glGetVertexAttribiv, (GLuint index, GLenum pname, GLint* params), (index, pname, params))
GL_CALL(void, glGetVertexAttribPointerv, (GLuint index, GLenum pname, void** pointer), (index, pname, pointer))
GL_CALL(void, glHint, (GLenum target, GLenum mode), (target, mode))
GL_CALL(GLboolean, glIsBuffer, (GLuint buffer), (buffer))
GL_CALL(GLboolean, glIsEnabled, (GLenum cap), (cap))
GL_CALL(GLboolean, glIsFramebuffer, (GLuint framebuffer), (framebuffer))
GL_CALL(GLboolean, glIsProgram, (GLuint program), (program))
GL_CALL(GLboolean, glIsRenderbuffer, (GLuint renderbuffer), (renderbuffer))
GL_CALL(GLboolean, glIsShader, (GLuint shader), (shader))
GL_CALL(GLboolean, glIsTexture, (GLuint texture), (texture))
GL_CALL(void, glLineWidth, (GLfloat width), (width))
GL_CALL(void, glLinkProgram, (GLuint program), (program))
GL_CALL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
GL_CALL(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
GL_CALL(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
        (x, y, width, height, format, type, pixels))
GL_CALL(void, glReleaseShaderCompiler, (), ())
GL_CALL(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
        (target, internalformat, width, height))
GL_CALL(void, glSampleCoverage, (GLfloat value, GLboolean invert), (value, invert))
GL_CALL(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
GL_CALL(void, glShaderBinary,
        (GLsizei count, const GLuint* shaders, GLenum binaryFormat, const void* binary, GLsizei length),
        (count, shaders, binaryFormat, binary, length))
GL_CALL(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
        (shader, count, string, length))
GL_CALL(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
GL_CALL(void, glStencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask))
GL_CALL(void, glStencilMask, (GLuint mask), (mask))
GL_CALL(void, glStencilMaskSeparate, (GLenum face, GLuint mask), (face, mask))
GL_CALL(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))
GL_CALL(void, glStencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass),
        (face, sfail, dpfail, dppass))
GL_CALL(void, glTexImage2D,
        (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,
         GLenum type, const void* pixels),
        (target, level, internalformat, width, height, border, format, type, pixels))
GL_CALL(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))
GL_CALL(void, glTexParameterfv, (GLenum target, GLenum pname, const GLfloat* params), (target, pname, params))
GL_CALL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
GL_CALL(void, glTexParameteriv, (GLenum target, GLenum pname, const GLint* params), (target, pname, params))
GL_CALL(void, glTexSubImage2D,
        (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,
         GLenum type, const void* pixels),
        (target, level, xoffset, yoffset, width, height, format, type, pixels))
GL_CALL(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
GL_CALL(void, glUniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
GL_CALL(void, glUniform1i, (GLint location, GLint v0), (location, v0))
GL_CALL(void, glUniform1iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))
GL_CALL(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
GL_CALL(void, glUniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
GL_CALL(void, glUniform2i, (GLint location, GLint v0, GLint v1), (location, v0, v1))
GL_CALL(void, glUniform2iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))
GL_CALL(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
GL_CALL(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
GL_CALL(void, glUniform3i, (GLint location, GLint v0, GLint v1, GLint v2), (location, v0, v1, v2))
GL_CALL(void, glUniform3iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))
GL_CALL(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
GL_CALL(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
GL_CALL(void, glUniform4i, (GLint location, GLint v0, GLint v1, GLint v2, GLint v3), (location, v0, v1, v2, v3))
GL_CALL(void, glUniform4iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))
GL_CALL(void, glUniformMatrix2fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
        (location, count, transpose, value))
GL_CALL(void, glUniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
        (location, count, transpose, value))
GL_CALL(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
        (location, count, transpose, value))
GL_CALL(void, glUseProgram, (GLuint program), (program))
GL_CALL(void, glValidateProgram, (GLuint program), (program))
GL_CALL(void, glVertexAttrib1f, (GLuint index, GLfloat x), (index, x))
GL_CALL(void, glVertexAttrib1fv, (GLuint index, const GLfloat* v), (index, v))
GL_CALL(void, glVertexAttrib2f, (GLuint index, GLfloat x, GLfloat y), (index, x, y))
GL_CALL(void, glVertexAttrib2fv, (GLuint index, const GLfloat* v), (index, v))
GL_CALL(void, glVertexAttrib3f, (GLuint index, GLfloat x, GLfloat y, GLfloat z), (index, x, y, z))
GL_CALL(void, glVertexAttrib3fv, (GLuint index, const GLfloat* v), (index, v))
GL_CALL(void, glVertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (index, x, y, z, w))
GL_CALL(void, glVertexAttrib4fv, (GLuint index, const GLfloat* v), (index, v))
GL_CALL(void, glVertexAttribPointer,
        (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),
        (index, size, type, normalized, stride, pointer))
GL_CALL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
