// The surface the game draws on, as the engine sees it: a title, a frame size in pixels and a design resolution.
//
// A host that owns a real window creates the view with the window's drawable size and hands it to the
// `Director` before the application launches; a view made without a host (the start-up does that when none
// exists) has the design size as its frame. When the window changes size the host calls `SetFrameSize`.
//
// The design resolution maps the frame onto the coordinates the game works in. Two policies exist:
// `ExactFit` stretches the design area over the whole frame; `NoBorder` scales it uniformly until it covers the
// frame, cropping what sticks out. Points that input arrives with are frame pixels, origin top left; the view
// turns them into design coordinates, either with y downward (view coordinates) or upward (GL coordinates).
//
// Owned by the `Director`; main thread only.
#pragma once

#include <string>

namespace Engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Point&, const Point&) = default;
};

/// A rectangle in frame pixels, origin bottom left as glViewport takes it.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1 };

class GLView {
public:
    explicit GLView(std::string title, Size frameSize = {});

    const std::string& Title() const { return m_title; }

    Size FrameSize() const { return m_frame; }
    void SetFrameSize(Size frame);

    void SetDesignResolution(Size design, ResolutionPolicy policy);
    Size DesignSize() const { return m_design; }
    ResolutionPolicy Policy() const { return m_policy; }
    /// Frame pixels for each design unit, along x and y.
    float ScaleX() const { return m_scaleX; }
    float ScaleY() const { return m_scaleY; }

    /// The part of the frame the design area covers; with `NoBorder` it may reach beyond the frame.
    Viewport DesignViewport() const;

    /// A frame pixel (origin top left) in design coordinates with y downward.
    Point ToView(Point framePixel) const;
    /// A frame pixel (origin top left) in design coordinates with y upward.
    Point ToGL(Point framePixel) const;

private:
    void UpdateScale();

    std::string m_title;
    Size m_frame;
    Size m_design;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

} // namespace Engine
