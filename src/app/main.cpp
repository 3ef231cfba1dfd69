// crestline: the game binary. Parses the command line and hands it to the first mode that wants it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "crestline: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (parsed.options.version) {
    std::printf("crestline %s\n", CRESTLINE_VERSION);
    return 0;
  }
  if (parsed.options.help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  return app::RunFirstMode(parsed.options, argc > 0 ? argv[0] : nullptr);
}
