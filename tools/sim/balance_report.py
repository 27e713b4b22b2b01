#!/usr/bin/env python3
"""Draws the balance report of brontail-sim's runs: report.md and its PNG charts.

    balance_report.py RUNS_CSV OUT_DIR UPGRADE_PRICES_PLIST MINUTES

The CSV has one row a run (brontail-sim's columns); the prices are the shop's upgrade file.
Every chart is drawn from the CSV alone; nothing is made up when a column is empty.
"""
import csv
import os
import plistlib
import statistics
import sys
from collections import Counter, defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402

LEVELS = ["Easy", "Medium", "Hard"]
POWER_UPS = [("shields", "shield"), ("wingy_hearts", "wingy heart"), ("super_blasts", "super blast"),
             ("hearty_hearts", "hearty heart")]
# The shop's columns: upgrade file key, price key, name.
UPGRADES = [("Sheild", "coinsForShieldUpgrade", "shield"), ("WingyHeart", "coinsForWingyHeartUpgrade", "wingy heart"),
            ("SuperBlast", "coinsForSuperBlastUpgrade", "super blast"),
            ("HeartyHeart", "coinsForHeartyHeartUpgrade", "hearty heart")]


def read_runs(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for key in ("score", "screens", "hearts", "revives", "hearts_spent", "shields", "wingy_hearts",
                    "super_blasts", "hearty_hearts"):
            r[key] = int(r[key])
        r["seconds"] = float(r["seconds"])
    return rows


def read_prices(path):
    try:
        with open(path, "rb") as f:
            details = plistlib.load(f)
    except (OSError, plistlib.InvalidFileException):
        return {}
    prices = {}
    for key, price_key, name in UPGRADES:
        levels = details.get(key, {})
        prices[name] = [levels[k][price_key] for k in sorted(levels, key=int) if price_key in levels[k]]
    return prices


def save(fig, out_dir, name):
    fig.tight_layout()
    fig.savefig(os.path.join(out_dir, name), dpi=100)
    plt.close(fig)
    return name


def score_chart(runs, players, out_dir):
    # One panel per player: their scores differ by orders of magnitude.
    fig, axes = plt.subplots(1, len(players), figsize=(4 * len(players), 4), squeeze=False)
    for ax, p in zip(axes[0], players):
        scores = [r["score"] for r in runs if r["player"] == p]
        ax.hist(scores, bins=30, color="tab:blue")
        ax.set_title(f"{p} ({len(scores)} runs, median {statistics.median(scores):.0f})")
        ax.set_xlabel("score at the end of the run")
        ax.set_ylabel("runs")
    fig.suptitle("Score distribution per player kind")
    return save(fig, out_dir, "scores.png")


def deaths_chart(runs, players, out_dir):
    fig, (by_cause, by_level) = plt.subplots(1, 2, figsize=(12, 4.5))
    causes = Counter(r["cause"] for r in runs if r["cause"] != "survived")
    names = [c for c, _ in causes.most_common()]
    width = 0.8 / max(1, len(players))
    for i, p in enumerate(players):
        counts = Counter(r["cause"] for r in runs if r["player"] == p and r["cause"] != "survived")
        by_cause.bar([x + i * width for x in range(len(names))], [counts[n] for n in names], width, label=p)
        levels = Counter(r["death_level"] for r in runs if r["player"] == p and r["cause"] != "survived")
        by_level.bar([x + i * width for x in range(len(LEVELS))], [levels[lv] for lv in LEVELS], width, label=p)
    by_cause.set_xticks([x + 0.4 - width / 2 for x in range(len(names))], names, rotation=30, ha="right")
    by_cause.set_ylabel("deaths that ended a run")
    by_cause.set_title("Deaths by cause")
    by_cause.legend()
    by_level.set_xticks([x + 0.4 - width / 2 for x in range(len(LEVELS))], LEVELS)
    by_level.set_title("Deaths by pattern level")
    by_level.legend()
    return save(fig, out_dir, "deaths.png")


def hearts_chart(runs, players, prices, out_dir):
    rates = {}
    for p in players:
        mine = [r for r in runs if r["player"] == p]
        seconds = sum(r["seconds"] for r in mine)
        rates[p] = (60.0 * sum(r["hearts"] for r in mine) / seconds if seconds else 0.0,
                    statistics.mean(r["hearts"] for r in mine) if mine else 0.0)
    fig, ax = plt.subplots(figsize=(9, 4.5))
    best = max(players, key=lambda p: rates[p][1])
    per_run = rates[best][1]
    styles = iter([("o", "-"), ("s", "--"), ("^", ":"), ("D", "-.")])
    for name, levels in prices.items():
        marker, line = next(styles)
        cumulative, total = [], 0
        for price in levels:
            total += price
            cumulative.append(total / per_run if per_run else float("nan"))
        ax.plot(range(1, len(levels) + 1), cumulative, marker=marker, linestyle=line, label=name)
    ax.set_xlabel("upgrade level bought")
    ax.set_ylabel(f"runs of the {best} to afford it")
    ax.set_yscale("log")
    ax.set_yticks([1, 2, 5, 10, 20, 50, 100])
    ax.yaxis.set_major_formatter(matplotlib.ticker.ScalarFormatter())
    ax.set_xticks(range(1, 6))
    ax.set_title(f"Runs to buy each upgrade level ({per_run:.1f} hearts a run, {rates[best][0]:.1f} a minute)")
    ax.legend()
    return save(fig, out_dir, "upgrades.png"), rates


def levels_chart(runs, players, out_dir):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.8 / max(1, len(players))
    for i, p in enumerate(players):
        mine = [r for r in runs if r["player"] == p]
        medium = sum(r["reached_level"] in ("Medium", "Hard") for r in mine)
        hard = sum(r["reached_level"] == "Hard" for r in mine)
        ax.bar([x + i * width for x in range(2)], [100.0 * medium / len(mine), 100.0 * hard / len(mine)], width,
               label=p)
    ax.set_xticks([x + 0.4 - width / 2 for x in range(2)], ["reached Medium", "reached Hard"])
    ax.set_ylabel("% of runs")
    ax.set_ylim(0, 100)
    ax.set_title("Share of runs reaching the harder levels")
    ax.legend()
    return save(fig, out_dir, "levels.png")


def power_ups_chart(runs, players, out_dir):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.8 / max(1, len(players))
    for i, p in enumerate(players):
        mine = [r for r in runs if r["player"] == p]
        minutes = sum(r["seconds"] for r in mine) / 60.0
        ax.bar([x + i * width for x in range(len(POWER_UPS))],
               [sum(r[k] for r in mine) / minutes if minutes else 0 for k, _ in POWER_UPS], width, label=p)
    ax.set_xticks([x + 0.4 - width / 2 for x in range(len(POWER_UPS))], [n for _, n in POWER_UPS])
    ax.set_ylabel("started per minute of running")
    ax.set_title("Power-up frequency")
    ax.legend()
    return save(fig, out_dir, "powerups.png")


def revive_chart(runs, players, out_dir):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.35
    earned = [sum(r["hearts"] for r in runs if r["player"] == p) for p in players]
    spent = [sum(r["hearts_spent"] for r in runs if r["player"] == p) for p in players]
    ax.bar([x for x in range(len(players))], earned, width, label="hearts earned")
    ax.bar([x + width for x in range(len(players))], spent, width, label="hearts spent on revives")
    ax.set_xticks([x + width / 2 for x in range(len(players))], players)
    ax.set_ylabel("hearts, all runs")
    ax.set_title("Revive economy")
    ax.legend()
    return save(fig, out_dir, "revives.png")


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    csv_path, out_dir, prices_path, minutes = argv[1], argv[2], argv[3], float(argv[4])
    runs = read_runs(csv_path)
    if not runs:
        sys.stderr.write(f"{csv_path}: no runs to report\n")
        return 1
    os.makedirs(out_dir, exist_ok=True)
    players = sorted({r["player"] for r in runs})
    prices = read_prices(prices_path)
    charts = [("Scores", score_chart(runs, players, out_dir)), ("Deaths", deaths_chart(runs, players, out_dir))]
    upgrades, rates = hearts_chart(runs, players, prices, out_dir)
    charts += [("Hearts against the shop's prices", upgrades), ("Levels reached", levels_chart(runs, players, out_dir)),
               ("Power-ups", power_ups_chart(runs, players, out_dir)),
               ("Revive economy", revive_chart(runs, players, out_dir))]
    lines = ["# Balance report", "",
             f"{len(runs)} runs of at most {minutes:g} simulated minutes, from `runs.csv`.", "",
             "| player | runs | mean score | median score | lived to the limit | reached Medium | reached Hard "
             "| hearts a minute | revives | hearts spent |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for p in players:
        mine = [r for r in runs if r["player"] == p]
        n = len(mine)
        lines.append(
            f"| {p} | {n} | {statistics.mean(r['score'] for r in mine):.0f} | "
            f"{statistics.median(r['score'] for r in mine):.0f} | "
            f"{100.0 * sum(r['cause'] == 'survived' for r in mine) / n:.1f} % | "
            f"{100.0 * sum(r['reached_level'] in ('Medium', 'Hard') for r in mine) / n:.1f} % | "
            f"{100.0 * sum(r['reached_level'] == 'Hard' for r in mine) / n:.1f} % | {rates[p][0]:.1f} | "
            f"{sum(r['revives'] for r in mine)} | {sum(r['hearts_spent'] for r in mine)} |")
    best = max(players, key=lambda p: rates[p][1])
    if prices and rates[best][1] > 0:
        lines += ["", f"Runs of the {best} ({rates[best][1]:.1f} hearts a run) to buy each upgrade level, "
                  "every earlier level bought first:", "",
                  "| upgrade | " + " | ".join(f"level {i}" for i in range(1, 6)) + " |", "|---" * 6 + "|"]
        for name, levels in prices.items():
            total, cells = 0, []
            for price in levels:
                total += price
                cells.append(f"{total / rates[best][1]:.1f}")
            lines.append(f"| {name} | " + " | ".join(cells) + " |")
    deadly = Counter((r["death_level"], r["death_pattern"], r["death_screen"]) for r in runs
                     if r["player"] == "autopilot" and r["cause"] != "survived" and r["death_level"])
    if deadly:
        lines += ["", "Screens that ended the autopilot's runs most often (level, pattern, screen: runs):", ""]
        lines += [f"- {lv} pattern {p} screen {s}: {c}" for (lv, p, s), c in deadly.most_common(5)]
    for title, png in charts:
        lines += ["", f"## {title}", "", f"![{title}]({png})"]
    with open(os.path.join(out_dir, "report.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
