#!/usr/bin/env python3
"""Plays bot games for a few pairs of upgrade levels and writes a balance report to look at.

For every level pair (ball count:power) it plays N games through batch.py (in parallel, one process
and one fresh data folder per game, each game recorded) and writes into the output folder:

  rounds.png             rounds per game, a histogram per level pair
  score_by_round.png     the score over the rounds of a game: median, the middle half shaded
  diamonds_by_round.png  the diamonds collected over the rounds of a game, the same way
  upgrades.png           how many games a new player plays until each upgrade is affordable
  grid.png               the median rounds over a grid of level pairs (--grid), one line per power level
  README.md              the figures, beside the previous report's and those of docs/BALANCE.md
  data.json              the figures and curves, so that the next report draws them beside its own

The round-by-round curves come from the games' replay records (their checkpoints at every round).
A designer changes a sheet, runs this once, and sees the new figures beside the old ones; the
sheet values that changed since the previous report are listed at the top of README.md. The report
exits with status 1 (after writing everything) when a pair at least as high as another in both levels
has the shorter median game, in the grid or among the pairs: an upgrade must never shorten a game.

Examples:
  tools/balance/report.py                                  # 200 games per pair, pairs 1:1 5:3 10:5
  tools/balance/report.py --games 50 --pairs 1:1,10:5 --out /tmp/balance
"""

import argparse
import datetime
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import batch  # noqa: E402  (the same folder)
import grid  # noqa: E402
from grid import pair_name, parse_pairs  # noqa: E402

# Curves stop where fewer games than this are still going: a median of two games says little.
MIN_GAMES_PER_ROUND = 5
UPGRADES_SHOWN = 8


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(REPO, "build", "tamblor"), help="the tamblor executable")
    p.add_argument("--assets", default=os.path.join(REPO, "assets"), help="assets folder to play with")
    p.add_argument("--games", type=int, default=200, help="games per level pair (default 200)")
    p.add_argument("--first-seed", type=int, default=1, help="seed of the first game of every pair")
    p.add_argument("--pairs", default="1:1,5:3,10:5", help="level pairs BALLS:POWER, comma-separated")
    p.add_argument("--grid", default=grid.DEFAULT_PAIRS,
                   help="level pairs of the grid of median rounds, which must not fall as a level rises")
    p.add_argument("--grid-games", type=int, default=30, help="games per grid pair (default 30)")
    p.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), help="games run at once")
    p.add_argument("--out", default=os.path.join(REPO, "docs", "balance"), help="folder of the report")
    p.add_argument("--balance-notes", default=os.path.join(REPO, "docs", "BALANCE.md"),
                   help="the balance notes whose measured figures the summary quotes")
    return p.parse_args(argv)


# ---- playing ---------------------------------------------------------------------------------


def play_pair(args, pair, workdir):
    """Plays the pair's games through batch.py; returns (figures, games, record folder)."""
    name = f"{pair[0]}-{pair[1]}"
    records = os.path.join(workdir, f"records-{name}")
    out = os.path.join(workdir, f"batch-{name}.json")
    cmd = [sys.executable, os.path.join(HERE, "batch.py"), "--binary", args.binary, "--assets", args.assets,
           "--games", str(args.games), "--first-seed", str(args.first_seed), "--jobs", str(args.jobs),
           "--ball-level", str(pair[0]), "--power-level", str(pair[1]), "--json", out,
           "--record-dir", records, "--quiet"]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"report.py: batch.py failed for levels {pair_name(pair)}: {done.stderr.strip()}")
    with open(out) as f:
        result = json.load(f)
    return result["figures"], result["games"], records


def read_record(path):
    """The record as one object (tools/replay/tamrep.py)."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replay"))
    import tamrep  # noqa: E402  (the record format lives beside the game's other tools)
    return tamrep.read_body(path)


def round_curves(record_folder):
    """Per game: score and diamonds at the end of every round it reached (index = round)."""
    scores, diamonds = [], []
    for name in sorted(os.listdir(record_folder)):
        body = read_record(os.path.join(record_folder, name))
        by_round_score, by_round_diamonds, last_round = {}, {}, -1
        for _frame, rnd, score, _balls, dia in body["checkpoints"]:
            if rnd < last_round:
                break  # the next game began: only the first counts
            last_round = rnd
            by_round_score[rnd] = score
            by_round_diamonds[rnd] = dia
        if by_round_score:
            top = max(by_round_score)
            scores.append([by_round_score.get(r) for r in range(top + 1)])
            diamonds.append([by_round_diamonds.get(r) for r in range(top + 1)])
    return fill_gaps(scores), fill_gaps(diamonds)


def fill_gaps(curves):
    """A round without a checkpoint of its own keeps the figure of the round before."""
    filled = []
    for curve in curves:
        last, out = 0, []
        for v in curve:
            last = v if v is not None else last
            out.append(last)
        filled.append(out)
    return filled


def band(curves):
    """Median and quartiles over the games still going at every round."""
    med, low, high = [], [], []
    for r in range(max((len(c) for c in curves), default=0)):
        values = sorted(c[r] for c in curves if len(c) > r)
        if len(values) < min(MIN_GAMES_PER_ROUND, len(curves)):
            break
        med.append(statistics.median(values))
        low.append(values[len(values) // 4])
        high.append(values[(3 * len(values)) // 4])
    return {"median": med, "low": low, "high": high}


# ---- upgrades --------------------------------------------------------------------------------


def sheet_row(assets):
    header, first = batch.read_game_pool(assets)
    return dict(zip(header, first))


def upgrade_prices(sheet, kind, count):
    price, param = (("numupgradeprice", "numupgradeparam") if kind == "balls"
                    else ("powerupgradeprice", "powerupgradeparam"))
    return [math.floor(float(sheet[price]) * float(sheet[param]) ** (level - 1)) for level in range(1, count + 1)]


def games_until_affordable(diamonds, sheet):
    """For each kind, the median number of games a new player needs to afford upgrades 1..k."""
    out = {}
    for kind in ("balls", "power"):
        total, counts = 0, []
        for price in upgrade_prices(sheet, kind, UPGRADES_SHOWN):
            total += price
            needed = batch.games_to_afford(diamonds, total)
            counts.append(statistics.median(needed) if needed and all(math.isfinite(n) for n in needed) else None)
        out[kind] = counts
    return out


# ---- plots -----------------------------------------------------------------------------------


def pyplot():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    plt.rcParams.update({"font.size": 9, "axes.grid": True, "grid.alpha": 0.3})
    return plt


def save(plt, fig, path):
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)


def plot_rounds(plt, pairs, new, old, path):
    fig, axes = plt.subplots(len(pairs), 1, figsize=(6, 1.9 * len(pairs) + 0.4), sharex=True, squeeze=False)
    top = max(max(new[pair_name(p)]["rounds"]) for p in pairs)
    bins = list(range(0, top + 10, max(1, (top + 9) // 30)))
    for ax, pair in zip(axes[:, 0], pairs):
        name = pair_name(pair)
        rounds = new[name]["rounds"]
        ax.hist(rounds, bins=bins, color="#3b7dd8", alpha=0.8, label="this report")
        ax.axvline(statistics.median(rounds), color="#1d4f91", lw=2, label=f"median {statistics.median(rounds):g}")
        if name in old:
            ax.hist(old[name]["rounds"], bins=bins, histtype="step", color="#d8703b", lw=1.5, label="previous")
            ax.axvline(old[name]["figures"]["median_rounds"], color="#d8703b", lw=1.5, ls="--",
                       label=f"previous median {old[name]['figures']['median_rounds']:g}")
        ax.set_ylabel("games")
        ax.set_title(f"balls {pair[0]}, power {pair[1]}", loc="left")
        ax.legend(loc="upper right", fontsize=7)
    axes[-1, 0].set_xlabel("rounds in the game")
    save(plt, fig, path)


def plot_curves(plt, pairs, new, old, key, ylabel, path):
    fig, ax = plt.subplots(figsize=(6, 3.6))
    colours = ["#3b7dd8", "#2e9d5b", "#b0463c", "#8a5cc2", "#c28a1d"]
    for colour, pair in zip(colours, pairs):
        name = pair_name(pair)
        b = new[name][key]
        xs = list(range(len(b["median"])))
        ax.plot(xs, b["median"], color=colour, lw=1.8, label=f"balls {pair[0]}, power {pair[1]}")
        ax.fill_between(xs, b["low"], b["high"], color=colour, alpha=0.15, lw=0)
        if name in old and key in old[name]:
            ob = old[name][key]
            ax.plot(range(len(ob["median"])), ob["median"], color=colour, lw=1, ls="--")
    ax.plot([], [], color="grey", ls="--", lw=1, label="previous report")
    ax.set_xlabel("round")
    ax.set_ylabel(ylabel)
    ax.legend(fontsize=7)
    save(plt, fig, path)


def plot_upgrades(plt, new_up, old_up, sheet, path):
    fig, ax = plt.subplots(figsize=(6, 3.4))
    for kind, colour, label in (("balls", "#3b7dd8", "one more ball"), ("power", "#b0463c", "one more power")):
        ks = list(range(1, UPGRADES_SHOWN + 1))
        ax.plot(ks, new_up[kind], marker="o", color=colour, label=f"{label} (first costs {upgrade_prices(sheet, kind, 1)[0]})")
        if old_up and kind in old_up:
            ax.plot(ks[:len(old_up[kind])], old_up[kind], ls="--", color=colour, lw=1)
    ax.plot([], [], color="grey", ls="--", lw=1, label="previous report")
    ax.set_xlabel("upgrades of that kind bought (all diamonds into it)")
    ax.set_ylabel("games played (median)")
    ax.set_xticks(range(1, UPGRADES_SHOWN + 1))
    ax.legend(fontsize=7)
    save(plt, fig, path)


def plot_grid(plt, grid_pairs, new_grid, old_grid, path):
    """Median rounds for every pair of the grid in the order given (a player's path), the previous
    report's dashed; a pair shorter than one below it in both levels is crossed."""
    fig, ax = plt.subplots(figsize=(6.4, 3.4))
    names = [pair_name(p) for p in grid_pairs]
    medians = {name: r["median"] for name, r in new_grid.items()}
    previous = {name: r["median"] for name, r in old_grid.get("pairs", {}).items()}
    xs = list(range(len(names)))
    ax.plot(xs, [medians[n] for n in names], marker="o", color="#3b7dd8", lw=1.8, label="this report")
    for x, n in zip(xs, names):
        ax.annotate(f"{medians[n]:g}", (x, medians[n]), textcoords="offset points", xytext=(0, 6),
                    ha="center", fontsize=7)
    old_xs = [x for x, n in zip(xs, names) if n in previous]
    if old_xs:
        ax.plot(old_xs, [previous[names[x]] for x in old_xs], marker=".", ls="--", lw=1, color="#d8703b",
                label="previous report")
    falling = [pair_name(high) for _low, high in grid.falls(grid_pairs, medians)]
    if falling:
        ax.plot([names.index(n) for n in falling], [medians[n] for n in falling], marker="x", ms=10, mew=2,
                color="#d62728", ls="none", label="shorter than a pair below it")
    ax.set_xticks(xs)
    ax.set_xticklabels(names, rotation=45, fontsize=7)
    ax.set_xlabel("balls:power")
    ax.set_ylabel("median rounds")
    ax.set_ylim(bottom=0, top=max(list(medians.values()) + list(previous.values())) * 1.15)
    ax.legend(fontsize=7, loc="upper left")
    save(plt, fig, path)


# ---- summary ---------------------------------------------------------------------------------


def quoted_balance_figures(notes_path):
    """The first table of the notes' "Measured" section, as it stands."""
    try:
        with open(notes_path) as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    out, inside = [], False
    for line in lines:
        if line.startswith("## "):
            if inside:
                break
            inside = line.strip() == "## Measured"
            continue
        if inside and line.startswith("|"):
            out.append(line)
        elif inside and out:
            break
    return out


def fall_lines(pairs, medians):
    """The upgrades that make the median game shorter, one line each (the report fails on any)."""
    found = [f"- {grid.fall_text(low, high, medians)}" for low, high in grid.falls(pairs, medians)]
    return ["**Upgrades that make the median game shorter:**", ""] + found if found else []


def grid_section(args, grid_pairs, new_grid, old_grid):
    medians = {name: r["median"] for name, r in new_grid.items()}
    previous = {name: r["median"] for name, r in old_grid.get("pairs", {}).items()}
    lines = ["## Median rounds over the level grid", "",
             f"{args.grid_games} games for each pair, seeds {args.first_seed} to "
             f"{args.first_seed + args.grid_games - 1}, no ads (no revive). A pair at least as high as another "
             "in both levels must not have the shorter median game; the report exits with status 1 when one "
             "does.", ""]
    lines += grid.table(grid_pairs, medians, previous)
    found = fall_lines(grid_pairs, medians)
    lines += [""] + (found if found else ["No upgrade in the grid makes the median game shorter."])
    lines += ["", "![Median rounds over the level grid](grid.png)", ""]
    return lines


def games_text(count):
    return "never (no diamonds dropped)" if count is None else f"{count:g} games"


def with_previous(value, old_value, fmt="{:g}"):
    text = fmt.format(value)
    if old_value is None or old_value == value:
        return text
    return f"{text} (was {fmt.format(old_value)})"


def summary(args, pairs, new, old_data, sheet, new_up, grid_pairs, new_grid):
    old = old_data.get("pairs", {})
    lines = ["# Balance report", "",
             f"Made by `tools/balance/report.py` on {datetime.date.today().isoformat()}: {args.games} bot games for "
             f"each pair of levels, seeds {args.first_seed} to {args.first_seed + args.games - 1}, a fresh data folder "
             "each, 720 x 1280. Run it again after changing a sheet: the plots draw the previous report's figures "
             "dashed beside the new ones, and the table says what they were.", ""]
    changed = [f"`{k}` {old_data['sheet'][k]} -> {v}" for k, v in sheet.items()
               if "sheet" in old_data and k in old_data["sheet"] and old_data["sheet"][k] != v]
    if changed:
        lines += ["Changed in `GamePool.csv` since the previous report: " + ", ".join(changed) + ".", ""]
    lines += ["| Levels | median rounds | 10 % / 90 % of games | before round 15 | diamonds per game (median) "
              "| games to the next upgrade (median) | median play time |",
              "| --- | --- | --- | --- | --- | --- | --- |"]
    for pair in pairs:
        name = pair_name(pair)
        f = new[name]["figures"]
        o = old.get(name, {}).get("figures", {})
        lines.append(
            f"| balls {pair[0]}, power {pair[1]} | {with_previous(f['median_rounds'], o.get('median_rounds'))} "
            f"| {f['rounds_p10']} / {f['rounds_p90']} "
            f"| {with_previous(100 * f['share_before_15'], o.get('share_before_15') and 100 * o['share_before_15'], '{:.0f} %')} "
            f"| {with_previous(f['median_diamonds'], o.get('median_diamonds'))} "
            f"| {with_previous(f['games_to_next_upgrade'], o.get('games_to_next_upgrade'))} "
            f"({f['next_upgrade_price']} diamonds) "
            f"| {f['median_sim_minutes']:.1f} min |")
    found = fall_lines(pairs, {pair_name(p): new[pair_name(p)]["figures"]["median_rounds"] for p in pairs})
    lines += [""] + found if found else []
    lines += [""] + grid_section(args, grid_pairs, new_grid, old_data.get("grid", {}))
    lines += ["", "![Rounds per game, a histogram per level pair](rounds.png)", "",
              "![Score over the rounds of a game](score_by_round.png)", "",
              "![Diamonds collected over the rounds of a game](diamonds_by_round.png)", "",
              "![Games until each upgrade is affordable](upgrades.png)", "",
              "The curves are medians over the games still going at that round, the middle half of them shaded; "
              f"they stop where fewer than {MIN_GAMES_PER_ROUND} games are left. Diamonds are the ones the games "
              "drop; the after-game gift and the free diamonds come on top for a real player. The upgrade plot puts "
              "a new player's diamonds, game after game, into one kind of upgrade: the first ball is affordable "
              f"after {games_text(new_up['balls'][0])}, the first power after {games_text(new_up['power'][0])}.", ""]
    quoted = quoted_balance_figures(args.balance_notes)
    if quoted:
        lines += ["## The figures in docs/BALANCE.md", "",
                  "What the balance notes measured (seeds 1 to 200, 720 x 1280), quoted as they stand:", ""]
        lines += quoted + [""]
    return "\n".join(lines)


# ---- main ------------------------------------------------------------------------------------


def ensure_matplotlib(argv):
    """Debian's python3-matplotlib lives with the system Python: a Python of one's own (pyenv, a
    virtual environment) may not see it, so the report moves over to the system one."""
    try:
        import matplotlib  # noqa: F401
        return
    except ImportError:
        pass
    system = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system) and os.access(system, os.X_OK):
        probe = subprocess.run([system, "-c", "import matplotlib"], stderr=subprocess.DEVNULL)
        if probe.returncode == 0:
            os.execv(system, [system, os.path.abspath(__file__)] + argv)
    sys.exit("report.py: matplotlib is missing: install python3-matplotlib (scripts/test installs it)")


def main(argv):
    ensure_matplotlib(argv)
    args = parse_args(argv)
    pairs = parse_pairs(args.pairs)
    grid_pairs = parse_pairs(args.grid)
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"report.py: no executable at {args.binary} (build it, or pass --binary)")
    os.makedirs(args.out, exist_ok=True)
    data_path = os.path.join(args.out, "data.json")
    old_data = {}
    if os.path.exists(data_path):
        try:
            with open(data_path) as f:
                old_data = json.load(f)
        except (OSError, ValueError):
            print(f"report.py: the previous {data_path} is unreadable; drawing without it", file=sys.stderr)
    sheet = sheet_row(args.assets)
    new = {}
    with tempfile.TemporaryDirectory(prefix="tamblor-report-") as workdir:
        for pair in pairs:
            figures, games, records = play_pair(args, pair, workdir)
            scores, diamonds = round_curves(records)
            new[pair_name(pair)] = {"figures": figures, "rounds": [g["rounds"] for g in games],
                                    "diamonds": [g["diamonds"] for g in games],
                                    "score_by_round": band(scores), "diamonds_by_round": band(diamonds)}
            print(f"levels {pair_name(pair)}: median rounds {figures['median_rounds']},"
                  f" diamonds {figures['median_diamonds']}, games to upgrade {figures['games_to_next_upgrade']}")
    grid_args = argparse.Namespace(binary=args.binary, assets=args.assets, games=args.grid_games,
                                   first_seed=args.first_seed, jobs=args.jobs, set=[], max_frames=1500000)
    new_grid = grid.play(grid_args, grid_pairs)
    print("grid: " + ", ".join(f"{n} {r['median']:g}" for n, r in new_grid.items()))
    first = pair_name(pairs[0])
    new_up = games_until_affordable(new[first]["diamonds"], sheet)
    plt = pyplot()
    old_pairs = old_data.get("pairs", {})
    plot_rounds(plt, pairs, new, old_pairs, os.path.join(args.out, "rounds.png"))
    plot_curves(plt, pairs, new, old_pairs, "score_by_round", "score", os.path.join(args.out, "score_by_round.png"))
    plot_curves(plt, pairs, new, old_pairs, "diamonds_by_round", "diamonds collected",
                os.path.join(args.out, "diamonds_by_round.png"))
    plot_upgrades(plt, new_up, old_data.get("upgrades"), sheet, os.path.join(args.out, "upgrades.png"))
    plot_grid(plt, grid_pairs, new_grid, old_data.get("grid", {}), os.path.join(args.out, "grid.png"))
    with open(os.path.join(args.out, "README.md"), "w") as f:
        f.write(summary(args, pairs, new, old_data, sheet, new_up, grid_pairs, new_grid))
    with open(data_path, "w") as f:
        json.dump({"date": datetime.date.today().isoformat(), "games": args.games, "first_seed": args.first_seed,
                   "sheet": sheet, "pairs": new, "upgrades": new_up,
                   "grid": {"games": args.grid_games, "pairs": new_grid}}, f, separators=(",", ":"))
    print(f"report written to {args.out}")
    grid_medians = {name: r["median"] for name, r in new_grid.items()}
    pair_medians = {pair_name(p): new[pair_name(p)]["figures"]["median_rounds"] for p in pairs}
    found = [grid.fall_text(low, high, grid_medians) for low, high in grid.falls(grid_pairs, grid_medians)]
    found += [grid.fall_text(low, high, pair_medians) for low, high in grid.falls(pairs, pair_medians)]
    for text in found:
        print("FALL " + text, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
