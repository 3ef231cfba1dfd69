"""Course curves of the play scenes: anchor heights sampled from a shape function per map,
turned into Bezier nodes with smooth handles. The first point is at x = -20 and both ends sit at
y = 20 on flat ground, so the piece repeats without a step."""
import math, json, sys

def catmull_nodes(anchors):
    """anchors: list of (x,y). Returns bezier nodes 3k+1 with flat tangents at both ends."""
    n = len(anchors)
    nodes = [anchors[0]]
    for i in range(n - 1):
        p0 = anchors[i - 1] if i > 0 else None
        p1 = anchors[i]; p2 = anchors[i + 1]
        p3 = anchors[i + 2] if i + 2 < n else None
        if p0 is None: t1 = (p2[0] - p1[0], 0.0)
        else: t1 = ((p2[0] - p0[0]) / 2, (p2[1] - p0[1]) / 2)
        if p3 is None: t2 = (p2[0] - p1[0], 0.0)
        else: t2 = ((p3[0] - p1[0]) / 2, (p3[1] - p1[1]) / 2)
        h1 = (p1[0] + t1[0] / 3, p1[1] + t1[1] / 3)
        h2 = (p2[0] - t2[0] / 3, p2[1] - t2[1] / 3)
        nodes += [h1, h2, p2]
    return [[round(x, 3), round(y, 3), 0] for x, y in nodes]

def envelope(x, L, ramp=120.0):
    a = min(1.0, max(0.0, (x - 40) / ramp))
    b = min(1.0, max(0.0, (L - 40 - x) / ramp))
    return min(a, b)

def build(L, spacing, f):
    xs = [-20.0, 0.0, 20.0, 40.0]
    x = 40.0
    while x + spacing < L - 40 - 1e-6:
        x += spacing
        xs.append(x)
    xs += [L - 20.0, L]
    # make sure the last two sit on flat ground
    anchors = []
    for x in xs:
        y = 20.0 + envelope(x, L) * (f(x) - 20.0)
        anchors.append((x, y))
    return anchors

def tutorial(x):
    y = 20 + 3.0 * math.sin(x / 47.0) + 2.0 * math.sin(x / 19.0 + 0.7)
    # the big hill between 1200 and 1570
    if 1180 < x < 1590:
        u = (x - 1180) / 410.0
        y += 26.0 * math.sin(math.pi * u) ** 2
    return y

def kicker(x, at, width, height):
    """A lip to jump from: a long rise over the first 80 % of `width`, then a quick drop."""
    u = (x - at) / width
    if u <= 0 or u >= 1:
        return 0.0
    if u < 0.8:
        return height * math.sin(math.pi / 2 * u / 0.8) ** 2
    return height * math.cos(math.pi / 2 * (u - 0.8) / 0.2) ** 2


def countryside(x):
    g = min(1.0, x / 900.0)
    return (20 + (4 + 6 * g) * math.sin(x / 55.0) + (2 + 3 * g) * math.sin(x / 21.0 + 1.3) + 10 * g * math.sin(x / 160.0)
            + kicker(x, 280, 60, 5) + kicker(x, 640, 70, 6) + kicker(x, 1040, 80, 7))

def dune(u):
    # asymmetric dune: long windward rise, short steep lee face
    u = u % 1.0
    return (u / 0.72) if u < 0.72 else (1 - (u - 0.72) / 0.28)

def desert(x):
    g = min(1.0, x / 700.0)
    h = 12 + 8 * g
    return 16 + h * (math.sin(math.pi * dune(x / 150.0) - math.pi / 2) * 0.5 + 0.5) + 2 * math.sin(x / 31.0)

def snow(x):
    g = min(1.0, x / 600.0)
    # climbs to ridges with rests in between
    return (20 + (14 + 14 * g) * (0.5 - 0.5 * math.cos(x / 85.0)) + 6 * math.sin(x / 27.0 + 0.4)
            + 20 * g * (0.5 - 0.5 * math.cos(x / 310.0)) + kicker(x, 420, 70, 6) + kicker(x, 900, 80, 8))


def rolling(x, base, ramp, waves):
    """Hills that grow over the first `ramp` units: `base` plus sines, each (amplitude at the
    start, amplitude gained by the end of the ramp, period, phase)."""
    g = min(1.0, x / ramp)
    return base + sum((a + b * g) * math.sin(x / p + ph) for a, b, p, ph in waves)


def bumps(x, at, width, depth):
    """A smooth dip (depth > 0) or hump (depth < 0) centred at `at`."""
    u = (x - at) / width
    return -depth * math.cos(math.pi * u / 2) ** 2 if abs(u) < 1 else 0.0


def cliff(x, at, rise, top, drop, height):
    """A plateau: a long ramp up over `rise`, a flat `top`, then a steep drop over `drop`."""
    if x < at or x > at + rise + top + drop:
        return 0.0
    if x < at + rise:
        return height * math.sin(math.pi / 2 * (x - at) / rise) ** 2
    if x < at + rise + top:
        return height
    return height * math.cos(math.pi / 2 * (x - at - rise - top) / drop) ** 2


def moon(x):
    # long rollers and craters: the low gravity turns every crest into a long flight
    g = min(1.0, x / 800.0)
    y = rolling(x, 26, 800.0, ((8, 8, 75.0, 0), (3, 0, 23.0, 0.5)))
    for c in (260, 520, 830, 1120, 1390):
        y += bumps(x, c, 22, 5 + 3 * g)
    return y + kicker(x, 690, 60, 7) + kicker(x, 1250, 70, 9)


def glacier(x):
    # gentle slopes: on ice a steep climb would be out of reach
    return rolling(x, 20, 900.0, ((3, 4, 90.0, 0), (2, 0, 37.0, 1.1), (0, 6, 240.0, 0)))


def swamp(x):
    # low and soggy: small hummocks between wide muddy flats
    return rolling(x, 18, 800.0, ((2, 3, 48.0, 0), (1.5, 0, 17.0, 0.3), (0, 4, 190.0, 0)))


def canyon(x):
    # mesas climbed by long ramps and left by cliffs: long jumps off every edge
    y = 20 + 2 * math.sin(x / 40.0)
    y += cliff(x, 150, 130, 60, 22, 18)
    y += cliff(x, 470, 150, 80, 20, 24)
    y += cliff(x, 860, 170, 50, 18, 30)
    y += cliff(x, 1230, 120, 40, 16, 20)
    return y + kicker(x, 400, 50, 5) + kicker(x, 780, 50, 6)


def cave(x):
    # a tight, bumpy tunnel floor
    return rolling(x, 20, 700.0, ((5, 5, 38.0, 0), (3, 0, 15.0, 1.7), (0, 6, 150.0, 0)))


def city(x):
    # flat streets, ramps and a few overpasses
    y = 20.0
    for at, w, h in ((200, 70, 6), (420, 60, 7), (640, 90, 9), (900, 70, 8), (1150, 100, 10)):
        y += kicker(x, at, w, h)
    y += cliff(x, 720, 90, 90, 60, 10) + cliff(x, 1290, 70, 60, 50, 8)
    return y + 0.6 * math.sin(x / 9.0)


def beach(x):
    # dunes with tide pools in the hollows, shallow enough for the small wheels to climb out
    y = 20 + 4 * math.sin(x / 70.0) + 1.5 * math.sin(x / 23.0 + 0.4)
    for p in BEACH_POOLS:
        y += bumps(x, p, 20, 1.8)
    return y


BEACH_POOLS = (230, 470, 700, 960, 1210)


def volcano(x):
    # steep, rough slopes of black rock
    g = min(1.0, x / 700.0)
    return (22 + (8 + 8 * g) * (0.5 - 0.5 * math.cos(x / 60.0)) + 4 * math.sin(x / 19.0 + 0.9)
            + 14 * g * (0.5 - 0.5 * math.cos(x / 230.0)) + kicker(x, 560, 60, 6))


def forest(x):
    # rolling woodland hills
    return rolling(x, 20, 900.0, ((5, 6, 62.0, 0), (2.5, 0, 24.0, 0.8), (0, 8, 200.0, 0)))


def mars(x):
    # red dunes and craters under a lighter pull
    g = min(1.0, x / 800.0)
    y = 21 + (6 + 8 * g) * (math.sin(math.pi * dune(x / 130.0) - math.pi / 2) * 0.5 + 0.5) + 2 * math.sin(x / 29.0)
    for c in (340, 760, 1180):
        y += bumps(x, c, 30, 4)
    return y + kicker(x, 560, 60, 8) + kicker(x, 980, 70, 9)


def graveyard(x):
    # uneven hillocks between the graves
    return rolling(x, 20, 800.0, ((4, 4, 44.0, 0), (2.5, 0, 13.0, 0.2), (0, 7, 170.0, 0)))


def savanna(x):
    # wide, fast plains with a few long rollers
    return rolling(x, 20, 1000.0, ((3, 5, 120.0, 0), (1.2, 0, 31.0, 0.6))) + kicker(x, 820, 90, 6)


maps = {
    "tutorial": (2200.0, 22.0, tutorial),
    "countryside": (1400.0, 14.0, countryside),
    "desert": (1500.0, 25.0, desert),
    "snowpeak": (1300.0, 14.0, snow),
    "moon": (1500.0, 16.0, moon),
    "glacier": (1400.0, 20.0, glacier),
    "swamp": (1300.0, 14.0, swamp),
    "canyon": (1500.0, 10.0, canyon),
    "cave": (1300.0, 10.0, cave),
    "city": (1500.0, 10.0, city),
    "beach": (1400.0, 8.0, beach),
    "volcano": (1300.0, 12.0, volcano),
    "forest": (1400.0, 14.0, forest),
    "mars": (1500.0, 14.0, mars),
    "graveyard": (1300.0, 10.0, graveyard),
    "savanna": (1600.0, 20.0, savanna),
}
NODES = {}
for name, (L, sp, f) in maps.items():
    anchors = build(L, sp, f)
    nodes = catmull_nodes(anchors)
    # slope report
    maxs = 0
    for (x0, y0), (x1, y1) in zip(anchors, anchors[1:]):
        maxs = max(maxs, abs(math.degrees(math.atan2(y1 - y0, x1 - x0))))
    ys = [a[1] for a in anchors]
    if __name__ == "__main__":
        print(name, "nodes", len(nodes), "miny %.1f maxy %.1f maxslope %.1f" % (min(ys), max(ys), maxs), file=sys.stderr)
    NODES[name] = nodes
