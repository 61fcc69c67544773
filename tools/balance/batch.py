#!/usr/bin/env python3
"""Plays a batch of autoplay games, one process per game, and prints the balance figures.

Each game runs as its own `tamblor --headless --autoplay --games 1` with its own seed and a fresh
data folder, so every game is what a new player (or a player at the given levels) would get. The
figures are the ones docs/BALANCE.md is judged by:

  median rounds             rows the board generated before the loss (the opening rows included)
  ended before round 15     share of games lost with fewer than 15 rounds
  median diamonds           diamonds dropped in one game
  games to the next upgrade   median number of games played in a row before the diamonds add up
                            to the cheaper of the two upgrades at the levels played (level 1:
                            the first upgrade a new player can buy)

Examples:
  tools/balance/batch.py --binary build/tamblor
  tools/balance/batch.py --ball-level 10 --power-level 5
  tools/balance/batch.py --set rowdiffculty=1.4 --set diamondrate=8     # try values, sheet untouched
"""

import argparse
import csv
import io
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=None, help="the tamblor executable (default: build/tamblor)")
    p.add_argument("--assets", default=os.path.join(REPO, "assets"), help="assets folder to play with")
    p.add_argument("--games", type=int, default=200, help="number of games (default 200)")
    p.add_argument("--first-seed", type=int, default=1, help="seed of the first game; the rest follow")
    p.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="games run at once")
    p.add_argument("--ball-level", type=int, default=None, help="ball-count level for every game")
    p.add_argument("--power-level", type=int, default=None, help="ball-power level for every game")
    p.add_argument("--size", default=None, help="screen size WxH (default: the headless 720x1280)")
    p.add_argument("--set", action="append", default=[], metavar="COLUMN=VALUE",
                   help="override a GamePool column (first row) for this batch only; repeatable")
    p.add_argument("--max-frames", type=int, default=1500000,
                   help="stop a game that is still going after this many frames (counted as unfinished)")
    p.add_argument("--ads", choices=["none", "house"], default="none",
                   help="none (default): the board alone, no revive; house: the bot takes the revive video")
    p.add_argument("--json", default=None, help="also write the per-game records and figures here")
    p.add_argument("--record-dir", default=None,
                   help="keep every game's replay record here, as seed-N.tamrep (round-by-round figures)")
    p.add_argument("--quiet", action="store_true", help="print only the figures line")
    return p.parse_args(argv)


def read_game_pool(assets):
    with open(os.path.join(assets, "sheets", "GamePool.csv"), newline="") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1]


def write_overrides(assets, overrides, workdir):
    """Copies the assets with GamePool's first row changed; returns the copy's folder."""
    header, first = read_game_pool(assets)
    for item in overrides:
        column, sep, value = item.partition("=")
        if not sep or column not in header:
            sys.exit(f"batch.py: --set wants COLUMN=VALUE with a GamePool column, got {item!r}")
        first[header.index(column)] = value
    copy = os.path.join(workdir, "assets")
    shutil.copytree(assets, copy)
    with open(os.path.join(copy, "sheets", "GamePool.csv"), "r", newline="") as f:
        rows = list(csv.reader(f))
    rows[1] = first
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerows(rows)
    with open(os.path.join(copy, "sheets", "GamePool.csv"), "w", newline="") as f:
        f.write(out.getvalue())
    return copy


def next_upgrade_price(assets, ball_level, power_level):
    """The cheaper of the two upgrades at the given levels, rounded down as the upgrade buttons do."""
    header, first = read_game_pool(assets)
    value = dict(zip(header, first))
    balls = float(value["numupgradeprice"]) * float(value["numupgradeparam"]) ** (ball_level - 1)
    power = float(value["powerupgradeprice"]) * float(value["powerupgradeparam"]) ** (power_level - 1)
    return min(math.floor(balls), math.floor(power))


def play_one(args, assets, workdir, seed):
    data = os.path.join(workdir, f"data-{seed}")
    os.makedirs(data)
    report = os.path.join(workdir, f"report-{seed}.json")
    cmd = [args.binary, "--headless", "--autoplay", "--games", "1", "--seed", str(seed),
           "--data-dir", data, "--report", report, "--assets", assets,
           "--frames", str(args.max_frames), "--ads", args.ads]
    if args.ball_level is not None:
        cmd += ["--ball-level", str(args.ball_level)]
    if args.power_level is not None:
        cmd += ["--power-level", str(args.power_level)]
    if args.size:
        cmd += ["--size", args.size]
    if args.record_dir:
        cmd += ["--record", os.path.join(args.record_dir, f"seed-{seed}.tamrep")]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"seed {seed}: exit {done.returncode}: {done.stderr.strip()}")
    with open(report) as f:
        whole = json.load(f)
    if not whole["games"]:
        raise RuntimeError(f"seed {seed}: the report holds no game")
    game = whole["games"][0]
    game["seed"] = seed
    game["sim_seconds"] = whole["sim_seconds"]
    game["wall_seconds"] = whole["wall_seconds"]
    shutil.rmtree(data, ignore_errors=True)
    return game


def games_to_afford(diamonds, price):
    """For each game taken as a new player's first, how many games in a row reach the price."""
    if price <= 0:
        return [1] * len(diamonds)
    if sum(diamonds) <= 0:
        return [math.inf] * len(diamonds)
    counts = []
    n = len(diamonds)
    for start in range(n):
        total, k = 0, 0
        while total < price:
            total += diamonds[(start + k) % n]
            k += 1
        counts.append(k)
    return counts


def figures(games, price):
    rounds = [g["rounds"] for g in games]
    diamonds = [g["diamonds"] for g in games]
    return {
        "games": len(games),
        "median_rounds": statistics.median(rounds),
        "rounds_p10": quantile(rounds, 0.10),
        "rounds_p90": quantile(rounds, 0.90),
        "share_before_15": sum(1 for r in rounds if r < 15) / len(rounds),
        "median_volleys": statistics.median(g["volleys"] for g in games),
        "median_balls": statistics.median(g["balls"] for g in games),
        "median_diamonds": statistics.median(diamonds),
        "next_upgrade_price": price,
        "games_to_next_upgrade": statistics.median(games_to_afford(diamonds, price)),
        "median_sim_minutes": statistics.median(g["sim_seconds"] for g in games) / 60.0,
        "unfinished": sum(1 for g in games if not g["lost"]),
    }


def quantile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(q * len(s)))]


def main(argv):
    args = parse_args(argv)
    if args.binary is None:
        args.binary = os.path.join(REPO, "build", "tamblor")
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"batch.py: no executable at {args.binary} (build it, or pass --binary)")
    if args.record_dir:
        os.makedirs(args.record_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tamblor-balance-") as workdir:
        assets = write_overrides(args.assets, args.set, workdir) if args.set else args.assets
        price = next_upgrade_price(assets, args.ball_level or 1, args.power_level or 1)
        seeds = range(args.first_seed, args.first_seed + args.games)
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            games = list(pool.map(lambda s: play_one(args, assets, workdir, s), seeds))
    result = figures(games, price)
    levels = f"ball level {args.ball_level or 1}, power level {args.power_level or 1}, {args.size or '720x1280'}"
    if not args.quiet:
        print(f"{result['games']} games, seeds {args.first_seed}..{args.first_seed + args.games - 1}, {levels}"
              + (f", overrides {' '.join(args.set)}" if args.set else ""))
        print(f"  rounds: median {result['median_rounds']}, 10% {result['rounds_p10']}, 90% {result['rounds_p90']};"
              f" volleys median {result['median_volleys']}; balls at the end median {result['median_balls']}")
        if result["unfinished"]:
            print(f"  {result['unfinished']} games still going at the frame limit (counted with the rounds they reached)")
        print(f"  ended before round 15: {100 * result['share_before_15']:.1f}%")
        print(f"  diamonds per game: median {result['median_diamonds']};"
              f" next upgrade costs {price}: median {result['games_to_next_upgrade']} games to afford it")
    print(f"FIGURES median_rounds={result['median_rounds']} before15={100 * result['share_before_15']:.1f}%"
          f" median_diamonds={result['median_diamonds']} games_to_upgrade={result['games_to_next_upgrade']}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"figures": result, "games": games}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
