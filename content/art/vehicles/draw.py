#!/usr/bin/env python3
"""Draws the art of the vehicles listed in DESIGNS below: every part image, layout.json and
preview.svg of content/art/vehicles/<name>/. Hopper, Trail Bike, Ridge Truck and Dune Buggy were
drawn by hand and are not touched; their driver and helmet pictures are recoloured here so every
crew looks alike.

A design draws in vehicle units (x forward, y up, origin at the body centre, 100 px a unit). Each
part is cut from that drawing on its own canvas, so the pieces line up in the game exactly as in
the preview. Run `python3 content/art/vehicles/draw.py`, then `python3 content/vehicles/generate.py`."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
PX = 100
INK = "#2b2840"
STYLE = f'stroke="{INK}" stroke-linejoin="round" stroke-linecap="round"'


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


class Canvas:
    """Maps vehicle units onto the pixels of one picture whose top-left corner is at (x0, y1)."""

    def __init__(self, x0, y1, prefix):
        self.x0, self.y1, self.prefix = x0, y1, prefix
        self.defs, self.items = [], []

    def p(self, x, y):
        return f"{f((x - self.x0) * PX)},{f((self.y1 - y) * PX)}"

    def gradient(self, top, bottom, y_top, y_bottom, mid=None):
        gid = f"{self.prefix}g{len(self.defs)}"
        stops = [(0, top)] + ([(0.55, mid)] if mid else []) + [(1, bottom)]
        s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{f((self.y1 - y_top) * PX)}" '
                         f'x2="0" y2="{f((self.y1 - y_bottom) * PX)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def path(self, cmds, fill="none", width=4, extra=""):
        d = []
        for c in cmds:
            op = c[0]
            if op in "ML":
                d.append(op + self.p(c[1], c[2]))
            elif op == "Q":
                d.append("Q" + self.p(c[1], c[2]) + " " + self.p(c[3], c[4]))
            elif op == "A":  # radius, large, sweep, end (sweep 1 bulges upward going right to left)
                d.append(f"A{f(c[1] * PX)},{f(c[1] * PX)} 0 {c[2]} {c[3]} " + self.p(c[4], c[5]))
            elif op == "Z":
                d.append("Z")
        self.items.append(f'<path d="{" ".join(d)}" fill="{fill}" {STYLE} stroke-width="{width}"{extra}/>')

    def poly(self, pts, fill, width=4, extra=""):
        self.path([("M", *pts[0])] + [("L", *q) for q in pts[1:]] + [("Z",)], fill, width, extra)

    def circle(self, x, y, r, fill, width=3, extra=""):
        cx, cy = self.p(x, y).split(",")
        self.items.append(f'<circle cx="{cx}" cy="{cy}" r="{f(r * PX)}" fill="{fill}" {STYLE} stroke-width="{width}"{extra}/>')

    def rect(self, x, y, w, h, fill, r=0.05, width=4, extra=""):
        """Rectangle from (x, y) bottom-left, w wide and h tall."""
        px, py = self.p(x, y + h).split(",")
        self.items.append(f'<rect x="{px}" y="{py}" width="{f(w * PX)}" height="{f(h * PX)}" rx="{f(r * PX)}" '
                          f'fill="{fill}" {STYLE} stroke-width="{width}"{extra}/>')

    def tube(self, pts, colour, width=7, shine=True):
        """A tube: dark outline, colour, and a soft highlight, as the roll cages are drawn."""
        cmds = [("M", *pts[0])] + [("L", *q) for q in pts[1:]]
        self.path(cmds, "none", width + 5)
        self.path(cmds, "none", width)
        self.items[-1] = self.items[-1].replace(f'stroke="{INK}"', f'stroke="{colour}"', 1)
        if shine:
            self.path(cmds, "none", width * 0.3, ' stroke-opacity="0.4"')
            self.items[-1] = self.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)

    def line(self, a, b, colour, width=3, opacity=None):
        (x1, y1), (x2, y2) = self.p(*a).split(","), self.p(*b).split(",")
        o = f' stroke-opacity="{opacity}"' if opacity else ""
        self.items.append(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" stroke-width="{width}" '
                          f'stroke-linecap="round"{o}/>')

    def svg(self, w, h):
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w * PX)}" height="{f(h * PX)}" '
                f'viewBox="0 0 {f(w * PX)} {f(h * PX)}">\n{defs}{"".join(self.items)}\n</svg>\n')


def arches(y, right, left, wheels):
    """Bottom edge from right to left at height y, arching over each wheel (centre x, arch radius)."""
    cmds = [("L", right, y)]
    for cx, r in sorted(wheels, reverse=True):
        cmds += [("L", cx + r, y), ("A", r, 0, 0, cx - r, y)]
    return cmds + [("L", left, y)]


# --- wheels, drivers, helmets ---------------------------------------------------------------


def wheel_svg(style, prefix):
    """A 100 x 100 tyre (collider radius 0.49 of the picture): tread lugs, sidewall, rim and hub."""
    c = Canvas(-0.5, 0.5, prefix)
    lugs, lug_w, lug_h = style.get("lugs", 14), style.get("lug_w", 0.09), style.get("lug_h", 0.06)
    tyre = style.get("tyre", 0.44)
    for i in range(lugs):
        a = 360.0 * i / lugs
        c.items.append(f'<g transform="rotate({f(a)} 50 50)"><rect x="{f(50 - lug_w * 50)}" y="1.2" width="{f(lug_w * 100)}" '
                       f'height="{f(lug_h * 100)}" rx="1.6" fill="#3b3847" {STYLE} stroke-width="3"/></g>')
    c.circle(0, 0, tyre, "#3b3847", 4)
    c.circle(0, 0, tyre - 0.064, "none", 3.5)
    c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#5e5b68"', 1)
    rim = style.get("rim", 0.28)
    c.defs.append(f'<radialGradient id="{prefix}r" gradientUnits="userSpaceOnUse" cx="43" cy="43" r="{f(rim * 117)}">'
                  f'<stop offset="0" stop-color="{style["rim_light"]}"/><stop offset="1" stop-color="{style["rim_dark"]}"/>'
                  f'</radialGradient>')
    c.circle(0, 0, rim, f"url(#{prefix}r)", 4)
    if style.get("spokes"):
        n = style["spokes"]
        for i in range(n):
            a = 2 * math.pi * i / n
            c.line((0.09 * math.cos(a), 0.09 * math.sin(a)), ((rim - 0.03) * math.cos(a), (rim - 0.03) * math.sin(a)),
                   style.get("spoke", "#77797e"), 3)
    else:
        for i in range(style.get("holes", 5)):
            a = math.pi / 2 + 2 * math.pi * i / style.get("holes", 5)
            c.circle(rim * 0.6 * math.cos(a), rim * 0.6 * math.sin(a), rim * 0.18, style.get("spoke", "#77797e"), 2)
    c.circle(0, 0, 0.094, style["hub"], 3)
    c.items.append('<circle cx="47.65" cy="47.65" r="3.29" fill="#ffffff" fill-opacity="0.7"/>')
    c.items.append('<path d="M20.86,35.9 A32.43,32.43 0 0 1 45.3,18.04" fill="none" stroke="#ffffff" stroke-width="3" '
                   'stroke-linejoin="round" stroke-linecap="round" stroke-opacity="0.35"/>')
    return c.svg(1, 1)


def recolour(source, pairs, new_id_prefix):
    text = open(os.path.join(HERE, source)).read()
    for old, new in pairs:
        text = text.replace(old, new)
    # gradient ids get the vehicle's prefix, so the preview can hold several pictures
    for gid in ("hts", "hhg", "kts"):
        text = text.replace(f'id="{gid}"', f'id="{new_id_prefix}{gid}"').replace(f"url(#{gid})", f"url(#{new_id_prefix}{gid})")
    return text


def driver_svg(suit, prefix, bike=False):
    light, dark, seam, arm = suit
    if bike:
        return recolour("trailbike/driver.svg", [("#f7bc5a", light), ("#c4841c", dark), ("#936315", seam),
                                                 ("#ab7418", seam), ("#f6b03d", arm)], prefix)
    return recolour("hopper/driver.svg", [("#63a9ea", light), ("#2570b6", dark), ("#1c5488", seam), ("#479ae7", arm)],
                    prefix)


def head_svg(helmet, prefix):
    light, dark, stripe, visor = helmet
    return recolour("hopper/head.svg", [("#ffe182", light), ("#d8b235", dark), ("#ee4b3b", stripe), ("#2e3f66", visor)],
                    prefix)


# --- the designs ------------------------------------------------------------------------------
# Each part: (image, size, position, draw(canvas) or None, extra layout fields). Wheels: radius is
# 0.49 of the picture size. Positions are the picture centres (the wheel centres for wheels).

def fork_piece(colour):
    """One fork piece, 200 x 40 px, stretched along the fork line in the game."""
    def draw(c):
        c.items.append(f'<rect x="4" y="8" width="192" height="24" rx="12" fill="{colour}" {STYLE} stroke-width="4"/>'
                       '<line x1="20" y1="15" x2="180" y2="15" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
                       'stroke-opacity="0.6"/>')
    return draw


def wheel_part(x, y, size, front=False):
    return {"image": "wheel_front.svg" if front else "wheel.svg", "size": [size, size], "position": [x, y],
            "pivot": [0.5, 0.5], "radius": round(size * 0.49, 3)}


def kart():
    red, dark = "#2fb36b", "#1a7a45"

    def body(c):
        g = c.gradient("#6fdc9c", dark, 0.1, -0.3, red)
        c.tube([(-0.95, -0.05), (-0.7, 0.18)], "#5d6272", 5)  # engine mount
        c.rect(-1.0, -0.08, 0.42, 0.3, "#8e94a3", 0.06)  # engine
        for x in (-0.92, -0.84, -0.76, -0.68):
            c.line((x, -0.04), (x, 0.18), "#5d6272", 2.5)
        c.path([("M", -1.12, -0.2), ("L", -1.12, -0.1), ("L", -0.5, 0.02), ("L", 0.45, 0.02), ("Q", 0.9, 0.02, 1.18, -0.1),
                ("L", 1.18, -0.2), ("Z",)], g)
        c.path([("M", -0.45, -0.07), ("L", 0.4, -0.07)], "none", 5)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.rect(-0.62, -0.02, 0.12, 0.36, "#3a3447", 0.05)  # seat back
        c.tube([(0.38, -0.02), (0.12, 0.22)], "#5d6272", 4)  # steering column
        c.path([("M", 0.06, 0.3), ("L", 0.2, 0.16)], "none", 5)  # steering wheel
        c.path([("M", -1.05, -0.25), ("L", 1.05, -0.25)], "none", 6)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#5d6272"', 1)
        c.circle(-0.2, -0.09, 0.05, "#d9dde6")

    def bumper(c):
        c.path([("M", 1.12, -0.05), ("Q", 1.24, -0.05, 1.24, -0.16), ("Q", 1.24, -0.27, 1.12, -0.27)], "none", 9)
        c.path([("M", 1.12, -0.05), ("Q", 1.24, -0.05, 1.24, -0.16), ("Q", 1.24, -0.27, 1.12, -0.27)], "none", 4)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffd23f"', 1)

    def spoiler(c):
        c.tube([(-0.98, 0.2), (-1.0, 0.34)], "#6d6a7a", 4, False)
        c.tube([(-0.8, 0.2), (-0.8, 0.34)], "#6d6a7a", 4, False)
        c.path([("M", -1.22, 0.36), ("Q", -0.95, 0.44, -0.74, 0.4), ("L", -0.74, 0.34), ("Q", -0.96, 0.35, -1.2, 0.3), ("Z",)],
               "#ffd23f")

    def exhaust(c):
        c.tube([(-0.7, 0.06), (-0.95, 0.06), (-1.1, 0.14)], "#c3c8d2", 6)
        c.circle(-1.12, 0.15, 0.035, "#3a3447", 2.5)

    return dict(
        suit=("#f2786c", "#b8302a", "#8f2520", "#ee4b3b"), helmet=("#f4f6f9", "#c9ced8", "#2fb36b", "#2e3f66"),
        wheel=dict(lugs=12, rim_light="#f4f6f9", rim_dark="#c9ced8", hub="#2fb36b", holes=5),
        parts={
            "body": ("body.svg", [2.4, 0.8], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [-0.3, 0.2], None),
            "head": ("head.svg", [0.5, 0.5], [-0.24, 0.58], None),
            "wheel": wheel_part(-0.78, -0.22, 0.58),
            "wheel1": wheel_part(0.82, -0.24, 0.54),
            "bumper": ("bumper.svg", [0.2, 0.3], [1.16, -0.16], bumper, {"breakable": True}),
            "spoiler": ("spoiler.svg", [0.54, 0.3], [-0.98, 0.3], spoiler, {"breakable": True}),
            "exhaust": ("exhaust.svg", [0.48, 0.2], [-0.92, 0.1], exhaust, {"breakable": True}),
        },
        neck=[-0.24, 0.44],
        order=["driver", "body", "head", "exhaust", "spoiler", "bumper", "wheel", "wheel1"])


def scooter():
    blue, dark = "#4fc3f7", "#0277bd"

    def body(c):
        g = c.gradient("#b3e5fc", dark, 0.25, -0.25, blue)
        c.tube([(-0.15, -0.22), (-0.6, -0.34)], "#5d6272", 6)  # swing arm to the rear axle
        c.path([("M", -0.88, 0.06), ("Q", -0.86, 0.2, -0.62, 0.22), ("L", -0.2, 0.22), ("Q", -0.08, 0.2, -0.1, 0.06),
                ("L", -0.1, -0.18), ("L", 0.32, -0.18), ("L", 0.4, 0.3), ("L", 0.5, 0.3), ("L", 0.46, -0.26),
                ("L", -0.3, -0.26), ("Q", -0.62, -0.26, -0.75, -0.12), ("Z",)], g)
        c.path([("M", -0.8, 0.02), ("Q", -0.6, 0.1, -0.3, 0.08)], "none", 3, ' stroke-opacity="0.6"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.rect(-0.7, 0.2, 0.55, 0.09, "#3a3447", 0.04)  # seat
        c.tube([(0.45, 0.28), (0.42, 0.44), (0.3, 0.46)], "#5d6272", 4)  # handlebar
        c.circle(-0.45, -0.12, 0.06, "#d9dde6")

    def headlamp(c):
        c.path([("M", 0.44, 0.44), ("L", 0.58, 0.44), ("Q", 0.64, 0.36, 0.58, 0.28), ("L", 0.44, 0.28), ("Z",)], "#f5f7fa")
        c.circle(0.54, 0.36, 0.04, "#fff3a0")

    def fender(c):
        c.path([("M", -0.98, -0.18), ("Q", -0.92, 0.02, -0.62, 0.04), ("L", -0.4, 0.0), ("L", -0.42, -0.05),
                ("L", -0.62, -0.03), ("Q", -0.86, -0.04, -0.92, -0.2), ("Z",)], "#e53935")

    def seatback(c):
        c.items.append(f'<rect x="24" y="40" width="12" height="58" rx="4" fill="#5d6272" {STYLE} stroke-width="4"/>'
                       f'<rect x="8" y="6" width="44" height="56" rx="16" fill="#3a3447" {STYLE} stroke-width="4"/>'
                       '<path d="M16,18 L16,50" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
                       'stroke-opacity="0.35"/>')

    return dict(
        bike=True, suit=("#ffe082", "#f9a825", "#b07a10", "#fbc02d"), helmet=("#ffffff", "#cfd8dc", "#4fc3f7", "#2e3f66"),
        wheel=dict(lugs=16, lug_w=0.06, lug_h=0.045, tyre=0.45, rim=0.3, rim_light="#f4f6f9", rim_dark="#b0bec5",
                   hub="#e53935", spokes=5, spoke="#90a4ae"),
        parts={
            "body": ("body.svg", [1.8, 0.9], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.7, 1.0], [-0.34, 0.52], None),
            "head": ("head.svg", [0.5, 0.5], [-0.28, 1.08], None),
            "wheel": wheel_part(-0.62, -0.3, 0.64),
            "wheel1": wheel_part(0.66, -0.3, 0.64, front=True),
            "fork": ("fork.svg", [0.12, 0.05], None, fork_piece("#c3c8d2"),
                     {"stretch": "x", "from": [0.46, 0.26], "to": [0.66, -0.3]}),
            "seatback": ("seatback.svg", [0.6, 1.0], [-0.66, 0.25], seatback, {"pivot": [0.5, 0.0]}),
            "fender": ("fender.svg", [0.6, 0.26], [-0.68, -0.08], fender, {"breakable": True}),
            "headlamp": ("headlamp.svg", [0.22, 0.2], [0.53, 0.36], headlamp, {"breakable": True}),
        },
        neck=[-0.28, 0.84],
        order=["seatback", "body", "driver", "head", "wheel", "wheel1", "fender", "fork", "headlamp"])


def camper():
    def body(c):
        g = c.gradient("#fff3c4", "#e0a82e", 0.72, -0.5, "#ffd54f")
        c.path([("M", -2.1, 0.6), ("Q", -2.1, 0.72, -1.98, 0.72), ("L", 1.5, 0.72), ("Q", 1.66, 0.72, 1.74, 0.56),
                ("L", 2.08, 0.08), ("Q", 2.14, 0.0, 2.14, -0.12)] + arches(-0.5, 2.14, -2.1, [(-1.45, 0.52), (1.5, 0.52)]) +
               [("Z",)], g)
        c.path([("M", -2.08, -0.1)] + [("L", 2.12, -0.1)], "none", 14)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#e65100"', 1)
        c.path([("M", -2.08, 0.0)] + [("L", 2.1, 0.0)], "none", 4, ' stroke-opacity="0.7"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        for x in (-1.85, -1.05, -0.25):
            c.rect(x, 0.2, 0.66, 0.38, "#bfe8ff", 0.06, 4, ' fill-opacity="0.9"')
            c.line((x + 0.1, 0.5), (x + 0.3, 0.5), "#ffffff", 3, 0.6)
        c.rect(0.55, -0.35, 0.5, 0.88, "none", 0.05, 3)  # door
        c.rect(0.95, -0.02, 0.06, 0.03, INK, 0.01, 1)
        c.poly([(1.14, 0.22), (1.14, 0.62), (1.56, 0.62), (1.84, 0.22)], "#bfe8ff", 4, ' fill-opacity="0.45"')
        c.circle(2.04, -0.02, 0.06, "#fff3a0")
        c.rect(-2.14, -0.02, 0.06, 0.14, "#ff5a5a", 0.02, 3)

    def luggage(c):
        c.tube([(-1.2, 0.72), (-1.2, 0.8)], "#5d6272", 4, False)
        c.tube([(0.0, 0.72), (0.0, 0.8)], "#5d6272", 4, False)
        c.rect(-1.28, 0.79, 1.36, 0.2, "#8d6e63", 0.06)
        c.line((-1.0, 0.84), (-1.0, 0.94), "#5d4037", 3)
        c.line((-0.2, 0.84), (-0.2, 0.94), "#5d4037", 3)

    def ladder(c):
        c.tube([(-2.16, -0.35), (-2.16, 0.66)], "#c3c8d2", 4, False)
        for y in (-0.2, 0.05, 0.3, 0.55):
            c.line((-2.2, y), (-2.12, y), "#8e94a3", 3)

    def bumper(c):
        c.rect(2.1, -0.5, 0.14, 0.32, "#9aa0ad", 0.05)
        c.line((2.14, -0.44), (2.14, -0.24), "#ffffff", 2, 0.5)

    return dict(
        suit=("#a5d6a7", "#388e3c", "#1b5e20", "#66bb6a"), helmet=("#ffcc80", "#ef6c00", "#ffffff", "#2e3f66"),
        wheel=dict(lugs=14, rim_light="#ffffff", rim_dark="#d9dde6", hub="#e65100", holes=6),
        parts={
            "body": ("body.svg", [4.4, 1.6], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [1.22, 0.1], None),
            "head": ("head.svg", [0.5, 0.5], [1.28, 0.46], None),
            "wheel": wheel_part(-1.45, -0.55, 0.86),
            "wheel1": wheel_part(1.5, -0.55, 0.86),
            "luggage": ("luggage.svg", [1.44, 0.3], [-0.6, 0.86], luggage, {"breakable": True}),
            "ladder": ("ladder.svg", [0.16, 1.1], [-2.16, 0.15], ladder, {"breakable": True}),
            "bumper": ("bumper.svg", [0.2, 0.38], [2.17, -0.34], bumper, {"breakable": True}),
        },
        neck=[1.28, 0.32],
        order=["driver", "body", "head", "ladder", "luggage", "bumper", "wheel", "wheel1"])


def crawler():
    def body(c):
        g = c.gradient("#ffab91", "#bf360c", 0.25, -0.35, "#ff7043")
        c.path([("M", -1.35, 0.2), ("L", -0.45, 0.2), ("L", -0.35, 0.05), ("L", 0.3, 0.05), ("L", 0.42, 0.24),
                ("L", 1.3, 0.22), ("Q", 1.46, 0.2, 1.46, 0.05)] + arches(-0.34, 1.46, -1.35, [(-1.05, 0.64), (1.08, 0.64)]) +
               [("Z",)], g)
        c.path([("M", -1.3, -0.08), ("L", 1.4, -0.08)], "none", 3, ' stroke-opacity="0.5"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        for x in (1.05, 1.15, 1.25):
            c.line((x, 0.16), (x, 0.02), "#3a3447", 3)
        c.rect(-0.42, 0.05, 0.16, 0.4, "#3a3447", 0.06)  # seat
        c.tube([(0.34, 0.1), (0.18, 0.3)], "#5d6272", 4)
        c.circle(1.38, 0.12, 0.05, "#fff3a0")
        c.rect(-0.6, -0.75, 1.2, 0.12, "#5d6272", 0.05, 3)  # skid plate between the wheels

    def roof(c):
        c.tube([(-0.8, 0.2), (-0.62, 1.0), (0.28, 1.0), (0.5, 0.24)], "#212121", 7)
        c.tube([(-0.62, 1.0), (-0.3, 0.2)], "#212121", 5)
        for x in (-0.45, -0.2, 0.05):
            c.circle(x, 1.05, 0.04, "#fff3a0", 2.5)

    def winch(c):
        c.rect(1.42, -0.38, 0.18, 0.34, "#424242", 0.05)
        c.circle(1.51, -0.21, 0.05, "#bdbdbd", 2.5)

    def spare(c):
        c.rect(-1.56, -0.2, 0.2, 0.56, "#3b3847", 0.08)
        c.line((-1.46, -0.12), (-1.46, 0.28), "#5e5b68", 3)

    return dict(
        suit=("#90caf9", "#1565c0", "#0d47a1", "#42a5f5"), helmet=("#ff8a65", "#d84315", "#212121", "#2e3f66"),
        wheel=dict(lugs=11, lug_w=0.16, lug_h=0.085, tyre=0.42, rim=0.22, rim_light="#757575", rim_dark="#424242",
                   hub="#ff7043", holes=6, spoke="#212121"),
        parts={
            "body": ("body.svg", [3.0, 1.6], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [-0.16, 0.36], None),
            "head": ("head.svg", [0.5, 0.5], [-0.1, 0.76], None),
            "wheel": wheel_part(-1.05, -0.5, 1.14),
            "wheel1": wheel_part(1.08, -0.5, 1.14),
            "roof": ("roof.svg", [1.46, 0.98], [-0.15, 0.64], roof, {"breakable": True}),
            "winch": ("winch.svg", [0.26, 0.42], [1.51, -0.21], winch, {"breakable": True}),
            "spare": ("spare.svg", [0.28, 0.64], [-1.46, 0.08], spare, {"breakable": True}),
        },
        neck=[-0.1, 0.62],
        order=["driver", "body", "head", "roof", "spare", "winch", "wheel", "wheel1"])


def monster():
    def body(c):
        g = c.gradient("#ce93d8", "#6a1b9a", 0.7, -0.55, "#ab47bc")
        c.rect(-1.5, -0.7, 3.0, 0.16, "#424242", 0.05)  # frame rails
        for x in (-1.2, 1.25):
            c.rect(x - 0.12, -0.72, 0.24, 0.22, "#fdd835", 0.06, 3)  # shock towers
        c.path([("M", -1.78, 0.1), ("L", -0.22, 0.1), ("L", -0.2, 0.64), ("Q", -0.2, 0.7, -0.1, 0.7), ("L", 0.6, 0.7),
                ("L", 0.82, 0.18), ("L", 1.7, 0.14), ("Q", 1.82, 0.12, 1.82, 0.0), ("L", 1.82, -0.55), ("L", -1.78, -0.55),
                ("Z",)], g)
        c.poly([(-0.1, 0.2), (-0.1, 0.6), (0.54, 0.6), (0.7, 0.2)], "#bfe8ff", 4, ' fill-opacity="0.45"')
        c.path([("M", -1.7, -0.15), ("L", 1.75, -0.15)], "none", 10)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#fdd835"', 1)
        for x0 in (-1.5, -0.6, 0.3, 1.2):  # flames along the side
            c.path([("M", x0, -0.32), ("Q", x0 + 0.25, -0.4, x0 + 0.45, -0.28), ("Q", x0 + 0.3, -0.3, x0 + 0.15, -0.22)], "#ff7043", 2)
        c.circle(1.74, 0.02, 0.06, "#fff3a0")
        c.rect(-1.82, -0.05, 0.06, 0.14, "#ff5a5a", 0.02, 3)

    def lightbar(c):
        c.rect(-0.12, 0.7, 0.66, 0.14, "#212121", 0.04)
        for x in (-0.02, 0.14, 0.3, 0.46):
            c.circle(x, 0.77, 0.045, "#fff3a0", 2)

    def bumper(c):
        c.rect(1.8, -0.5, 0.16, 0.44, "#9e9e9e", 0.05)
        c.line((1.88, -0.44), (1.88, -0.12), "#ffffff", 2, 0.5)

    def tailgate(c):
        c.rect(-1.86, -0.3, 0.12, 0.44, "#7b1fa2", 0.04)

    return dict(
        suit=("#ffcc80", "#ef6c00", "#bf360c", "#ffa726"), helmet=("#212121", "#000000", "#fdd835", "#5c6bc0"),
        wheel=dict(lugs=13, lug_w=0.14, lug_h=0.08, tyre=0.43, rim=0.2, rim_light="#fff59d", rim_dark="#fbc02d",
                   hub="#ab47bc", holes=5, spoke="#f57f17"),
        parts={
            "body": ("body.svg", [3.8, 1.5], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [0.16, 0.26], None),
            "head": ("head.svg", [0.5, 0.5], [0.22, 0.56], None),
            "wheel": wheel_part(-1.2, -1.0, 1.64),
            "wheel1": wheel_part(1.25, -1.0, 1.64),
            "lightbar": ("lightbar.svg", [0.72, 0.2], [0.21, 0.77], lightbar, {"breakable": True}),
            "bumper": ("bumper.svg", [0.22, 0.5], [1.88, -0.28], bumper, {"breakable": True}),
            "tailgate": ("tailgate.svg", [0.18, 0.5], [-1.8, -0.08], tailgate, {"breakable": True}),
        },
        neck=[0.22, 0.42],
        order=["driver", "body", "head", "lightbar", "tailgate", "bumper", "wheel", "wheel1"])


def snowcat():
    def body(c):
        g = c.gradient("#ffcc80", "#e65100", 0.75, -0.2, "#fb8c00")
        # the track: a rubber band over both wheels, the wheels show through below
        c.path([("M", -0.95, 0.0), ("L", 1.0, 0.0)], "none", 20)
        c.path([("M", -0.95, 0.0), ("L", 1.0, 0.0)], "none", 12)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#3b3847"', 1)
        for i in range(12):
            x = -0.9 + i * 0.165
            c.line((x, -0.04), (x, 0.04), "#5e5b68", 3)
        c.path([("M", -1.42, 0.05), ("L", -1.42, 0.18), ("L", -0.62, 0.2), ("L", -0.6, 0.7), ("Q", -0.6, 0.76, -0.52, 0.76),
                ("L", 0.55, 0.76), ("L", 0.74, 0.22), ("L", 1.44, 0.18), ("L", 1.46, 0.05), ("Z",)], g)
        c.poly([(-0.48, 0.3), (-0.48, 0.66), (0.48, 0.66), (0.62, 0.3)], "#bfe8ff", 4, ' fill-opacity="0.45"')
        c.path([("M", -1.38, 0.12), ("L", 1.4, 0.12)], "none", 3, ' stroke-opacity="0.6"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.circle(1.38, 0.22, 0.05, "#fff3a0")

    def plow(c):  # carried high, as for travel, so it clears the ground over crests and dips
        c.tube([(1.34, 0.12), (1.56, 0.06)], "#5d6272", 6, False)
        c.path([("M", 1.56, 0.34), ("Q", 1.8, 0.04, 1.66, -0.3), ("L", 1.52, -0.28), ("Q", 1.66, 0.04, 1.46, 0.3), ("Z",)],
               "#fdd835")
        c.line((1.62, 0.2), (1.65, -0.1), "#ffffff", 2, 0.5)

    def beacon(c):
        c.rect(-0.1, 0.76, 0.2, 0.06, "#5d6272", 0.02, 3)
        c.path([("M", -0.07, 0.82), ("Q", -0.07, 0.92, 0.0, 0.92), ("Q", 0.07, 0.92, 0.07, 0.82), ("Z",)], "#ff9800", 3)

    def rack(c):
        c.tube([(-1.4, 0.22), (-1.4, 0.46), (-0.66, 0.46)], "#5d6272", 4)
        c.rect(-1.3, 0.22, 0.5, 0.2, "#1565c0", 0.04, 3)

    return dict(
        suit=("#ef9a9a", "#c62828", "#8e0000", "#e53935"), helmet=("#ffffff", "#b0bec5", "#1565c0", "#2e3f66"),
        wheel=dict(lugs=16, lug_w=0.12, lug_h=0.07, tyre=0.43, rim=0.24, rim_light="#eceff1", rim_dark="#90a4ae",
                   hub="#fb8c00", holes=8, spoke="#546e7a"),
        parts={
            "body": ("body.svg", [3.2, 1.6], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [0.02, 0.3], None),
            "head": ("head.svg", [0.5, 0.5], [0.08, 0.58], None),
            "wheel": wheel_part(-0.95, -0.5, 1.02),
            "wheel1": wheel_part(1.0, -0.5, 1.02),
            "plow": ("plow.svg", [0.46, 0.7], [1.6, 0.02], plow, {"breakable": True}),
            "beacon": ("beacon.svg", [0.22, 0.18], [0.0, 0.85], beacon, {"breakable": True}),
            "rack": ("rack.svg", [0.86, 0.34], [-1.05, 0.35], rack, {"breakable": True}),
        },
        neck=[0.08, 0.44],
        order=["driver", "body", "head", "rack", "beacon", "plow", "wheel", "wheel1"])


def chopper():
    def body(c):
        g = c.gradient("#f48fb1", "#880e4f", 0.36, 0.08, "#d81b60")
        c.tube([(-0.3, -0.1), (-0.85, -0.36)], "#9e9e9e", 7)  # swing arm
        c.tube([(0.55, 0.32), (0.2, -0.22), (-0.3, -0.24)], "#9e9e9e", 7)  # down tube
        c.rect(-0.28, -0.3, 0.5, 0.36, "#b0bec5", 0.08)  # engine
        c.poly([(-0.2, 0.06), (-0.06, 0.3), (0.06, 0.06)], "#cfd8dc", 3)
        c.poly([(0.02, 0.06), (0.16, 0.3), (0.28, 0.06)], "#cfd8dc", 3)
        c.path([("M", 0.0, 0.18), ("Q", 0.04, 0.38, 0.3, 0.38), ("L", 0.52, 0.36), ("Q", 0.6, 0.3, 0.5, 0.2), ("Z",)], g)
        c.path([("M", 0.1, 0.3), ("L", 0.4, 0.32)], "none", 3, ' stroke-opacity="0.6"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.path([("M", -0.7, 0.14), ("Q", -0.4, 0.02, -0.02, 0.14), ("L", -0.04, 0.2), ("Q", -0.4, 0.12, -0.68, 0.22), ("Z",)],
               "#3a3447", 3)  # seat
        c.tube([(0.55, 0.36), (0.46, 0.52), (0.3, 0.56)], "#9e9e9e", 4)  # bars

    def headlamp(c):
        c.path([("M", 0.6, 0.42), ("L", 0.74, 0.42), ("Q", 0.8, 0.33, 0.74, 0.24), ("L", 0.6, 0.24), ("Z",)], "#e0e0e0")
        c.circle(0.7, 0.33, 0.045, "#fff3a0")

    def fender(c):
        c.path([("M", -1.3, -0.2), ("Q", -1.24, 0.14, -0.86, 0.14), ("Q", -0.56, 0.14, -0.46, -0.02), ("L", -0.52, -0.06),
                ("Q", -0.6, 0.07, -0.86, 0.07), ("Q", -1.18, 0.07, -1.22, -0.22), ("Z",)], "#d81b60")

    def exhaust(c):
        c.tube([(-0.1, -0.26), (-0.5, -0.3), (-1.15, -0.22)], "#e0e0e0", 7)
        c.circle(-1.17, -0.22, 0.04, "#3a3447", 2.5)

    def seatback(c):  # a sissy bar with a pad
        c.items.append(f'<rect x="24" y="30" width="12" height="68" rx="4" fill="#bdbdbd" {STYLE} stroke-width="4"/>'
                       f'<rect x="10" y="4" width="40" height="44" rx="12" fill="#3a3447" {STYLE} stroke-width="4"/>'
                       '<path d="M18,14 L18,38" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
                       'stroke-opacity="0.35"/>')

    return dict(
        bike=True, suit=("#757575", "#212121", "#000000", "#424242"), helmet=("#f48fb1", "#ad1457", "#212121", "#2e3f66"),
        wheel=dict(lugs=20, lug_w=0.06, lug_h=0.04, tyre=0.45, rim=0.33, rim_light="#f5f5f5", rim_dark="#bdbdbd",
                   hub="#d81b60", spokes=12, spoke="#9e9e9e"),
        parts={
            "body": ("body.svg", [2.6, 1.0], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.7, 1.0], [-0.34, 0.58], None),
            "head": ("head.svg", [0.5, 0.5], [-0.3, 1.14], None),
            "wheel": wheel_part(-0.86, -0.36, 0.82),
            "wheel1": wheel_part(1.06, -0.36, 0.82, front=True),
            "fork": ("fork.svg", [0.17, 0.05], None, fork_piece("#e0e0e0"), {"stretch": "x", "from": [0.57, 0.36], "to": [1.06, -0.36]}),
            "seatback": ("seatback.svg", [0.6, 1.0], [-0.74, 0.16], seatback, {"pivot": [0.5, 0.0]}),
            "fender": ("fender.svg", [0.86, 0.38], [-0.88, -0.04], fender, {"breakable": True}),
            "headlamp": ("headlamp.svg", [0.22, 0.22], [0.69, 0.33], headlamp, {"breakable": True}),
            "exhaust": ("exhaust.svg", [1.14, 0.2], [-0.63, -0.26], exhaust, {"breakable": True}),
        },
        neck=[-0.3, 0.9],
        order=["seatback", "exhaust", "body", "driver", "head", "wheel", "wheel1", "fender", "fork", "headlamp"])


def rocket():
    def body(c):
        g = c.gradient("#e3f2fd", "#546e7a", 0.3, -0.25, "#b0bec5")
        c.rect(-1.72, 0.02, 1.5, 0.36, c.gradient("#ef9a9a", "#b71c1c", 0.38, 0.02, "#e53935"), 0.16)  # rocket tube
        c.poly([(-1.72, 0.06), (-1.84, -0.0), (-1.84, 0.44), (-1.72, 0.36)], "#616161", 4)  # nozzle
        for x in (-1.4, -0.9):
            c.line((x, 0.06), (x, 0.34), "#7f0000", 3)
        c.path([("M", -1.7, 0.0), ("L", -0.2, 0.06), ("Q", 0.1, 0.3, 0.45, 0.2), ("L", 1.56, -0.04), ("L", 1.56, -0.2)] +
               arches(-0.2, 1.56, -1.7, [(-1.05, 0.42), (1.1, 0.42)]) + [("Z",)], g)
        c.path([("M", 0.45, 0.1), ("L", 1.4, -0.08)], "none", 4)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#e53935"', 1)
        c.path([("M", -0.1, 0.1), ("Q", 0.2, 0.42, 0.55, 0.2)], "#bfe8ff", 3, ' fill-opacity="0.5"')  # canopy
        c.circle(-0.6, -0.08, 0.05, "#d9dde6")

    def fin(c):
        c.path([("M", -1.66, 0.34), ("L", -1.62, 0.68), ("L", -1.48, 0.68), ("L", -1.28, 0.36), ("Z",)], "#e53935")

    def nosecone(c):
        c.path([("M", 1.56, -0.04), ("L", 1.86, -0.12), ("L", 1.56, -0.2), ("Z",)], "#e53935")

    return dict(
        suit=("#fff59d", "#f9a825", "#c17900", "#fdd835"), helmet=("#eceff1", "#90a4ae", "#e53935", "#263238"),
        wheel=dict(lugs=10, lug_w=0.07, lug_h=0.04, tyre=0.44, rim=0.3, rim_light="#eceff1", rim_dark="#90a4ae",
                   hub="#e53935", spokes=3, spoke="#e53935"),
        flame=[-1.84, 0.22],
        parts={
            "body": ("body.svg", [3.8, 1.0], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [0.12, 0.08], None),
            "head": ("head.svg", [0.5, 0.5], [0.2, 0.36], None),
            "wheel": wheel_part(-1.05, -0.3, 0.74),
            "wheel1": wheel_part(1.1, -0.3, 0.74),
            "fin": ("fin.svg", [0.42, 0.38], [-1.47, 0.5], fin, {"breakable": True}),
            "nosecone": ("nosecone.svg", [0.34, 0.2], [1.7, -0.12], nosecone, {"breakable": True}),
        },
        neck=[0.2, 0.22],
        order=["driver", "body", "head", "fin", "nosecone", "wheel", "wheel1"])


def tractor():
    def body(c):
        g = c.gradient("#a5d6a7", "#1b5e20", 0.2, -0.4, "#43a047")
        c.path([("M", -0.2, 0.2), ("L", 1.2, 0.18), ("Q", 1.34, 0.17, 1.34, 0.04), ("L", 1.34, -0.36), ("L", -0.2, -0.4), ("Z",)], g)
        for x in (1.12, 1.2, 1.28):
            c.line((x, 0.1), (x, -0.3), "#1b5e20", 3)
        c.circle(1.3, 0.1, 0.045, "#fff3a0", 2.5)
        c.path([("M", -0.1, -0.1), ("L", 1.0, -0.12)], "none", 3, ' stroke-opacity="0.5"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.path([("M", -1.45, -0.3), ("Q", -1.4, 0.36, -0.8, 0.38), ("Q", -0.24, 0.38, -0.12, -0.3), ("L", -0.24, -0.3),
                ("Q", -0.34, 0.26, -0.8, 0.26), ("Q", -1.3, 0.24, -1.33, -0.3), ("Z",)], "#fdd835")  # fender
        c.rect(-0.95, 0.34, 0.42, 0.1, "#3a3447", 0.04, 3)  # seat
        c.rect(-0.96, 0.38, 0.1, 0.36, "#3a3447", 0.04, 3)
        c.tube([(-0.1, 0.2), (-0.3, 0.52)], "#5d6272", 4)
        c.path([("M", -0.38, 0.6), ("L", -0.22, 0.46)], "none", 5)

    def roof(c):
        c.tube([(-1.32, 0.3), (-1.22, 1.3)], "#fdd835", 5)
        c.tube([(-0.2, 0.2), (-0.26, 1.3)], "#fdd835", 5)
        c.rect(-1.36, 1.28, 1.24, 0.12, "#fdd835", 0.04)

    def exhaust(c):
        c.tube([(0.75, 0.2), (0.75, 0.66)], "#424242", 6, False)
        c.path([("M", 0.72, 0.66), ("L", 0.8, 0.72)], "none", 6)

    def weights(c):
        c.rect(1.34, -0.46, 0.16, 0.36, "#424242", 0.04)
        c.line((1.34, -0.28), (1.5, -0.28), "#757575", 2)

    return dict(
        suit=("#90caf9", "#1565c0", "#0d47a1", "#42a5f5"), helmet=("#fff59d", "#fbc02d", "#43a047", "#2e3f66"),
        wheel=dict(lugs=9, lug_w=0.2, lug_h=0.09, tyre=0.42, rim=0.22, rim_light="#fff59d", rim_dark="#fbc02d",
                   hub="#43a047", holes=6, spoke="#f9a825"),
        wheel_front=dict(lugs=12, lug_w=0.1, lug_h=0.06, tyre=0.43, rim=0.26, rim_light="#fff59d", rim_dark="#fbc02d",
                         hub="#43a047", holes=5, spoke="#f9a825"),
        parts={
            "body": ("body.svg", [3.0, 1.0], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [-0.66, 0.64], None),
            "head": ("head.svg", [0.5, 0.5], [-0.6, 1.02], None),
            "wheel": wheel_part(-0.8, -0.34, 1.3),
            "wheel1": wheel_part(1.0, -0.65, 0.7, front=True),
            "roof": ("roof.svg", [1.36, 1.22], [-0.74, 0.8], roof, {"breakable": True}),
            "exhaust": ("exhaust.svg", [0.2, 0.6], [0.77, 0.46], exhaust, {"breakable": True}),
            "weights": ("weights.svg", [0.22, 0.42], [1.42, -0.28], weights, {"breakable": True}),
        },
        neck=[-0.6, 0.88],
        order=["driver", "body", "head", "exhaust", "roof", "weights", "wheel", "wheel1"])


def rover():
    def body(c):
        g = c.gradient("#fafafa", "#9e9e9e", 0.1, -0.25, "#e0e0e0")
        c.path([("M", -1.62, 0.05), ("L", 1.62, 0.05), ("L", 1.62, -0.12)] +
               arches(-0.22, 1.62, -1.62, [(-1.25, 0.52), (1.25, 0.52)]) + [("L", -1.62, 0.05), ("Z",)], g)
        c.rect(-0.7, -0.18, 1.1, 0.16, "#ffca28", 0.03, 3)  # gold foil box
        c.line((-0.6, -0.1), (0.3, -0.1), "#ff8f00", 2)
        c.rect(-0.32, 0.05, 0.14, 0.38, "#5d6272", 0.04, 3)  # seat
        c.tube([(0.5, 0.05), (0.34, 0.32)], "#5d6272", 4)

    def antenna(c):
        c.tube([(-1.3, 0.05), (-1.3, 1.0)], "#9e9e9e", 3, False)
        c.circle(-1.3, 1.02, 0.05, "#e53935", 2.5)

    def dish(c):
        c.tube([(0.95, 0.05), (0.95, 0.36)], "#9e9e9e", 3, False)
        c.path([("M", 0.72, 0.6), ("Q", 0.84, 0.34, 1.16, 0.42), ("Z",)], "#eceff1", 3)
        c.line((0.9, 0.45), (1.0, 0.56), "#5d6272", 2)

    def panel(c):
        c.tube([(-0.9, 0.05), (-0.9, 0.16)], "#9e9e9e", 3, False)
        c.rect(-1.4, 0.16, 1.0, 0.09, "#1a237e", 0.02, 3)
        for x in (-1.2, -1.0, -0.8, -0.6):
            c.line((x, 0.18), (x, 0.23), "#5c6bc0", 2)

    return dict(
        suit=("#ffffff", "#cfd8dc", "#90a4ae", "#eceff1"), helmet=("#ffffff", "#cfd8dc", "#e53935", "#ffb300"),
        wheel=dict(lugs=18, lug_w=0.07, lug_h=0.05, tyre=0.44, rim=0.32, rim_light="#eceff1", rim_dark="#b0bec5",
                   hub="#ffca28", spokes=8, spoke="#78909c"),
        parts={
            "body": ("body.svg", [3.4, 0.8], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [-0.1, 0.34], None),
            "head": ("head.svg", [0.5, 0.5], [-0.04, 0.72], None),
            "wheel": wheel_part(-1.25, -0.42, 0.92),
            "wheel1": wheel_part(1.25, -0.42, 0.92),
            "antenna": ("antenna.svg", [0.16, 1.02], [-1.3, 0.56], antenna, {"breakable": True}),
            "dish": ("dish.svg", [0.5, 0.6], [0.94, 0.35], dish, {"breakable": True}),
            "panel": ("panel.svg", [1.04, 0.22], [-0.9, 0.15], panel, {"breakable": True}),
        },
        neck=[-0.04, 0.58],
        order=["driver", "antenna", "panel", "body", "head", "dish", "wheel", "wheel1"])


def racer():
    def body(c):
        g = c.gradient("#90caf9", "#0d47a1", 0.36, -0.2, "#1e88e5")
        c.path([("M", -2.0, 0.24), ("L", -1.3, 0.2), ("L", -0.3, 0.16), ("Q", 0.1, 0.4, 0.6, 0.3), ("L", 1.96, -0.04),
                ("Q", 2.02, -0.1, 1.98, -0.2)] + arches(-0.22, 1.98, -2.0, [(-1.35, 0.44), (1.4, 0.44)]) + [("Z",)], g)
        c.path([("M", -1.9, 0.02), ("L", 1.9, -0.1)], "none", 10)
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.path([("M", -1.9, 0.1), ("L", -0.3, 0.08)], "none", 3, ' stroke-opacity="0.5"')
        c.items[-1] = c.items[-1].replace(f'stroke="{INK}"', 'stroke="#ffffff"', 1)
        c.path([("M", -0.2, 0.16), ("Q", 0.12, 0.44, 0.6, 0.3), ("L", 0.4, 0.16), ("Z",)], "#bfe8ff", 3, ' fill-opacity="0.5"')
        c.circle(1.86, -0.1, 0.04, "#fff3a0", 2.5)
        c.rect(-2.02, 0.08, 0.06, 0.12, "#ff5a5a", 0.02, 3)
        c.circle(0.0, -0.05, 0.09, "#ffffff", 3)

    def spoiler(c):
        c.tube([(-1.72, 0.2), (-1.74, 0.44)], "#424242", 4, False)
        c.path([("M", -2.1, 0.5), ("Q", -1.8, 0.6, -1.44, 0.54), ("L", -1.44, 0.46), ("Q", -1.8, 0.5, -2.08, 0.42), ("Z",)],
               "#212121")

    def bumper(c):
        c.path([("M", 1.7, -0.22), ("L", 2.12, -0.22), ("L", 2.12, -0.28), ("L", 1.7, -0.3), ("Z",)], "#212121", 3)

    return dict(
        suit=("#ef9a9a", "#c62828", "#8e0000", "#e53935"), helmet=("#1e88e5", "#0d47a1", "#ffffff", "#212121"),
        wheel=dict(lugs=0, tyre=0.47, rim=0.33, rim_light="#eeeeee", rim_dark="#9e9e9e", hub="#1e88e5", spokes=10,
                   spoke="#616161"),
        parts={
            "body": ("body.svg", [4.2, 0.8], [0.0, 0.0], body),
            "driver": ("driver.svg", [0.5, 0.64], [0.02, 0.02], None),
            "head": ("head.svg", [0.5, 0.5], [0.14, 0.3], None),
            "wheel": wheel_part(-1.35, -0.22, 0.8),
            "wheel1": wheel_part(1.4, -0.22, 0.8),
            "spoiler": ("spoiler.svg", [0.7, 0.38], [-1.77, 0.42], spoiler, {"breakable": True}),
            "bumper": ("bumper.svg", [0.46, 0.12], [1.91, -0.26], bumper, {"breakable": True}),
        },
        neck=[0.14, 0.16],
        order=["driver", "body", "head", "spoiler", "bumper", "wheel", "wheel1"])


DESIGNS = {"gokart": kart, "scooter": scooter, "camper": camper, "crawler": crawler, "monster": monster,
           "snowcat": snowcat, "chopper": chopper, "rocket": rocket, "tractor": tractor, "rover": rover,
           "racer": racer}


# --- writing ----------------------------------------------------------------------------------


def fork_geometry(extra, size):
    (x0, y0), (x1, y1) = extra["from"], extra["to"]
    length = math.hypot(x1 - x0, y1 - y0)
    return dict(extra, length=round(length, 3), angleDeg=round(math.degrees(math.atan2(y1 - y0, x1 - x0)), 1),
                note=f"one fork piece at scale 1; pieces are scaled to (forkLength / count, 1.5), so forkLength 5 "
                     f"gives a {f(size[0] * 5)} x {f(size[1] * 1.5)} fork")


def write(name, design):
    d = design()
    out = os.path.join(HERE, name)
    os.makedirs(out, exist_ok=True)
    layout = {"pixelsPerUnit": PX,
              "coordinates": "world units (metres); x to the right (the vehicle faces right), y up; positions relative "
                             "to the body centre", "parts": {}, "anchors": {"neck": d["neck"]}, "drawOrder": d["order"]}
    pictures = {}  # image -> (svg text, size)
    for part, spec in d["parts"].items():
        if isinstance(spec, dict):  # a wheel
            layout["parts"][part] = spec
            style = d.get("wheel_front") if spec["image"] == "wheel_front.svg" else None
            pictures[spec["image"]] = (wheel_svg(style or d["wheel"], name[:2] + part), spec["size"])
            continue
        image, size, position, draw, *extra = spec
        extra = extra[0] if extra else {}
        entry = {"image": image, "size": size}
        if position is not None:
            entry["position"] = position
        entry["pivot"] = extra.get("pivot", [0.5, 0.5])
        if part == "fork":
            entry.pop("pivot")
            entry.update(fork_geometry(extra, size))
        else:
            entry.update({k: v for k, v in extra.items() if k != "pivot"})
        layout["parts"][part] = entry
        if part == "driver":
            pictures[image] = (driver_svg(d["suit"], name[:2] + "d", d.get("bike", False)), size)
        elif part == "head":
            pictures[image] = (head_svg(d["helmet"], name[:2] + "h"), size)
        elif part in ("fork", "seatback"):
            c = Canvas(0, 0, name[:2] + part[:2])
            draw(c)
            w, h = (2.0, 0.4) if part == "fork" else (0.6, 1.0)
            pictures[image] = (c.svg(w, h), size)
        else:
            px, py = entry["pivot"]
            c = Canvas(position[0] - size[0] * px, position[1] + size[1] * (1 - py), name[:2] + part[:2])
            draw(c)
            pictures[image] = (c.svg(*size), size)
    if "flame" in d:
        layout["anchors"]["flame"] = d["flame"]
    for image, (text, _) in pictures.items():
        with open(os.path.join(out, image), "w") as fh:
            fh.write(text)
    with open(os.path.join(out, "layout.json"), "w") as fh:
        json.dump(layout, fh, indent=2)
        fh.write("\n")
    with open(os.path.join(out, "preview.svg"), "w") as fh:
        fh.write(preview(layout, pictures))
    print("drew", name)


def preview(layout, pictures):
    """The assembled vehicle at 100 px a unit, every part at its place in draw order."""
    parts = layout["parts"]
    boxes = []
    for name in layout["drawOrder"]:
        p = parts[name]
        if name == "fork":
            (x0, y0), (x1, y1) = p["from"], p["to"]
            boxes.append((min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)))
            continue
        w, h = p["size"]
        px, py = p.get("pivot", [0.5, 0.5])
        x, y = p["position"]
        boxes.append((x - w * px, y - h * py, x + w * (1 - px), y + h * (1 - py)))
    margin = 0.2
    x0, y0 = min(b[0] for b in boxes) - margin, min(b[1] for b in boxes) - margin
    x1, y1 = max(b[2] for b in boxes) + margin, max(b[3] for b in boxes) + margin
    body = []
    for name in layout["drawOrder"]:
        p = parts[name]
        text, size = pictures[p["image"]]
        inner = text.split("\n", 1)[1].rsplit("</svg>", 1)[0]
        native_w = float(text.split('width="')[1].split('"')[0]) / PX
        native_h = float(text.split('height="')[1].split('"')[0]) / PX
        if name == "fork":
            (fx0, fy0), (fx1, fy1) = p["from"], p["to"]
            length = math.hypot(fx1 - fx0, fy1 - fy0)
            ang = -math.degrees(math.atan2(fy1 - fy0, fx1 - fx0))
            sx, sy = length / native_w, size[1] * 1.5 / native_h
            cx, cy = (fx0 + fx1) / 2, (fy0 + fy1) / 2
            tr = (f"translate({f((cx - x0) * PX)},{f((y1 - cy) * PX)}) rotate({f(ang)}) scale({f(sx)},{f(sy)}) "
                  f"translate({f(-native_w * PX / 2)},{f(-native_h * PX / 2)})")
        else:
            w, h = size
            px, py = p.get("pivot", [0.5, 0.5])
            x, y = p["position"]
            left, top = x - w * px, y + h * (1 - py)
            tr = f"translate({f((left - x0) * PX)},{f((y1 - top) * PX)}) scale({f(w / native_w)},{f(h / native_h)})"
        body.append(f'<g transform="{tr}">{inner}</g>')
    w, h = x1 - x0, y1 - y0
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w * PX)}" height="{f(h * PX)}" '
            f'viewBox="0 0 {f(w * PX)} {f(h * PX)}">\n{"".join(body)}\n</svg>\n')


if __name__ == "__main__":
    for name, design in DESIGNS.items():
        write(name, design)
