// The library's entry point: the engine host calls it once the library is loaded, before anything else.
// It creates the game's application object, which the host then finds with `Engine::Application::Instance()`
// and drives through launch, background, foreground and exit. Calling it again replaces the application.
// `quillory_app_exit` destroys the application; the host calls it last, after the engine's scene is gone.
#pragma once

extern "C" void quillory_app_init();
extern "C" void quillory_app_exit();
