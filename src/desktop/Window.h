// The desktop window and its OpenGL ES 2.0 context.
//
// The window is titled "Quillory", is 9:16 and as large as fits the screen (or the size asked for), is not
// resizable, and asks for a drawable of the display's full density: on a high-density screen the drawable has
// more pixels than the window has points, and input in points is scaled by `PixelScale` to reach pixels.
//
// `Create` fails with a one-line reason when SDL's video or the GL context cannot be had. SDL's video must be
// initialised first. Main thread only.
#pragma once

#include "desktop/Options.h"
#include "platform/engine/Application.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace Desktop {

/// The largest 9:16 window that fits in `usable` points with room to spare for the window's frame.
WindowSize FitWindow(int usableWidth, int usableHeight);

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static std::unique_ptr<Window> Create(const std::optional<WindowSize>& size, const Engine::ContextAttributes& bits,
                                          std::string* error);

    SDL_Window* Handle() const { return m_window; }
    uint32_t Id() const { return SDL_GetWindowID(m_window); }
    /// The drawable in pixels.
    WindowSize Drawable() const;
    /// Pixels for each point of the window, along x and y.
    float PixelScaleX() const;
    float PixelScaleY() const;
    void Swap() { SDL_GL_SwapWindow(m_window); }

private:
    Window(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}

    SDL_Window* m_window;
    SDL_GLContext m_context;
};

} // namespace Desktop
