// contentcheck: runs the content check over compiled tables and templates.
//
//   contentcheck <folder>...    one line per problem; exit 0 when there is none, 1 otherwise
#include <iostream>

#include "content_checks/all_checks.h"
#include "engine/assets/asset_store.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: contentcheck <folder>...\n";
    return 2;
  }
  engine::AssetStore store;
  for (int i = 1; i < argc; ++i) store.AddRoot(argv[i]);
  return RunContentCheck(store, std::cout);
}
