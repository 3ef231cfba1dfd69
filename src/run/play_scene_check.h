#pragma once
// The content check's step for the play scenes: once any play scene exists, every map row needs
// its scene (tables/scene_table.h), and each scene's GamePlay needs an existing vehicle template
// for every vehicle row, listed by vehicle index, and its sky, parallax layers, ground and
// surface pictures.
#include "tables/content_check.h"

namespace run {

void CheckPlayScenes(tables::ContentCheck& check);

}  // namespace run
