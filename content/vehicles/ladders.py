#!/usr/bin/env python3
"""Prints the tmpl_parts rows of the vehicles after the first four: four part ladders each, level 1
matching the template in generate.py, values easing out towards a top level that changes how the
vehicle drives, prices rising by a fixed factor. The table is the source once prices are tuned:
run this only to lay out a ladder anew (`python3 content/vehicles/ladders.py > rows.csv`)."""
import sys

FIRST_ID = 17  # the first four vehicles own part ids 1 to 16
GROWTH = 1.22  # price factor from one level to the next

# vehicle: first price, then (row name, part name, kind, level-1 numbers, top numbers, levels) x 4
LADDERS = [
    ("kart", 600, [
        ("Engine", 2, [22, 1900], [40, 3100], 20),
        ("Fuel Tank", 1, [32], [60], 15),
        ("Tyres", 4, [0.95], [1.4], 12),
        ("Air Control", 8, [230], [380], 12)]),
    ("scooter", 700, [
        ("Engine", 2, [19, 1700], [34, 2800], 20),
        ("Fuel Tank", 1, [38], [70], 15),
        ("Seat Back", 13, [0.7], [1.4], 10),
        # mass, gravity scale, fork mass, fork gravity scale, fork length, air control, tyre friction, torque
        ("Bike Frame", 14, [6, 1, 0.4, 1, 5, 190, 0.8, 190], [5, 0.92, 0.35, 1, 5.2, 300, 1.15, 360], 18)]),
    ("camper", 900, [
        ("Engine", 2, [17, 1100], [30, 1900], 22),
        ("Fuel Tank", 1, [45], [85], 18),
        ("Suspension", 3, [0.5, 2.4], [0.7, 3.6], 12),
        ("Roll Cage", 7, [3], [15], 12)]),
    ("crawler", 1100, [
        ("Engine", 2, [14, 700], [24, 1250], 22),
        ("Tyres", 4, [1.3], [2.0], 15),
        ("Suspension", 3, [0.6, 2.2], [0.8, 3.2], 12),
        ("Fuel Tank", 1, [45], [85], 16)]),
    ("monster", 1300, [
        ("Engine", 2, [22, 850], [36, 1350], 22),
        ("Rear Wheels", 9, [1.0], [1.22], 14),
        ("Front Wheels", 10, [1.0], [1.22], 14),
        ("Fuel Tank", 1, [45], [85], 16)]),
    ("snowcat", 1500, [
        ("Engine", 2, [18, 950], [30, 1600], 22),
        ("Spiked Tyres", 4, [1.5], [2.4], 16),
        ("Fuel Tank", 1, [45], [85], 18),
        ("Roll Cage", 7, [3], [15], 12)]),
    ("chopper", 1700, [
        ("Engine", 2, [26, 1350], [44, 2200], 24),
        ("Fuel Tank", 1, [42], [80], 18),
        ("Seat Back", 13, [0.9], [1.6], 12),
        ("Bike Frame", 14, [16, 1, 0.6, 1, 5, 95, 0.9, 520], [14, 0.95, 0.5, 1, 5.2, 170, 1.2, 900], 20)]),
    ("rocket", 2000, [
        ("Rocket Engine", 2, [40, 950], [70, 1500], 25),
        ("Fuel Tank", 1, [34], [70], 20),
        ("Air Control", 8, [150], [280], 14),
        ("Tyres", 4, [0.75], [1.15], 14)]),
    ("tractor", 2200, [
        ("Engine", 2, [13, 620], [22, 1050], 22),
        ("Fuel Tank", 1, [50], [95], 20),
        ("Rear Wheels", 9, [1.0], [1.2], 14),
        ("Tyres", 4, [1.1], [1.6], 14)]),
    ("rover", 2500, [
        ("Engine", 2, [16, 900], [28, 1500], 22),
        ("Ballast", 6, [1.35, -1.2], [1.8, -1.7], 16),
        ("Suspension", 3, [0.6, 1.5], [0.8, 2.4], 14),
        ("Fuel Tank", 1, [45], [85], 16)]),
    ("racer", 3000, [
        ("Engine", 2, [34, 2000], [55, 3200], 25),
        ("Fuel Tank", 1, [38], [75], 20),
        ("Tyres", 4, [1.0], [1.45], 16),
        ("Downforce", 6, [1.0, -0.6], [1.35, -0.9], 16)]),
]


def number(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if abs(v) < 100 else str(int(round(v)))


def price(first, k):
    """Price of level index k (k >= 1), rounded to 50 coins."""
    return int(round(first * GROWTH ** (k - 1) / 50.0)) * 50


def ladder(first, base, top, levels):
    cells = []
    for k in range(levels):
        t = k / (levels - 1)
        eased = 1 - (1 - t) ** 1.7
        values = [b + (e - b) * eased for b, e in zip(base, top)]
        cells.append(":".join([str(0 if k == 0 else price(first, k))] + [number(v) for v in values]))
    return cells + [""] * (25 - levels)


def rows():
    part_id = FIRST_ID
    for short, first, parts in LADDERS:
        for name, kind, base, top, levels in parts:
            row_name = f"{short}_{name.lower().replace(' ', '_')}"
            yield [str(part_id), row_name, name, str(kind)] + ladder(first, base, top, levels) + [str(kind)]
            part_id += 1


if __name__ == "__main__":
    for r in rows():
        sys.stdout.write(",".join(r) + "\n")
