// ObjectShown - showing and hiding a referenced object that may already be gone (faces, panels, outlines).
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

// Sets whether the object behind `object` is active; nothing when it is gone.
inline void SetShown(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}
