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

CARS = ["vehicles/hopper", "vehicles/trailbike", "vehicles/ridgetruck", "vehicles/dunebuggy"]

SCENES = {
    16: dict(name="Tutorial", art="tutorial", curve="tutorial", sky="#9fd3f0", hazards=("trees",),
             ground="#6b4a2b", cap="#5fb83a", far="#8fb8a0", near="#6fa36a"),
    1: dict(name="Countryside", art="countryside", curve="countryside", sky="#a8dcf5",
            hazards=("trees", "tombs", "crates", "clay"),
            ground="#7a5232", cap="#58b03a", far="#9cc3a8", near="#74ad62"),
    2: dict(name="Desert", art="desert", curve="desert", sky="#f6d9a0", hazards=("tombs", "crates", "lava"),
            ground="#c98f4e", cap="#e8c27a", far="#e2b98a", near="#d29f62"),
    3: dict(name="Snow Peak", art="snowpeak", curve="snowpeak", sky="#cfe3f2", hazards=("trees", "tombs", "clay"),
            ground="#7d8a99", cap="#f4f8fc", far="#b4c6d8", near="#95a9bd"),
}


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
                     "colors": ["#e53935", "#fdd835", "#43a047"], "measure": "PlayUI/Banners/Ruler"},
                    {"type": "MyCarInput"}]}] + items.play_ui()},
            {"name": "TerrainCurveNodesEditor", "position": [0, 0],
             "components": [{"type": "TerrainCurve", "nodes": nodes,
                             "groundMaterial": {"texture": f"{art}/ground", "color": s["ground"]},
                             "capMaterial": {"texture": f"{art}/cap", "color": s["cap"]},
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
