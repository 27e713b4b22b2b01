#!/usr/bin/env python3
"""The page in a real browser: Debian's Chromium, headless, against the page served on
127.0.0.1 by a server of the test's own.

    page_test.py PAGE_DIR DESKTOP_PROGRAM REPORT_FILE

The page loads and draws the loading screen, then the home scene, whose picture is held to
the SDL renderer's (the desktop program's screenshot of the same size) within the limits
below. No sound plays before the player's first gesture; Back (Escape) closes the first
launch's popup; the free hearts' video plays through the page's stand-in with the game in
the background, grants its hearts once and gives the game back, and one closed early grants
nothing; after those clicks Web Audio pulls the mixer; a share gives a visible answer; the
leaderboard keeps the player's best; a click on Play starts a run, clicks make the hero
leap, the page going hidden stops the game and its sound and coming back opens the pause
popup; a reload keeps what the store saved and the leaderboard. The page's size and its time
to the first frame are written to REPORT_FILE. Exit status 0 when every check holds, 1
otherwise, 77 (skipped) when no Chromium is installed.
"""
import functools
import gzip
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

WINDOW = (500, 720)
DESIGN = (768.0, 1212.0)
# The page's picture against the SDL renderer's: the two rasterisers (WebGL on SwiftShader and
# SDL's software renderer) round edges and glyphs differently, and the home scene's clouds
# drift with the real time the page runs on, so no exact match is asked; a missing texture
# or a misplaced layer moves far more than this.
MAX_MEAN_DIFFERENCE = 8.0       # mean of the absolute channel differences, 0..255
MIN_CLOSE_SHARE = 0.90          # pixels whose channels all lie within CLOSE_LEVELS
CLOSE_LEVELS = 40
SKIPPED = 77
HOME_FREE_HEARTS = (156, 1149)  # design points
FREE_HEARTS = 100               # the home's free-hearts video
VIDEO_SECONDS = 5

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)
    return condition


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def state(browser):
    return browser.evaluate("brontailState()")


def wait_for_scene(browser, scene, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if state(browser).get("scene") == scene:
            return True
        time.sleep(0.05)
    return False


def canvas_box(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
        " const c = document.getElementById('canvas');"
        " return {x: r.left, y: r.top, width: r.width, height: r.height,"
        " pixelWidth: c.width, pixelHeight: c.height}; })()")


def click_design(browser, box, x, y):
    """A click at design point (x, y), origin bottom-left, through the page's fit of the
    whole design area into the canvas."""
    scale = min(box["width"] / DESIGN[0], box["height"] / DESIGN[1])
    left = box["x"] + (box["width"] - DESIGN[0] * scale) / 2
    top = box["y"] + (box["height"] - DESIGN[1] * scale) / 2
    browser.click(left + x * scale, top + (DESIGN[1] - y) * scale)


def panel(browser):
    """The Java side's panel showing: its title, its text and its close button's centre."""
    return browser.evaluate(
        "(() => { const p = document.getElementById('java-panel'); if (!p) return null;"
        " const r = document.getElementById('java-close').getBoundingClientRect();"
        " return {title: p.querySelector('.java-title').textContent, text: p.innerText,"
        " close: [r.left + r.width / 2, r.top + r.height / 2]}; })()")


def note(browser):
    return browser.evaluate(
        "(() => { const n = document.getElementById('java-note');"
        " return n && n.style.display !== 'none' ? n.textContent : null; })()")


def watch_free_hearts(browser, box):
    """The home's free hearts: the page's video stand-in counts down over the game, which is
    in the background meanwhile, grants the hearts once, and gives the game back on close."""
    before = state(browser)["settings"].get("availableDiamonds") or 0
    click_design(browser, box, *HOME_FREE_HEARTS)
    check(browser.wait_for("document.getElementById('java-panel') !== null", 3),
          "the free hearts button shows the page's video")
    shown = panel(browser) or {}
    check(shown.get("title") == "Video" and "5" in shown.get("text", ""),
          "the video counts down from 5 s (%r)" % shown.get("text"))
    check(state(browser).get("animating") is False, "the game is in the background while the video shows")
    check(browser.wait_for("brontailAudio.state !== 'running'", 2), "and its sound stops meanwhile")
    check(browser.wait_for("(window.brontailVideosWatched || 0) >= 1", VIDEO_SECONDS + 2),
          "the countdown runs out")
    watched = panel(browser) or {}
    check("Reward earned!" in watched.get("text", ""), "the panel says the reward came")
    browser.click(*watched["close"])
    check(browser.wait_for("document.getElementById('java-panel') === null", 2), "its close button closes it")
    check(browser.wait_for("brontailState().animating === true", 3), "the game comes back after the video")
    time.sleep(0.5)
    after = state(browser)
    hearts = after["settings"].get("availableDiamonds") or 0
    check(hearts == before + FREE_HEARTS, "the video granted its %d hearts once (%d, then %d)"
          % (FREE_HEARTS, before, hearts))
    check(((after.get("menu") or {}).get("home") or {}).get("freeHeartsVideoPending") is not True,
          "no video is left pending")


def abandon_free_hearts(browser, box):
    """A video closed before its end (Escape, which the panel takes, not the game) grants
    nothing and gives the game back."""
    before = state(browser)["settings"].get("availableDiamonds")
    click_design(browser, box, *HOME_FREE_HEARTS)
    if not check(browser.wait_for("document.getElementById('java-panel') !== null", 3),
                 "the free hearts button shows the video again"):
        return
    browser.key("Escape", "Escape", 27)
    check(browser.wait_for("document.getElementById('java-panel') === null", 2), "Escape closes the video")
    check(browser.wait_for("brontailState().animating === true", 3), "the game comes back after it")
    time.sleep(VIDEO_SECONDS / 5.0)
    after = state(browser)
    home = (after.get("menu") or {}).get("home") or {}
    check(after["settings"].get("availableDiamonds") == before and not home.get("congratsPopupOpen"),
          "an abandoned video grants nothing (%s, then %s)" % (before, after["settings"].get("availableDiamonds")))
    check(home.get("exitPopupOpen") is False, "the game did not hear that Escape (no exit popup)")


def share_and_leaderboard(browser):
    """A share gives a visible answer (the share sheet's, a copied text, or the text to copy);
    the leaderboard keeps the player's best (a lower or equal score changes nothing) and reads
    unreadable storage as empty."""
    browser.evaluate("localStorage.setItem('brontail.leaderboard', '{not json'); 0")
    check(browser.evaluate("Module.javaSide.bestScores()") == [], "an unreadable leaderboard reads as empty")
    browser.evaluate("[30, 10, 50, 50, 40].forEach(s => Module.javaSide.submitScore(s)); 0")
    check(browser.evaluate("Module.javaSide.bestScores()") == [50],
          "the leaderboard keeps the player's best, once")
    browser.evaluate("Module.javaSide.share('I leapt 40 m in Brontail!')")
    answered = False
    end = time.monotonic() + 3
    while time.monotonic() < end and not answered:
        shown = panel(browser)
        line = note(browser) or ""
        answered = bool((shown and shown["title"] == "Share" and "I leapt 40 m" in shown["text"]) or
                        line.startswith(("Copied: I leapt", "Shared", "Share cancelled")))
        time.sleep(0.05)
    check(answered, "a share gives a visible answer (note %r, panel %r)" % (note(browser), panel(browser)))
    shown = panel(browser)
    if shown:
        browser.click(*shown["close"])


def compare(page_png, desktop_png):
    from PIL import Image, ImageChops
    a = Image.open(page_png).convert("RGB")
    b = Image.open(desktop_png).convert("RGB").resize(a.size)
    difference = ImageChops.difference(a, b)
    pixels = list(difference.getdata())
    total = sum(sum(p) for p in pixels) / (3.0 * len(pixels))
    close = sum(1 for p in pixels if max(p) <= CLOSE_LEVELS) / float(len(pixels))
    return total, close


def page_size(folder):
    sizes = {}
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        with open(os.path.join(folder, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    return sizes


def main():
    page_dir, desktop, report = sys.argv[1], sys.argv[2], sys.argv[3]
    chromium = cdp.find_chromium()
    if not chromium:
        print("skipped: no chromium on PATH (scripts/setup-web.sh installs Debian's)")
        return SKIPPED
    server = serve(page_dir)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    work = tempfile.mkdtemp(prefix="brontail-web-test-")
    browser = cdp.Browser(chromium, *WINDOW)
    try:
        started = time.monotonic()
        browser.open(url)
        check(browser.wait_for("window.brontailReady === true", 60), "the page loads and the game starts")
        check(browser.wait_for("window.brontailFirstFrameAt !== undefined", 30), "the first frame is drawn")
        first_frame_ms = browser.evaluate("window.brontailFirstFrameAt")
        loaded_s = time.monotonic() - started
        check(state(browser).get("scene") in ("QZLoadingScreen", "QZHomeScene"),
              "the loading screen comes first")
        check(wait_for_scene(browser, "QZHomeScene", 15), "then the home scene")
        time.sleep(1.0)
        box = canvas_box(browser)
        check(box["pixelWidth"] > 0 and abs(box["pixelWidth"] / box["pixelHeight"] - DESIGN[0] / DESIGN[1]) < 0.02,
              "the canvas keeps the game's shape (%dx%d pixels)" % (box["pixelWidth"], box["pixelHeight"]))
        page_png = os.path.join(work, "page-home.png")
        browser.screenshot(page_png, clip=box)
        desktop_png = os.path.join(work, "desktop-home.png")
        subprocess.run([desktop, "--frame", "%dx%d" % (box["pixelWidth"], box["pixelHeight"]),
                        "--data", os.path.join(work, "desktop-data"), "--frames", "240",
                        "--screenshot", desktop_png], check=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mean, close = compare(page_png, desktop_png)
        check(mean <= MAX_MEAN_DIFFERENCE and close >= MIN_CLOSE_SHARE,
              "the home scene matches the SDL renderer's: mean difference %.1f (at most %.1f), "
              "%.1f %% of pixels within %d levels (at least %.0f %%)"
              % (mean, MAX_MEAN_DIFFERENCE, 100 * close, CLOSE_LEVELS, 100 * MIN_CLOSE_SHARE))

        audio = browser.evaluate("window.brontailAudio")
        check(audio["state"] == "suspended" and audio["pulls"] == 0,
              "no sound before the player's first gesture (%r)" % audio)
        browser.key("Escape", "Escape", 27)  # Back: closes the first launch's permission popup
        time.sleep(0.3)
        watch_free_hearts(browser, box)  # its clicks are the first gestures (Escape is none to a browser)
        check(browser.wait_for("brontailAudio.state === 'running' && brontailAudio.pulls > 2", 3),
              "after a click the sound runs: Web Audio pulls the mixer (%r)" % browser.evaluate("window.brontailAudio"))
        check(browser.wait_for("brontailAudio.loudest > 0.01", 2), "and what it mixes is not silence (the music)")
        share_and_leaderboard(browser)
        browser.key("Escape", "Escape", 27)  # Back: closes the free hearts' congratulations
        time.sleep(0.3)
        abandon_free_hearts(browser, box)
        click_design(browser, box, 384, 300)  # Play
        check(wait_for_scene(browser, "QZGameScene", 10), "a click on Play starts a run")
        leapt = False
        end = time.monotonic() + 8
        next_click = 0.0
        while time.monotonic() < end and not leapt:
            if time.monotonic() >= next_click:
                click_design(browser, box, 384, 606)
                next_click = time.monotonic() + 0.7
            hero = (state(browser).get("run") or {}).get("hero") or {}
            leapt = hero.get("isOnWall") is False
            time.sleep(0.02)
        check(leapt, "a click makes the hero leap")

        browser.set_hidden(True)
        time.sleep(0.5)
        check(state(browser).get("animating") is False, "the hidden page stops the game")
        check(browser.wait_for("brontailAudio.state === 'suspended'", 2), "and its sound")
        browser.set_hidden(False)
        time.sleep(0.5)
        check(browser.wait_for("brontailAudio.state === 'running'", 2), "the page shown again plays again")
        ui = ((state(browser).get("run") or {}).get("ui")) or {}
        check(ui.get("isPausePopupOpen") is True, "the page shown again opens the pause popup")

        saved = state(browser).get("settings", {})
        check(browser.wait_for("(window.brontailSaves || 0) > 0", 5), "the store's writes reach the browser's storage")
        browser.call("Page.reload")
        check(browser.wait_for("window.brontailReady === true", 60), "the page loads again")
        again = state(browser).get("settings", {})
        check(saved.get("shouldDisplayPermissionPopup") is False and
              again.get("shouldDisplayPermissionPopup") is False,
              "a reload keeps what the store saved (the permission popup's switch)")
        check(again.get("availableDiamonds") == saved.get("availableDiamonds") and
              (saved.get("availableDiamonds") or 0) >= FREE_HEARTS,
              "a reload keeps the video's hearts (%s, then %s)"
              % (saved.get("availableDiamonds"), again.get("availableDiamonds")))
        check(browser.evaluate("Module.javaSide.bestScores()") == [50], "a reload keeps the leaderboard")
    finally:
        console = list(browser.console)
        browser.close()
        server.shutdown()
    sizes = page_size(page_dir)
    total = sum(sizes.values())
    lines = ["page size, gzip -9: " + ", ".join("%s %.2f MB" % (n, s / 1e6) for n, s in sizes.items()) +
             "; total %.2f MB" % (total / 1e6),
             "first frame %.0f ms after the page's start (performance.now), loaded in %.1f s"
             % (first_frame_ms or -1, loaded_s)]
    with open(report, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    if failures:
        print("\nthe page's console, last lines:\n  " + "\n  ".join(console[-20:]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
