#!/usr/bin/env python3
"""Writes the prices of the game's progression into the content tables: the unlock codes of the
vehicles (tmpl_car.csv) and maps (tmpl_map.csv), the coin price of every part level (the first
number of each level cell of tmpl_parts.csv), and the daily challenge's goals and rewards, one
row per map (tmpl_challenge.csv, tmpl_change_award.csv). In the vehicle, part and map tables
only those cells change; every other column, the ladders' lengths and their parameters stay as
the vehicle and map rows have them.

Run it after vehicle or map rows change, then check the result with the economy tool:
    python3 tools/economy/set_prices.py [content/tables]
    build/tools/economy/economy --runs 300

Unlock codes: "-1" free, "1:n" coins, "2:n" gems, "3:n" rewarded videos, "4:n" sign-in claims
(the sign-in calendar's row n names the same vehicle or map)."""
import csv
import io
import math
import os
import sys

# Vehicles by id, in the garage order (rising difficulty). A vehicle offer in the lobby waits for
# the player to hold 400,000 coins with vehicle 6 locked, so vehicle 6 costs exactly that.
CAR_UNLOCK = {
    1: "-1", 2: "3:3", 3: "1:100000", 4: "4:6", 5: "1:250000", 6: "1:400000", 7: "1:1000000",
    8: "3:8", 9: "2:250", 10: "4:16", 11: "1:1400000", 12: "2:350", 13: "3:10", 14: "4:23",
    15: "1:1800000",
}
# Maps by id.
MAP_UNLOCK = {
    1: "-1", 2: "2:20", 3: "4:4", 4: "1:400000", 5: "1:600000", 6: "3:6", 7: "1:900000",
    8: "2:250", 9: "1:1100000", 10: "3:8", 11: "1:1400000", 12: "4:21", 13: "2:350",
    14: "1:1700000", 15: "4:26",
}

# The simulated player buys the cheapest thing it wants, so a vehicle or map priced above every
# part level of the vehicles it owns waits until those are all bought, and then for as many runs
# as its price takes to earn (runs and videos pay about 130,000 a run): no coin unlock costs more
# than 1,800,000, or the wait before it grows past 15 runs. What spreads the unlocks over the
# weeks is the part ladders' sum instead.
#
# Part ladders: the levels of the vehicle at garage rank r (0 = the free one) rise geometrically
# from its bottom price to TOP x GROWTH^r, the bottom being LADDER_SPAN times below the top.
TOP = 10000
GROWTH = 1.3
LADDER_SPAN = 30


def nice(value):
    """Two significant figures: 1234 -> 1200, 56789 -> 57000."""
    if value < 100:
        return int(round(value / 10.0) * 10) or 10
    digits = int(math.floor(math.log10(value))) - 1
    step = 10 ** digits
    return int(round(value / step) * step)


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        text = f.read()
    rows = list(csv.reader(io.StringIO(text)))
    return rows[0], rows[1:]


def write(path, header, rows):
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(header)
    w.writerows(rows)
    with open(path, "w", newline="", encoding="utf-8") as f:
        f.write(out.getvalue())


def set_unlocks(path, codes):
    header, rows = read(path)
    col = header.index("unlock")
    for row in rows:
        rid = int(row[0])
        if rid not in codes:
            sys.exit(f"{path}: no unlock code here for id {rid}")
        row[col] = codes[rid]
    write(path, header, rows)
    return rows


def ladder_prices(levels, rank):
    """Prices of level indices 1 .. levels - 1 (level index 0 is the base, never charged)."""
    top = TOP * GROWTH ** rank
    bottom = top / LADDER_SPAN
    n = levels - 1
    if n == 1:
        return [nice(top)]
    g = (top / bottom) ** (1.0 / (n - 1))
    prices = [nice(bottom * g ** i) for i in range(n)]
    for i in range(1, n):  # strictly rising after rounding
        prices[i] = max(prices[i], prices[i - 1] + 10)
    return prices


def set_part_prices(path, car_rows):
    header, rows = read(path)
    first = header.index("level1")
    order = sorted(car_rows, key=lambda r: (int(r[2]), int(r[0])))
    rank = {int(r[0]) - 1: i for i, r in enumerate(order)}
    for row in rows:
        car = (int(row[0]) - 1) // 4
        cells = row[first:first + 25]
        levels = 0
        while levels < 25 and cells[levels] and not (levels > 0 and cells[levels].split(":")[0] in ("0", "")):
            levels += 1
        prices = ladder_prices(levels, rank.get(car, car))
        for k in range(1, levels):
            pieces = cells[k].split(":")
            pieces[0] = str(prices[k - 1])
            row[first + k] = ":".join(pieces)
    write(path, header, rows)


def challenge_options(map_id):
    """Three goals on the map with id k, longer on the later (harder) maps, and what each pays
    in coins, gems or boosts (the day's reward kind is drawn)."""
    def metres(v):
        return int(round(v / 50.0) * 50)
    return [
        (metres(500 + 60 * map_id), nice(30000 + 5000 * map_id), 8 + map_id // 3, 1),
        (metres(900 + 80 * map_id), nice(60000 + 8000 * map_id), 15 + map_id // 3, 2),
        (metres(1400 + 100 * map_id), nice(100000 + 12000 * map_id), 25 + map_id // 3, 3),
    ]


def write_challenges(tables, map_rows):
    challenge = []
    awards = []
    for row in map_rows:
        map_id = int(row[0])
        ids = []
        for distance, coins, gems, boosts in challenge_options(map_id):
            awards.append([len(awards) + 1, distance, f"{coins}:{gems}:{boosts}"])
            ids.append(str(len(awards)))
        challenge.append([map_id, row[1], ":".join(ids), ""])
    write(os.path.join(tables, "tmpl_challenge.csv"), ["id", "Name", "Distance", "Award"], challenge)
    write(os.path.join(tables, "tmpl_change_award.csv"), ["id", "distance", "award"], awards)


def main():
    tables = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content",
                                                                  "tables")
    cars = set_unlocks(os.path.join(tables, "tmpl_car.csv"), CAR_UNLOCK)
    maps = set_unlocks(os.path.join(tables, "tmpl_map.csv"), MAP_UNLOCK)
    set_part_prices(os.path.join(tables, "tmpl_parts.csv"), cars)
    write_challenges(tables, maps)


if __name__ == "__main__":
    main()
