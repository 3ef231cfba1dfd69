#!/usr/bin/env python3
"""Writes the art of the maps listed in STYLES (content/art/maps/<folder>/): sky, far and near
parallax layers, ground fill, surface strip, preview card and mini icon, from a palette and a
few motifs per map. The hand-drawn maps (tutorial, countryside, desert, snowpeak) only get their
mini icon here. Canvases are those of art/README.md.

The sky's lowest band has the near layer's base colour: where the course dips below the near
layer's band, the screen shows more of that layer rather than a strip of sky."""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from svgkit import (OUTLINE, PROPS, Ridge, blobs, bricks, building, cracks, f, fence, filled, gradient,  # noqa: E402
                    pebbles, spots, stars, strata, stroke, svg, wrapped)

W, H = 1600, 400  # parallax layers
NEAR_BAND_BOTTOM = 0.14  # of the screen height, as the scenes place the near layer

STYLES = {
    "moon": dict(
        seed=4, sky=["#05060f", "#10142a", "#1d2340"], stars=140,
        far=dict(kind="hills", base=250, amp=50, waves=(2, 3, 7), fill=["#8e93a6", "#6c7186"], line="#4b5066",
                 craters=10, planet=("#3f8fe0", "#5cc06a")),
        near=dict(base=205, amp=30, waves=(3, 5, 8), fill=["#b9bccb", "#8f93a6"], props=("rock", 7, 1.3),
                  craters=9),
        ground=dict(base="#8a8e9e", blob="#5d6174", pebble="#b6b9c8", craters=True),
        cap=dict(top="#d8dae3", bottom="#9fa3b4", edge="#5d6174", deco="dust"),
        mini_icon="planet"),
    "glacier": dict(
        seed=5, sky=["#3d86c6", "#9fd0f0", "#e4f4fb"],
        far=dict(kind="peaks", base=300, amp=170, count=9, fill=["#dbeefa", "#a9cde8"], line="#5d87b0", caps="#ffffff"),
        near=dict(base=215, amp=26, waves=(2, 4, 7), fill=["#f4fbff", "#bfe0f2"], props=("crystal", 6, 1.0),
                  prop_pal=dict(crystal="#bfe9ff")),
        ground=dict(base="#8fc3e3", blob="#d8f0fb", pebble="#e8f7ff", cracks="#ffffff", strata="#6aa4cc"),
        cap=dict(top="#ffffff", bottom="#bfe4f6", edge="#5d87b0", deco="ice"),
        mini_icon="crystal"),
    "swamp": dict(
        seed=6, sky=["#556b4a", "#9bb07f", "#cbd6a6"],
        far=dict(kind="hills", base=260, amp=40, waves=(2, 5, 9), fill=["#5d7451", "#4a5f41"], line="#34442d"),
        near=dict(base=210, amp=22, waves=(3, 6, 9), fill=["#566b3c", "#3f4f2c"], props=("dead", 9, 1.3),
                  prop_pal=dict(trunk="#5b4a35")),
        ground=dict(base="#5a4630", blob="#3e2f20", pebble="#7b6548", strata="#6e5638", bubbles="#8a7456"),
        cap=dict(top="#6b5a38", bottom="#4b3b25", edge="#2f2416", deco="mud"),
        mini_icon="dead"),
    "canyon": dict(
        seed=7, sky=["#3e8edb", "#9fcff2", "#f9dfb6"],
        far=dict(kind="mesas", base=300, amp=150, count=5, fill=["#d9825a", "#b9623d"], line="#7a3a22"),
        near=dict(base=220, amp=40, waves=(2, 3, 6), fill=["#c56a3e", "#9b4a27"], props=("cactus", 5, 1.2),
                  prop_pal=dict(leaf="#5f9a45")),
        ground=dict(base="#b8603a", blob="#8f4326", pebble="#d98a5e", strata="#e09a6c"),
        cap=dict(top="#e2a06a", bottom="#b8683d", edge="#7a3a22", deco="pebble"),
        mini_icon="mesa"),
    "cave": dict(
        seed=8, sky=["#07040f", "#150c2b", "#22143d"],
        far=dict(kind="peaks", base=300, amp=150, count=12, fill=["#2f2451", "#221a3c"], line="#120c22",
                 ceiling="#120c22", crystals="#7de3ff"),
        near=dict(base=215, amp=30, waves=(3, 5, 8), fill=["#3b2d63", "#271d45"], props=("crystal", 8, 1.2),
                  prop_pal=dict(crystal="#c08cff")),
        ground=dict(base="#2c2346", blob="#1b1530", pebble="#4d3f78", crystals="#7de3ff"),
        cap=dict(top="#8a72d6", bottom="#4a3a80", edge="#120c22", deco="glow"),
        mini_icon="crystal"),
    "city": dict(
        seed=9, sky=["#3c7fd1", "#8ec4ee", "#d9ecf7"],
        far=dict(kind="skyline", base=320, fill=["#9db4cf", "#8aa2c0", "#b2c4da"], line="#5b7393", lit=False),
        near=dict(base=235, amp=12, waves=(2, 4), fill=["#7c8796", "#5f6a78"], skyline=True,
                  walls=["#e0a070", "#c9d2dc", "#e6c88c", "#b9c7a0"]),
        ground=dict(bricks=("#7b7f87", "#5d6169")),
        cap=dict(top="#4a4d55", bottom="#35373d", edge="#1f2026", deco="road"),
        mini_icon="building"),
    "beach": dict(
        seed=10, sky=["#2f9be0", "#8fd6f5", "#e4f7fb"],
        far=dict(kind="sea", base=250, fill=["#2fa6d8", "#1f7fb8"], line="#17628f", island="#57a85a"),
        near=dict(base=225, amp=24, waves=(2, 3, 5), fill=["#f6dc9c", "#e6c27a"], props=("palm", 6, 1.4),
                  prop_pal=dict(trunk="#b07b45", leaf="#4fae4a")),
        ground=dict(base="#e9c983", blob="#d4ad63", pebble="#fff2d0", shells="#f7b6a8"),
        cap=dict(top="#fbe7b5", bottom="#e2bd75", edge="#a57a3c", deco="sand"),
        water=("#5fd0f0", "#1f7fb8", "#ffffff"), mini_icon="palm"),
    "volcano": dict(
        seed=11, sky=["#2a0d0d", "#6e2015", "#d4572a"], stars=0,
        far=dict(kind="volcano", base=300, fill=["#4a2a28", "#2f1a1a"], line="#1a0c0c", glow="#ff8a2a"),
        near=dict(base=215, amp=34, waves=(3, 4, 7), fill=["#3b2626", "#2a1818"], props=("rock", 8, 1.4),
                  prop_pal=dict(stone="#5b3a34"), lava_cracks="#ff7a1f"),
        ground=dict(base="#3a2422", blob="#24120f", pebble="#5b3a34", cracks="#ff7a1f"),
        cap=dict(top="#5b3a34", bottom="#3a2422", edge="#1a0c0c", deco="ember"),
        mini_icon="volcano"),
    "forest": dict(
        seed=12, sky=["#4b9ad6", "#a6d7ef", "#e1f2e0"],
        far=dict(kind="hills", base=250, amp=60, waves=(2, 3, 5), fill=["#5f9a6c", "#4b8159"], line="#35604a",
                 props=("pine", 30, 1.2), prop_pal=dict(leaf="#3e7a52", trunk="#5b4a35")),
        near=dict(base=210, amp=30, waves=(2, 4, 6), fill=["#4f9b47", "#3a7d37"], props=("pine", 16, 1.6),
                  prop_pal=dict(leaf="#2f7d3f", trunk="#6b4a2b"), props2=("round", 8, 1.4)),
        ground=dict(base="#5e4229", blob="#46301c", pebble="#8a6a48", roots="#3a2614"),
        cap=dict(top="#4aa13f", bottom="#2f7a2f", edge="#1f4f22", deco="grass", soil="#5e4229"),
        mini_icon="pine"),
    "mars": dict(
        seed=13, sky=["#6d2e1c", "#c0643a", "#efb07a"],
        far=dict(kind="mesas", base=300, amp=120, count=4, fill=["#a9512e", "#8a3f22"], line="#5a2612",
                 planet=("#d9c9b0", "#b8a88e")),
        near=dict(base=215, amp=36, waves=(2, 5, 7), fill=["#c4673c", "#9c4c29"], props=("rock", 7, 1.5),
                  prop_pal=dict(stone="#8a3f22")),
        ground=dict(base="#b4582f", blob="#8a3f22", pebble="#d88a5a", craters=True),
        cap=dict(top="#dc8a55", bottom="#b4582f", edge="#5a2612", deco="dust"),
        mini_icon="planet"),
    "graveyard": dict(
        seed=14, sky=["#1a1430", "#3d2f5c", "#7a6a8f"], stars=60,
        far=dict(kind="hills", base=255, amp=50, waves=(2, 3, 6), fill=["#3b3552", "#2c2740"], line="#1a1628",
                 props=("dead", 14, 1.2), prop_pal=dict(trunk="#2a2438"), moon="#f4efd0"),
        near=dict(base=215, amp=26, waves=(2, 4, 7), fill=["#4a4a5c", "#35354a"], props=("tomb", 14, 1.4),
                  prop_pal=dict(stone="#a9a6b8"), props2=("dead", 4, 1.6), fence=True),
        ground=dict(base="#3d3548", blob="#2a2433", pebble="#6a6078"),
        cap=dict(top="#5e6b4f", bottom="#414b38", edge="#1a1628", deco="grass", soil="#3d3548"),
        mini_icon="tomb"),
    "savanna": dict(
        seed=15, sky=["#e0813a", "#f4c27a", "#fbe7b8"],
        far=dict(kind="hills", base=270, amp=35, waves=(1, 3, 4), fill=["#c9a064", "#b08a52"], line="#7a5a30",
                 sun="#fff1b8"),
        near=dict(base=220, amp=20, waves=(2, 3, 5), fill=["#d8b25e", "#c29a48"], props=("acacia", 6, 1.8),
                  prop_pal=dict(trunk="#5b4028", leaf="#6d8a3a")),
        ground=dict(base="#b78a4c", blob="#9a7038", pebble="#d8b27a", cracks="#8a6230"),
        cap=dict(top="#e3c46a", bottom="#bf9a45", edge="#7a5a30", deco="grass", soil="#b78a4c"),
        mini_icon="acacia"),
}

# Palettes of the hand-drawn maps, for their mini icons.
MINI_ONLY = {
    "tutorial": dict(sky=["#5fb2f0", "#bfe6fa"], ridge="#7fc26b", ground="#8a5a3a", cap="#5cb04a", mini_icon="round"),
    "countryside": dict(sky=["#4fa6ea", "#c4e8f8"], ridge="#6cbf5b", ground="#7a4e30", cap="#4fa63f",
                        mini_icon="round"),
    "desert": dict(sky=["#5fb2f0", "#ffe2a8"], ridge="#e4a05c", ground="#d9a05a", cap="#f0c27a", mini_icon="mesa"),
    "snowpeak": dict(sky=["#3f5fb8", "#e3ecff"], ridge="#9fb1dc", ground="#6f7f99", cap="#ffffff", mini_icon="pine"),
}


def near_base(st):
    return st["near"]["fill"][1]


def sky_svg(st):
    stops = st["sky"]
    cut = 1 - NEAR_BAND_BOTTOM
    grad = gradient("sk", 0, 512, [(0, stops[0]), (0.55, stops[1]), (cut - 0.02, stops[2]), (cut, near_base(st)),
                                   (1, near_base(st))])
    return svg(64, 512, '<rect x="0" y="0" width="64" height="512" fill="url(#sk)"/>', grad)


def far_layer(st, rng, pre="f"):
    L = st["far"]
    kind = L["kind"]
    defs = gradient(pre + "g", 60, H, [(0, L["fill"][0]), (1, L["fill"][1])])
    body = ""
    if st.get("stars"):
        body += stars(rng, W, 170, st["stars"])
    if "planet" in L:
        a, b = L["planet"]
        body += (f'<circle cx="1180" cy="70" r="44" fill="{a}" {stroke(OUTLINE, 3)}/>'
                 f'<ellipse cx="1166" cy="62" rx="18" ry="12" fill="{b}"/><ellipse cx="1198" cy="88" rx="12" ry="8" fill="{b}"/>')
    if "moon" in L:
        body += f'<circle cx="420" cy="70" r="38" fill="{L["moon"]}" {stroke(OUTLINE, 2.5)}/>'
    if "sun" in L:
        body += f'<circle cx="900" cy="200" r="70" fill="{L["sun"]}" fill-opacity="0.9"/>'
    fill = f"url(#{pre}g)"
    if kind == "hills":
        ridge = Ridge(rng, W, L["base"], L["amp"], L["waves"])
        body += filled(ridge.points(), H, fill, L["line"], 3)
        if "props" in L:
            name, n, s = L["props"]
            pal = dict(leaf="#3e7a52", trunk="#5b4a35", stone="#8a8a99", crystal="#9fe7ff")
            pal.update(L.get("prop_pal", {}))
            for x in spots(rng, W, n):
                body += wrapped(W, x, lambda xx: PROPS[name](xx, ridge.y(xx) + 4, s * rng.uniform(0.8, 1.1), pal))
        if L.get("craters"):
            for x in spots(rng, W, L["craters"]):
                y = ridge.y(x) + rng.uniform(25, 90)
                r = rng.uniform(14, 30)
                body += wrapped(W, x, lambda xx: f'<ellipse cx="{f(xx)}" cy="{f(y)}" rx="{f(r)}" ry="{f(r * 0.35)}" fill="{L["line"]}" fill-opacity="0.45"/>')
    elif kind in ("peaks", "mesas"):
        n = L["count"]
        xs = [i * W / n for i in range(n + 1)]
        pts, mesa_tops = [], []
        for i in range(n):
            x0, x1 = xs[i], xs[i + 1]
            top = L["base"] - L["amp"] * rng.uniform(0.55, 1.0)
            mesa_tops.append((x0 + 0.2 * (x1 - x0), x0 + 0.7 * (x1 - x0), top))
            if kind == "peaks":
                pts += [(x0, L["base"]), ((x0 + x1) / 2 + rng.uniform(-20, 20), top)]
            else:
                w = x1 - x0
                pts += [(x0, L["base"]), (x0 + 0.12 * w, top + 12), (x0 + 0.2 * w, top), (x0 + 0.7 * w, top),
                        (x0 + 0.8 * w, top + 14), (x0 + 0.9 * w, L["base"] - 8)]
        pts.append((W, L["base"]))
        body += f'<rect x="0" y="{L["base"] - 2}" width="{W}" height="{H}" fill="{L["fill"][1]}"/>'
        body += filled(pts, L["base"] + 1, fill, L["line"], 3)
        ridge = Ridge(rng, W, L["base"] + 30, 12, (3, 5))
        body += filled(ridge.points(), H, L["fill"][1], L["line"], 2.5)
        if L.get("caps"):
            for i in range(1, len(pts) - 1, 2):
                (ax, ay), (px, py) = pts[i - 1], pts[i]
                bx = 2 * px - ax
                k = 0.28
                body += (f'<polygon points="{f(px + (ax - px) * k)},{f(py + (ay - py) * k)} {f(px)},{f(py)} '
                         f'{f(px + (bx - px) * k)},{f(py + (ay - py) * k)} {f(px + 4)},{f(py + (ay - py) * k * 0.75)}" '
                         f'fill="{L["caps"]}" {stroke(L["line"], 2.5)}/>')
        if L.get("ceiling"):
            # a cave roof hanging over the far wall: stalactites from the top edge
            roof = [(0, 0)]
            for i in range(40):
                x = i * W / 40
                roof += [(x, rng.uniform(10, 30)), (x + W / 80, rng.uniform(40, 110))]
            roof += [(W, 20), (W, 0)]
            body += f'<path d="M{" L".join(f"{f(x)},{f(y)}" for x, y in roof)} Z" fill="{L["ceiling"]}"/>'
        if L.get("crystals"):
            for x in spots(rng, W, 7):
                body += wrapped(W, x, lambda xx: PROPS["crystal"](xx, L["base"] + 28, 0.8, dict(crystal=L["crystals"])))
        if kind == "mesas":
            # rock bands across each mesa face, below its top
            for a, b, top in mesa_tops:
                for i in range(3):
                    y = top + 22 + i * (L["base"] - top - 30) / 3
                    body += (f'<rect x="{f(a)}" y="{f(y)}" width="{f(b - a)}" height="3" fill="{L["line"]}" '
                             f'fill-opacity="0.25"/>')
    elif kind == "skyline":
        rng2 = random.Random(st["seed"] * 7)
        pal = dict(walls=L["fill"], window="#6f86a6", window_on="#ffe9a0")
        x = 0
        while x < W:
            w = rng2.choice((60, 80, 100))
            body += building(x + w / 2, L["base"], 1.2, pal, rng2, L.get("lit", False))
            x += w + rng2.uniform(-10, 6)
        body += f'<rect x="0" y="{L["base"]}" width="{W}" height="{H - L["base"]}" fill="{L["fill"][1]}"/>'
    elif kind == "sea":
        body += f'<rect x="0" y="{L["base"]}" width="{W}" height="{H - L["base"]}" fill="{fill}"/>'
        body += f'<path d="M0,{L["base"]} L{W},{L["base"]}" {stroke(L["line"], 3)}/>'
        body += (f'<path d="M980,{L["base"]} Q1060,{L["base"] - 50} 1140,{L["base"] - 46} Q1220,{L["base"] - 40} 1290,{L["base"]} Z" '
                 f'fill="{L["island"]}" {stroke(OUTLINE, 2.5)}/>')
        for i in range(26):
            x, y = rng.uniform(0, W), rng.uniform(L["base"] + 14, H - 10)
            body += f'<path d="M{f(x)},{f(y)} q10,-6 20,0 q10,6 20,0" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>'
    elif kind == "volcano":
        b = L["base"]
        body += (f'<path d="M0,{b} L420,{b} L700,110 L760,100 L820,112 L1100,{b} L{W},{b} L{W},{H} L0,{H} Z" '
                 f'fill="{fill}" {stroke(L["line"], 3)}/>')
        body += (f'<path d="M700,110 L730,170 L745,140 L760,200 L778,135 L795,160 L820,112 Z" fill="{L["glow"]}" '
                 f'{stroke(L["line"], 2)}/>')
        for i in range(6):
            body += (f'<circle cx="{f(740 + rng.uniform(-60, 60))}" cy="{f(80 - i * 16)}" r="{f(18 + i * 5)}" '
                     f'fill="#5b4a4a" fill-opacity="{f(0.5 - i * 0.06)}"/>')
        ridge = Ridge(rng, W, b + 20, 16, (2, 5))
        body += filled(ridge.points(), H, L["fill"][1], L["line"], 2.5)
    return svg(W, H, body, defs)


def near_layer(st, rng, pre="n"):
    L = st["near"]
    defs = gradient(pre + "g", L["base"] - L["amp"], H, [(0, L["fill"][0]), (1, L["fill"][1])])
    ridge = Ridge(rng, W, L["base"], L["amp"], L["waves"])
    pal = dict(leaf="#3e8a3e", trunk="#6b4a2b", stone="#8e8e9c", crystal="#9fe7ff")
    pal.update(L.get("prop_pal", {}))
    body = ""
    if L.get("skyline"):
        bp = dict(walls=L["walls"], window="#5d6f86", window_on="#fff0a8")
        x = 0
        rng2 = random.Random(st["seed"] * 11)
        while x < W:
            w = rng2.choice((70, 90, 110))
            body += building(x + w / 2, ridge.y(x + w / 2) + 6, 1.5, bp, rng2)
            x += w + rng2.uniform(30, 120)
    behind = ""
    for key in ("props", "props2"):
        if key in L:
            name, n, s = L[key]
            for x in spots(rng, W, n):
                k = s * rng.uniform(0.8, 1.15)
                behind += wrapped(W, x, lambda xx: PROPS[name](xx, ridge.y(xx) + 5, k, pal))
    if L.get("fence"):
        behind += fence(40, 380, ridge, 1.2, pal) + fence(900, 1180, ridge, 1.2, pal)
    body += behind + filled(ridge.points(), H, f"url(#{pre}g)", OUTLINE, 3)
    if L.get("craters"):
        for x in spots(rng, W, L["craters"]):
            y = ridge.y(x) + rng.uniform(30, 120)
            r = rng.uniform(16, 34)
            body += wrapped(W, x, lambda xx: (f'<ellipse cx="{f(xx)}" cy="{f(y)}" rx="{f(r)}" ry="{f(r * 0.38)}" '
                                              f'fill="{L["fill"][1]}" {stroke("#6c7186", 2)}/>'))
    if L.get("lava_cracks"):
        body += cracks(rng, W, H - 40, 14, L["lava_cracks"], 3).replace('stroke-width', 'stroke-opacity="0.8" stroke-width')
    return svg(W, H, body, defs)


def ground_svg(st, rng):
    G = st["ground"]
    S = 512
    if "bricks" in G:
        body = bricks(S, S, *G["bricks"])
        body += blobs(rng, S, S, 20, "#000000", 14, 40, 0.08)
        return svg(S, S, body)
    body = f'<rect x="0" y="0" width="{S}" height="{S}" fill="{G["base"]}"/>'
    body += blobs(rng, S, S, 26, G["blob"], 16, 46, 0.35)
    if "strata" in G:
        body += strata(rng, S, S, 4, G["strata"], 6, 0.5)
    if G.get("craters"):
        for _ in range(6):
            x, y, r = rng.uniform(40, S - 40), rng.uniform(40, S - 40), rng.uniform(12, 26)
            body += (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r)}" ry="{f(r * 0.6)}" fill="{G["blob"]}" '
                     f'fill-opacity="0.6" {stroke(OUTLINE, 1.5)}/>')
    if "cracks" in G:
        body += cracks(rng, S, S, 8, G["cracks"], 3)
    if "roots" in G:
        body += cracks(rng, S, S, 6, G["roots"], 4)
    if "bubbles" in G:
        for _ in range(18):
            x, y, r = rng.uniform(10, S - 10), rng.uniform(10, S - 10), rng.uniform(3, 8)
            body += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="none" stroke="{G["bubbles"]}" stroke-width="2"/>'
    if "crystals" in G:
        for _ in range(7):
            x, y = rng.uniform(30, S - 30), rng.uniform(50, S - 10)
            body += PROPS["crystal"](x, y, 0.5, dict(crystal=G["crystals"]))
    if "shells" in G:
        for _ in range(8):
            x, y = rng.uniform(20, S - 20), rng.uniform(20, S - 20)
            body += (f'<path d="M{f(x - 7)},{f(y)} Q{f(x)},{f(y - 12)} {f(x + 7)},{f(y)} Z" fill="{G["shells"]}" '
                     f'{stroke(OUTLINE, 1.5)}/>')
    body += pebbles(rng, S, S, 22, G["pebble"])
    return svg(S, S, body)


def cap_svg(st, rng):
    """1024 x 128: the curve runs along y = 64; the surface top sits just above it."""
    C = st["cap"]
    Wc = 1024
    top = Ridge(rng, Wc, 54, 2.0, (8, 16, 32))
    bot = Ridge(rng, Wc, 80, 3.0, (16, 24, 40))
    defs = gradient("cg", 48, 90, [(0, C["top"]), (1, C["bottom"])])
    tp = top.points(8)
    bp = bot.points(8)
    outline = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in tp) + " L" + " L".join(
        f"{f(x)},{f(y)}" for x, y in reversed(bp)) + " Z"
    body = ""
    deco = C["deco"]
    if deco == "grass" and C.get("soil"):
        soil = Ridge(rng, Wc, 92, 4.0, (16, 32))
        sp = soil.points(8)
        body += (f'<path d="M' + " L".join(f"{f(x)},{f(y - 20)}" for x, y in sp) + " L" +
                 " L".join(f"{f(x)},{f(y)}" for x, y in reversed(sp)) + f' Z" fill="{C["soil"]}" {stroke(OUTLINE, 2)}/>')
    if deco in ("ice", "mud"):
        # icicles or mud drips hanging under the strip
        d = ""
        for x in spots(rng, Wc, 22, jitter=0.3):
            y0 = bot.y(x) - 3
            ln = rng.uniform(8, 22)
            d += f"M{f(x - 6)},{f(y0)} Q{f(x - 1)},{f(y0 + ln * 0.6)} {f(x)},{f(y0 + ln)} Q{f(x + 1)},{f(y0 + ln * 0.6)} {f(x + 6)},{f(y0)} Z "
            if x < 30:
                d += f"M{f(x + Wc - 6)},{f(y0)} L{f(x + Wc)},{f(y0 + ln)} L{f(x + Wc + 6)},{f(y0)} Z "
        body += f'<path d="{d}" fill="{C["bottom"]}" {stroke(C["edge"], 2)}/>'
    body += f'<path d="{outline}" fill="url(#cg)" {stroke(C["edge"], 2.5)}/>'
    if deco == "grass":
        d = ""
        for i in range(90):
            x = i * Wc / 90 + rng.uniform(-3, 3)
            y = top.y(x) + 3
            h = rng.uniform(6, 13)
            d += f"M{f(x - 4)},{f(y)} L{f(x + rng.uniform(-2, 2))},{f(y - h)} L{f(x + 4)},{f(y)} Z "
        body += f'<path d="{d}" fill="{C["top"]}" {stroke(C["edge"], 1.8)}/>'
    elif deco == "road":
        for i in range(8):
            x = i * Wc / 8 + 20
            body += f'<rect x="{f(x)}" y="{f(top.y(x) + 9)}" width="60" height="5" rx="2" fill="#f2d15a"/>'
        body += f'<path d="M0,{f(top.y(0) + 1)} L{Wc},{f(top.y(0) + 1)}" stroke="#8b8f99" stroke-width="3"/>'
    elif deco == "ice":
        for _ in range(14):
            x = rng.uniform(10, Wc - 10)
            y = top.y(x) + rng.uniform(4, 14)
            body += f'<path d="M{f(x - 8)},{f(y)} L{f(x + 8)},{f(y - 3)}" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
    elif deco in ("dust", "sand", "pebble", "mud", "ember", "glow"):
        colors = dict(dust=C["bottom"], sand="#fff6d8", pebble=C["bottom"], mud="#3a2c1a", ember="#ff7a1f",
                      glow="#8fe9ff")
        for _ in range(40):
            x = rng.uniform(6, Wc - 6)
            y = rng.uniform(top.y(x) + 5, bot.y(x) - 5)
            r = rng.uniform(1.8, 3.8)
            body += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{colors[deco]}"/>'
        if deco == "sand":
            for i in range(12):
                x = i * Wc / 12 + 30
                body += f'<path d="M{f(x)},{f(top.y(x) + 8)} q12,-4 24,0" fill="none" stroke="#d4ad63" stroke-width="2.5" stroke-linecap="round"/>'
    return svg(Wc, 128, body, defs)


def preview_svg(st, rng_seed):
    """400 x 240: the sky, both parallax layers and a hill of the course with its strip."""
    far = far_layer(st, random.Random(rng_seed), "pf")
    near = near_layer(st, random.Random(rng_seed + 1), "pn")
    inner = lambda s: s.split("\n", 1)[1].rsplit("</svg>", 1)[0]
    stops = st["sky"]
    defs = gradient("sk", 0, 240, [(0, stops[0]), (0.6, stops[1]), (1, stops[2])])
    body = '<rect x="0" y="0" width="400" height="240" fill="url(#sk)"/>'
    body += f'<g transform="translate(0,14) scale(0.25,0.34)">{inner(far)}</g>'
    body += f'<g transform="translate(0,70) scale(0.25,0.3)">{inner(near)}</g>'
    hill = "M0,240 L0,196 C60,188 100,160 160,166 C220,172 250,204 310,200 C350,197 380,186 400,184 L400,240 Z"
    body += f'<path d="{hill}" fill="{ground_color(st)}" {stroke(OUTLINE, 3)}/>'
    line = "M0,196 C60,188 100,160 160,166 C220,172 250,204 310,200 C350,197 380,186 400,184"
    body += f'<path d="{line}" fill="none" stroke="{st["cap"]["top"]}" stroke-width="9" stroke-linecap="round"/>'
    body += f'<path d="{line}" fill="none" stroke="{OUTLINE}" stroke-width="2" transform="translate(0,-5)"/>'
    body += f'<rect x="1.5" y="1.5" width="397" height="237" rx="10" fill="none" {stroke(OUTLINE, 3)}/>'
    return svg(400, 240, body, defs)


def ground_color(st):
    g = st["ground"]
    return g["bricks"][0] if "bricks" in g else g["base"]


def mini_svg(sky, ridge, ground, cap, icon):
    """100 x 100: a rounded tile with the map's sky, a far ridge, a prop and its ground."""
    defs = gradient("mk", 0, 100, [(0, sky[0]), (1, sky[-1])])
    body = '<rect x="4" y="4" width="92" height="92" rx="16" fill="url(#mk)"/>'
    body += f'<path d="M4,70 Q25,48 46,60 Q70,72 96,52 L96,84 L4,84 Z" fill="{ridge}" {stroke(OUTLINE, 2.5)}/>'
    pal = dict(leaf="#3e8a3e", trunk="#6b4a2b", stone="#a9a6b8", crystal="#9fe7ff")
    if icon in PROPS:
        if icon == "dead":
            pal["trunk"] = "#5b4a35"
        if icon == "acacia":
            pal.update(leaf="#6d8a3a", trunk="#5b4028")
        if icon == "palm":
            pal.update(leaf="#4fae4a", trunk="#b07b45")
        body += PROPS[icon](62, 76, 0.75, pal)
    elif icon == "planet":
        body += f'<circle cx="70" cy="28" r="12" fill="#3f8fe0" {stroke(OUTLINE, 2)}/><ellipse cx="66" cy="25" rx="5" ry="3" fill="#5cc06a"/>'
    elif icon == "mesa":
        body += f'<path d="M44,74 L52,44 L84,44 L92,74 Z" fill="#d9825a" {stroke(OUTLINE, 2.5)}/>'
    elif icon == "building":
        body += (f'<rect x="50" y="30" width="22" height="48" fill="#e0a070" {stroke(OUTLINE, 2.5)}/>'
                 f'<rect x="70" y="44" width="18" height="34" fill="#c9d2dc" {stroke(OUTLINE, 2.5)}/>'
                 '<rect x="55" y="36" width="5" height="6" fill="#fff0a8"/><rect x="63" y="36" width="5" height="6" fill="#fff0a8"/>'
                 '<rect x="55" y="48" width="5" height="6" fill="#fff0a8"/><rect x="75" y="50" width="5" height="6" fill="#5d6f86"/>')
    elif icon == "volcano":
        body += (f'<path d="M30,80 L54,36 L66,36 L90,80 Z" fill="#4a2a28" {stroke(OUTLINE, 2.5)}/>'
                 f'<path d="M54,36 L58,50 L62,42 L66,36 Z" fill="#ff8a2a"/>')
    body += f'<path d="M4,80 Q30,74 50,80 Q72,86 96,78 L96,84 Q96,96 84,96 L16,96 Q4,96 4,84 Z" fill="{ground}"/>'
    body += f'<path d="M4,80 Q30,74 50,80 Q72,86 96,78" fill="none" stroke="{cap}" stroke-width="5"/>'
    body += f'<rect x="4" y="4" width="92" height="92" rx="16" fill="none" {stroke(OUTLINE, 4)}/>'
    return svg(100, 100, body, defs)


def water_svg(top, deep, line):
    """400 x 100 pool, stretched over the hollow: see-through water with a bright rim."""
    defs = gradient("wg", 0, 100, [(0, top), (1, deep)])
    d = "M0,8 " + " ".join(f"Q{25 + 50 * i},{2 if i % 2 else 14} {50 + 50 * i},8" for i in range(8))
    body = (f'<path d="{d} L400,100 L0,100 Z" fill="url(#wg)" fill-opacity="0.72"/>'
            f'<path d="{d}" fill="none" {stroke(line, 4)}/>'
            '<path d="M60,30 L110,30 M220,44 L290,44 M140,64 L180,64" stroke="#ffffff" stroke-opacity="0.6" '
            'stroke-width="4" stroke-linecap="round"/>')
    return svg(400, 100, body, defs)


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as fh:
        fh.write(text)


def main():
    for name, st in STYLES.items():
        folder = os.path.join(HERE, name)
        seed = st["seed"] * 1000
        write(folder, "sky.svg", sky_svg(st))
        write(folder, "background_far.svg", far_layer(st, random.Random(seed)))
        write(folder, "background_near.svg", near_layer(st, random.Random(seed + 1)))
        write(folder, "ground.svg", ground_svg(st, random.Random(seed + 2)))
        write(folder, "cap.svg", cap_svg(st, random.Random(seed + 3)))
        write(folder, "preview.svg", preview_svg(st, seed))
        if "water" in st:
            write(folder, "water.svg", water_svg(*st["water"]))
        write(folder, "mini.svg", mini_svg(st["sky"], st["far"]["fill"][0], ground_color(st), st["cap"]["top"],
                                           st["mini_icon"]))
        print("wrote", folder)
    for name, m in MINI_ONLY.items():
        write(os.path.join(HERE, name), "mini.svg", mini_svg(m["sky"], m["ridge"], m["ground"], m["cap"], m["mini_icon"]))
        print("wrote", os.path.join(HERE, name, "mini.svg"))


if __name__ == "__main__":
    main()
