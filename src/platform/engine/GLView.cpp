/*
 * Derives two scale factors from the frame size, design size and policy, then maps points through
 * them. Both setters end in UpdateScale, so the scales never lag behind the sizes. ToGL builds on
 * ToView and ToView on DesignViewport, so they agree on where the design area lies.
 */
#include "platform/engine/GLView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

GLView::GLView(std::string title, Size frameSize)
    : m_title(std::move(title)), m_frame(frameSize), m_design(frameSize) {}

void GLView::SetFrameSize(Size frame) {
    m_frame = frame;
    UpdateScale();
}

void GLView::SetDesignResolution(Size design, ResolutionPolicy policy) {
    if (design.width <= 0.0f || design.height <= 0.0f)
        return;
    m_design = design;
    m_policy = policy;
    UpdateScale();
}

void GLView::UpdateScale() {
    if (m_design.width <= 0.0f || m_design.height <= 0.0f) {
        m_scaleX = m_scaleY = 1.0f;
        return;
    }
    m_scaleX = m_frame.width / m_design.width;
    m_scaleY = m_frame.height / m_design.height;
    // The larger ratio covers both axes: a 1000 x 500 frame with a 500 x 500 design has ratios 2
    // and 1, so both scales become 2.
    if (m_policy == ResolutionPolicy::NoBorder)
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
}

Viewport GLView::DesignViewport() const {
    const float width = m_design.width * m_scaleX;
    const float height = m_design.height * m_scaleY;
    // Centres the area, so a covering one starts at a negative margin: 1000 pixels high in a 500
    // pixel frame gives y = -250.
    return {static_cast<int>(std::lround((m_frame.width - width) / 2)),
            static_cast<int>(std::lround((m_frame.height - height) / 2)), static_cast<int>(std::lround(width)),
            static_cast<int>(std::lround(height))};
}

Point GLView::ToView(Point framePixel) const {
    const Viewport area = DesignViewport();
    // The viewport's y counts from the bottom; from the top, the design area starts at the same margin.
    const float top = m_frame.height - static_cast<float>(area.y + area.height);
    return {(framePixel.x - static_cast<float>(area.x)) / m_scaleX, (framePixel.y - top) / m_scaleY};
}

Point GLView::ToGL(Point framePixel) const {
    const Point view = ToView(framePixel);
    return {view.x, m_design.height - view.y};
}

} // namespace Engine
