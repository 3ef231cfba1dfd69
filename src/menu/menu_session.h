#pragma once
// What the menu keeps across its scene's reloads during one launch: the first-start loading bar
// is shown once, and the banner kind now shown. One per game context (GameContext::menu).
namespace menu {

struct MenuSession {
  bool showloading = true;      // the fake loading bar has not run yet in this launch
  bool IsNativeBanner = false;  // the banner now shown is the native one (else the bottom one)
  bool ShowBanner = false;      // a banner is wanted (the lobby is up)
  bool runRequested = false;    // the lobby asked for a run's scene
  bool loadFailed = false;      // a run's scene could not be built: the lobby says so
};

}  // namespace menu
