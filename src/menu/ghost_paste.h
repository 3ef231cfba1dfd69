#pragma once
// The map page's "Paste ghost": a ghost code from the clipboard is checked (a code of this
// build, undamaged, for a map and vehicle the player owns) and raced at once on its map with
// its vehicle; a refused code says why in a toast and changes nothing.
namespace engine {
class Scene;
}

namespace menu {

// True when the run against the pasted ghost is starting.
bool PasteGhost(engine::Scene& menuScene);

}  // namespace menu
