// View and projection matrices that put the display's pixels at the origin's side of a camera.
//
//     QEL::Transform view, projection;
//     CalcView(camera, view);                    // world to pixels, (0, 0) at the display's top left
//     CalcOrthogonal(1.0f, 5000.0f, projection); // the whole display, y downwards
//
// The camera's upper 3 x 3 part is taken as a rotation with a scale (axes perpendicular, of any length), which is
// what every camera of the engine layer holds. The display size is the one the device was given
// (Graphics::SetDisplaySize). Plain functions of their arguments and that size; main thread only.
#pragma once

#include "core/math/Camera.h"
#include "core/math/Transform.h"

/// The inverse of the camera's world transform, moved by half the display so that the camera's axis meets the
/// display's centre.
void CalcView(QEL::Camera const& camera, QEL::Transform& transform);
/// The inverse of `transform` after its translation was moved by half the display and its z by -depth.
void CalcScreenToView(QEL::Transform const& transform, float depth, QEL::Transform& result);
/// A left-handed orthographic projection of the display's size centred on the axis, y growing downwards.
void CalcOrthogonal(float nearZ, float farZ, QEL::Transform& result);
/// The same for a width and a height of the caller's.
void CalcOrthogonal(float width, float height, float nearZ, float farZ, QEL::Transform& result);
