// ForceFrameRate - before its first frame, turns vertical sync off and asks the front-end for a fixed
// number of frames per second.
#pragma once

#include "platform/core/Component.h"

class ForceFrameRate : public Component {
public:
    int _fpsTarget = 60;  // frames per second to aim for

    void Fields(FieldVisitor& v) override { v.Field("_fpsTarget", _fpsTarget); }
    void OnStart() override;
};
