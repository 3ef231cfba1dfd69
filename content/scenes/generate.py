#!/usr/bin/env python3
"""Writes the play scenes (content/scenes/<build index>.json): scene 16 the tutorial course,
scene k the map with id k. Each holds the course description (curve nodes from curves.py and the
ground looks), the pickups and hazards of "items" (items.py), the banners and ruler, background layers, the run controller with the vehicle
templates and the camera."""
import json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import curves  # noqa: E402
import items  # noqa: E402

CARS = open(os.path.join(HERE, "..", "vehicles", "roster.txt")).read().split()  # by vehicle index

SCENES = {
    16: dict(name="Tutorial", art="tutorial", curve="tutorial", sky="#9fd3f0", hazards=("trees",)),
    1: dict(name="Countryside", art="countryside", curve="countryside", sky="#a8dcf5",
            hazards=("trees", "tombs", "crates", "clay")),
    2: dict(name="Desert", art="desert", curve="desert", sky="#f6d9a0", hazards=("tombs", "crates", "lava")),
    3: dict(name="Snow Peak", art="snowpeak", curve="snowpeak", sky="#cfe3f2", hazards=("trees", "tombs", "clay")),
}


def rect(anchor, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def picture(name, sprite, anchor, pivot, pos, size, children=(), extra=(), touch=False):
    return {"name": name, "components": [
        rect(anchor, pivot, pos, size),
        {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": touch}] + list(extra),
        "children": list(children)}


def hud():
    """PlayUI/HUD: the fuel gauge and next-can label (top left), the pause button, the coin and gem
    totals (top right) and the pedals with the boost button (bottom corners). The run controller
    and RunControls find their pieces by these paths. Sizes: the 1280 x 720 art at 1.4 (gauges)
    and 1.2 (pedals) of its canvas on the 1920 x 1080 reference."""
    top_left, top_right, bottom_left, bottom_right = (0, 1), (1, 1), (0, 0), (1, 0)
    button = lambda: {"type": "Button"}
    count = lambda name, pos: dict(items.text(name, pos, [300, 70], 50, anchor=top_right, align="MiddleLeft"))
    return {"name": "HUD", "components": [
        {"type": "Canvas", "sortOrder": 4},
        {"type": "RectTransform", "stretch": True},
        {"type": "RunControls", "input": "PlayUI/Scripts", "gasButton": "PlayUI/HUD/Gas",
         "brakeButton": "PlayUI/HUD/Brake", "boostButton": "PlayUI/HUD/Boost", "pauseButton": "PlayUI/HUD/Pause",
         "boostCountText": "PlayUI/HUD/Boost/Count"}],
        "children": [
            picture("FuelGauge", "art/ui/fuel_gauge", top_left, (0, 1), [30, -24], [420, 90], children=[
                {"name": "Fill", "components": [
                    rect(top_left, (0, 0.5), [94, -42], [308, 36]),
                    {"type": "Image", "raycastTarget": False}]},
                picture("Icon", "art/ui/fuel_icon", top_left, (0.5, 0.5), [44, -42], [66, 66])]),
            dict(items.text("NextCan", [194, -146], [220, 60], 42, anchor=top_left, align="MiddleLeft"),
                 children=[picture("Icon", "art/ui/fuel_icon", (0, 0.5), (1, 0.5), [-8, 0], [48, 48])]),
            picture("Pause", "art/ui/pause", (0.5, 1), (0.5, 1), [-470, -26], [84, 84], extra=[button()], touch=True),
            dict(count("Coins", [-290, -62]),
                 children=[picture("Icon", "art/ui/coin_icon", (0, 0.5), (1, 0.5), [-10, 0], [64, 64])]),
            dict(count("Gems", [-290, -140]),
                 children=[picture("Icon", "art/ui/gem_icon", (0, 0.5), (1, 0.5), [-10, 0], [60, 60])]),
            picture("Brake", "art/ui/pedal_brake", bottom_left, (0, 0), [40, 36], [216, 216], extra=[button()], touch=True),
            picture("Gas", "art/ui/pedal_gas", bottom_right, (1, 0), [-40, 36], [180, 264], extra=[button()], touch=True),
            picture("Boost", "art/ui/boost_button", bottom_right, (1, 0), [-50, 330], [160, 160], extra=[button()],
                    touch=True, children=[
                        items.text("Count", [-50, 0], [90, 60], 48, anchor=(0, 0.5), align="MiddleRight")]),
        ]}


def scene(index, s):
    nodes = curves.NODES[s["curve"]]
    art = "art/maps/" + s["art"]
    layer = lambda name, speed, order, band: {
        "name": name,
        "components": [{"type": "BackgroundScroll", "speedx": speed, "texture": f"{art}/{name}",
                        "sortingLayer": "Background", "order": order, "band": band}]}
    return {
        "name": s["name"],
        "objects": [
            {"name": "Physics", "components": [{"type": "Physics2DSettings", "gravity": [0, -9.81]}]},
            {"name": "PlayUI", "children": [
                {"name": "Scripts", "components": [
                    {"type": "GamePlay", "gravity": -9.81, "cars": CARS,
                     "colors": ["#e53935", "#fdd835", "#43a047"], "measure": "PlayUI/Banners/Ruler",
                     "fuelbar": "PlayUI/HUD/FuelGauge/Fill", "goldcointext": "PlayUI/HUD/Coins",
                     "diamondtext": "PlayUI/HUD/Gems", "fueltext": "PlayUI/HUD/NextCan"},
                    {"type": "MyCarInput"}]}] + items.play_ui() + [hud()]},
            {"name": "TerrainCurveNodesEditor", "position": [0, 0],
             "components": [{"type": "TerrainCurve", "nodes": nodes,
                             "groundMaterial": {"texture": f"{art}/ground", "color": "#ffffff"},
                             "capMaterial": {"texture": f"{art}/cap", "color": "#ffffff"},
                             "ground_thickness": 10, "cap_thickness": 1}]},
            {"name": "items", "children": items.layout(s["curve"], nodes, s["hazards"])},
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
