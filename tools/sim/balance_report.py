#!/usr/bin/env python3
"""Draws the balance report of brontail-sim's runs: report.md and its PNG charts.

    balance_report.py RUNS_CSV OUT_DIR UPGRADE_PRICES_PLIST MINUTES MEDIUM_FROM HARD_FROM

The CSV has one row a run (brontail-sim's columns); the prices are the shop's upgrade file;
MEDIUM_FROM and HARD_FROM the scores at which the game's Medium and Hard levels begin.
Every chart is drawn from the CSV alone; nothing is made up when a column is empty. Each chart
asks a designer's question, and report.md answers it in a line under the chart.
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


def levels_chart(runs, players, out_dir, medium_from, hard_from):
    """How far do runs get, against where the levels begin? The share of each player's runs that
    reached each score, with the scores at which Medium and Hard begin marked."""
    fig, ax = plt.subplots(figsize=(8, 4.5))
    top = max(max(r["score"] for r in runs), hard_from) * 1.1
    for p in players:
        scores = sorted(r["score"] for r in runs if r["player"] == p)
        n = len(scores)
        # Steps down at each run's final score: the share of runs that got at least that far.
        xs, ys = [0], [100.0]
        for i, score in enumerate(scores):
            xs += [score, score]
            ys += [100.0 * (n - i) / n, 100.0 * (n - i - 1) / n]
        xs.append(top)
        ys.append(0.0)
        ax.plot(xs, ys, label=p)
    for start, name in ((medium_from, "Medium"), (hard_from, "Hard")):
        ax.axvline(start, color="grey", linestyle="--")
        ax.text(start, 50, f"{name} from {start} ", color="grey", rotation=90, ha="right", va="center")
    ax.set_xscale("symlog", linthresh=100)
    ax.set_xlim(0, top)
    ax.set_ylim(0, 105)
    ax.set_xlabel("score (logarithmic past 100)")
    ax.set_ylabel("% of runs that got this far")
    ax.set_title("How far runs get, against where the levels begin")
    ax.legend(loc="lower left")
    return save(fig, out_dir, "levels.png")


def levels_answer(runs, players, medium_from, hard_from):
    parts = []
    for p in players:
        scores = [r["score"] for r in runs if r["player"] == p]
        n = len(scores)
        medium = 100.0 * sum(s >= medium_from for s in scores) / n
        hard = 100.0 * sum(s >= hard_from for s in scores) / n
        parts.append(f"{p}: half of its runs end by score {statistics.median(scores):.0f}; "
                     f"{medium:.1f} % reach Medium, {hard:.1f} % Hard")
    return (f"Medium begins at score {medium_from} and Hard at {hard_from}. " + "; ".join(parts) + ".")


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
    """Do revives take a noticeable share of the hearts runs earn? Hearts earned and spent on
    revives a run, per player, on a logarithmic scale so that a few hundred spent shows beside
    a hundred thousand earned; each bar is labelled with its value."""
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.35
    highest = 1.0
    for offset, key, label in ((0, "hearts", "hearts earned a run"), (width, "hearts_spent", "hearts spent on revives a run")):
        values = []
        for p in players:
            mine = [r for r in runs if r["player"] == p]
            values.append(sum(r[key] for r in mine) / len(mine))
        highest = max([highest] + values)
        bars = ax.bar([x + offset for x in range(len(players))], values, width, label=label)
        ax.bar_label(bars, labels=[f"{v:.1f}" for v in values], padding=2)
    ax.set_yscale("symlog", linthresh=1)
    ax.set_ylim(0, highest * 5)  # room above the tallest bar for its label and the legend
    ax.set_xticks([x + width / 2 for x in range(len(players))], players)
    ax.set_ylabel("hearts a run (logarithmic past 1)")
    ax.set_title("Revive economy: what runs earn and what revives cost")
    ax.legend()
    return save(fig, out_dir, "revives.png")


def revive_answer(runs, players):
    parts = []
    for p in players:
        mine = [r for r in runs if r["player"] == p]
        earned = sum(r["hearts"] for r in mine)
        spent = sum(r["hearts_spent"] for r in mine)
        share = f"{100.0 * spent / earned:.2f} %" if earned else "nothing earned"
        parts.append(f"{p} spent {spent} of {earned} hearts earned on {sum(r['revives'] for r in mine)} "
                     f"revives ({share})")
    return "; ".join(parts) + "."


def main(argv):
    if len(argv) != 7:
        sys.stderr.write(__doc__)
        return 2
    csv_path, out_dir, prices_path, minutes = argv[1], argv[2], argv[3], float(argv[4])
    medium_from, hard_from = int(argv[5]), int(argv[6])
    runs = read_runs(csv_path)
    if not runs:
        sys.stderr.write(f"{csv_path}: no runs to report\n")
        return 1
    os.makedirs(out_dir, exist_ok=True)
    players = sorted({r["player"] for r in runs})
    prices = read_prices(prices_path)
    charts = [("Scores", score_chart(runs, players, out_dir)), ("Deaths", deaths_chart(runs, players, out_dir))]
    upgrades, rates = hearts_chart(runs, players, prices, out_dir)
    charts += [("Hearts against the shop's prices", upgrades),
               ("Levels reached", levels_chart(runs, players, out_dir, medium_from, hard_from)),
               ("Power-ups", power_ups_chart(runs, players, out_dir)),
               ("Revive economy", revive_chart(runs, players, out_dir))]
    answers = {"Levels reached": levels_answer(runs, players, medium_from, hard_from),
               "Revive economy": revive_answer(runs, players)}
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
        if title in answers:
            lines += ["", answers[title]]
    with open(os.path.join(out_dir, "report.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
