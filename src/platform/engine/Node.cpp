/*
 * Implements the node tree, its cameras and the per-camera passes of a scene. Nodes own their
 * children and point back to their parent without owning it. Per-frame updates go through the
 * director's scheduler, while drawing goes from Scene::Render through Visit to each node's Draw,
 * and then to the renderer's queue.
 */
#include "platform/engine/Node.h"

#include "platform/engine/Director.h"
#include "platform/gl/Context.h"

#include <algorithm>

namespace Engine {

Node::~Node() {
    // The callback from ScheduleUpdate captures this node, so it must be gone before the node is.
    Director::Get().GetScheduler().UnscheduleAll(this);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child)
        return nullptr;
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// Reaches only children present now; one added later keeps its own mask.
void Node::SetCameraMask(unsigned mask, bool applyToChildren) {
    m_cameraMask = mask;
    if (applyToChildren)
        for (auto& child : m_children)
            child->SetCameraMask(mask, true);
}

void Node::ScheduleUpdate() {
    // The fixed key means a second call replaces the entry, so Update still runs once a frame.
    Director::Get().GetScheduler().Schedule(this, "update", [this](float dt) { Update(dt); });
}

void Node::Visit(Renderer& renderer, const Mat4& parentTransform, unsigned cameraFlag) {
    // The mask decides only about this node: children are visited even when their parent is not
    // drawn.
    if (m_cameraMask & cameraFlag)
        Draw(renderer, parentTransform, 0);
    for (auto& child : m_children)
        child->Visit(renderer, parentTransform, cameraFlag);
}

std::unique_ptr<Camera> Camera::CreatePerspective(float fovY, float aspect, float nearZ, float farZ) {
    auto camera = std::make_unique<Camera>();
    camera->m_projection = Mat4::Perspective(fovY, aspect, nearZ, farZ);
    return camera;
}

std::unique_ptr<Camera> Camera::CreateOrthographic(float width, float height, float nearZ, float farZ) {
    auto camera = std::make_unique<Camera>();
    Mat4& p = camera->m_projection;
    // Puts the origin at the bottom left corner: with width 800, x = 0 maps to -1 and x = 800 to 2
    // - 1 = 1.
    p.At(0, 0) = 2.0f / width;
    p.At(1, 1) = 2.0f / height;
    p.At(2, 2) = -2.0f / (farZ - nearZ);
    p.At(0, 3) = -1.0f;
    p.At(1, 3) = -1.0f;
    p.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return camera;
}

void Camera::SetPosition(float x, float y, float z) {
    m_view = Mat4::Identity();
    // Moving the camera one way shifts the world the other way, hence the negated position.
    m_view.At(0, 3) = -x;
    m_view.At(1, 3) = -y;
    m_view.At(2, 3) = -z;
}

Mat4 Camera::ViewProjection() const {
    return m_additional * m_projection * m_view;
}

Scene::Scene() {
    Size design{1.0f, 1.0f};
    // The size is read once, here; a later change of design resolution does not reach this camera.
    // Without a view the design counts as 1 x 1.
    if (const GLView* view = Director::Get().View())
        design = view->DesignSize();
    m_defaultCamera = Camera::CreateOrthographic(design.width, design.height, -1024.0f, 1024.0f);
}

namespace {

void CollectCameras(const Node& node, std::vector<const Camera*>& cameras) {
    for (const auto& child : node.Children()) {
        if (const auto* camera = dynamic_cast<const Camera*>(child.get()))
            cameras.push_back(camera);
        CollectCameras(*child, cameras);
    }
}

} // namespace

void Scene::Render(Renderer& renderer) {
    // Rebuilt for each frame, as the pointers are borrowed from the tree. The default camera goes
    // in first, and the stable sort keeps it ahead of others with an equal flag.
    m_cameras.assign(1, m_defaultCamera.get());
    CollectCameras(*this, m_cameras);
    const auto byFlag = [](const Camera* a, const Camera* b) { return a->CameraFlagValue() < b->CameraFlagValue(); };
    if (!std::is_sorted(m_cameras.begin(), m_cameras.end(), byFlag))
        std::stable_sort(m_cameras.begin(), m_cameras.end(), byFlag);
    for (const Camera* camera : m_cameras) {
        gl::Matrix4 projection;
        const Mat4 viewProjection = camera->ViewProjection();
        std::copy(viewProjection.m.begin(), viewProjection.m.end(), projection.m);
        gl::PushProjection();
        gl::LoadProjection(projection);
        Visit(renderer, Mat4::Identity(), camera->CameraFlagValue());
        // The queued commands must run before the pop, while this camera's projection is still
        // loaded.
        renderer.Render();
        gl::PopProjection();
    }
}

} // namespace Engine
