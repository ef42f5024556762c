// Short-lived, time-driven drawables and the pools that keep them.
//
//     EffectList<Particle> m_sparkles;
//     m_sparkles.Refill(48);                                 // every item is allocated here, the first time
//     for (int i = 0; i < m_sparkles.GetCount(); ++i) m_sparkles.GetItem(i).Initialize(VB::pGameVB);
//     ...
//     if (Particle* p = m_sparkles.GetInactive()) p->Start(0.8f, 0);   // spawn; skip when the pool is used up
//     m_sparkles.Simulate(dt);                               // each fixed step
//     m_sparkles.Frame();                                    // once a frame
//     m_sparkles.Render(renderer);                           // the active ones, larger sort keys first
//
// An effect is switched on and off, advanced in the fixed steps and drawn by sort key. A pool owns a fixed set of
// effects made up front; spawning, simulating and drawing allocate nothing. A pool is itself an effect, so pools
// nest inside other effects. An owner that sets its pool up again for every level refills it: a pool that already
// holds that many items gives each back as new in place (`T::Recycle`) and keeps what they allocated, so a new
// level builds no particle again. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "render/draw/RenderNode.h"

// A node of an intrusive circular list; a detached node points to itself both ways. Copies start detached, and a
// node leaves its list when it is destroyed.
class InterLink {
public:
    InterLink() = default;
    InterLink(InterLink const& /*other*/) {}
    // A node keeps its own place in its own list whatever it is assigned.
    InterLink& operator=(InterLink const& /*other*/) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    ~InterLink() { Unlink(); }

    bool IsLinked() const { return m_next != this; }
    InterLink* Next() const { return m_next; }
    InterLink* Previous() const { return m_previous; }
    // Joins the neighbours to each other and detaches this node.
    InterLink* Unlink() {
        m_previous->m_next = m_next;
        m_next->m_previous = m_previous;
        m_next = m_previous = this;
        return this;
    }
    // Links this (detached) node in front of `before`.
    void InsertBefore(InterLink* before) {
        Unlink();
        m_previous = before->m_previous;
        m_next = before;
        before->m_previous->m_next = this;
        before->m_previous = this;
    }

private:
    InterLink* m_previous = this;
    InterLink* m_next = this;
};

class Effect : public RenderNode {
public:
    Effect() = default;
    Effect(Effect const&) = default;
    Effect& operator=(Effect const&) = default;
    ~Effect() override = default;

    virtual void Simulate(float dt) = 0;
    virtual void Frame() = 0;
    // Called before the active flag changes to a new value.
    virtual void ActiveStateChange(bool /*active*/) {}

    void SetActive(bool active) {
        if (active != m_active)
            ActiveStateChange(active);
        m_active = active;
    }
    bool IsActive() const { return m_active; }
    void SetSortKey(float key) { m_sortKey = key; }
    float GetSortKey() const { return m_sortKey; }

private:
    bool m_active = false;
    float m_sortKey = 0;
};

template <typename T>
class EffectList : public Effect {
public:
    // Passes a pool offers its items in one draw before it drops the unfinished ones.
    static constexpr int kMaxPasses = 10;

    struct Object;
    // A node that knows its item, so that walking the draw order needs no pointer arithmetic.
    struct Link : InterLink {
        Object* owner = nullptr;
    };
    struct Object : T {
        Object() { link.owner = this; }
        Object(Object const& other) : T(other) { link.owner = this; }
        Object& operator=(Object const& other) {
            T::operator=(other);
            return *this;
        }
        ~Object() override = default;
        Link link;
    };

    EffectList() = default;
    EffectList(EffectList const& other) : Effect(), m_items(other.m_items) { CopyOrder(other); }
    EffectList& operator=(EffectList const& other) {
        if (this != &other) {
            m_list.Unlink();
            m_items = other.m_items;
            CopyOrder(other);
        }
        return *this;
    }
    ~EffectList() override { ClearOrder(); }

    // Appends n inactive items; their sort keys are their indices.
    void Push(int n) {
        ClearOrder();
        m_items.EnsureCapacity(n);
        for (int i = 0; i < n; ++i) {
            Object& item = m_items.Push();
            item.SetSortKey(static_cast<float>(m_items.Count() - 1));
        }
    }
    // As RemoveAll then Push(n), but a pool that already holds n items keeps them and recycles each in place: T's
    // Recycle puts an item back as its owner's set-up expects a new one, keeping the memory it holds.
    void Refill(int n) {
        if (m_items.Count() != n) {
            RemoveAll();
            Push(n);
            return;
        }
        ClearOrder();
        for (int i = 0; i < n; ++i) {
            Object& item = m_items[i];
            item.Recycle();
            item.SetSortKey(static_cast<float>(i));
        }
        SetActive(false);
    }
    // The first inactive item, or null when all are in use.
    T* GetInactive() {
        for (Object& item : m_items)
            if (!item.IsActive())
                return &item;
        return nullptr;
    }
    int GetActiveCount() const {
        int active = 0;
        for (Object const& item : m_items)
            active += item.IsActive() ? 1 : 0;
        return active;
    }
    int GetCount() const { return m_items.Count(); }
    T& GetItem(int i) { return m_items[i]; }
    T const& GetItem(int i) const { return m_items[i]; }
    void RemoveAll() {
        ClearOrder();
        m_items.RemoveAll();
        SetActive(false);
    }

    void Simulate(float dt) override {
        for (Object& item : m_items)
            if (item.IsActive())
                item.Simulate(dt);
    }
    void Frame() override {
        for (Object& item : m_items)
            if (item.IsActive())
                item.Frame();
    }
    void Render(Renderer& renderer) override {
        if (m_items.IsEmpty())
            return;
        ClearOrder();
        for (Object& item : m_items)
            if (item.IsActive())
                Insert(item);
        for (int pass = 0; pass < kMaxPasses && m_list.IsLinked(); ++pass) {
            for (InterLink* node = m_list.Next(); node != &m_list;) {
                InterLink* next = node->Next();
                if (ObjectOf(node).RenderPass(pass, renderer))
                    node->Unlink();
                node = next;
            }
        }
        ClearOrder();
    }
    int RenderPass(int pass, Renderer& renderer) override {
        if (pass == 0)
            Render(renderer);
        return 1;
    }

    // The items in the order of the last draw's list, for inspection.
    int GetOrderCount() const {
        int n = 0;
        for (InterLink* node = m_list.Next(); node != &m_list; node = node->Next())
            ++n;
        return n;
    }

private:
    static Object& ObjectOf(InterLink* node) { return *static_cast<Link*>(node)->owner; }
    // Larger keys first; equal keys keep array order.
    void Insert(Object& item) {
        InterLink* node = m_list.Next();
        while (node != &m_list && ObjectOf(node).GetSortKey() >= item.GetSortKey())
            node = node->Next();
        item.link.InsertBefore(node);
    }
    void ClearOrder() {
        while (m_list.IsLinked())
            m_list.Next()->Unlink();
    }
    void CopyOrder(EffectList const& other) {
        ClearOrder();
        for (InterLink* node = other.m_list.Next(); node != &other.m_list; node = node->Next()) {
            const auto index = static_cast<int>(&ObjectOf(node) - other.m_items.Data());
            m_items[index].link.InsertBefore(&m_list);
        }
    }

    QEL::Array<Object> m_items;
    InterLink m_list; // the sentinel of the draw order
};
