// FrameView - what the passes of one frame need to know about the camera and the target.
#pragma once

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

class Camera;

struct FrameView {
    Mat4 viewProjection;
    Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
    Vec2 viewport;        // framebuffer pixels
    float outlineScale;   // framebuffer pixels per pixel of the 1080 x 1920 reference layout
    float pixelSpread;    // world units a framebuffer pixel spans at a distance of 1 from the camera
};

// The view of `camera` on a screen of `screen` pixels (which sets the aspect), drawn into `viewport`.
FrameView MakeFrameView(const Camera& camera, Vec2 screen, Vec2 viewport);
