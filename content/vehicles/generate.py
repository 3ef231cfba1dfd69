#!/usr/bin/env python3
"""Writes the vehicle templates (content/vehicles/<name>.json) from the art layouts and the
physical set-up below. Run it after changing either; the JSON files are what the game reads."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art", "vehicles")
VEHICLE_LAYER = 9
# The art layouts are drawn at 1; in the world a vehicle is twice that, so that on a camera
# showing 32 units of height it reads as the hero of the screen.
K = 2.0

VEHICLES = [
    # name, art folder, physics
    dict(name="Hopper", art="hopper", bodyMass=8.0, wheelMass=1.0, headMass=0.25, gravityScale=1.0,
         torque=250, motorSpeed=1200, maxSpeed=20, rotate=120, frequency=3, damping=0.35, friction=0.7,
         com=[0.0, -0.25], drive="rearwheel", transmission=0, fuel=40, engineSound="sounds/engine_loop",
         hull=[[-1.55, -0.42], [1.58, -0.42], [1.58, 0.05], [0.95, 0.4], [-1.55, 0.42]]),
    dict(name="TrailBike", art="trailbike", bodyMass=10.0, wheelMass=0.8, headMass=0.25, gravityScale=1.0,
         torque=300, motorSpeed=1500, maxSpeed=24, rotate=150, frequency=3.5, damping=0.4, friction=0.8,
         com=[0.0, -0.1], drive="rearwheel", transmission=0, fuel=35,
         hull=[[-0.95, -0.3], [0.9, -0.3], [0.9, 0.25], [-0.95, 0.3]]),
    dict(name="RidgeTruck", art="ridgetruck", bodyMass=14.0, wheelMass=1.8, headMass=0.25, gravityScale=1.0,
         torque=450, motorSpeed=1000, maxSpeed=18, rotate=90, frequency=3, damping=0.45, friction=0.8,
         com=[0.0, -0.35], drive="rearwheel", transmission=0.25, fuel=50,
         hull=[[-1.95, -0.6], [1.98, -0.6], [1.98, 0.15], [1.2, 0.55], [-1.95, 0.6]]),
    dict(name="DuneBuggy", art="dunebuggy", bodyMass=7.0, wheelMass=0.9, headMass=0.25, gravityScale=1.0,
         torque=280, motorSpeed=1700, maxSpeed=26, rotate=140, frequency=2.2, damping=0.2, friction=0.75,
         com=[0.0, -0.1], drive="rearwheel", transmission=0, fuel=40,
         hull=[[-1.45, -0.35], [1.45, -0.35], [1.45, 0.05], [0.9, 0.35], [-1.45, 0.35]]),
    # Light and twitchy: little mass for its power, stiff springs, a fast spin in the air.
    dict(name="GoKart", art="gokart", bodyMass=4.0, wheelMass=0.5, headMass=0.2, gravityScale=1.0,
         torque=170, motorSpeed=1900, maxSpeed=22, rotate=230, frequency=5, damping=0.3, friction=0.95,
         com=[0.0, -0.12], drive="rearwheel", transmission=0, fuel=32,
         hull=[[-1.1, -0.3], [1.15, -0.3], [1.15, -0.05], [0.5, 0.1], [-1.1, 0.15]]),
    # The light two-wheeler: small wheels, a soft frame, quick to tip forward or back.
    dict(name="Scooter", art="scooter", bodyMass=6.0, wheelMass=0.5, headMass=0.2, gravityScale=1.0,
         torque=190, motorSpeed=1700, maxSpeed=19, rotate=190, frequency=3.2, damping=0.35, friction=0.8,
         com=[0.0, -0.15], drive="rearwheel", transmission=0, fuel=38,
         hull=[[-0.85, -0.2], [0.5, -0.2], [0.5, 0.22], [-0.85, 0.25]]),
    # Long wheelbase: bridges dips and hardly flips, but scrapes on sharp crests and turns slowly in the air.
    dict(name="Camper", art="camper", bodyMass=17.0, wheelMass=1.4, headMass=0.25, gravityScale=1.0,
         torque=480, motorSpeed=1100, maxSpeed=17, rotate=60, frequency=2.4, damping=0.5, friction=0.75,
         com=[0.0, -0.3], drive="rearwheel", transmission=0, fuel=45,
         hull=[[-2.1, -0.45], [2.15, -0.45], [2.15, 0.1], [1.65, 0.72], [-2.1, 0.72]]),
    # Heavy and grippy: slow, all four wheels pull, sticky tyres and a low centre of mass.
    dict(name="Crawler", art="crawler", bodyMass=18.0, wheelMass=2.4, headMass=0.25, gravityScale=1.0,
         torque=750, motorSpeed=700, maxSpeed=14, rotate=80, frequency=2.2, damping=0.6, friction=1.3,
         com=[0.0, -0.45], drive="rearwheel", transmission=1.0, fuel=45,
         hull=[[-1.35, -0.3], [1.45, -0.3], [1.45, 0.22], [0.4, 0.28], [-1.35, 0.25]]),
    # Monster truck: huge heavy wheels on soft bouncy springs, a high body that rolls over everything.
    dict(name="Monster", art="monster", bodyMass=15.0, wheelMass=3.0, headMass=0.25, gravityScale=1.0,
         torque=950, motorSpeed=850, maxSpeed=22, rotate=100, frequency=1.8, damping=0.3, friction=0.95,
         com=[0.0, -0.55], drive="rearwheel", transmission=0.6, fuel=45,
         clearance=4.6,  # the ground probe must reach past the tall wheels
         hull=[[-1.75, -0.55], [1.8, -0.55], [1.8, 0.15], [0.75, 0.7], [-0.2, 0.7], [-1.75, 0.1]]),
    # Snow: cleated wheels that grip where others slide, four-wheel drive, steady rather than fast.
    dict(name="SnowCat", art="snowcat", bodyMass=13.0, wheelMass=1.6, headMass=0.25, gravityScale=1.0,
         torque=520, motorSpeed=950, maxSpeed=18, rotate=90, frequency=2.8, damping=0.5, friction=1.5,
         com=[0.0, -0.35], drive="rearwheel", transmission=1.0, fuel=45,
         hull=[[-1.4, -0.15], [1.45, -0.15], [1.45, 0.2], [0.7, 0.75], [-0.6, 0.75], [-1.4, 0.15]]),
    # The heavy two-wheeler: long raked fork, lots of torque, slow to rotate and hard to tip over.
    dict(name="Chopper", art="chopper", bodyMass=16.0, wheelMass=1.2, headMass=0.25, gravityScale=1.0,
         torque=520, motorSpeed=1350, maxSpeed=26, rotate=95, frequency=2.6, damping=0.45, friction=0.9,
         com=[0.0, -0.2], drive="rearwheel", transmission=0, fuel=42,
         hull=[[-1.1, -0.2], [0.6, -0.2], [0.65, 0.3], [-1.1, 0.2]]),
    # Depends on boost: a weak motor but a top speed (which sets the boost push) far above it.
    dict(name="Rocket", art="rocket", bodyMass=7.0, wheelMass=0.8, headMass=0.2, gravityScale=1.0,
         torque=230, motorSpeed=950, maxSpeed=40, rotate=150, frequency=3.5, damping=0.4, friction=0.75,
         com=[0.0, -0.1], drive="rearwheel", transmission=0, fuel=34,
         hull=[[-1.7, -0.2], [1.55, -0.2], [1.7, -0.05], [1.0, 0.15], [-1.7, 0.42]]),
    # A big rear wheel, lots of torque, very slow, and the biggest tank of all.
    dict(name="Tractor", art="tractor", bodyMass=14.0, wheelMass=1.6, headMass=0.25, gravityScale=1.0,
         torque=700, motorSpeed=620, maxSpeed=13, rotate=60, frequency=2.6, damping=0.5, friction=1.1,
         com=[0.2, -0.4], drive="rearwheel", transmission=0, fuel=50,
         hull=[[-1.35, -0.2], [1.35, -0.4], [1.35, 0.2], [-1.35, 0.45]]),
    # For the moon: all-wheel drive, very soft springs, a gentle air control and a low centre of mass.
    # Its ballast (part kind 6) makes it fall faster than the map's gravity alone would.
    dict(name="MoonRover", art="rover", bodyMass=9.0, wheelMass=1.2, headMass=0.2, gravityScale=1.35,
         torque=340, motorSpeed=900, maxSpeed=16, rotate=70, frequency=1.5, damping=0.6, friction=1.0,
         com=[0.0, -0.6], drive="rearwheel", transmission=1.0, fuel=45,
         hull=[[-1.6, -0.25], [1.6, -0.25], [1.6, 0.1], [-1.6, 0.1]]),
    # Long low racer: the highest top speed, stiff springs, little ground clearance.
    dict(name="Racer", art="racer", bodyMass=10.0, wheelMass=0.9, headMass=0.2, gravityScale=1.0,
         torque=400, motorSpeed=2000, maxSpeed=34, rotate=100, frequency=4.5, damping=0.5, friction=1.0,
         com=[0.0, -0.3], drive="rearwheel", transmission=0.7, fuel=38,
         hull=[[-2.0, -0.25], [1.95, -0.25], [2.0, -0.1], [0.6, 0.35], [-0.3, 0.38], [-2.0, 0.25]]),
]

with_sprites = os.environ.get("WITH_SPRITES", "1") == "1"


def sprite(art, part, order, pivot=None):
    if not with_sprites:
        return []
    c = {"type": "SpriteRenderer", "sprite": f"art/vehicles/{art}/{part['image'][:-4]}",
         "size": part["size"], "order": order}
    if pivot:
        c["pivot"] = pivot
    return [c]


def scale(value):
    if isinstance(value, list):
        return [round(x * K, 4) for x in value]
    return round(value * K, 4)


def scaled_layout(layout):
    for p in layout["parts"].values():
        for key in ("size", "position", "from", "to"):
            if key in p:
                p[key] = scale(p[key])
        for key in ("radius", "length"):
            if key in p:
                p[key] = scale(p[key])
    layout["anchors"] = {k: scale(v) for k, v in layout["anchors"].items()}
    return layout


def build(v):
    layout = scaled_layout(json.load(open(os.path.join(ART, v["art"], "layout.json"))))
    parts = layout["parts"]
    order = {name: i for i, name in enumerate(layout["drawOrder"])}
    art = v["art"]
    bike = "fork" in parts

    def part_object(name, extra_components=(), children=(), **kw):
        p = parts[name]
        o = {"name": name, "layer": VEHICLE_LAYER, "position": p["position"],
             "components": list(extra_components) + sprite(art, p, 10 + order.get(name, 0), p.get("pivot") if p.get("pivot") != [0.5, 0.5] else None)}
        if children:
            o["children"] = list(children)
        o.update(kw)
        return o

    body_children = []
    body_children.append({"name": "art", "layer": VEHICLE_LAYER, "position": [0, 0],
                          "components": sprite(art, parts["body"], 10 + order["body"])})
    body_children.append(part_object("driver"))
    # The boost flame, blowing back from the tail of the body.
    flame_at = layout["anchors"].get("flame", [min(p[0] for p in v["hull"]) * K, 0.0])
    body_children.append({"name": "flame", "position": [round(flame_at[0], 3), round(flame_at[1], 3)],
                          "components": [{"type": "ParticleSystem", "playOnAwake": False, "rate": 70,
                                          "lifetime": [0.15, 0.35], "speed": [6, 10], "angle": 180, "spread": 24,
                                          "startSize": 0.9, "endSize": 0.25, "startColor": "#FFD54F",
                                          "endColor": "#FF572200", "sprite": "art/items/flame",
                                          "sortingLayer": "Effects", "seed": 3}]})
    for name, p in parts.items():
        if p.get("breakable"):
            w, h = p["size"]
            body_children.append(part_object(name, [
                {"type": "BoxCollider2D", "size": [round(w * 0.85, 3), round(h * 0.85, 3)], "density": 0.2},
                {"type": "StickCollision", "health": 3}]))
    if bike:
        sb = dict(parts["seatback"])
        sb["size"] = [0.6, 1.0]  # the seat back part sets (0.6, length); the object's scale makes it world size
        body_children.append({"name": "seatback", "layer": VEHICLE_LAYER, "position": sb["position"], "scale": [K, K],
                              "components": [{"type": "BoxCollider2D", "size": [0.6, 1.0], "offset": [0, 0.5], "density": 0.2}]
                              + sprite(art, sb, 10 + order["seatback"], [0.5, 0.0])})

    rear, front = parts["wheel"], parts["wheel1"]
    joint = lambda wheel_name, p: {
        "type": "WheelJoint2D", "connectedBody": wheel_name, "anchor": p["position"],
        "suspension": {"frequency": v["frequency"], "dampingRatio": v["damping"], "angle": 90},
        "motor": {"motorSpeed": 0, "maxMotorTorque": v["torque"]}, "useMotor": False}
    hull = [scale(p) for p in v["hull"]]
    # The ground probe must reach past the wheels, or a tall vehicle never counts as on the ground.
    reach = max(-(p["position"][1] - p["radius"]) for p in (rear, front))
    clearance = max(3.0, round(reach + 1.0, 2))
    com_at = scale(v["com"])
    body_components = [
        {"type": "Rigidbody2D", "mass": v["bodyMass"], "gravityScale": v["gravityScale"], "angularDrag": 0.05,
         "centerOfMass": com_at},
        {"type": "PolygonCollider2D", "points": hull, "material": {"friction": 0.4, "bounciness": 0}},
        {"type": "MyCarController", "wheel": v["drive"], "transmissionRatio": v["transmission"],
         "centerOfMass": "COM", "nitrogenEffect": "Body/flame", "motorSpeed": v["motorSpeed"], "maxSpeed": v["maxSpeed"],
         "maxMotorTorque": v["torque"], "RotateForce": v["rotate"], "fuelTime": v["fuel"],
         "engineSound": v.get("engineSound", "sounds/engine_" + art), "clearance": v.get("clearance", 3)},
        {"type": "UpgradeCar"},
        joint("wheel", rear),
        joint("wheel1", front),
    ]
    objects = []
    if bike:
        f = parts["fork"]
        (x0, y0), (x1, y1) = f["from"], f["to"]
        L = math.hypot(x1 - x0, y1 - y0)
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        forks = []
        for i in range(3):
            # piece i of a fork cut in count = i + 1 pieces is laid out for a single piece;
            # the extra pieces sit further along the same line
            t = (i + 0.5) / 1.0
            cx, cy = x0 + (x1 - x0) * min(t, 1.0), y0 + (y1 - y0) * min(t, 1.0)
            forks.append({"name": f"fork{i + 1}", "layer": VEHICLE_LAYER, "active": i == 0,
                          "position": [round(x0 + (x1 - x0) * 0.5, 3), round(y0 + (y1 - y0) * 0.5, 3)],
                          "rotation": round(ang, 2), "scale": [5.0, 1.5],
                          "components": [
                              {"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 1},
                              {"type": "FixedJoint2D", "connectedBody": "Body"}]
                          + sprite(art, f, 10 + order["fork"])})
        objects += forks
        objects.append({"name": "dot", "layer": VEHICLE_LAYER, "position": f["to"],
                        "components": [{"type": "Rigidbody2D", "mass": 0.05, "gravityScale": 1},
                                       {"type": "FixedJoint2D", "connectedBody": "fork1"}]})
        body_components.insert(4, {"type": "MotorBicycle", "fork1": "fork1", "fork2": "fork2", "fork3": "fork3",
                                   "wheel": "wheel1", "dot": "dot", "forkLength": 5, "seatbackLength": 1,
                                   "segment": 12, "count": 1})

    body = {"name": "Body", "tag": "Player", "layer": VEHICLE_LAYER, "position": [0, 0],
            "components": body_components, "children": body_children}
    wheel_obj = lambda name, p: {
        "name": name, "tag": "Player", "layer": VEHICLE_LAYER, "position": p["position"],
        "components": [{"type": "Rigidbody2D", "mass": v["wheelMass"], "angularDrag": 0.05,
                        "material": {"friction": v["friction"], "bounciness": 0.1}},
                       {"type": "CircleCollider2D", "radius": p["radius"]},
                       {"type": "TireEffect", "id": 0 if name == "wheel" else 1}]
        + sprite(art, p, 10 + order[name])}
    head = parts["head"]
    neck = layout["anchors"]["neck"]
    head_obj = {"name": "head", "tag": "Player", "layer": VEHICLE_LAYER, "position": head["position"],
                "components": [{"type": "Rigidbody2D", "mass": v["headMass"]},
                               {"type": "CircleCollider2D", "radius": round(head["size"][0] * 0.42, 3)},
                               {"type": "FixedJoint2D", "connectedBody": "Body",
                                "anchor": [round(neck[0] - head["position"][0], 3), round(neck[1] - head["position"][1], 3)]},
                               {"type": "Head"}]
                + sprite(art, head, 10 + order["head"])}
    com = {"name": "COM", "position": com_at}
    root = {"name": v["name"], "position": [15, 24],
            "children": [body, wheel_obj("wheel", rear), wheel_obj("wheel1", front), com, head_obj] + objects}
    return root


for v in VEHICLES:
    out = os.path.join(HERE, v["art"] + ".json")
    with open(out, "w") as fh:
        json.dump(build(v), fh, indent=1)
        fh.write("\n")
    print("wrote", out)
# The run controller's vehicle list, one template a line by vehicle index (tmpl_car id - 1); the
# scene generator reads it.
with open(os.path.join(HERE, "roster.txt"), "w") as fh:
    fh.write("".join("vehicles/" + v["art"] + "\n" for v in VEHICLES))
