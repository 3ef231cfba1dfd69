#!/usr/bin/env python3
"""Writes the play scenes (content/scenes/<build index>.json): scene 16 the tutorial course,
scene k the map with id k. Each holds the course description (curve nodes from curves.py and the
ground looks), the pickups and hazards of "items" (items.py), the banners and ruler, the screens (templates), background layers, the run controller with the vehicle
templates and the camera."""
import json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import curves  # noqa: E402
import items  # noqa: E402

CARS = open(os.path.join(HERE, "..", "vehicles", "roster.txt")).read().split()  # by vehicle index

# The maps by build index (map id; 16 the tutorial course). Besides the looks, each sets what
# plays differently on it:
#   gravity       world gravity (units/s^2), also the run controller's
#   friction      of the ground (tyres mix with it: sqrt(tyre x ground)); 0.4 everywhere before
#   fuelGrowth    how much the fuel-can spacing grows with every repeat of the course piece
#   coins         how often coin rows lie on the flats (1 = every 70 units)
#   fuelGap/Grow  the first can gap within a piece and how much each later gap grows
#   fuelLow       cans in the hollows (low gravity sails over the crests)
#   hazards       the hazard mix: kinds, or kind -> (first x, step, count[, patch width])
#   pools         x of the hollows that hold water
FUEL_GROWTH = 0.35  # the new maps' can spacing growth
# The first three maps' cans sit closer (their pieces are gentle and short), so theirs thin out
# faster: without it a base vehicle on the balance autopilot never runs dry there.
FIRST_MAPS_FUEL_GROWTH = {1: 0.4, 2: 0.35, 3: 0.35}
#   fuelUntil     no cans from this x on
SCENES = {
    # The tutorial run ends: its cans stop at x 800 and never come back in the repeats, so the
    # first vehicle runs dry near x 1450, where the results' tutorial step expects the end (1200-1570).
    16: dict(name="Tutorial", art="tutorial", curve="tutorial", sky="#9fd3f0", hazards=("trees",), fuelGrowth=100.0,
             fuelUntil=800.0),
    1: dict(name="Countryside", art="countryside", curve="countryside", sky="#a8dcf5",
            fuelGrowth=FIRST_MAPS_FUEL_GROWTH[1], hazards=("trees", "tombs", "crates", "clay")),
    2: dict(name="Desert", art="desert", curve="desert", sky="#f6d9a0", fuelGrowth=FIRST_MAPS_FUEL_GROWTH[2],
            hazards=("tombs", "crates", "lava")),
    3: dict(name="Snow Peak", art="snowpeak", curve="snowpeak", sky="#cfe3f2", fuelGrowth=FIRST_MAPS_FUEL_GROWTH[3],
            hazards=("trees", "tombs", "clay")),
    # The moon's cans thin out faster: in low gravity even the slowest vehicle reaches every one.
    4: dict(name="Moon", art="moon", curve="moon", sky="#10142a", gravity=-3.7, fuelGrowth=0.5, coins=0.8,
            fuelGap=150.0, fuelGrow=4.0, fuelLow=True, hazards={"crates": (200, 260, 5)}),
    5: dict(name="Glacier", art="glacier", curve="glacier", sky="#9fd0f0", friction=0.06, fuelGrowth=FUEL_GROWTH,
            hazards={"tombs": (160, 240, 5), "crates": (220, 300, 4)}),
    6: dict(name="Swamp", art="swamp", curve="swamp", sky="#9bb07f", friction=0.3, fuelGrowth=FUEL_GROWTH,
            hazards={"trees": (120, 200, 6), "clay": (150, 90, 14, 12.0)}),
    7: dict(name="Canyon", art="canyon", curve="canyon", sky="#9fcff2", fuelGrowth=FUEL_GROWTH, coins=0.8,
            hazards={"tombs": (140, 260, 4), "crates": (200, 280, 4)}),
    8: dict(name="Crystal Cave", art="cave", curve="cave", sky="#150c2b", fuelGrowth=FUEL_GROWTH,
            hazards={"crates": (160, 220, 5), "lava": (300, 320, 3)}),
    9: dict(name="City", art="city", curve="city", sky="#8ec4ee", friction=0.55, fuelGrowth=FUEL_GROWTH, coins=1.3,
            hazards={"crates": (120, 110, 11)}),
    10: dict(name="Beach", art="beach", curve="beach", sky="#8fd6f5", friction=0.35, fuelGrowth=FUEL_GROWTH,
             hazards={"trees": (110, 230, 5), "crates": (180, 260, 4)}, pools=curves.BEACH_POOLS),
    11: dict(name="Volcano", art="volcano", curve="volcano", sky="#6e2015", fuelGrowth=FUEL_GROWTH,
             hazards={"tombs": (150, 250, 4), "lava": (120, 110, 10, 9.0)}),
    12: dict(name="Forest", art="forest", curve="forest", sky="#a6d7ef", fuelGrowth=FUEL_GROWTH,
             hazards={"trees": (60, 48, 26), "clay": (300, 320, 3)}),
    13: dict(name="Mars", art="mars", curve="mars", sky="#c0643a", gravity=-6.0, fuelGrowth=FUEL_GROWTH, fuelGap=200.0,
             fuelGrow=8.0, fuelLow=True,
             hazards={"crates": (180, 240, 5), "tombs": (260, 300, 4)}),
    14: dict(name="Graveyard", art="graveyard", curve="graveyard", sky="#3d2f5c", fuelGrowth=FUEL_GROWTH,
             hazards={"tombs": (70, 55, 20), "trees": (150, 260, 4)}),
    15: dict(name="Savanna", art="savanna", curve="savanna", sky="#f4c27a", fuelGrowth=0.45, coins=0.7,
             fuelGap=300.0, hazards={"trees": (200, 260, 5), "tombs": (260, 300, 4)}),
}
GRAVITY = -9.81


def rect(anchor, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def picture(name, sprite, anchor, pivot, pos, size, children=(), extra=(), touch=False):
    return {"name": name, "components": [
        rect(anchor, pivot, pos, size),
        {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": touch}] + list(extra),
        "children": list(children)}


def scene(index, s):
    nodes = curves.NODES[s["curve"]]
    art = "art/maps/" + s["art"]
    gravity = s.get("gravity", GRAVITY)
    play = {"type": "GamePlay", "gravity": gravity, "cars": CARS,
            "colors": ["#e53935", "#fdd835", "#43a047"], "measure": "PlayUI/Banners/Ruler",
            "fuelbar": "PlayUI/HUD/FuelGauge/Fill", "goldcointext": "PlayUI/HUD/Coins",
            "diamondtext": "PlayUI/HUD/Gems", "fueltext": "PlayUI/HUD/NextCan",
            "velocityDashboard": "PlayUI/HUD/SpeedGauge", "motorDashboard": "PlayUI/HUD/RevGauge",
            "fuelTip": "PlayUI/HUD/LowFuel", "nitrogenUI": "PlayUI/HUD/Boost",
            "gasTutorial": "PlayUI/HUD/GasRing", "brkTutorial": "PlayUI/HUD/BrakeRing",
            "n2Tutorial": "PlayUI/HUD/BoostRing", "tutorialAnim": "PlayUI/HUD/TutorialAnim",
            "pausePanel": "PlayUI/Screens/PausePanel", "buyN2Panel": "PlayUI/Screens/BuyN2Panel",
            "gameoverpanel": "PlayUI/Screens/GameOverPanel",
            "AdsPlayDialog": "PlayUI/Screens/AdsNotice/Backdrop", "AdsPlayText": "PlayUI/Screens/AdsNotice/Text"}
    if "fuelGrowth" in s:
        play["fuelCanSpacingGrowth"] = s["fuelGrowth"]
    course = {"type": "TerrainCurve", "nodes": nodes,
              "groundMaterial": {"texture": f"{art}/ground", "color": "#ffffff"},
              "capMaterial": {"texture": f"{art}/cap", "color": "#ffffff"},
              "ground_thickness": 10, "cap_thickness": 1}
    if "friction" in s:
        course["friction"] = s["friction"]
    layout = items.layout(s["curve"], nodes, s["hazards"], coins=s.get("coins", 1.0), fuel_gap=s.get("fuelGap", 255.0),
                          fuel_grow=s.get("fuelGrow", 14.0), fuel_low=s.get("fuelLow", False),
                          fuel_until=s.get("fuelUntil"), pools=s.get("pools", ()),
                          water_art=f"{art}/water")
    layer = lambda name, speed, order, band: {
        "name": name,
        "components": [{"type": "BackgroundScroll", "speedx": speed, "texture": f"{art}/{name}",
                        "sortingLayer": "Background", "order": order, "band": band}]}
    return {
        "name": s["name"],
        "objects": [
            {"name": "Physics", "components": [{"type": "Physics2DSettings", "gravity": [0, gravity]}]},
            {"name": "PlayUI", "children": [
                {"name": "Scripts", "components": [play, {"type": "MyCarInput"}]}] + items.play_ui() + [
                # The run's screens are templates of their own (content/ui/Run/generate.py).
                {"name": "HUD", "template": "ui/Run/HUD"}, {"name": "Screens", "template": "ui/Run/Screens"}]},
            {"name": "TerrainCurveNodesEditor", "position": [0, 0], "components": [course]},
            {"name": "items", "children": layout},
            {"name": "Background", "children": [
                layer("sky", 0.0, 0, [0, 1]),
                layer("background_far", 0.002, 1, [0.3, 0.92]),
                layer("background_near", 0.006, 2, [0.14, 0.62])]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [15, 24, -15],
             "components": [{"type": "Camera", "halfHeight": 16, "background": s["sky"]},
                            {"type": "SmoothFollow2D", "position": [0.3, 0.5]}]},
        ] + items.scene_objects(),
    }


for index, s in SCENES.items():
    path = os.path.join(HERE, ("tutorial" if index == 16 else f"map{index}") + ".json")
    with open(path, "w") as fh:
        json.dump(scene(index, s), fh, separators=(",", ":"))
        fh.write("\n")
    print("wrote", path)
