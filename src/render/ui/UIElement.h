// The tree of screens, panels and widgets.
//
//     class PauseMenu : public UIElement {
//     public:
//         void Open(UIElement* parent) override {   // build or reset, then attach
//             m_resume.ResetInput();
//             UIElement::Open(parent);
//             m_resume.Open(this);
//         }
//         void Simulate(float dt) override { if (m_resume.GetButtonReleased()) Close(); }
//         void Render(Renderer& r) override { m_box.Render(r); }   // children draw after this
//     };
//
// The game scene drives the root: `ProcessInput` whenever the input devices changed, `SimulateAll` per fixed
// step, `FrameAll` once per frame and `RenderAll` from its draw. Parents come before their children and children go
// in list order; input goes the other way: the front-most child (keep-on-top children, then the latest opened) is
// offered a message first, and a parent handles it only when no child took it. An element that holds the input
// focus receives every message, and only its subtree sees them.
//
// Ownership: elements never own their children or render nodes; screens hold them as members and attach and
// detach them. An element may be destroyed at any time and in any order: it leaves its parent's list, forgets the
// focus it held and its children forget it as their parent. Closing or destroying elements while a walk is running
// is safe. Thread: main thread only.
#pragma once

#include "core/containers/Array.h"
#include "render/draw/RenderNode.h"
#include "render/ui/InputMessage.h"
#include "render/ui/Layout.h"

class IInputDevice;
class KeyboardDevice;
class TouchDevice;
class TypingDevice;
class MouseDevice;

// Which walks reach an element; set both in a child's entry and in the element's own flags.
namespace UIFlag {
enum : int {
    Simulate = 1,
    Frame = 2,
    Input = 4,
    Render = 8,
    KeepOnTop = 16,
};
} // namespace UIFlag

class UIElement : public RenderNode {
public:
    static constexpr int kDefaultFlags = UIFlag::Simulate | UIFlag::Frame | UIFlag::Input | UIFlag::Render;

    struct Child {
        UIElement* element = nullptr;
        int flags = 0;
    };

    UIElement();
    UIElement(UIElement const& other);
    UIElement& operator=(UIElement const& other);
    ~UIElement() override;

    // Draws nothing: elements override Render (one pass) or RenderPass (several).
    int RenderPass(int pass, Renderer& renderer) override;

    virtual void Open(UIElement* parent);
    virtual void Close();
    virtual int ProcessMessage(InputMessage const& msg);
    virtual void Simulate(float dt);
    virtual void Frame();
    virtual int ProcessMessageRecursive(InputMessage const& msg);
    virtual void RenderBegin(Renderer& renderer);
    virtual void RenderEnd(Renderer& renderer);

    void SetParent(UIElement* parent);
    UIElement* GetParent() const { return m_parent; }
    UIElement* GetRoot();
    bool IsOpen() const;

    void AddChild(UIElement* child, int flags);
    void RemoveChild(UIElement* child);
    void RemoveChildren() { m_children.RemoveAll(); }
    UIElement* GetChild(int i) const { return m_children[i].element; }
    int GetChildFlags(int i) const { return m_children[i].flags; }
    int GetChildCount() const { return m_children.Count(); }
    bool HasElement(UIElement const* element) const;

    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    bool IsFlagSet(int flags) const { return (m_flags & flags) != 0; }
    Layout& GetLayout() { return m_layout; }
    Layout const& GetLayout() const { return m_layout; }

    void AddRenderFront(RenderNode* node);
    void AddRenderBack(RenderNode* node);
    void RemoveRender(RenderNode* node);
    void RemoveAllRenderObjects();

    // Focus lives in the root; any element may set or read it. Setting the root itself clears it.
    // An open dialog (below) keeps the focus until it closes: while one holds it, an element outside the dialog
    // that sets or clears the focus only changes what the dialogs give it back to, the lowest of them when one
    // was opened over another. A screen that starts, a lesson or a transition thus never leaves a dialog on
    // screen that touches no longer reach.
    void SetInputFocus(UIElement* element);
    UIElement* GetInputFocus();
    // For a dialog that takes every touch while it is up. `TakeInputFocus` makes this element the focus and notes
    // in `saved` what held it before; opened again while it holds the focus, `saved` keeps what it had. A dialog
    // takes the focus from any holder, another dialog too. `saved` must live as long as the dialog (a member).
    // `RestoreInputFocus` gives the focus back as the dialog closes, and only while this element still holds it:
    // to `saved` if that is still in the tree, else to nobody, since an element closed or destroyed meanwhile
    // would swallow every touch and nothing could be played. `saved` is compared, never used. A dialog closing
    // beneath another hands `saved` on to the one above it instead.
    void TakeInputFocus(UIElement*& saved);
    void RestoreInputFocus(UIElement* saved);
    // The focus, or the root when nothing holds it: where input messages go.
    UIElement* GetInputElement();
    void SetRenderFocus(UIElement* element);
    UIElement* GetRenderFocus();

    void SimulateAll(float dt);
    void FrameAll();
    void RenderAll(Renderer& renderer);
    // Root only: turns the changes of the input devices into messages.
    void ProcessInput();

protected:
    TouchDevice* m_touch = nullptr;
    MouseDevice* m_mouse = nullptr;
    KeyboardDevice* m_keyboard = nullptr;
    TypingDevice* m_typing = nullptr;

private:
    template <typename Visit>
    void Walk(int bit, Visit visit);
    void ForgetDependent(UIElement* element);
    void ForgetFocusWithin(UIElement const* element);
    UIElement** DialogFocusSlot(UIElement* root);
    void PutInputFocus(UIElement* element);
    void SendTouch();

    Layout m_layout;
    QEL::Array<Child> m_children;
    QEL::Array<RenderNode*> m_front;
    QEL::Array<RenderNode*> m_back;
    UIElement* m_parent = nullptr;
    UIElement* m_inputFocus = nullptr;
    // Set once this element took the focus as a dialog: where it notes what it gives the focus back to.
    UIElement** m_focusReturn = nullptr;
    UIElement* m_renderFocus = nullptr;
    int m_flags = kDefaultFlags;
    // Elements whose parent pointer names this one, listed or closed; they forget it when it goes.
    QEL::Array<UIElement*> m_dependents;
};
