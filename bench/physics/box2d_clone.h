#pragma once
// Copies a Box2D world (bodies, fixtures, masses, wheel and weld joints) into a new one that
// has no listeners: the baseline the physics layer is measured against.
#include <memory>

#include <box2d/box2d.h>

std::unique_ptr<b2World> CloneWorld(const b2World& source);
