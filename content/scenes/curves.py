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

maps = {
    "tutorial": (2200.0, 22.0, tutorial),
    "countryside": (1400.0, 14.0, countryside),
    "desert": (1500.0, 25.0, desert),
    "snowpeak": (1300.0, 14.0, snow),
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
