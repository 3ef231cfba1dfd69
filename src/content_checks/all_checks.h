#pragma once
// Every step of the content check, in order, over the compiled tables and the templates in a
// content folder. One line per problem goes to `out`; the result is 0 when there is none and 1
// otherwise.
#include <ostream>

#include "engine/assets/asset_store.h"

int RunContentCheck(const engine::AssetStore& content, std::ostream& out);
