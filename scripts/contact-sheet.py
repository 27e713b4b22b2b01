#!/usr/bin/env python3
"""Every scene at every screen shape in one picture.

Walks a fresh installation through every scene with the headless driver (the places of the
buttons to tap are read from the driver's `tree`, so the walk holds on every shape), then
plays each walk back in the desktop program on SDL's dummy video driver, takes its last frame
and lays every frame out with imagemagick's `montage`: one row a shape, one column a scene.

    python3 scripts/contact-sheet.py [--build build/default] [--out contact-sheet.png] [--jobs 4]
                                     [--shapes 9:20,3:4]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

SHAPES = [  # name, frame width, frame height (pixels)
    ("10:16 design", 768, 1212),
    ("9:16", 720, 1280),
    ("9:19.5", 360, 780),
    ("9:20", 1080, 2400),
    ("9:21", 1080, 2520),
    ("10:16 tablet", 1600, 2560),
    ("3:4", 600, 800),
]
CONTROLS = ("engine::MenuItemSprite", "engine::MenuItemImage", "engine::MenuItemLabel",
            "engine::ui::Button", "engine::ui::Slider")
LAUNCH = "seed 1\nclock 1700000000\n"
RUN_LAUNCH = LAUNCH + ("preset IsTutorialEnded true\npreset ShouldDisplayTutorial false\n"
                       "preset highScore 3\n")


def visible_nodes(node, shown=True):
    shown = shown and node["visible"]
    if shown:
        yield node
        for child in node["children"]:
            yield from visible_nodes(child, shown)


def carries(node, part):
    """Whether `node` or a visible descendant shows the sprite frame or label text `part`."""
    for n in visible_nodes(node):
        if part == n.get("frame") or part == n.get("text"):
            return True
    return False


class Walk:
    """A driver script built step by step; each look replays it from a fresh launch."""

    def __init__(self, driver, shape, launch, data):
        self.driver, self.shape, self.data = driver, shape, data
        self.script = "frame %d %d\n" % (shape[1], shape[2]) + launch

    def look(self):
        with tempfile.TemporaryDirectory(dir=self.data) as fresh:
            out = subprocess.run([self.driver, "--script", "-", "--data", fresh], check=True,
                                 input=self.script + "state\ntree\nquit\n", capture_output=True,
                                 text=True).stdout
        lines = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
        return lines[-2], lines[-1]

    def add(self, text):
        self.script += text + "\n"

    def tap(self, part, last=False):
        _, tree = self.look()
        found = [n for n in visible_nodes(tree) if n["class"] in CONTROLS and carries(n, part)]
        if not found:
            sys.exit("%s: no control showing %s in\n%s" % (self.shape[0], part, self.script))
        box = (found[-1] if last else found[0])["box"]
        self.add("tap %.1f %.1f" % (box["x"] + box["width"] / 2, box["y"] + box["height"] / 2))


def menu_walks(driver, shape, data):
    """(scene name, driver script) for every scene outside the run."""
    shots = []
    w = Walk(driver, shape, LAUNCH, data)
    w.add("frames 30"); shots.append(("loading", w.script))
    w.add("seconds 3"); shots.append(("home, permissions", w.script))
    w.add("back\nseconds 1.2"); shots.append(("home", w.script))
    w.add("back\nseconds 1"); shots.append(("exit popup", w.script))
    w.tap("NO"); w.add("seconds 1")
    w.tap("StoreBtn.png"); w.add("seconds 1.2"); shots.append(("shop", w.script))
    w.tap("SliderArrw.png"); w.add("seconds 1"); shots.append(("shop, other page", w.script))
    w.add("back\nseconds 1.2")
    w.tap("SettngsBtn.png"); w.add("seconds 1.2"); shots.append(("settings", w.script))
    w.tap("STORY"); w.add("seconds 3"); shots.append(("story", w.script))
    w.add("seconds 13")
    w.tap("CREDITS"); w.add("seconds 2"); shots.append(("credits", w.script))
    return shots


def run_walks(driver, shape, data):
    """(scene name, driver script) for the run and its popups."""
    shots = []
    w = Walk(driver, shape, RUN_LAUNCH, data)
    w.add("seconds 2.1\nback\nseconds 1.2")
    w.tap("PlayBtn.png"); w.add("seconds 1.5"); shots.append(("run", w.script))
    w.tap("pauseBtn.png"); w.add("seconds 1"); shots.append(("pause", w.script))
    w.tap("QZPalyBtn.png"); w.add("seconds 1"); shots.append(("high-score banner", w.script))
    w.add("seconds 8"); shots.append(("revive", w.script))
    w.tap("HeartIcon.png", last=True); w.add("seconds 1"); shots.append(("not enough hearts", w.script))
    w.tap("GIVE UP!"); w.add("seconds 1.5"); shots.append(("game over", w.script))
    return shots


def frames_of(script):
    count = 0
    for line in script.splitlines():
        word = line.split()
        if not word:
            continue
        if word[0] == "frames":
            count += int(word[1])
        elif word[0] == "seconds":
            count += round(float(word[1]) * 60)
        elif word[0] in ("tap", "back"):
            count += 1
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--out", default="contact-sheet.png")
    parser.add_argument("--jobs", type=int, default=4, help="desktop programs at a time")
    parser.add_argument("--shapes", help="only these shapes, by name, comma-separated (e.g. 9:20,3:4)")
    args = parser.parse_args()
    driver = os.path.join(args.build, "tools/driver/brontail-driver")
    desktop = os.path.join(args.build, "desktop/brontail-desktop")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as work:
        jobs, tiles = [], []
        wanted = args.shapes.split(",") if args.shapes else [shape[0] for shape in SHAPES]
        for shape in [shape for shape in SHAPES if shape[0] in wanted]:
            walks = menu_walks(driver, shape, work) + run_walks(driver, shape, work)
            for index, (scene, script) in enumerate(walks):
                name = "%s-%02d" % (shape[0].replace(" ", "_").replace(":", "x"), index)
                replay = os.path.join(work, name + ".txt")
                with open(replay, "w") as f:
                    f.write("\n".join(l for l in script.splitlines() if not l.startswith("frame ")) + "\n")
                shot = os.path.join(work, name + ".png")
                jobs.append(([desktop, "--frame", "%dx%d" % shape[1:], "--data", os.path.join(work, name),
                              "--replay", replay, "--frames", str(frames_of(script) + 1), "--screenshot", shot],
                             shot))
                tiles += ["-label", "%s: %s" % (shape[0], scene), shot + ".small.png"]
            columns = len(walks)
        # The window draws in software on the dummy driver: a few at a time.
        # Each frame is made small at once: montage cannot hold a hundred full-size frames.
        def shoot(job):
            command, shot = job
            done = subprocess.run(command, env=env, capture_output=True, text=True)
            if done.returncode == 0:
                done = subprocess.run(["convert", shot, "-resize", "240x420", shot + ".small.png"],
                                      capture_output=True, text=True)
            return done

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for done in pool.map(shoot, jobs):
                if done.returncode != 0:
                    sys.exit("%s failed:\n%s" % (" ".join(done.args), done.stderr[-2000:]))
        subprocess.run(["montage"] + tiles + ["-tile", "%dx" % columns, "-geometry", "240x420+6+6",
                                              "-background", "#202020", "-fill", "white", args.out],
                       check=True)
    print(args.out)


if __name__ == "__main__":
    main()
