// ScrollArea - a rectangle whose content scrolls up and down under a finger: a finger that goes down
// inside the area and is not taken by a button drags the content (a child with a UiRect, laid out at
// its top position) with it, never past its ends: its top stays at or above the area's top and its
// bottom at or below the area's bottom. A flick glides on and slows to a stop (not with reduced
// motion). An optional indicator shows which part of the content is in view.
//
// The area does not clip: its content shows where it lies, so a page puts opaque bars above and
// below the area, made after it (later is drawn on top).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Finger;

class ScrollArea : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    ObjectRef content;    // the object that scrolls: a child with a UiRect, taller than the area
    ObjectRef indicator;  // optional: a thin bar whose vertical anchors are set to the share in view

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnDestroy() override;
    // The glide after a flick, and the indicator.
    void OnUpdate() override;

    // Layout pixels the content is scrolled up from its top position (0 at the top).
    float Offset() const { return offset_; }
    // The largest offset: how much taller the content is than the area (0 when it fits).
    float MaxOffset() const;
    // Scrolls by `layoutPixels` (positive: the content moves up), kept within 0..MaxOffset.
    void ScrollBy(float layoutPixels);

private:
    void TouchInput_OnFingerDown(Finger& finger);
    void TouchInput_OnFingerUpdate(Finger& finger);
    void TouchInput_OnFingerUp(Finger& finger);
    void Place();
    float LayoutScale() const;

    float offset_ = 0;
    float velocity_ = 0;      // layout pixels per second of the glide
    int finger_ = -1;         // the index of the dragging finger, -1 for none
    float baseMinY_ = 0, baseMaxY_ = 0;  // the content's own offsets at its top position
    bool placed_ = false;
};
