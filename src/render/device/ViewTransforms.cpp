/*
 * Builds camera views and orthographic projections around the display's centre; both view
 * functions add half the display size to a translation, CalcView after inverting the matrix and
 * CalcScreenToView before it.
 */
#include "render/device/ViewTransforms.h"

#include "render/device/Graphics.h"

namespace {

Vec3 HalfDisplay() {
    return {static_cast<float>(Graphics::GetDisplayWidth()) / 2, static_cast<float>(Graphics::GetDisplayHeight()) / 2,
            0};
}

} // namespace

void CalcView(QEL::Camera const& camera, QEL::Transform& transform) {
    transform = camera.GetTransform().GetInverse();
    transform.SetTranslation(transform.GetTranslation() + HalfDisplay());
}

void CalcScreenToView(QEL::Transform const& transform, float depth, QEL::Transform& result) {
    QEL::Transform moved = transform;
    Vec3 at = moved.GetTranslation() + HalfDisplay();
    at.z -= depth;
    moved.SetTranslation(at);
    result = moved.GetInverse();
}

void CalcOrthogonal(float nearZ, float farZ, QEL::Transform& result) {
    CalcOrthogonal(static_cast<float>(Graphics::GetDisplayWidth()), static_cast<float>(Graphics::GetDisplayHeight()),
                   nearZ, farZ, result);
}

void CalcOrthogonal(float width, float height, float nearZ, float farZ, QEL::Transform& result) {
    // For a height of 600 the vertical bounds go in as 300 and -300, in that order, and this swap
    // makes y grow downwards.
    result.OrthoLH(-width / 2, width / 2, height / 2, -height / 2, nearZ, farZ);
}
