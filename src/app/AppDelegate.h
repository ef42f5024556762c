// The game's application: it answers the engine's start-up and lifecycle calls.
//
// At launch it adds the search paths, makes sure there is a GL view, sets the frame interval and the design
// size, creates the graphics device and runs the scene that holds `RootScene`. Going to the background stops
// the animation and suspends the scene director (which saves); coming back starts both again.
//
// It owns the four input devices, which register themselves by name as they are made (keyboard, typing,
// mouse, touch) and leave the registry in the reverse order when the application goes.
//
// Made by the library's entry point and owned by it; main thread only.
#pragma once

#include "core/input/InputDevice.h"
#include "platform/engine/Application.h"

#include <memory>

class Graphics;

class AppDelegate : public Engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    Engine::ContextAttributes GLContextAttributes() const override;
    bool DidFinishLaunching() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;

private:
    // Declared in the order they register; members are destroyed in the reverse order.
    KeyboardDevice m_keyboard;
    TypingDevice m_typing;
    MouseDevice m_mouse;
    TouchDevice m_touch;
    std::unique_ptr<Graphics> m_graphics; // made at launch
};

/// The size the game's screens are laid out for.
inline constexpr float kDesignWidth = 576.0f;
inline constexpr float kDesignHeight = 1024.0f;
