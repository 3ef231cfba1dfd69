"""What lies along each course piece (the "items" object of a play scene) and the run's own scene
objects around it: coins of 5, 25, 100 and 500 in lines on the flats and arcs over the crests,
gems in the hard places, fuel cans spaced so that a good driver just reaches the next one (the
gaps grow along the piece), trees of breakable segments, tombstones and crates, clay patches,
lava pools with sparks, the rear wall, the bonus banners and the distance ruler.

Positions are world units of the first piece (the piece starts at x = -20 and repeats every
length + 20 units); heights are measured from the course surface."""
import math

ART = "art/items/"
# Coin value pictures for a doubled run: 10, 50, 200, 1000.
DOUBLED = [ART + "coin_value_10", ART + "coin_value_50", ART + "coin_value_200", ART + "coin_value_1000"]
# Items are drawn at K times the art layout's sizes, like the vehicles, so they read at the view's scale.
K = 1.8
SIZES = {5: 1.0 * K, 25: 1.0 * K, 100: 1.1 * K, 500: 1.2 * K}


class Surface:
    """Height of the course surface at x, from the curve nodes (cubic Bezier segments)."""

    def __init__(self, nodes):
        pts = []
        for i in range(0, len(nodes) - 3, 3):
            p = [nodes[i + k] for k in range(4)]
            for k in range(24):
                t = k / 24.0
                a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
                pts.append((a * p[0][0] + b * p[1][0] + c * p[2][0] + d * p[3][0],
                            a * p[0][1] + b * p[1][1] + c * p[2][1] + d * p[3][1]))
        pts.append((nodes[-1][0], nodes[-1][1]))
        self.pts = pts
        self.length = nodes[-1][0]

    def y(self, x):
        pts = self.pts
        lo, hi = 0, len(pts) - 1
        if x <= pts[0][0]:
            return pts[0][1]
        if x >= pts[-1][0]:
            return pts[-1][1]
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if pts[mid][0] <= x:
                lo = mid
            else:
                hi = mid
        (x0, y0), (x1, y1) = pts[lo], pts[hi]
        return y0 + (y1 - y0) * (x - x0) / max(1e-6, x1 - x0)

    def slope(self, x, dx=1.5):
        return math.degrees(math.atan2(self.y(x + dx) - self.y(x - dx), 2 * dx))

    def crests(self, x0, x1, min_rise=2.5):
        """x of the local tops between x0 and x1 that stand min_rise above their surroundings."""
        out = []
        x = x0
        while x < x1:
            y = self.y(x)
            if y >= self.y(x - 2) and y >= self.y(x + 2):
                around = min(self.y(x - 25), self.y(x + 25))
                if y - around >= min_rise and (not out or x - out[-1] > 30):
                    out.append(x)
            x += 2
        return out


def r(v):
    return round(v, 2)


def sprite(name, size, order=0, pivot=None):
    c = {"type": "SpriteRenderer", "sprite": ART + name, "size": size, "order": order}
    if pivot:
        c["pivot"] = pivot
    return c


def coin(x, y, value):
    s = SIZES[value]
    return {"name": "Coin", "position": [r(x), r(y)], "components": [
        {"type": "CircleCollider2D", "radius": r(0.45 * s), "isTrigger": True},
        {"type": "Items", "itemType": 0, "num": value},
        {"type": "Coin", "icon": ART + "coin_double", "number": DOUBLED}],
        "children": [
            {"name": "face", "components": [sprite("coin_face", [s, s], 5)]},
            {"name": "value", "components": [sprite(f"coin_value_{value}", [s, s], 6)]}]}


def fuel(x, y):
    return {"name": "Fuel", "tag": "Fuel", "position": [r(x), r(y)], "components": [
        {"type": "BoxCollider2D", "size": [r(1.1 * K), r(1.26 * K)], "isTrigger": True},
        {"type": "Items", "itemType": 1, "num": 0}],
        "children": [{"name": "can", "components": [sprite("fuel", [r(1.1 * K), r(1.26 * K)], 5)]}]}


def gem(x, y, amount):
    return {"name": "Diamond", "position": [r(x), r(y)], "components": [
        {"type": "CircleCollider2D", "radius": r(0.5 * K), "isTrigger": True},
        {"type": "Items", "itemType": 2, "num": amount}],
        "children": [{"name": "gem", "components": [sprite("gem", [r(1.1 * K), r(1.1 * K)], 5)]}]}


def tree(k, x, y, segments=4, strength=420.0):
    """Segments stacked from the ground; each holds to the one below (segment 0 to the tree's
    static root) with a joint that breaks. The crown sits on the last segment."""
    kids = []
    for i in range(segments):
        joint = {"type": "FixedJoint2D", "breakForce": strength * (1.0 if i == 0 else 0.8),
                 "connectedBody": f"items/Tree{k}/seg{i - 1}" if i > 0 else f"items/Tree{k}"}
        seg = {"name": f"seg{i}", "position": [0, r((0.5 + i) * K)], "components": [
            {"type": "Rigidbody2D", "mass": 0.9, "angularDrag": 0.5},
            {"type": "BoxCollider2D", "size": [r(0.36 * K), r(1.0 * K)]},
            joint,
            {"type": "Tree"},
            sprite("tree_trunk" if i == 0 else "tree_segment", [r(0.6 * K), r(1.0 * K)], 3)]}
        if i == segments - 1:
            seg["children"] = [{"name": "crown", "position": [0, r(0.5 * K)],
                                "components": [sprite("tree_top", [r(1.6 * K), r(1.7 * K)], 4, [0.5, 0.0])]}]
        kids.append(seg)
    # The tree object is a static body the trunk holds to, so it moves with its course piece.
    return {"name": f"Tree{k}", "position": [r(x), r(y + 0.02)],
            "components": [{"type": "Rigidbody2D", "bodyType": "Static"}], "children": kids}


def tombstone(x, y):
    return {"name": "Tombstone", "position": [r(x), r(y + 0.5 * K)], "components": [
        {"type": "Rigidbody2D", "mass": 2.0},
        {"type": "BoxCollider2D", "size": [r(0.7 * K), r(0.95 * K)]},
        {"type": "Obstacle", "ObstacleType": 10},
        sprite("tombstone", [r(0.8 * K), r(1.0 * K)], 3)]}


def crate(x, y):
    return {"name": "Crate", "position": [r(x), r(y + 0.45 * K)], "components": [
        {"type": "Rigidbody2D", "mass": 1.2},
        {"type": "BoxCollider2D", "size": [r(0.9 * K), r(0.9 * K)]},
        {"type": "Obstacle", "ObstacleType": 1},
        sprite("crate", [r(0.9 * K), r(0.9 * K)], 3)]}


def clay(x, y, width=8.0):
    return {"name": "Clay", "position": [r(x), r(y - 0.3)], "components": [
        {"type": "BoxCollider2D", "size": [width, 2.0], "offset": [0, 0.6], "isTrigger": True},
        {"type": "Clay"},
        sprite("clay", [width, r(1.2 * K)], 2, [0.5, 0.0])]}


def lava(x, y, width=8.0):
    return {"name": "Lava", "position": [r(x), r(y - 0.35)], "components": [
        {"type": "BoxCollider2D", "size": [width, 2.0], "offset": [0, 0.6], "isTrigger": True},
        {"type": "Lava"},
        sprite("lava", [width, r(1.2 * K)], 2, [0.5, 0.0])]}


def water(x, y, width, depth, art):
    """A pool lying in a hollow: its surface at y, as deep as the hollow below it. A trigger that
    slows what wades through it; the picture is drawn over the wheels."""
    return {"name": "Water", "position": [r(x), r(y - depth)], "components": [
        {"type": "BoxCollider2D", "size": [r(width), r(depth)], "offset": [0, r(depth / 2)], "isTrigger": True},
        {"type": "Water"},
        {"type": "SpriteRenderer", "sprite": art, "size": [r(width), r(depth + 0.3)], "order": 7, "pivot": [0.5, 0.0]}]}


def flat(surf, x, span=6.0, limit=9.0):
    return all(abs(surf.slope(x + d)) < limit for d in (-span, 0, span))


def fuel_positions(length, first=275.0, gap0=255.0, grow=14.0, wrap=300.0):
    """Cans with gaps that grow along the piece; the last sits where the gap to the next piece's
    first can is about `wrap`."""
    period = length + 20.0
    last = period + first - wrap
    n = 1
    while first + sum(gap0 + grow * i for i in range(n)) < last - gap0 * 0.5:
        n += 1
    raw = [gap0 + grow * i for i in range(n)]
    scale = (last - first) / sum(raw)
    xs = [first]
    for g in raw:
        xs.append(xs[-1] + g * scale)
    return xs


# Where each hazard kind goes when a map does not say: (first x, step, count); clay and lava
# keep 16 units from the fuel cans, the others 10.
HAZARDS = {"trees": (95, 170, 8), "tombs": (140, 210, 6), "crates": (180, 230, 5), "clay": (230, 260, 5),
           "lava": (320, 300, 4)}
ROOM = {"clay": 16, "lava": 16}


def layout(name, nodes, hazards, coins=1.0, fuel_gap=255.0, fuel_grow=14.0, fuel_low=False, fuel_until=None, pools=(),
           water_art=None):
    """The children of "items" for one course. `hazards` picks the map's extras, each kind by
    name ('trees', 'tombs', 'crates', 'clay', 'lava') with the HAZARDS placement, or as a
    name -> (first x, step, count[, patch width]) mapping. `coins` scales how often coin rows lie on the flats;
    `fuel_gap` and `fuel_grow` are the first can gap and how much each later gap grows; `pools`
    are the x of hollows that hold water. With `fuel_low` each can moves to the lowest ground
    within 25 units, where a vehicle in low gravity still touches down rather than sailing over."""
    if not isinstance(hazards, dict):
        hazards = {k: HAZARDS[k] for k in hazards}
    surf = Surface(nodes)
    L = surf.length
    out = []
    fuels = fuel_positions(L, gap0=fuel_gap, grow=fuel_grow)
    if fuel_until is not None:
        fuels = [fx for fx in fuels if fx < fuel_until]
    if fuel_low:
        fuels = [min(range(int(fx) - 25, int(fx) + 26, 2), key=surf.y) for fx in fuels]
    for fx in fuels:
        out.append(fuel(fx, surf.y(fx) + 1.6))

    def free(x, room=8.0):
        return all(abs(x - f) > room for f in fuels)

    # Coins: lines on the flats, arcs over the crests; the values grow along the piece.
    def value_at(x):
        u = x / L
        return 5 if u < 0.3 else 25 if u < 0.6 else 100

    crests = surf.crests(60, L - 40)
    used = []
    for i, cx in enumerate(crests):
        v = value_at(cx)
        n = 7
        for k in range(n):
            t = (k - (n - 1) / 2) / ((n - 1) / 2)
            x = cx + t * 12.0
            y = surf.y(x) + 2.6 + 3.0 * (1 - t * t)
            out.append(coin(x, y, v))
        used.append((cx - 12, cx + 12))
        # every third crest: a gem high above it, only reached by a proper jump
        if i % 3 == 2:
            out.append(gem(cx + 14, surf.y(cx) + 7.5, 1 + (i // 6)))
    x = 45.0
    while x < L - 40:
        if flat(surf, x, 8) and free(x, 14) and all(not (a - 6 < x < b + 6) for a, b in used):
            v = value_at(x)
            for k in range(6):
                xx = x + k * 2.4
                out.append(coin(xx, surf.y(xx) + 2.0, v))
            used.append((x - 2, x + 10))
            x += 70 / coins
        else:
            x += 5
    # 500s: a few, high over the steepest climbs (hard to reach at speed).
    steep = sorted(((surf.slope(x), x) for x in range(100, int(L) - 60, 10)), reverse=True)
    taken = []
    for s, sx in steep:
        if len(taken) >= 3:
            break
        if all(abs(sx - t) > 150 for t in taken):
            taken.append(sx)
            out.append(coin(sx + 6, surf.y(sx + 6) + 4.0, 500))
            out.append(gem(sx + 10, surf.y(sx + 10) + 5.5, 2))

    # Water first: the hollows are fixed, the other hazards keep clear of them.
    placed = []
    for px in pools:
        rim = min(surf.y(px - 11), surf.y(px + 11))
        bottom = min(surf.y(px + d) for d in range(-8, 9))
        out.append(water(px, rim - 0.2, 20.0, max(0.6, rim - 0.2 - bottom), water_art))
        placed.append(px)

    # Hazards on flat ground away from the cans, the coin rows and each other (a crate resting in
    # a lava pool would keep the pool's sparks to itself).
    def spots(start, step, count, room=10.0):
        xs, x = [], start
        while x < L - 60 and len(xs) < count:
            if (flat(surf, x, 4, 12) and free(x, room) and all(not (a - 3 < x < b + 3) for a, b in used)
                    and all(abs(x - p) > 14 for p in placed)):
                xs.append(x)
                placed.append(x)
                x += step
            else:
                x += 4
        return xs

    def where(kind):
        return spots(*hazards[kind][:3], room=ROOM.get(kind, 10.0))

    def width(kind):
        return hazards[kind][3] if len(hazards[kind]) > 3 else 8.0

    if "trees" in hazards:
        for k, tx in enumerate(where("trees")):
            out.append(tree(k, tx, surf.y(tx), 4 if k % 2 else 5))
    if "tombs" in hazards:
        for tx in where("tombs"):
            out.append(tombstone(tx, surf.y(tx)))
    if "crates" in hazards:
        for tx in where("crates"):
            out.append(crate(tx, surf.y(tx)))
            out.append(crate(tx + 0.95 * K, surf.y(tx + 0.95 * K)))
    if "clay" in hazards:
        for tx in where("clay"):
            out.append(clay(tx, surf.y(tx), width("clay")))
    if "lava" in hazards:
        for tx in where("lava"):
            out.append(lava(tx, surf.y(tx), width("lava")))
    return out


def scene_objects():
    """Run objects next to the course: the rear wall, the spark and tyre dust effects."""
    wall = {"name": "AirWall", "position": [-19.5, 24], "components": [
        {"type": "BoxCollider2D", "size": [1.2, 72]},
        {"type": "AirWall"}],
        "children": [{"name": f"w{i}", "position": [0, r(-36 + 1.2 + i * 2.4)],
                      "components": [sprite("rear_wall", [1.2, 2.4], 1)]} for i in range(30)]}
    effect = {"name": "Effect", "position": [0, 0, -2], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "rate": 40, "lifetime": [0.4, 0.9],
         "speed": [3, 6], "angle": 90, "spread": 70, "startSize": 0.35, "endSize": 0.1,
         "startColor": "#FFD54F", "endColor": "#FF6F0000", "gravity": [0, -9], "sprite": ART + "spark",
         "sortingLayer": "Effects"}]}
    dust = lambda i: {"name": f"LuntaiEffect{i}", "position": [0, 0, -2], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "rate": 30, "lifetime": [0.3, 0.7],
         "speed": [1.5, 3.5], "angle": 0, "spread": 40, "startSize": 0.5, "endSize": 1.1,
         "startColor": "#C8B49AC0", "endColor": "#C8B49A00", "gravity": [0, 0.5], "sprite": ART + "dust",
         "sortingLayer": "Effects", "seed": 7 + i}]}
    return [wall, effect, dust(0), dust(1)]


def text(name, pos, size, font, active=True, anchor=(0.5, 0.5), align="MiddleCenter", color="#FFFFFF"):
    o = {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)},
        {"type": "Text", "fontSize": font, "color": color, "outline": 4, "outlineColor": "#2B2840",
         "alignment": align, "wrap": False}]}
    if not active:
        o["active"] = False
    return o


def play_ui():
    """PlayUI children: the bonus banners and the distance ruler (the run controller finds the
    ruler at "PlayUI/Banners/Ruler")."""
    return [{"name": "Banners", "components": [
        {"type": "Canvas", "sortOrder": 5},
        {"type": "RectTransform", "stretch": True},
        {"type": "RewardBanners", "fliprewardText": "PlayUI/Banners/FlipReward",
         "airtimerewardText": "PlayUI/Banners/AirTimeReward", "recordText": "PlayUI/Banners/Record"}],
        "children": [
            text("AirTimeReward", [-420, 210], [760, 110], 68, active=False),
            text("FlipReward", [420, 210], [760, 110], 68, active=False),
            text("Record", [0, 90], [1400, 130], 76, active=False),
            {"name": "Ruler", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                 "anchoredPosition": [0, -70], "sizeDelta": [900, 90]},
                {"type": "Measure", "recordText": "PlayUI/Banners/Ruler/Distance",
                 "flagText": "PlayUI/Banners/Ruler/Flag", "crownText": "PlayUI/Banners/Ruler/Crown"}],
             "children": [
                 text("Distance", [0, 0], [400, 90], 60),
                 text("Flag", [360, 0], [260, 70], 40, color="#FFE082"),
                 text("Crown", [-360, 0], [260, 70], 40, color="#FFD54F")]}]}]
