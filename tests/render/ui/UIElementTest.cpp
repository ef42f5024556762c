#include "render/ui/UIElement.h"

#include "core/input/InputDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// An element that writes what reaches it into a shared log and runs an optional action in each step.
class Probe : public UIElement {
public:
    Probe(std::string name, Log& log, int takes = 0) : m_name(std::move(name)), m_log(log), m_takes(takes) {}

    void Simulate(float /*dt*/) override {
        m_log.push_back(m_name + ".sim");
        if (onSimulate)
            onSimulate();
    }
    void Frame() override { m_log.push_back(m_name + ".frame"); }
    void Render(Renderer& /*renderer*/) override { m_log.push_back(m_name + ".draw"); }
    int ProcessMessage(InputMessage const& msg) override {
        m_log.push_back(m_name + ".msg" + std::to_string(msg.type));
        if (onMessage)
            onMessage();
        return m_takes;
    }

    std::function<void()> onSimulate;
    std::function<void()> onMessage;

private:
    std::string m_name;
    Log& m_log;
    int m_takes;
};

// The four devices the tree reads, registered for the test's lifetime, and the way the engine's listeners write
// them: save, write, let the tree look, save again.
class UITreeTest : public ::testing::Test {
protected:
    void Touch(int x, int y, uint8_t state) {
        m_touch.SaveState();
        m_touch.SetTouch(0, x, y, state);
        m_root.ProcessInput();
        m_touch.SaveState();
    }
    Renderer& AnyRenderer() { return *reinterpret_cast<Renderer*>(&m_log); } // never dereferenced by probes

    KeyboardDevice m_keyboard;
    TypingDevice m_typing;
    MouseDevice m_mouse;
    TouchDevice m_touch;
    Log m_log;
    Probe m_root{"root", m_log};
};

std::vector<UIElement*> Children(UIElement const& e) {
    std::vector<UIElement*> out;
    for (int i = 0; i < e.GetChildCount(); ++i)
        out.push_back(e.GetChild(i));
    return out;
}

TEST_F(UITreeTest, KeepOnTopChildrenStayLast) {
    Probe a("a", m_log), b("b", m_log), c("c", m_log), t("t", m_log), u("u", m_log);
    t.SetFlags(UIElement::kDefaultFlags | UIFlag::KeepOnTop);
    a.Open(&m_root);
    b.Open(&m_root);
    t.Open(&m_root);
    c.Open(&m_root);
    EXPECT_EQ(Children(m_root), (std::vector<UIElement*>{&a, &b, &c, &t}));
    m_root.AddChild(&u, UIElement::kDefaultFlags | UIFlag::KeepOnTop);
    c.Close();
    c.Open(&m_root);
    EXPECT_EQ(Children(m_root), (std::vector<UIElement*>{&a, &b, &c, &t, &u}));
    m_root.AddChild(&b, 7);
    EXPECT_EQ(Children(m_root), (std::vector<UIElement*>{&a, &b, &c, &t, &u}));
    EXPECT_EQ(m_root.GetChildFlags(1), 7);
}

TEST_F(UITreeTest, FlagsGateEachWalk) {
    Probe shown("shown", m_log), undrawn("undrawn", m_log), hidden("hidden", m_log), below("below", m_log);
    shown.Open(&m_root);
    m_root.AddChild(&undrawn, UIFlag::Simulate | UIFlag::Frame | UIFlag::Input);
    hidden.Open(&m_root);
    hidden.SetFlags(UIFlag::Simulate | UIFlag::Frame | UIFlag::Input);
    below.Open(&hidden);

    m_root.SimulateAll(0.01f);
    m_root.FrameAll();
    m_root.RenderAll(AnyRenderer());
    EXPECT_EQ(m_log, (Log{"root.sim", "shown.sim", "undrawn.sim", "hidden.sim", "below.sim", "root.frame",
                          "shown.frame", "undrawn.frame", "hidden.frame", "below.frame", "root.draw", "shown.draw"}));
}

TEST_F(UITreeTest, TheFrontMostChildIsOfferedAMessageFirst) {
    Probe screen("screen", m_log), back("back", m_log), front("front", m_log, 1);
    screen.Open(&m_root);
    back.Open(&screen);
    front.Open(&screen);
    Touch(10, 10, TouchDevice::kDown);
    EXPECT_EQ(m_log, (Log{"front.msg2"})) << "a taken message reaches neither siblings nor parents";

    m_log.clear();
    front.Close();
    screen.SetInputFocus(&back);
    Touch(12, 10, TouchDevice::kDown);
    EXPECT_EQ(m_log, (Log{"back.msg1"})) << "with the focus on a widget its screen never sees the touch";
}

TEST_F(UITreeTest, TouchChangesBecomeOneMessage) {
    struct Case {
        int x, y;
        uint8_t state;
        char const* expected;
    };
    const Case steps[] = {
        {5, 5, TouchDevice::kDown, "root.msg2"}, // down
        {5, 5, TouchDevice::kDown, nullptr},     // nothing changed
        {9, 5, TouchDevice::kDown, "root.msg1"}, // moved
        {9, 5, TouchDevice::kUp, "root.msg3"},   // up
        {20, 20, TouchDevice::kUp, "root.msg1"}, // a hovering mouse moves without a press
        {20, 20, 3, "root.msg2"},                // the engine's other down state
    };
    for (Case const& step : steps) {
        m_log.clear();
        Touch(step.x, step.y, step.state);
        EXPECT_EQ(m_log, step.expected ? Log{step.expected} : Log{}) << step.x << "," << int(step.state);
    }
}

TEST_F(UITreeTest, KeysAndTypedCharactersBecomeMessages) {
    m_keyboard.SaveState();
    m_keyboard.SetKey(65, true);
    m_keyboard.SetKey(255, true);
    m_typing.SetCharacter(L'q');
    m_root.ProcessInput();
    EXPECT_EQ(m_log, (Log{"root.msg5", "root.msg7"})) << "key 255 is never looked at";
    m_keyboard.SaveState();
    m_typing.SaveState();
    m_log.clear();
    m_keyboard.SetKey(65, false);
    m_root.ProcessInput();
    EXPECT_EQ(m_log, (Log{"root.msg6"}));
}

TEST_F(UITreeTest, AFocusHolderThatLetsGoPassesTheTouchOn) {
    Probe wheel("wheel", m_log);
    wheel.Open(&m_root);
    wheel.SetInputFocus(&wheel);
    wheel.onMessage = [&wheel] { wheel.SetInputFocus(nullptr); };
    Touch(1, 1, TouchDevice::kDown);
    // The root offers the re-sent touch to its children first, the wheel among them.
    EXPECT_EQ(m_log, (Log{"wheel.msg2", "wheel.msg2", "root.msg2"}));
    EXPECT_EQ(m_root.GetInputElement(), &m_root);

    wheel.SetInputFocus(&m_root);
    EXPECT_EQ(wheel.GetInputFocus(), nullptr) << "focusing the root clears the focus";
}

TEST_F(UITreeTest, AClosedElementStillReachesItsRoot) {
    Probe screen("screen", m_log), widget("widget", m_log);
    screen.Open(&m_root);
    widget.Open(&screen);
    screen.Close();
    EXPECT_EQ(widget.GetRoot(), &m_root);
    EXPECT_FALSE(screen.IsOpen());
    Probe other("other", m_log);
    other.Open(&m_root);
    EXPECT_EQ(Children(m_root), (std::vector<UIElement*>{&other}));
}

// Destroying elements in any order leaves nobody pointing at them; the sanitizer build proves no freed element is
// touched.
TEST_F(UITreeTest, ElementsMayBeDestroyedInAnyOrder) {
    auto screen = std::make_unique<Probe>("screen", m_log);
    auto widget = std::make_unique<Probe>("widget", m_log);
    auto closed = std::make_unique<Probe>("closed", m_log);
    screen->Open(&m_root);
    widget->Open(screen.get());
    closed->Open(screen.get());
    closed->Close();
    widget->SetInputFocus(widget.get());
    m_root.SetRenderFocus(closed.get());

    screen.reset(); // the parent goes first
    EXPECT_EQ(widget->GetParent(), nullptr);
    EXPECT_EQ(closed->GetParent(), nullptr);
    EXPECT_EQ(m_root.GetInputFocus(), nullptr) << "the focus was on an element that hung on the screen";
    EXPECT_EQ(m_root.GetRenderFocus(), nullptr);
    EXPECT_EQ(m_root.GetChildCount(), 0);
    widget.reset();
    closed.reset();
    m_root.SimulateAll(0);
    m_root.ProcessInput();
}

// A dialog takes the focus from the element holding it and gives it back on closing; whatever happened while it
// was up, the focus never stays with an element that can no longer be touched.
TEST_F(UITreeTest, ADialogGivesBackTheFocusOnlyToAnElementStillInTheTree) {
    enum Holder { Saved, Other, Nobody };
    UIElement* held = nullptr; // what the dialog noted as holding the focus before it
    struct Case {
        char const* meanwhile;
        std::function<void(Probe& screen, Probe& saved, Probe& dialog, Probe& other)> change;
        Holder after;
    };
    const Case cases[] = {
        {"nothing", [](Probe&, Probe&, Probe&, Probe&) {}, Saved},
        {"the saved one closed", [](Probe&, Probe& saved, Probe&, Probe&) { saved.Close(); }, Nobody},
        {"the saved one's screen closed", [](Probe& screen, Probe&, Probe&, Probe&) { screen.Close(); }, Nobody},
        {"another took the focus", [](Probe&, Probe&, Probe&, Probe& other) { other.SetInputFocus(&other); }, Other},
        {"the dialog opened again", [&held](Probe&, Probe&, Probe& dialog, Probe&) { dialog.TakeInputFocus(held); },
         Saved},
    };
    for (Case const& c : cases) {
        Probe screen("screen", m_log), saved("saved", m_log), dialog("dialog", m_log), other("other", m_log);
        screen.Open(&m_root);
        saved.Open(&screen);
        other.Open(&m_root);
        saved.SetInputFocus(&saved);
        held = nullptr;
        dialog.Open(&m_root);
        dialog.TakeInputFocus(held);
        EXPECT_EQ(m_root.GetInputFocus(), &dialog) << c.meanwhile;
        c.change(screen, saved, dialog, other);
        dialog.RestoreInputFocus(held);
        dialog.Close();
        UIElement* const expected[] = {&saved, &other, nullptr};
        EXPECT_EQ(m_root.GetInputFocus(), expected[c.after]) << c.meanwhile;
        m_root.SetInputFocus(nullptr);
    }

    // A saved element destroyed meanwhile is only compared, never touched (the sanitizer build checks).
    auto gone = std::make_unique<Probe>("gone", m_log);
    gone->Open(&m_root);
    Probe dialog("dialog", m_log);
    gone->SetInputFocus(gone.get());
    dialog.Open(&m_root);
    dialog.TakeInputFocus(held);
    gone.reset();
    dialog.RestoreInputFocus(held);
    EXPECT_EQ(m_root.GetInputFocus(), nullptr);
}

// While a dialog is up, a screen that starts, a lesson or a wipe may set or clear the focus: the dialog keeps it,
// so that touches still reach it, and gives it on closing to what was asked for meanwhile. Dialogs opened over one
// another keep their order, whichever closes first.
TEST_F(UITreeTest, AnOpenDialogKeepsTheFocusUntilItCloses) {
    UIElement* underHeld = nullptr;
    UIElement* overHeld = nullptr;
    Probe screen("screen", m_log), widget("widget", m_log), under("under", m_log), over("over", m_log);
    Probe inside("inside", m_log);
    screen.Open(&m_root);
    widget.Open(&screen);
    struct Case {
        char const* meanwhile;
        std::function<void()> change;
        UIElement* after; // the focus once both dialogs closed, the upper first
    };
    const Case cases[] = {
        {"the screen cleared the focus", [&] { screen.SetInputFocus(nullptr); }, nullptr},
        {"a widget of the screen took it", [&] { widget.SetInputFocus(&widget); }, &widget},
    };
    for (Case const& c : cases) {
        screen.SetInputFocus(&screen);
        under.Open(&m_root);
        under.TakeInputFocus(underHeld);
        over.Open(&m_root);
        over.TakeInputFocus(overHeld);
        c.change();
        EXPECT_EQ(m_root.GetInputFocus(), &over) << c.meanwhile;
        over.RestoreInputFocus(overHeld);
        over.Close();
        EXPECT_EQ(m_root.GetInputFocus(), &under) << c.meanwhile;
        under.RestoreInputFocus(underHeld);
        under.Close();
        EXPECT_EQ(m_root.GetInputFocus(), c.after) << c.meanwhile;
    }

    // The lower dialog closes first: the upper one gives the focus where the lower one would have.
    widget.SetInputFocus(&widget);
    under.Open(&m_root);
    under.TakeInputFocus(underHeld);
    over.Open(&m_root);
    over.TakeInputFocus(overHeld);
    under.RestoreInputFocus(underHeld);
    under.Close();
    EXPECT_EQ(m_root.GetInputFocus(), &over);
    over.RestoreInputFocus(overHeld);
    over.Close();
    EXPECT_EQ(m_root.GetInputFocus(), &widget);

    // An element of the dialog itself still sets the focus at once.
    under.Open(&m_root);
    under.TakeInputFocus(underHeld);
    inside.Open(&under);
    inside.SetInputFocus(&inside);
    EXPECT_EQ(m_root.GetInputFocus(), &inside);
    under.Close();
}

TEST_F(UITreeTest, WalksSurviveChangesMadeDuringThem) {
    Probe a("a", m_log), c("c", m_log), late("late", m_log);
    auto b = std::make_unique<Probe>("b", m_log);
    a.Open(&m_root);
    b->Open(&m_root);
    c.Open(&m_root);
    a.onSimulate = [&] {
        b.reset();          // a sibling is destroyed
        a.Close();          // and the element closes itself
        late.Open(&m_root); // a child opened during the walk is reached in it
    };
    m_root.SimulateAll(0.01f);
    EXPECT_EQ(m_log, (Log{"root.sim", "a.sim", "c.sim", "late.sim"}));
}

} // namespace
