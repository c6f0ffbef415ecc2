// Panel - marks an object as a panel of the interface, so that its showing and hiding is traced.
//
// Panels are shown and hidden with SceneObject::SetActive (Show/Hide here are the same). UiService
// looks at every panel once per frame, after the interface drawing calls, and writes "panel_shown" or
// "panel_hidden" with the object's name when the panel's visibility (its own active flag and its
// ancestors') differs from the previous frame's. Looking once per frame catches every way of hiding,
// including an ancestor being hidden, and reports what frames actually showed: a panel shown and hidden
// within one frame leaves no line. A new panel counts as hidden until its first frame is drawn.
#pragma once

#include "platform/core/Component.h"

class Panel : public Component {
public:
    void OnCreate() override;

    void Show();
    void Hide();
    // Visible now: the object and its ancestors are active.
    bool IsShown() const;
    // What the last drawn frame showed.
    bool WasShown() const { return wasShown_; }

private:
    friend class UiService;
    bool wasShown_ = false;
};
