"""Drawing helpers for the map art: seamless ridges, scattered props, ground fills and surface
strips in the house style (dark outline, flat fills, top-lit userSpaceOnUse gradients). Only the
SVG subset nanosvg draws is used: paths, rects, circles, ellipses, polygons, groups with
transforms and userSpaceOnUse linear gradients."""
import math
import random

OUTLINE = "#2b2840"


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{d}{body}\n</svg>\n")


def gradient(gid, y0, y1, stops, x0=0, x1=0):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" '
            f'y2="{f(y1)}">{s}</linearGradient>')


def stroke(color=OUTLINE, width=3):
    return f'stroke="{color}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


class Ridge:
    """A periodic height line over width W: base + a sum of sines with whole periods, so the
    layer joins itself at both edges."""

    def __init__(self, rng, W, base, amp, waves=(2, 3, 5), sharp=0.0):
        self.W, self.base, self.sharp = W, base, sharp
        self.terms = []
        total = 0.0
        for i, k in enumerate(waves):
            a = amp * rng.uniform(0.6, 1.0) / (1 + 0.6 * i)
            self.terms.append((a, k, rng.uniform(0, 2 * math.pi)))
            total += a
        self.scale = amp / total if total else 0

    def y(self, x):
        v = 0.0
        for a, k, ph in self.terms:
            s = math.sin(2 * math.pi * k * x / self.W + ph)
            if self.sharp:
                s = (1 - self.sharp) * s + self.sharp * (1 - 2 * abs(math.sin((2 * math.pi * k * x / self.W + ph) / 2)))
            v += a * s
        return self.base - v * self.scale

    def points(self, step=10):
        return [(x, self.y(x)) for x in range(0, self.W + 1, step)]


def filled(points, bottom, fill, outline=OUTLINE, width=3, fill_opacity=None):
    """A shape from a top line down to `bottom`, outlined along its top only."""
    top = " ".join(f"L{f(x)},{f(y)}" for x, y in points)
    x0, x1 = points[0][0], points[-1][0]
    op = f' fill-opacity="{f(fill_opacity)}"' if fill_opacity is not None else ""
    body = f'<path d="M{f(x0)},{f(bottom)} {top} L{f(x1)},{f(bottom)} Z" fill="{fill}"{op}/>'
    if outline:
        line = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
        body += f'<path d="{line}" fill="none" {stroke(outline, width)}/>'
    return body


def wrapped(W, x, draw):
    """Draws a prop at x and again one period away when it crosses an edge."""
    out = draw(x)
    if x < 120:
        out += draw(x + W)
    if x > W - 120:
        out += draw(x - W)
    return out


def spots(rng, W, count, margin=0.0, jitter=0.35):
    step = W / count
    return [(i + 0.5) * step + rng.uniform(-jitter, jitter) * step for i in range(count)]


# --- props, drawn standing on (x, y) at scale s -------------------------------------------------

def tree_round(x, y, s, pal):
    trunk = f'<rect x="{f(x - 4 * s)}" y="{f(y - 26 * s)}" width="{f(8 * s)}" height="{f(26 * s)}" fill="{pal["trunk"]}" {stroke(OUTLINE, 2)}/>'
    crown = f'<circle cx="{f(x)}" cy="{f(y - 36 * s)}" r="{f(17 * s)}" fill="{pal["leaf"]}" {stroke(OUTLINE, 2.5)}/>'
    shine = f'<circle cx="{f(x - 6 * s)}" cy="{f(y - 42 * s)}" r="{f(6 * s)}" fill="#ffffff" fill-opacity="0.25"/>'
    return trunk + crown + shine


def tree_pine(x, y, s, pal):
    trunk = f'<rect x="{f(x - 3 * s)}" y="{f(y - 12 * s)}" width="{f(6 * s)}" height="{f(12 * s)}" fill="{pal["trunk"]}" {stroke(OUTLINE, 2)}/>'
    tiers = ""
    for i, (w, h) in enumerate(((22, 26), (17, 22), (12, 18))):
        by = y - 10 * s - i * 14 * s
        tiers += (f'<polygon points="{f(x - w * s)},{f(by)} {f(x)},{f(by - h * s)} {f(x + w * s)},{f(by)}" '
                  f'fill="{pal["leaf"]}" {stroke(OUTLINE, 2.5)}/>')
    return trunk + tiers


def tree_palm(x, y, s, pal):
    lean = 10 * s
    trunk = (f'<path d="M{f(x - 3 * s)},{f(y)} Q{f(x + lean * 0.2)},{f(y - 30 * s)} {f(x + lean)},{f(y - 58 * s)} '
             f'L{f(x + lean + 5 * s)},{f(y - 56 * s)} Q{f(x + lean * 0.5 + 5 * s)},{f(y - 28 * s)} {f(x + 4 * s)},{f(y)} Z" '
             f'fill="{pal["trunk"]}" {stroke(OUTLINE, 2)}/>')
    tx, ty = x + lean + 2 * s, y - 58 * s
    fronds = ""
    for ang in (-160, -120, -60, -20, 10, 190):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * 30 * s, ty + math.sin(a) * 18 * s + 10 * s
        mx, my = tx + math.cos(a) * 16 * s, ty + math.sin(a) * 14 * s - 8 * s
        fronds += (f'<path d="M{f(tx)},{f(ty)} Q{f(mx)},{f(my - 6 * s)} {f(ex)},{f(ey)} Q{f(mx)},{f(my + 4 * s)} {f(tx)},{f(ty)} Z" '
                   f'fill="{pal["leaf"]}" {stroke(OUTLINE, 2)}/>')
    return trunk + fronds


def tree_dead(x, y, s, pal):
    p = (f"M{f(x)},{f(y)} L{f(x)},{f(y - 40 * s)} M{f(x)},{f(y - 22 * s)} L{f(x - 12 * s)},{f(y - 34 * s)} "
         f"M{f(x)},{f(y - 30 * s)} L{f(x + 13 * s)},{f(y - 44 * s)} M{f(x - 12 * s)},{f(y - 34 * s)} L{f(x - 16 * s)},{f(y - 44 * s)} "
         f"M{f(x)},{f(y - 40 * s)} L{f(x - 4 * s)},{f(y - 50 * s)}")
    return (f'<path d="{p}" fill="none" stroke="{OUTLINE}" stroke-width="{f(7 * s)}" stroke-linecap="round"/>'
            f'<path d="{p}" fill="none" stroke="{pal["trunk"]}" stroke-width="{f(4 * s)}" stroke-linecap="round"/>')


def tree_acacia(x, y, s, pal):
    trunk = (f'<path d="M{f(x - 3 * s)},{f(y)} L{f(x - 2 * s)},{f(y - 24 * s)} L{f(x - 12 * s)},{f(y - 36 * s)} '
             f'M{f(x - 2 * s)},{f(y - 24 * s)} L{f(x + 10 * s)},{f(y - 38 * s)}" fill="none" stroke="{pal["trunk"]}" '
             f'stroke-width="{f(5 * s)}" stroke-linecap="round"/>')
    crown = f'<ellipse cx="{f(x)}" cy="{f(y - 40 * s)}" rx="{f(30 * s)}" ry="{f(8 * s)}" fill="{pal["leaf"]}" {stroke(OUTLINE, 2.5)}/>'
    return trunk + crown


def cactus(x, y, s, pal):
    c = pal["leaf"]
    return (f'<rect x="{f(x - 5 * s)}" y="{f(y - 40 * s)}" width="{f(10 * s)}" height="{f(40 * s)}" rx="{f(5 * s)}" fill="{c}" {stroke(OUTLINE, 2)}/>'
            f'<path d="M{f(x - 5 * s)},{f(y - 18 * s)} L{f(x - 13 * s)},{f(y - 18 * s)} L{f(x - 13 * s)},{f(y - 30 * s)}" fill="none" stroke="{c}" stroke-width="{f(6 * s)}" stroke-linecap="round"/>')


def building(x, y, s, pal, rng, lit=False):
    w = rng.choice((46, 58, 70)) * s
    h = rng.uniform(70, 190) * s
    body = f'<rect x="{f(x - w / 2)}" y="{f(y - h)}" width="{f(w)}" height="{f(h + 40)}" fill="{rng.choice(pal["walls"])}" {stroke(OUTLINE, 2.5)}/>'
    win = ""
    cols = int(w // (14 * s))
    for r_ in range(int((h - 14 * s) // (20 * s))):
        for c_ in range(cols):
            on = lit and rng.random() < 0.45
            wx = x - w / 2 + (c_ + 0.5) * w / cols - 3.5 * s
            wy = y - h + 10 * s + r_ * 20 * s
            win += (f'<rect x="{f(wx)}" y="{f(wy)}" width="{f(7 * s)}" height="{f(10 * s)}" '
                    f'fill="{pal["window_on"] if on else pal["window"]}"/>')
    roof = ""
    if rng.random() < 0.4:
        roof = f'<rect x="{f(x - 4 * s)}" y="{f(y - h - 18 * s)}" width="{f(3 * s)}" height="{f(18 * s)}" fill="{OUTLINE}"/>'
    return roof + body + win


def crystal(x, y, s, pal):
    out = ""
    for dx, h, lean in ((-9, 34, -0.3), (0, 52, 0.0), (10, 28, 0.35)):
        bx = x + dx * s
        tx = bx + lean * h * s
        out += (f'<polygon points="{f(bx - 6 * s)},{f(y)} {f(tx - 5 * s)},{f(y - h * s + 8 * s)} {f(tx)},{f(y - h * s)} '
                f'{f(tx + 5 * s)},{f(y - h * s + 8 * s)} {f(bx + 6 * s)},{f(y)}" fill="{pal["crystal"]}" {stroke(OUTLINE, 2)}/>'
                f'<polygon points="{f(bx - 1 * s)},{f(y - 4 * s)} {f(tx)},{f(y - h * s + 4 * s)} {f(tx + 2 * s)},{f(y - h * s + 10 * s)} '
                f'{f(bx + 2 * s)},{f(y - 4 * s)}" fill="#ffffff" fill-opacity="0.45"/>')
    return out


def tomb(x, y, s, pal):
    if int(x) % 3 == 0:
        p = (f"M{f(x - 3 * s)},{f(y)} L{f(x - 3 * s)},{f(y - 20 * s)} L{f(x - 11 * s)},{f(y - 20 * s)} L{f(x - 11 * s)},{f(y - 26 * s)} "
             f"L{f(x - 3 * s)},{f(y - 26 * s)} L{f(x - 3 * s)},{f(y - 36 * s)} L{f(x + 3 * s)},{f(y - 36 * s)} L{f(x + 3 * s)},{f(y - 26 * s)} "
             f"L{f(x + 11 * s)},{f(y - 26 * s)} L{f(x + 11 * s)},{f(y - 20 * s)} L{f(x + 3 * s)},{f(y - 20 * s)} L{f(x + 3 * s)},{f(y)} Z")
        return f'<path d="{p}" fill="{pal["stone"]}" {stroke(OUTLINE, 2)}/>'
    return (f'<path d="M{f(x - 10 * s)},{f(y)} L{f(x - 10 * s)},{f(y - 20 * s)} Q{f(x)},{f(y - 34 * s)} {f(x + 10 * s)},{f(y - 20 * s)} '
            f'L{f(x + 10 * s)},{f(y)} Z" fill="{pal["stone"]}" {stroke(OUTLINE, 2)}/>')


def rock(x, y, s, pal):
    return (f'<path d="M{f(x - 16 * s)},{f(y)} L{f(x - 12 * s)},{f(y - 12 * s)} L{f(x - 2 * s)},{f(y - 18 * s)} '
            f'L{f(x + 10 * s)},{f(y - 14 * s)} L{f(x + 16 * s)},{f(y)} Z" fill="{pal["stone"]}" {stroke(OUTLINE, 2)}/>')


def fence(x0, x1, ridge, s, pal):
    out = ""
    x = x0
    while x < x1:
        y = ridge.y(x)
        out += f'<rect x="{f(x - 2 * s)}" y="{f(y - 16 * s)}" width="{f(4 * s)}" height="{f(16 * s)}" fill="{pal["stone"]}" {stroke(OUTLINE, 1.5)}/>'
        x += 14 * s
    return out


PROPS = {"round": tree_round, "pine": tree_pine, "palm": tree_palm, "dead": tree_dead, "acacia": tree_acacia,
         "cactus": cactus, "crystal": crystal, "tomb": tomb, "rock": rock}


def stars(rng, W, H, count, color="#ffffff"):
    out = ""
    for _ in range(count):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.choice((1.2, 1.6, 2.2))
        out += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{color}" fill-opacity="{f(rng.uniform(0.5, 1))}"/>'
    return out


def tiled(x, y, r, W, H):
    """A shape at (x, y) and its copies one tile away that still reach into the tile, so a fill
    made of such shapes repeats without a seam."""
    for dx in (-W, 0, W):
        for dy in (-H, 0, H):
            cx, cy = x + dx, y + dy
            if -r < cx < W + r and -r < cy < H + r:
                yield cx, cy


def scatter(rng, W, H, count, rmin, rmax, squash, attrs):
    """Ellipses strewn over a tile, wrapping at all four edges so the fill repeats seamlessly."""
    out = ""
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(rmin, rmax)
        for cx, cy in tiled(x, y, r, W, H):
            out += f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r)}" ry="{f(r * squash)}" {attrs}/>'
    return out


def blobs(rng, W, H, count, color, rmin, rmax, opacity, squash=0.6):
    """Soft patches."""
    return scatter(rng, W, H, count, rmin, rmax, squash, f'fill="{color}" fill-opacity="{f(opacity)}"')


def pebbles(rng, W, H, count, fill, rmin=4, rmax=9):
    """Outlined stones."""
    return scatter(rng, W, H, count, rmin, rmax, 0.72, f'fill="{fill}" {stroke(OUTLINE, 1.6)}')


def strata(rng, W, H, count, color, width=5, opacity=0.5):
    """Wavy layer lines that repeat left-right (whole periods) and sit evenly down the tile."""
    out = ""
    for i in range(count):
        base = (i + 0.5) * H / count
        k, ph, a = rng.choice((1, 2, 3)), rng.uniform(0, 6.28), rng.uniform(4, 10)
        pts = " L".join(f"{f(x)},{f(base + a * math.sin(2 * math.pi * k * x / W + ph))}" for x in range(0, W + 1, 16))
        out += f'<path d="M{pts}" fill="none" stroke="{color}" stroke-width="{f(width)}" stroke-opacity="{f(opacity)}"/>'
    return out


def cracks(rng, W, H, count, color, width=3):
    out = ""
    for _ in range(count):
        x, y = rng.uniform(30, W - 30), rng.uniform(30, H - 30)
        pts = [(x, y)]
        for _ in range(4):
            x += rng.uniform(-22, 22)
            y += rng.uniform(6, 22)
            pts.append((x, y))
        out += (f'<path d="M{" L".join(f"{f(a)},{f(b)}" for a, b in pts)}" fill="none" stroke="{color}" '
                f'stroke-width="{f(width)}" stroke-linecap="round" stroke-linejoin="round"/>')
    return out


def bricks(W, H, color, line, rows=8, cols=4):
    out = f'<rect x="0" y="0" width="{W}" height="{H}" fill="{color}"/>'
    rh, cw = H / rows, W / cols
    for r_ in range(rows + 1):
        out += f'<rect x="0" y="{f(r_ * rh - 2)}" width="{W}" height="4" fill="{line}"/>'
        off = (cw / 2) if r_ % 2 else 0
        for c_ in range(cols + 1):
            out += f'<rect x="{f(c_ * cw + off - 2)}" y="{f(r_ * rh)}" width="4" height="{f(rh)}" fill="{line}"/>'
    return out
