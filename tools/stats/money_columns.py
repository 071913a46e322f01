#!/usr/bin/env python3
"""Rewrites the money columns of squares.dat (price, liquidation value,
recovery cost, office cost, rent 0..5) from a few figures, and leaves every
other column as it stands, so the art columns can change meanwhile.

    money_columns.py [--rent0 F] [--offices m1,..,m5] [--quartet r1,r2,r3,r4]
                     [--office-share F] IN [OUT]

Prices are the board's own (they rise round the board); the rest follows.
"""
import argparse
import sys

QUARTETS = {6, 17, 28, 39, 7, 18, 29, 40}
DICE_PAIR = {25, 43}
# Price of each business, rising round the board group by group; the sets of
# four and the dice pair sit at the level of their side.
PRICES = {
    2: 2000, 4: 2400,
    6: 6000, 7: 5000,
    8: 3000, 10: 3000, 11: 3400,
    13: 4000, 15: 4000, 16: 4400,
    17: 6000, 18: 5000,
    19: 5000, 21: 5000, 22: 5400,
    24: 6000, 25: 4000, 26: 6000, 27: 6400,
    28: 6000, 29: 5000,
    30: 7000, 31: 7000, 33: 7400,
    35: 8000, 36: 8000, 38: 8400,
    39: 6000, 40: 5000,
    42: 9000, 43: 4000, 44: 10000,
}
# One office costs the same on every business of a group.
OFFICE_COST = {0: 1500, 1: 2000, 2: 2500, 3: 3000, 4: 3500, 5: 4000, 6: 4500, 7: 5000}


def round_to(x, step=10):
    return int(round(x / step)) * step


def money(square, group, args):
    price = round_to(PRICES.get(square, 0) * args.price_scale, 100)
    if price == 0:
        return [0] * 10
    liq = round_to(price * args.liquidation)
    rec = round_to(liq * 1.1)
    office = 0
    rents = [0] * 6
    if square in QUARTETS:
        rents[:4] = [round_to(price * f) for f in args.quartet]
    elif square in DICE_PAIR:
        pass  # the rent comes from the dice
    else:
        office = round_to(OFFICE_COST[group] * args.office_scale, 100)
        base = price * args.rent0
        if args.rent5:
            # Full offices set by group, the steps between on a fixed curve;
            # five offices pay at least six times the bare rent.
            top = min(32000, args.rent5[0] + args.rent5[1] * group)
            base = min(base, top / 6)
        rents[0] = round_to(base)
        if args.rent5:
            for k, share in enumerate(args.curve, start=1):
                rents[k] = round_to(base + (top - base) * share, 100)
        else:
            for k, mult in enumerate(args.offices, start=1):
                rents[k] = round_to(base * mult)
    for v in [price, liq, rec, office] + rents:
        assert 0 <= v <= 32767, (square, v)
    return [price, liq, rec, office] + rents


def floats(text):
    return [float(x) for x in text.split(",")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rent0", type=float, default=0.5, help="rent without offices, share of the price")
    ap.add_argument("--price-scale", type=float, default=1.0, help="all prices times this")
    ap.add_argument("--office-scale", type=float, default=1.0, help="all office costs times this")
    ap.add_argument("--liquidation", type=float, default=0.5, help="liquidation value, share of the price")
    ap.add_argument("--offices", type=floats, default=[2.4, 3.8, 5.0, 5.8, 6.4],
                    help="rent with 1..5 offices, as a multiple of the rent without")
    ap.add_argument("--rent5", type=floats, default=None,
                    help="base,step: rent with five offices is base + step * group (instead of --offices)")
    ap.add_argument("--curve", type=floats, default=[0.12, 0.3, 0.55, 0.78, 1.0],
                    help="with --rent5: share of the way from no offices to five, for 1..5 offices")
    ap.add_argument("--quartet", type=floats, default=[0.5, 1.0, 2.0, 4.0],
                    help="rent with 1..4 of a set of four held, share of the price")
    ap.add_argument("input")
    ap.add_argument("output", nargs="?")
    args = ap.parse_args()

    rows = [line.split() for line in open(args.input) if line.strip()]
    assert len(rows) == 44 and all(len(r) == 16 for r in rows), "squares.dat: 44 lines of 16 numbers"
    out = []
    for s, row in enumerate(rows, start=1):
        vals = [int(v) for v in row]
        m = money(s, vals[5], args)
        vals[1:4] = m[0:3]      # price, liquidation value, recovery cost
        vals[6] = m[3]          # office cost
        vals[7:13] = m[4:10]    # rent 0..5
        out.append("%5d" % vals[0] + "".join(" %5d" % v for v in vals[1:]))
    text = "\n".join(out) + "\n"
    if args.output:
        with open(args.output, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
