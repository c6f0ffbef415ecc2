// FrameView - the camera's matrices, axes and the target's pixel scale.
#include "render/FrameView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiService.h"
#include "platform/view/Camera.h"

FrameView MakeFrameView(const Camera& camera, Vec2 screen, Vec2 viewport) {
    // The projection is made here rather than by Camera::ProjectionMatrix, which would create the world's
    // Screen service when it is missing; with one, the two are the same.
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const Mat4 projection = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    const SceneObject& eye = camera.Object();
    FrameView view;
    view.viewProjection = projection * camera.ViewMatrix();
    view.cameraPosition = eye.Position();
    view.cameraRight = eye.Right();
    view.cameraUp = eye.Up();
    view.cameraForward = eye.Forward();
    view.viewport = viewport;
    view.pixelSpread = 2 * std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360) / viewport.y;
    view.outlineScale = std::min(viewport.x / UiService::kReferenceWidth, viewport.y / UiService::kReferenceHeight);
    return view;
}
