#include "run/stick_collision.h"

#include <nlohmann/json.hpp>

void StickCollision::Read(const nlohmann::json& f, engine::LoadContext&) { health = f.value("health", health); }
