/*
 * Adds the framework's configuration errors and absent templates to the content check as problems,
 * going on after each so that one run reports them together.
 */
#include "bridge/framework_content_check.h"

#include "bridge/simulated_platform.h"
#include "framework/qb_config_component.h"
#include "framework/qb_config_file.h"

namespace QB {

void CheckFrameworkContent(tables::ContentCheck& check) {
  const std::string config(QBConfigComponent::kDefaultFile);
  if (auto path = check.content().Find(config, {".json"})) {
    const QBConfigReadResult result = ReadQBConfigFile(*path);
    if (!result.ok()) check.Problem(result.error);
    // Notices are picked by their wording, so rephrasing "unknown key" in the reader would silence
    // this check; other notices are dropped.
    for (const std::string& notice : result.notices)
      if (notice.find("unknown key") != std::string::npos) check.Problem(notice);
  } else {
    check.Problem(config + ".json: the framework configuration file is missing");
  }
  const std::string views(SimulatedPlatform::kTemplateFolder);
  for (const std::string& name :
       {std::string("framework/QBFramework"), views + "VideoNode", views + "BottomBannerNode", views + "TopBannerNode"})
    if (!check.HasResource(name)) check.Problem(name + ": the framework template is missing");
}

}  // namespace QB
