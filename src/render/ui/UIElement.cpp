#include "render/ui/UIElement.h"

#include "core/input/InputDevice.h"

namespace {

constexpr int kTouchSlot = 0;

// A touch slot in this state counts as down; the engine reports 3 or 4.
constexpr int kTouchBegan = 3;

template <typename T>
T* FindDevice(char const* name) {
    return dynamic_cast<T*>(Singleton<InputDevicePool>::GetInstance()->GetDevice(name));
}

bool IsDown(int state) {
    return state == kTouchBegan || state == TouchDevice::kDown;
}

// More dialogs than are ever open over one another; it only bounds the walk should their notes form a ring.
constexpr int kMostStackedDialogs = 16;

} // namespace

UIElement::UIElement()
    : m_touch(FindDevice<TouchDevice>("touch")),
      m_mouse(FindDevice<MouseDevice>("mouse")),
      m_keyboard(FindDevice<KeyboardDevice>("keyboard")),
      m_typing(FindDevice<TypingDevice>("typing")) {}

UIElement::UIElement(UIElement const& other)
    : RenderNode(other),
      m_touch(other.m_touch),
      m_mouse(other.m_mouse),
      m_keyboard(other.m_keyboard),
      m_typing(other.m_typing),
      m_layout(other.m_layout),
      m_children(other.m_children),
      m_front(other.m_front),
      m_back(other.m_back),
      m_flags(other.m_flags) {
    SetParent(other.m_parent);
}

UIElement& UIElement::operator=(UIElement const& other) {
    if (this == &other)
        return *this;
    m_layout = other.m_layout;
    m_children = other.m_children;
    m_front = other.m_front;
    m_back = other.m_back;
    m_flags = other.m_flags;
    SetParent(other.m_parent);
    return *this;
}

UIElement::~UIElement() {
    // The root must not keep a focus on this element or on anything that hangs only on it.
    GetRoot()->ForgetFocusWithin(this);
    if (m_parent) {
        m_parent->RemoveChild(this);
        SetParent(nullptr);
    }
    // Whoever still names this element as parent, listed or closed, forgets it.
    for (UIElement* dependent : m_dependents)
        dependent->m_parent = nullptr;
    m_dependents.RemoveAll();
}

void UIElement::ForgetFocusWithin(UIElement const* element) {
    if (m_inputFocus == element)
        m_inputFocus = nullptr;
    if (m_renderFocus == element)
        m_renderFocus = nullptr;
    for (UIElement const* dependent : element->m_dependents)
        ForgetFocusWithin(dependent);
}

void UIElement::ForgetDependent(UIElement* element) {
    const int at = m_dependents.IndexOf(element);
    if (at >= 0)
        m_dependents.Remove(at);
}

void UIElement::SetParent(UIElement* parent) {
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->ForgetDependent(this);
    m_parent = parent;
    if (parent)
        parent->m_dependents.Push(this);
}

UIElement* UIElement::GetRoot() {
    UIElement* e = this;
    while (e->m_parent)
        e = e->m_parent;
    return e;
}

bool UIElement::IsOpen() const {
    if (!m_parent)
        return false;
    for (Child const& child : m_parent->m_children)
        if (child.element == this)
            return true;
    return false;
}

int UIElement::RenderPass(int /*pass*/, Renderer& /*renderer*/) {
    return 1;
}

void UIElement::Open(UIElement* parent) {
    if (parent)
        parent->AddChild(this, kDefaultFlags);
}

void UIElement::Close() {
    if (m_parent)
        m_parent->RemoveChild(this);
}

int UIElement::ProcessMessage(InputMessage const& /*msg*/) {
    return 0;
}
void UIElement::Simulate(float /*dt*/) {}
void UIElement::Frame() {}
void UIElement::RenderBegin(Renderer& /*renderer*/) {}
void UIElement::RenderEnd(Renderer& /*renderer*/) {}

void UIElement::AddChild(UIElement* child, int flags) {
    child->SetParent(this);
    int firstOnTop = -1;
    for (int i = 0; i < m_children.Count(); ++i) {
        Child& entry = m_children[i];
        if (firstOnTop < 0 && ((entry.flags & UIFlag::KeepOnTop) || entry.element->IsFlagSet(UIFlag::KeepOnTop)))
            firstOnTop = i;
        if (entry.element == child) {
            entry.flags = flags;
            return;
        }
    }
    const bool onTop = (flags & UIFlag::KeepOnTop) || child->IsFlagSet(UIFlag::KeepOnTop);
    if (firstOnTop < 0 || onTop)
        m_children.Push(Child{child, flags});
    else
        m_children.Insert(firstOnTop, Child{child, flags});
}

void UIElement::RemoveChild(UIElement* child) {
    for (int i = 0; i < m_children.Count(); ++i) {
        if (m_children[i].element == child) {
            m_children.Remove(i);
            return;
        }
    }
}

bool UIElement::HasElement(UIElement const* element) const {
    if (element == this)
        return true;
    for (Child const& child : m_children)
        if (child.element->HasElement(element))
            return true;
    return false;
}

void UIElement::AddRenderFront(RenderNode* node) {
    if (m_front.IndexOf(node) < 0)
        m_front.Push(node);
}

void UIElement::AddRenderBack(RenderNode* node) {
    if (m_back.IndexOf(node) < 0)
        m_back.Push(node);
}

void UIElement::RemoveRender(RenderNode* node) {
    if (const int at = m_front.IndexOf(node); at >= 0)
        m_front.Remove(at);
    if (const int at = m_back.IndexOf(node); at >= 0)
        m_back.Remove(at);
}

void UIElement::RemoveAllRenderObjects() {
    m_front.RemoveAll();
    m_back.RemoveAll();
}

void UIElement::SetInputFocus(UIElement* element) {
    UIElement* root = GetRoot();
    if (element == root)
        element = nullptr;
    if (UIElement** slot = DialogFocusSlot(root)) {
        *slot = element;
        return;
    }
    PutInputFocus(element);
}

// Where a change of focus asked for by this element goes while an open dialog that this element is no part of
// holds the focus: the note of the lowest open dialog in the chain the holder gives the focus back through.
// Null when no such dialog holds it.
UIElement** UIElement::DialogFocusSlot(UIElement* root) {
    UIElement* holder = root->m_inputFocus;
    if (!holder || !holder->m_focusReturn || holder->HasElement(this) || !root->HasElement(holder))
        return nullptr;
    UIElement* dialog = holder;
    for (int i = 0; i < kMostStackedDialogs; ++i) {
        UIElement* below = *dialog->m_focusReturn;
        if (!below || below == dialog || !below->m_focusReturn || !root->HasElement(below))
            break;
        dialog = below;
    }
    return dialog->m_focusReturn;
}

void UIElement::PutInputFocus(UIElement* element) {
    UIElement* e = this;
    while (e->m_parent) {
        e->m_inputFocus = nullptr;
        e = e->m_parent;
    }
    e->m_inputFocus = element == e ? nullptr : element;
}

UIElement* UIElement::GetInputFocus() {
    return GetRoot()->m_inputFocus;
}

void UIElement::TakeInputFocus(UIElement*& saved) {
    UIElement* held = GetInputFocus();
    if (held != this)
        saved = held;
    m_focusReturn = &saved;
    PutInputFocus(this);
}

void UIElement::RestoreInputFocus(UIElement* saved) {
    UIElement* root = GetRoot();
    UIElement* back = saved && saved != this && root->HasElement(saved) ? saved : nullptr;
    if (root->m_inputFocus == this) {
        PutInputFocus(back);
        return;
    }
    // Closing beneath a dialog opened over it: that dialog will give the focus back to what this one would have.
    UIElement* dialog = root->m_inputFocus;
    for (int i = 0; i < kMostStackedDialogs && dialog && dialog->m_focusReturn; ++i) {
        if (*dialog->m_focusReturn == this) {
            *dialog->m_focusReturn = back;
            return;
        }
        dialog = *dialog->m_focusReturn;
    }
}

UIElement* UIElement::GetInputElement() {
    UIElement* root = GetRoot();
    return root->m_inputFocus ? root->m_inputFocus : root;
}

void UIElement::SetRenderFocus(UIElement* element) {
    UIElement* e = this;
    while (e->m_parent) {
        e->m_renderFocus = nullptr;
        e = e->m_parent;
    }
    e->m_renderFocus = element == e ? nullptr : element;
}

UIElement* UIElement::GetRenderFocus() {
    return GetRoot()->m_renderFocus;
}

// Visits the children whose entry has `bit`, reading the live list at every step: a child opened during the walk
// is reached, and one that closes (itself or others) neither breaks the walk nor is visited after it went.
template <typename Visit>
void UIElement::Walk(int bit, Visit visit) {
    for (int i = 0; i < m_children.Count();) {
        UIElement* child = m_children[i].element;
        if (m_children[i].flags & bit)
            visit(child);
        if (i < m_children.Count() && m_children[i].element == child) {
            ++i;
            continue;
        }
        // The list changed under the visit: go on behind the child if it is still listed, else at its old place.
        for (int j = 0; j < m_children.Count(); ++j) {
            if (m_children[j].element == child) {
                i = j + 1;
                break;
            }
        }
    }
}

void UIElement::SimulateAll(float dt) {
    if (!IsFlagSet(UIFlag::Simulate))
        return;
    Simulate(dt);
    Walk(UIFlag::Simulate, [dt](UIElement* child) { child->SimulateAll(dt); });
}

void UIElement::FrameAll() {
    if (!IsFlagSet(UIFlag::Frame))
        return;
    Frame();
    Walk(UIFlag::Frame, [](UIElement* child) { child->FrameAll(); });
}

void UIElement::RenderAll(Renderer& renderer) {
    UIElement* e = this;
    while (!e->m_parent && e->m_renderFocus)
        e = e->m_renderFocus;
    if (!e->IsFlagSet(UIFlag::Render))
        return;
    e->RenderBegin(renderer);
    for (int i = 0; i < e->m_back.Count(); ++i)
        e->m_back[i]->Render(renderer);
    e->Render(renderer);
    e->Walk(UIFlag::Render, [&renderer](UIElement* child) { child->RenderAll(renderer); });
    for (int i = 0; i < e->m_front.Count(); ++i)
        e->m_front[i]->Render(renderer);
    e->RenderEnd(renderer);
}

int UIElement::ProcessMessageRecursive(InputMessage const& msg) {
    if (!IsFlagSet(UIFlag::Input))
        return 0;
    for (int i = m_children.Count() - 1; i >= 0; --i) {
        if (i >= m_children.Count())
            continue; // the list shrank while a child handled the message
        Child const entry = m_children[i];
        if (entry.flags & UIFlag::Input) {
            if (const int taken = entry.element->ProcessMessageRecursive(msg))
                return taken;
        }
    }
    return ProcessMessage(msg);
}

void UIElement::SendTouch() {
    const TouchDevice::Slot now = m_touch->GetTouch(kTouchSlot);
    const TouchDevice::Slot before = m_touch->GetSavedTouch(kTouchSlot);
    InputMessage msg;
    if (IsDown(now.state) && before.state == TouchDevice::kUp)
        msg.type = InputMessage::TouchPressed;
    else if (IsDown(before.state) && now.state == TouchDevice::kUp)
        msg.type = InputMessage::TouchReleased;
    else if (now.x != before.x || now.y != before.y)
        msg.type = InputMessage::TouchMoved;
    else
        return;
    msg.x = now.x;
    msg.y = now.y;
    UIElement* target = GetInputElement();
    if (target->ProcessMessageRecursive(msg) == 0) {
        // The handling moved the focus without taking the touch: the new holder sees it once.
        UIElement* moved = GetInputElement();
        if (moved != target)
            moved->ProcessMessageRecursive(msg);
    }
}

void UIElement::ProcessInput() {
    if (m_parent)
        return;
    if (m_touch)
        SendTouch();
    const int x = m_touch ? m_touch->GetTouch(kTouchSlot).x : 0;
    const int y = m_touch ? m_touch->GetTouch(kTouchSlot).y : 0;
    if (m_keyboard) {
        const int keys = m_keyboard->GetButtonCount();
        for (int k = 0; k < keys; ++k) {
            const auto key = static_cast<unsigned char>(k);
            const bool before = m_keyboard->GetSavedButton(key) != 0;
            const bool now = m_keyboard->GetButton(key) != 0;
            if (before == now)
                continue;
            const InputMessage msg{now ? InputMessage::KeyDown : InputMessage::KeyUp, k, x, y};
            GetInputElement()->ProcessMessageRecursive(msg);
        }
    }
    if (m_typing) {
        const int typed = m_typing->GetButton(0);
        if (typed >= 0)
            GetInputElement()->ProcessMessageRecursive(InputMessage{InputMessage::CharTyped, typed, x, y});
    }
}
