#include "tables/content_check.h"

int RunContentCheck(const engine::AssetStore& content, std::ostream& out) {
  (void)content;
  (void)out;
  return 0;
}
