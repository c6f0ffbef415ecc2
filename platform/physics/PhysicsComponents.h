// PhysicsComponents - registers the collider types under the names that content files use.
#pragma once

class ComponentRegistry;

// "BoxCollider", "SphereCollider" and "CapsuleCollider".
void RegisterPhysicsComponents(ComponentRegistry& registry);
