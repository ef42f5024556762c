/*
 * Checks the pieces that make up a frame, then a whole frame: scheduler, event dispatcher, view
 * mapping, camera and last the director with a real GL context. Callbacks append to a log, so one
 * comparison shows both which of them ran and in what order. Director::Get() hands out a shared
 * object, so its test purges it before use and again at the end.
 */
#include "platform/engine/Director.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Point;
using Engine::ResolutionPolicy;
using Engine::Size;

TEST(Scheduler, RunsInOrderAndCopesWithChangesWhileRunning) {
    Engine::Scheduler scheduler;
    std::string log;
    // Only the addresses matter: an entry is found again by its target and name together.
    int a = 0, b = 0, c = 0;
    scheduler.Schedule(&a, "first", [&](float) { log += 'a'; });
    scheduler.Schedule(&b, "second", [&](float) {
        log += 'b';
        scheduler.Unschedule(&c, "third");                          // removed before its turn: does not run
        scheduler.Schedule(&b, "late", [&](float) { log += 'l'; }); // added now: runs from the next frame
    });
    scheduler.Schedule(&c, "third", [&](float) { log += 'c'; });
    scheduler.Schedule(&a, "first", [&](float dt) { log += dt == 0.5f ? 'A' : '?'; }); // replaced, keeps its place
    scheduler.Update(0.5f);
    // "first" runs as its replacement and logs A, then "second" logs b, removes "third" and adds
    // "late", which has to wait for the next Update.
    EXPECT_EQ(log, "Ab");
    log.clear();
    // Drops both entries of b, "second" and the waiting "late", so only A is left.
    scheduler.UnscheduleAll(&b);
    scheduler.Update(0.5f);
    EXPECT_EQ(log, "A");
}

TEST(EventDispatcher, CallsByPriorityThenRegistrationAndSurvivesRemoval) {
    Engine::EventDispatcher events;
    std::string log;
    // Captured by reference, because the listener that removes this id is registered before the id
    // exists.
    Engine::EventDispatcher::ListenerId second = 0;
    events.AddKeyboardListener(2, {.pressed = [&](int) { log += 'z'; }});
    events.AddKeyboardListener(1, {.pressed = [&](int code) {
                                   log += std::to_string(code);
                                   events.Remove(second);
                               }});
    second = events.AddKeyboardListener(1, {.pressed = [&](int) { log += 'x'; }});
    events.AddCustomListener("ping", 1, [&] { log += 'p'; });
    events.DispatchKey(true, 7);
    events.DispatchKey(false, 7); // no listener for releases: nothing
    events.DispatchCustom("pong");
    events.DispatchCustom("ping");
    // Priority 1 comes before 2 although it was added later: 7 is logged and the x listener
    // removed before its turn, then comes z. "pong" has no listener, and "ping" adds p.
    EXPECT_EQ(log, "7zp");
}

// pixel is in the frame's pixels. view has y running down from the top of the design, gl has y
// running up from the bottom, so gl.y = 1024 - view.y: 256 becomes 768.
struct ViewCase {
    ResolutionPolicy policy;
    Size frame;
    Point pixel;
    Point view;
    Point gl;
};

TEST(GLView, MapsFramePixelsToDesignCoordinates) {
    const ViewCase cases[] = {
        // the same shape: both policies scale by 2
        {ResolutionPolicy::ExactFit, {1152, 2048}, {576, 1024}, {288, 512}, {288, 512}},
        {ResolutionPolicy::NoBorder, {1152, 2048}, {0, 0}, {0, 0}, {0, 1024}},
        // wider frame: exact fit stretches x; no border scales both by 2 and crops top and bottom
        {ResolutionPolicy::ExactFit, {1152, 1024}, {1152, 1024}, {576, 1024}, {576, 0}},
        {ResolutionPolicy::NoBorder, {1152, 1024}, {0, 0}, {0, 256}, {0, 768}},
    };
    for (const ViewCase& c : cases) {
        Engine::GLView view("t", c.frame);
        view.SetDesignResolution({576, 1024}, c.policy);
        EXPECT_EQ(view.ToView(c.pixel), c.view) << static_cast<int>(c.policy) << " " << c.frame.width;
        EXPECT_EQ(view.ToGL(c.pixel), c.gl) << static_cast<int>(c.policy) << " " << c.frame.width;
    }
    Engine::GLView cropped("t", {1152, 1024});
    cropped.SetDesignResolution({576, 1024}, ResolutionPolicy::NoBorder);
    // The scale is the larger of 1152 / 576 = 2 and 1024 / 1024 = 1, so the design covers 1152 x
    // 2048. The 1024 rows too many are split evenly, which puts y at -512. Pixel row 0 is then
    // design row 512 / 2 = 256, as in the last case above.
    EXPECT_EQ(cropped.DesignViewport(), (Engine::Viewport{0, -512, 1152, 2048}));
}

TEST(Camera, AdditionalProjectionCancelsTheCamerasOwn) {
    auto camera = Engine::Camera::CreatePerspective(60, 0.5f, 350, 5000);
    Engine::Mat4 inverse;
    ASSERT_TRUE(Engine::Invert(camera->Projection(), inverse));
    // A matrix times its inverse is the identity, so whatever the camera's own projection does
    // must vanish from the combined result.
    camera->SetAdditionalProjection(inverse);
    const Engine::Mat4 result = camera->ViewProjection();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(result.At(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
    // A default Mat4 has no inverse, and Invert has to say so instead of dividing by zero.
    Engine::Mat4 singular;
    EXPECT_FALSE(Engine::Invert(singular, inverse));
}

struct CountingLayer : Engine::Layer {
    explicit CountingLayer(std::vector<std::string>& out) : log(out) {}
    void Update(float) override { log.push_back("update"); }
    void Draw(Engine::Renderer& renderer, const Engine::Mat4&, uint32_t) override {
        log.push_back("draw");
        renderer.AddCommand(&command);
    }
    // A reference to the test's own vector, since the layer itself is moved into the scene. The
    // vector has to outlive the layer, which the Purge at the end of the test sees to.
    std::vector<std::string>& log;
    // A member, not a local of Draw: the renderer is given its address.
    Engine::CustomCommand command{[this] { log.push_back("command"); }};
};

TEST(Director, UpdatesThenDrawsOncePerFrameOnlyWhileAnimating) {
    // Made before the view and destroyed after the other locals, since drawing a frame needs a GL
    // context.
    GlContext gl(32, 32);
    Engine::Director& director = Engine::Director::Get();
    director.Purge();
    director.SetView(std::make_unique<Engine::GLView>("t", Size{32, 32}));
    std::vector<std::string> log;
    auto scene = std::make_unique<Engine::Scene>();
    auto layer = std::make_unique<CountingLayer>(log);
    layer->ScheduleUpdate();
    auto camera = Engine::Camera::CreatePerspective(60, 0.5f, 1, 10);
    camera->SetCameraFlag(Engine::CameraFlag::User1);
    layer->AddChild(std::move(camera));
    layer->SetCameraMask(Engine::CameraFlag::User1); // seen by its own camera only, not by the scene's default
    scene->AddChild(std::move(layer));
    director.RunWithScene(std::move(scene));

    EXPECT_TRUE(director.DrawFrame(0.016));
    // One "draw" also shows that the camera mask works: seen by the scene's default camera as
    // well, the layer would be drawn twice.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "draw", "command"}));
    director.StopAnimation();
    EXPECT_FALSE(director.DrawFrame(0.016));
    EXPECT_EQ(log.size(), 3u);
    director.StartAnimation();
    EXPECT_TRUE(director.DrawFrame(0.016));
    EXPECT_EQ(log.size(), 6u);
    // The call refused while stopped does not count as a frame.
    EXPECT_EQ(director.FrameCount(), 2u);

    director.Purge(); // the layer goes, and with it its scheduled update
    EXPECT_FALSE(director.DrawFrame(0.016));
    EXPECT_EQ(log.size(), 6u);
}

} // namespace
