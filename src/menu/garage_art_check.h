#pragma once
// Content check of the garage pictures: every vehicle and map row has its card picture, its
// purchase picture and its reward icon in the atlases the garage reads, and each names a picture
// that exists. Without one a card falls back to a drawing found by its name, or shows nothing.
#include "tables/content_check.h"

namespace menu {

void CheckGarageArt(tables::ContentCheck& check);

}  // namespace menu
