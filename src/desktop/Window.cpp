#include "desktop/Window.h"

#include "desktop/Icon.h"

#include <algorithm>

namespace Desktop {

namespace {

constexpr int kIconSize = 64;
// How much of the usable screen the window may take: the rest is for its frame and a little air.
constexpr float kScreenShare = 0.9f;
constexpr WindowSize kFallback{540, 960};

void SetIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels = DrawIcon(kIconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

WindowSize FitWindow(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0)
        return kFallback;
    int height = static_cast<int>(usableHeight * kScreenShare);
    int width = height * 9 / 16;
    if (width > usableWidth * kScreenShare) {
        width = static_cast<int>(usableWidth * kScreenShare);
        height = width * 16 / 9;
    }
    return {std::max(width, 1), std::max(height, 1)};
}

std::unique_ptr<Window> Window::Create(const std::optional<WindowSize>& size, const Engine::ContextAttributes& bits,
                                       std::string* error) {
    WindowSize points = kFallback;
    if (size) {
        points = *size;
    } else {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            points = FitWindow(usable.w, usable.h);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    // The frame's alpha ends below one where pictures blend, and nothing reads it back; a window with an alpha
    // channel would let a compositing desktop show through those places, so the window has none.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    SDL_Window* window = SDL_CreateWindow("Quillory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, points.width,
                                          points.height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        *error = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Vertical sync where the driver has it; the loop sleeps out the rest of each frame either way.
    SDL_GL_SetSwapInterval(1);
    SetIcon(window);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
}

WindowSize Window::Drawable() const {
    WindowSize size;
    SDL_GL_GetDrawableSize(m_window, &size.width, &size.height);
    return size;
}

float Window::PixelScaleX() const {
    int points = 0, unused = 0;
    SDL_GetWindowSize(m_window, &points, &unused);
    return points > 0 ? static_cast<float>(Drawable().width) / points : 1.0f;
}

float Window::PixelScaleY() const {
    int unused = 0, points = 0;
    SDL_GetWindowSize(m_window, &unused, &points);
    return points > 0 ? static_cast<float>(Drawable().height) / points : 1.0f;
}

} // namespace Desktop
