// The engine's scene: a `Scene` holds layers and cameras; each frame the scene is visited once for every camera,
// and each node whose camera mask includes that camera's flag draws, usually by queueing a `CustomCommand`.
//
//     auto scene = std::make_unique<Engine::Scene>();
//     scene->AddChild(std::move(layer));       // the scene owns its children
//     Engine::Director::Get().RunWithScene(std::move(scene));
//
// There is one level of nodes below the scene in this game, but children nest as usual. A node that calls
// `ScheduleUpdate` has `Update(dt)` called every frame until it is destroyed. Main thread only.
#pragma once

#include "platform/engine/Matrix.h"
#include "platform/engine/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

/// Which cameras see a node: a node is drawn by every camera whose flag is set in its mask.
enum CameraFlag : unsigned {
    Default = 1,
    User1 = 2,
};

class Node {
public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool Init() { return true; }
    virtual void Update(float /*dt*/) {}
    virtual void Draw(Renderer& /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}

    /// Takes the child; returns it, borrowed.
    Node* AddChild(std::unique_ptr<Node> child);
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    Node* Parent() const { return m_parent; }

    void SetCameraMask(unsigned mask, bool applyToChildren = true);
    unsigned CameraMask() const { return m_cameraMask; }

    /// From now on `Update` runs every frame through the director's scheduler.
    void ScheduleUpdate();

    /// Draws this node and its children for the camera with `cameraFlag`.
    void Visit(Renderer& renderer, const Mat4& parentTransform, unsigned cameraFlag);

private:
    std::vector<std::unique_ptr<Node>> m_children;
    Node* m_parent = nullptr;
    unsigned m_cameraMask = CameraFlag::Default;
};

class Layer : public Node {};

class Camera : public Node {
public:
    static std::unique_ptr<Camera> CreatePerspective(float fovY, float aspect, float nearZ, float farZ);
    static std::unique_ptr<Camera> CreateOrthographic(float width, float height, float nearZ, float farZ);

    const Mat4& Projection() const { return m_projection; }
    /// Multiplied onto the projection: the program may cancel the camera's own projection with its inverse.
    void SetAdditionalProjection(const Mat4& matrix) { m_additional = matrix; }
    void SetCameraFlag(unsigned flag) { m_flag = flag; }
    unsigned CameraFlagValue() const { return m_flag; }
    void SetPosition(float x, float y, float z);
    /// Whether the camera clears the frame before its pass; the engine's own cameras never do here.
    void SetClearsBackground(bool clears) { m_clearsBackground = clears; }
    bool ClearsBackground() const { return m_clearsBackground; }

    /// additional x projection x view, as the pass loads it into the projection stack.
    Mat4 ViewProjection() const;

private:
    Mat4 m_projection = Mat4::Identity();
    Mat4 m_additional = Mat4::Identity();
    Mat4 m_view = Mat4::Identity();
    unsigned m_flag = CameraFlag::Default;
    bool m_clearsBackground = false;
};

class Scene : public Node {
public:
    Scene();
    /// One pass for each camera, in order of their flags: the default camera's first, then those found among
    /// the scene's nodes. Each pass loads the camera into GL's projection stack, visits the nodes the camera
    /// sees and runs the commands they queued.
    void Render(Renderer& renderer);

private:
    std::unique_ptr<Camera> m_defaultCamera;
    std::vector<const Camera*> m_cameras; // of the pass under way; its storage is kept for the next frame
};

} // namespace Engine
