// GAInit - the start-up component of the first scene: initialises the analytics service, then hands
// over to the scene with build index 1.
#pragma once

#include "platform/core/Component.h"

class GAInit : public Component {
public:
    void OnStart() override;
};
