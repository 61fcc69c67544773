#!/usr/bin/env python3
"""Plays bot games over a grid of upgrade levels and checks that no upgrade shortens a game.

For every level pair BALLS:POWER it plays the same seeds (one process and one fresh data folder per
game, no ads: the board alone) and takes the median number of rounds. A pair that is at least as
high as another in both levels must not have a shorter median game: every such fall is printed, and
the exit status is 1. The table is printed with ball levels across and power levels down.

Examples:
  tools/balance/grid.py                                        # the default grid, 30 games a pair
  tools/balance/grid.py --pairs 1:1,5:2,10:5 --games 8 --json /tmp/grid.json
  tools/balance/grid.py --set powerincrease=100                # try a value, the sheet untouched
"""

import argparse
import json
import os
import statistics
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import batch  # noqa: E402  (the same folder)

# Level pairs a player reaches in the first weeks: the path of buying the cheaper upgrade each time
# (balls about twice the power), with pairs beside it that raise one level alone.
DEFAULT_PAIRS = "1:1,5:1,15:1,30:1,5:2,8:4,10:5,13:7,18:10,30:10,24:12,30:15"


def parse_pairs(text):
    pairs = []
    for item in text.split(","):
        balls, sep, power = item.strip().partition(":")
        if not sep or not balls.isdigit() or not power.isdigit() or int(balls) < 1 or int(power) < 1:
            sys.exit(f"grid.py: --pairs wants BALLS:POWER items like 1:1,10:5, got {item!r}")
        pair = (int(balls), int(power))
        if pair not in pairs:
            pairs.append(pair)
    return pairs


def pair_name(pair):
    return f"{pair[0]}:{pair[1]}"


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(REPO, "build", "tamblor"), help="the tamblor executable")
    p.add_argument("--assets", default=os.path.join(REPO, "assets"), help="assets folder to play with")
    p.add_argument("--pairs", default=DEFAULT_PAIRS, help="level pairs BALLS:POWER, comma-separated")
    p.add_argument("--games", type=int, default=30, help="games per pair (default 30)")
    p.add_argument("--first-seed", type=int, default=1, help="seed of the first game of every pair")
    p.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), help="games run at once")
    p.add_argument("--set", action="append", default=[], metavar="COLUMN=VALUE",
                   help="override a GamePool column (first row) for this grid only; repeatable")
    p.add_argument("--max-frames", type=int, default=1500000,
                   help="stop a game that is still going after this many frames (it counts with its rounds)")
    p.add_argument("--json", default=None, help="also write every pair's rounds and median here")
    return p.parse_args(argv)


def play(args, pairs):
    """Plays every game of every pair in one pool; returns {name: {"median": m, "rounds": [...]}}."""
    options = argparse.Namespace(binary=args.binary, max_frames=args.max_frames, ads="none", size=None,
                                 record_dir=None, ball_level=None, power_level=None)
    seeds = list(range(args.first_seed, args.first_seed + args.games))
    with tempfile.TemporaryDirectory(prefix="tamblor-grid-") as workdir:
        assets = batch.write_overrides(args.assets, args.set, workdir) if args.set else args.assets

        def one(job):
            pair, seed = job
            mine = argparse.Namespace(**vars(options))
            mine.ball_level, mine.power_level = pair
            folder = os.path.join(workdir, f"{pair[0]}-{pair[1]}")
            os.makedirs(folder, exist_ok=True)
            return batch.play_one(mine, assets, folder, seed)

        jobs = [(pair, seed) for pair in pairs for seed in seeds]
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            games = list(pool.map(one, jobs))
    out = {}
    for i, pair in enumerate(pairs):
        mine = games[i * len(seeds):(i + 1) * len(seeds)]
        rounds = [g["rounds"] for g in mine]
        out[pair_name(pair)] = {"median": statistics.median(rounds), "rounds": rounds,
                                "unfinished": sum(1 for g in mine if not g["lost"])}
    return out


def falls(pairs, medians):
    """Every (lower, higher) couple where the higher pair has the shorter median game."""
    out = []
    for low in pairs:
        for high in pairs:
            if high != low and high[0] >= low[0] and high[1] >= low[1]:
                if medians[pair_name(high)] < medians[pair_name(low)]:
                    out.append((low, high))
    return out


def fall_text(low, high, medians):
    return (f"balls {high[0]}, power {high[1]}: median {medians[pair_name(high)]:g} rounds, shorter than "
            f"balls {low[0]}, power {low[1]}: {medians[pair_name(low)]:g}")


def table(pairs, medians, previous=None):
    """Markdown table, ball levels across and power levels down; a blank cell is not in the grid."""
    balls = sorted({p[0] for p in pairs})
    powers = sorted({p[1] for p in pairs})
    lines = ["| power \\ balls | " + " | ".join(str(b) for b in balls) + " |",
             "| --- |" + " --- |" * len(balls)]
    for power in powers:
        cells = []
        for b in balls:
            name = pair_name((b, power))
            if name not in medians:
                cells.append("")
                continue
            text = f"{medians[name]:g}"
            if previous and name in previous and previous[name] != medians[name]:
                text += f" (was {previous[name]:g})"
            cells.append(text)
        lines.append(f"| {power} | " + " | ".join(cells) + " |")
    return lines


def main(argv):
    args = parse_args(argv)
    pairs = parse_pairs(args.pairs)
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"grid.py: no executable at {args.binary} (build it, or pass --binary)")
    result = play(args, pairs)
    medians = {name: r["median"] for name, r in result.items()}
    print(f"median rounds, {args.games} games a pair, seeds {args.first_seed}..{args.first_seed + args.games - 1}"
          + (f", overrides {' '.join(args.set)}" if args.set else ""))
    print("\n".join(table(pairs, medians)))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"games": args.games, "first_seed": args.first_seed, "overrides": args.set,
                       "pairs": result}, f, separators=(",", ":"))
    found = falls(pairs, medians)
    for low, high in found:
        print("FALL " + fall_text(low, high, medians))
    if found:
        print(f"{len(found)} upgrade(s) make the median game shorter")
        return 1
    print("no upgrade makes the median game shorter")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
