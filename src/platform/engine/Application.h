// The application as the engine sees it: the program derives one class from `Application`, creates one
// instance from its init entry, and the host calls it at the points of the app's life.
//
//     host: init entry (creates the application)
//           GLContextAttributes()        -> makes the window and the GL context
//           DidFinishLaunching()         -> false ends the program
//           ...frames...
//           DidEnterBackground() / WillEnterForeground()  on minimise and restore
//           delete the application       -> at exit
//
// At most one application exists at a time; `Instance` finds it. Main thread only.
#pragma once

namespace Engine {

/// Bit depths of the GL surface the application asks for.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    friend bool operator==(const ContextAttributes&, const ContextAttributes&) = default;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application that exists now, or null.
    static Application* Instance();

    virtual ContextAttributes GLContextAttributes() const { return {}; }
    virtual bool DidFinishLaunching() = 0;
    virtual void DidEnterBackground() = 0;
    virtual void WillEnterForeground() = 0;
};

} // namespace Engine
