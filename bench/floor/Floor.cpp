// The floor under the game's figures: a bare program that opens the same window and GL context as the game at
// 576 x 1024, decodes one full-view picture (the game's loading picture), draws it and shows it. What this costs
// is what any program pays on this machine before the game's own work begins.
//
//     quillory_floor [--frames N]
//
// Prints three lines: the monotonic time of its first shown frame in nanoseconds, its peak resident memory in
// KiB and the mean time of a frame that draws the picture again and shows it, in nanoseconds.
#include "support/GlContext.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 576;
constexpr int kHeight = 1024;
constexpr int kDefaultFrames = 200;

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long long PeakKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    return 0;
}

constexpr char kVertex[] = "attribute vec2 a_pos;\n"
                           "varying vec2 v_uv;\n"
                           "void main() { v_uv = vec2(a_pos.x * 0.5 + 0.5, 0.5 - a_pos.y * 0.5);"
                           " gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
constexpr char kFragment[] = "precision mediump float;\n"
                             "uniform sampler2D u_tex;\n"
                             "varying vec2 v_uv;\n"
                             "void main() { gl_FragColor = texture2D(u_tex, v_uv); }\n";

GLuint Compile(GLenum kind, const char* text) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// The picture, decoded and uploaded as an RGBA texture; 0 when it cannot be read.
GLuint LoadPicture(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

void DrawPicture() {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

int main(int argc, char** argv) {
    int frames = kDefaultFrames;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0)
        frames = std::max(1, std::atoi(argv[2]));

    GlContext gl(kWidth, kHeight);
    if (!LoadPicture(QUILLORY_FLOOR_PICTURE)) {
        std::fprintf(stderr, "quillory_floor: cannot read %s\n", QUILLORY_FLOOR_PICTURE);
        return 1;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_pos");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_tex"), 0);
    static const float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glEnableVertexAttribArray(0);

    DrawPicture();
    gl.Swap();
    glFinish();
    const long long firstFrame = Now();

    const long long start = Now();
    for (int i = 0; i < frames; ++i) {
        DrawPicture();
        gl.Swap();
    }
    glFinish();
    const long long frameNanos = (Now() - start) / frames;

    std::printf("first_frame_ns %lld\npeak_kib %lld\nframe_ns %lld\n", firstFrame, PeakKib(), frameNanos);
    return 0;
}
