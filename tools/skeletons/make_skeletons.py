#!/usr/bin/env python3
"""Writes every skeleton the game plays from the compact figures below.

For each skeleton it writes the .json (bones, slots, region attachments, animations) and the
.atlas (one region per part) under assets/content/SpineAnimation, the drawing of its page
image (each part painted at its place in the page) into assets/src/art/skeletons.art, which
the baker paints, and the page's packed size into its "image" row of assets/src/frames.txt.

A figure is drawn in "base units" and its root bone scales it to the content box the game's
layout needs, so one humanoid serves the hero and the villains alike. Bones use y up, art y
down; a part's pivot is the point of its drawing that sits on its bone.

Run it after editing a figure: python3 tools/skeletons/make_skeletons.py
With --check it writes nothing and fails, naming them, when the committed outputs differ from
what the figures give (a CTest test runs this).
"""

import json
import math
import os
import re
import shlex
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "assets", "content")
ART_FILE = os.path.join(ROOT, "assets", "src", "art", "skeletons.art")
STORY_FILE = os.path.join(ROOT, "assets", "src", "art", "story.art")
FRAMES_FILE = os.path.join(ROOT, "assets", "src", "frames.txt")
PAGE_WIDTH = 512
PADDING = 2
EASE = [0.25, 0, 0.75, 1]
INK = "#2a1830"


class Figure:
    """One skeleton: parts, bones, slots and animations, in base units."""

    def __init__(self, path, box, scale, res=1.0):
        self.path = path  # content path without extension
        self.box = box  # width, height, x, y of the content box, skeleton units
        self.scale = scale  # base units -> skeleton units
        self.res = res  # page pixels per skeleton unit: above 1 for parts the bones enlarge
        self.parts = {}  # name -> (w, h, pivot, art lines)
        self.part_scale = {}  # name -> scale of its attachment (a part drawn larger than its page)
        self.bones = [{"name": "root", "scaleX": scale, "scaleY": scale}]
        self.slots = []
        self.animations = {}

    def part(self, name, w, h, pivot, art):
        self.parts[name] = (w, h, pivot, art)

    def bone(self, name, parent, x=0.0, y=0.0, rotation=0.0):
        bone = {"name": name, "parent": parent, "x": round(x, 2), "y": round(y, 2)}
        if rotation:
            bone["rotation"] = rotation
        self.bones.append(bone)

    def slot(self, name, bone, part=None, color=None, blend=None):
        self.slots.append((name, bone, part or name, color, blend))

    def animation(self, name, bones=None, slots=None):
        self.animations[name] = {"bones": bones or {}, "slots": slots or {}}


def keys(kind, values):
    """rotate: [(t, angle)], translate/scale: [(t, x, y)], color: [(t, 'rrggbbaa')]."""
    out = []
    for i, value in enumerate(values):
        key = {"time": value[0]}
        if kind == "rotate":
            key["angle"] = value[1]
        elif kind == "color":
            key["color"] = value[1]
        else:
            key["x"], key["y"] = value[1], value[2]
        if i + 1 < len(values):
            key["curve"] = EASE
        out.append(key)
    return out


def cycle(period, amplitude, offset=0.0, phase=0.0, steps=4):
    """Rotation keys of a smooth swing: offset + amplitude * sin, looping over the period."""
    return [(round(period * i / steps, 3),
             round(offset + amplitude * math.sin(2 * math.pi * (i / steps + phase)), 2))
            for i in range(steps + 1)]


def bob(period, dy, dx=0.0, steps=2):
    return [(round(period * i / steps, 3), round(dx * (i % 2), 2), round(dy * (i % 2), 2))
            for i in range(steps + 1)]


# ---- drawings, in base units, y down -------------------------------------------------------

def head_art(skin, hair, extra=()):
    return [
        f"circle 30 34 24 fill=linear:0,10,0,58,{skin},{shade(skin, 0.86)} stroke={INK} width=2.5",
        f"path M 6,30 C 6,8 54,4 56,26 C 44,18 22,18 6,30 Z fill={hair} stroke={INK} width=2",
        "circle 40 34 4.5 fill=#ffffff stroke=#2a1830 width=1.2",
        "circle 41.5 34 2.2 fill=#1a1020",
        "path M 36,46 Q 42,50 47,45 fill=#00000000 stroke=#7a2a2a width=2",
        f"circle 50 40 3 fill=#ff8a8a60",
    ] + list(extra)


def torso_art(top, trim, w=48, h=70):
    return [
        f"rect 4 4 {w} {h} {min(16, w / 3):.1f} fill=linear:0,4,0,{h + 4},{top},{shade(top)} stroke={INK} width=2.5 shadow=0,2,3,#00000060",
        f"rect 4 {h - 16} {w} 10 3 fill={trim} stroke={INK} width=1.5",
        f"ellipse {4 + w * 0.3:.1f} 20 6 10 fill=#ffffff30",
    ]


def limb_art(color, end, length, width):
    w = width
    return [
        f"rect 2 2 {w} {length} {w / 2} fill=linear:2,0,{w + 2},0,{color},{shade(color)} stroke={INK} width=2",
        f"ellipse {w / 2 + 2 + w * 0.15} {length - 2} {w * 0.62} {w * 0.48} fill={end} stroke={INK} width=2",
    ]


def shade(color, k=0.62):
    """A darker tone of #rrggbb[aa] for the lower half of a gradient."""
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x%s" % (int(r * k), int(g * k), int(b * min(1.0, k * 1.1)), color[7:9])


def glow_art(r, inner, outer):
    return [f"circle {r} {r} {r} fill=radial:{r},{r},{r},{inner},{outer},{outer[:7]}00"]


def star_art(r, fill, tips=5):
    return [f"star {r + 2} {r + 2} {r} {r * 0.45} {tips} fill=linear:0,0,0,{2 * r},#fffbe0,{fill} stroke=#7a3a08 width=2"]


def heart_art(s, top="#ff8da1", bottom="#c8103a"):
    p = lambda x, y: f"{x * s + 2:.1f},{y * s + 2:.1f}"  # noqa: E731
    return [f"path M {p(20, 36)} C {p(4, 25)} {p(0, 14)} {p(5, 7)} C {p(10, 1)} {p(17, 3)} {p(20, 9)} "
            f"C {p(23, 3)} {p(30, 1)} {p(35, 7)} C {p(40, 14)} {p(36, 25)} {p(20, 36)} Z "
            f"fill=linear:0,0,0,{36 * s},{top},#ff3b5c,{bottom} stroke=#7a0a24 width=2 gloss=#ffffffa0"]


def wing_art(color):
    return [f"path M 4,40 C 10,12 40,2 76,6 C 66,14 70,18 60,22 C 66,26 60,32 50,32 C 52,38 40,42 4,40 Z "
            f"fill=linear:0,0,0,44,#ffffff,{color} stroke={INK} width=2"]


# ---- the humanoid ---------------------------------------------------------------------------
# Hip at the body bone; the figure spans 64 units below it and about 130 above it.

BUILD = {"head": 1.0, "torso": (48, 70), "arm": (16, 56), "leg": (18, 64)}


def humanoid(path, box, look, height_fill=0.92, prop=None, tail=None, tail_at=("torso", -8, 54),
             scale=None, hip=None, mirror=False, lean=0.0, build=None):
    """`scale` and `hip` (skeleton units) override the fit to the box; `mirror` faces the
    figure the other way (the root's x is mirrored); `lean` is the body's setup rotation.
    `build` gives each character its own proportions: the head's scale, the torso's, arms' and
    legs' (width, length), and optionally a dress over the legs and a hat."""
    b = dict(BUILD, **(build or {}))
    tw, th = b["torso"]
    aw, al = b["arm"]
    lw, ll = b["leg"]
    w, h, x, y = box
    scale = scale or h * height_fill / 200.0
    fig = Figure(path, box, scale, res=max(1.0, 1.6 / scale))
    if mirror:
        fig.bones[0]["scaleX"] = -scale
    cx, cy = x + w / 2, y + h / 2
    # fitted to the box, the feet stand where a figure of the first build's legs would
    hx, hy = hip if hip else (cx, cy - (30 + BUILD["leg"][1] - ll) * scale + b.get("lift", 0))
    fig.bone("body", "root", (-hx if mirror else hx) / scale, hy / scale, rotation=lean)
    fig.bone("torso", "body", 0, -4)
    fig.bone("head", "torso", 0, th - 6)
    for side, sign in (("B", -1), ("F", 1)):
        fig.bone("leg" + side, "body", sign * tw / 8, 0)
        fig.bone("arm" + side, "torso", sign * (tw / 2 - 9.6), th - 14)
    fig.part("head", 60, 62, (30, 56), head_art(look["skin"], look["hair"], look.get("face", ())))
    if b["head"] != 1.0:
        fig.part_scale["head"] = b["head"]
    fig.part("torso", tw + 8, th + 8, (tw / 2 + 4, th + 2), torso_art(look["top"], look["trim"], tw, th))
    fig.part("arm", aw + 6, al + 6, (aw / 2 + 4, 10), limb_art(look["sleeve"], look["skin"], al, aw))
    fig.part("leg", lw + 6, ll + 6, (lw / 2 + 3, 8), limb_art(look["pants"], look["shoe"], ll, lw))
    if tail:
        # drawn pointing forward; the mirrored bone trails it behind the figure
        parent, tx, ty = tail_at
        fig.bone("tail", parent, tx, ty)
        fig.bones[-1]["scaleX"] = -1
        fig.part("tail", 70, 30, (4, 10), tail)
        fig.slot("tail", "tail")
    fig.slot("armB", "armB", "arm", color="c8c0d8ff")
    fig.slot("legB", "legB", "leg", color="c8c0d8ff")
    fig.slot("legF", "legF", "leg")
    fig.slot("torso", "torso")
    if "dress" in b:
        dw, dh = b.get("dress_size", (tw + 24, ll * 0.7))
        top = b["dress"]
        fig.part("dress", dw + 8, dh + 8, (dw / 2 + 4, 4), [
            f"path M {4 + dw * 0.25},4 L {4 + dw * 0.75},4 L {dw + 4},{dh + 2} C {dw * 0.7},{dh + 8} {dw * 0.3},{dh + 8} 4,{dh + 2} Z "
            f"fill=linear:0,4,0,{dh + 4},{top},{shade(top)} stroke={INK} width=2.5",
            f"path M {4 + dw * 0.2},{dh * 0.55} L {dw * 0.8 + 4},{dh * 0.55} stroke=#ffffff70 width=3"])
        fig.bone("dress", "body", 0, 14)
        fig.slot("dress", "dress")
    fig.slot("head", "head")
    if "hat" in b:
        hw, hh, pivot, art, hx, hy = b["hat"]
        fig.bone("hat", "head", hx * b["head"], hy * b["head"])
        if b["head"] != 1.0:
            fig.part_scale["hat"] = b["head"]
        fig.part("hat", hw, hh, pivot, art)
        fig.slot("hat", "hat")
    if prop:
        name, pw, ph, pivot, art, dx, dy = prop
        fig.bone(name, "armF", dx, dy * al / 56)
        fig.part(name, pw, ph, pivot, art)
        fig.slot(name, name)
    fig.slot("armF", "armF", "arm")
    return fig


def run_cycle(period, swing=38):
    return {
        "legF": {"rotate": keys("rotate", cycle(period, swing))},
        "legB": {"rotate": keys("rotate", cycle(period, swing, phase=0.5))},
        "armF": {"rotate": keys("rotate", cycle(period, swing * 0.9, phase=0.5))},
        "armB": {"rotate": keys("rotate", cycle(period, swing * 0.9))},
        "torso": {"rotate": keys("rotate", [(0, -8), (period, -8)])},
        "body": {"translate": keys("translate", bob(period / 2, 6) + [(period, 0, 0)])},
        "head": {"rotate": keys("rotate", cycle(period, 3, phase=0.25))},
    }


# ---- the figures ----------------------------------------------------------------------------

HERO = {"skin": "#f4c69e", "hair": "#2a1a3a", "top": "#2f6fdf", "trim": "#ffb347",
        "sleeve": "#2f6fdf", "pants": "#1e3a8a", "shoe": "#ff7043",
        "face": ["rect 6 22 50 7 3 fill=#ff7043 stroke=#2a1830 width=1.5"]}
SCARF = ["path M 2,6 C 20,0 40,14 68,6 C 60,16 44,26 24,20 C 14,18 8,16 2,14 Z "
         "fill=linear:0,0,68,0,#ff7043,#ffb347 stroke=#2a1830 width=2"]


# The hero on a wall and in the leap. The game places his run skeleton's root at (1.2 W, 0) and
# his jump skeleton's at (1.3 W, 50) in his own space (x toward the shaft on either wall, the
# wall's face at x 0), at scale 0.4; the leap moves him, linearly, to the apex mid-screen in
# 0.15 s and on to 150 + 0.2 W short of the far wall's face in 0.15 s, where he snaps onto it
# mirrored. The jump figure's keys undo that path's kink and the snap, so what is drawn flies
# from the run pose on one wall to the run pose on the other in an even arc (keyed every frame,
# whatever the screen's width, which moves both alike). Points below are the hero's, W = 64.
HERO_SCALE = 0.4  # the game's creation scale of the hero's skeletons
HERO_PPU = 0.7  # hero points per base unit of the figure
RUN_ROOT = (76.8, 0.0)
JUMP_ROOT = (83.2, 50.0)
LEAP_TIME = 0.3
LEAP_SHORT = 150 + 0.2 * 64  # where the move ends, before the far wall's face
LEAP_APEX_RISE = 40.0  # the move's apex above his height on the wall
LEAP_ARC = 80.0  # the drawn arc's height at mid-leap: it leaves and meets the wall level
RUN_HIP = (27.0, 58.0)  # his hip on the wall: feet on the face, head up the shaft
RUN_LEAN = 50.0  # body rotation: head toward the shaft, leaning up the wall
FRAME = 1 / 60


def linear_keys(kind, values):
    """Keys with straight lines between them (no easing), for motion keyed frame by frame."""
    out = keys(kind, values)
    for key in out:
        key.pop("curve", None)
    return out


def hero_figure(path, box, root, **kw):
    """The hero with his hip at RUN_HIP, for a skeleton whose root the game puts at `root`."""
    k = HERO_PPU / HERO_SCALE
    hip = ((RUN_HIP[0] - root[0]) / HERO_SCALE, (RUN_HIP[1] - root[1]) / HERO_SCALE)
    return humanoid(path, box, HERO, tail=SCARF, scale=k, hip=hip, mirror=True, lean=RUN_LEAN, **kw)


def dust_part(fig, at):
    """A puff of dust where his feet meet the wall; hidden until the landing keys it."""
    k = fig.scale
    fig.bone("dust", "root", -at[0] / k, at[1] / k)
    fig.part("dust", 80, 60, (40, 30), [
        "circle 30 34 18 fill=radial:30,34,18,#fff1dcd0,#e8c8a880,#e8c8a800",
        "circle 52 28 14 fill=radial:52,28,14,#fff1dcc0,#e8c8a870,#e8c8a800",
        "circle 44 44 16 fill=radial:44,44,16,#f5dcc0b0,#d0a88060,#d0a88000",
        "circle 20 20 10 fill=radial:20,20,10,#fff8ecc0,#e8c8a800"])
    fig.slots.insert(0, ("dust", "dust", "dust", "ffffff00", None))


def leap_keys():
    """Per frame of the leap: the hip's place in the jump skeleton (base units, mirrored root),
    the body's turn and its mirror (x scale), from the run pose on this wall to the other's."""
    k = HERO_PPU / HERO_SCALE
    frames = round(LEAP_TIME / FRAME)
    translate, rotate, scale = [], [], []
    for i in range(frames + 1):
        u = i / frames
        t = round(LEAP_TIME * u, 4)
        # his node's move: kinked at the apex, ending LEAP_SHORT before the far face
        node_y = LEAP_APEX_RISE * (1 - abs(2 * u - 1))
        kink = LEAP_SHORT * (2 * u - 1) if u > 0.5 else 0.0
        # the drawn hip: even across (the far wall mirrors the run pose), arched up
        x = RUN_HIP[0] - 2 * RUN_HIP[0] * u + kink - JUMP_ROOT[0]
        y = RUN_HIP[1] + LEAP_ARC * math.sin(math.pi * u) ** 2 - node_y - JUMP_ROOT[1]
        setup = ((RUN_HIP[0] - JUMP_ROOT[0]), (RUN_HIP[1] - JUMP_ROOT[1]))
        translate.append((t, round(-(x - setup[0]) / HERO_SCALE / k, 2), round((y - setup[1]) / HERO_SCALE / k, 2)))
        # a forward flip: head down at mid-leap, feet first onto the far wall, where (mirrored)
        # his lean is the same again: a turn of 360 less twice the lean
        spin = (360 - 2 * RUN_LEAN) * (3 * u * u - 2 * u * u * u)
        rotate.append((t, round(spin, 2)))
        mirror = max(-1.0, min(1.0, (0.47 - u) / 0.03))
        squash = max(0.0, (u - 0.88) / 0.12)
        sx = (mirror if abs(mirror) > 0.05 else math.copysign(0.05, mirror or -1)) * (1 + 0.12 * squash)
        scale.append((t, round(sx, 3), round(1 - 0.22 * squash, 3)))
    return linear_keys("translate", translate), linear_keys("rotate", rotate), linear_keys("translate", scale)


def hero_figures():
    figures = []
    run = hero_figure("SpineAnimation/velmaro/velmaroRun/skeleton", (380, 362, -322, 0), RUN_ROOT)
    anim = run_cycle(0.56)
    anim["tail"] = {"rotate": keys("rotate", cycle(0.28, 10, offset=10))}
    run.animation("animation", anim)
    # the landing, played once over the run: squashed onto the wall, a puff of dust left behind
    # as the walls carry it down
    dust_part(run, ((0 - RUN_ROOT[0]) / HERO_SCALE, (RUN_HIP[1] - 30 - RUN_ROOT[1]) / HERO_SCALE))
    k = run.scale
    run.animation("land", {
        "body": {"scale": keys("translate", [(0, 1.12, 0.78), (0.1, 0.94, 1.06), (0.2, 1, 1)])},
        "dust": {"scale": keys("translate", [(0, 0.7, 0.7), (0.3, 2.2, 1.8)]),
                 "translate": keys("translate", [(0, 0, 0), (0.3, -10 / k, -130 / HERO_SCALE / k)])},
    }, {"dust": {"color": keys("color", [(0, "ffffffff"), (0.3, "ffffff00")])}})
    figures.append(run)

    jump = hero_figure("SpineAnimation/velmaro/velmaroJump/Jump", (380, 200, -398, -135), JUMP_ROOT)
    translate, rotate, scale = leap_keys()
    # limbs: push off, tuck through the flip, open and reach for the far wall, land as he runs
    jump.animation("animation", {
        "body": {"translate": translate, "rotate": rotate, "scale": scale},
        "legF": {"rotate": keys("rotate", [(0, 0), (0.05, -35), (0.1, 105), (0.2, 110), (0.26, 15), (0.3, 0)])},
        "legB": {"rotate": keys("rotate", [(0, 0), (0.05, -20), (0.1, 95), (0.2, 100), (0.26, -10), (0.3, 0)])},
        "armF": {"rotate": keys("rotate", [(0, 0), (0.05, 150), (0.1, 60), (0.2, 50), (0.26, 120), (0.3, 0)])},
        "armB": {"rotate": keys("rotate", [(0, 0), (0.05, 130), (0.1, 40), (0.2, 40), (0.26, 100), (0.3, 0)])},
        "torso": {"rotate": keys("rotate", [(0, -8), (0.05, 6), (0.1, -30), (0.2, -30), (0.26, 0), (0.3, -8)])},
        "head": {"rotate": keys("rotate", [(0, 0), (0.05, 10), (0.1, -25), (0.2, -25), (0.3, 0)])},
        "tail": {"rotate": keys("rotate", [(0, 10), (0.1, 40), (0.2, -20), (0.3, 10)])},
    })
    figures.append(jump)

    # the death starts from his pose on the wall (the game puts this root at (0, 70), half his
    # wall box up) and tumbles as he falls
    die = hero_figure("SpineAnimation/velmaro/velmaroDie/Die", (380, 362, -130, -175), (0.0, 70.0))
    die.animation("die", {
        "body": {"rotate": keys("rotate", [(0, 0), (0.3, 120), (0.6, 240), (0.9, 360)]),
                 "translate": keys("translate", [(0, 0, 0), (0.45, 0, 30), (0.9, 0, -20)])},
        "armF": {"rotate": keys("rotate", [(0, 0), (0.2, 160), (0.5, 60), (0.9, 170)])},
        "armB": {"rotate": keys("rotate", [(0, 0), (0.2, -150), (0.5, -60), (0.9, -160)])},
        "legF": {"rotate": keys("rotate", [(0, 0), (0.45, 60), (0.9, 20)])},
        "legB": {"rotate": keys("rotate", [(0, 0), (0.45, -50), (0.9, -20)])},
        "torso": {"rotate": keys("rotate", [(0, -8), (0.45, 10), (0.9, -8)])},
        "head": {"rotate": keys("rotate", [(0, 0), (0.45, 20), (0.9, -10)])},
    }, {"head": {"color": keys("color", [(0, "ffffffff"), (0.9, "ffb0b0ff")])}})
    figures.append(die)
    return figures


def villain_look(top, pants, hair="#1a1a1a", skin="#e0a77a", face=()):
    return {"skin": skin, "hair": hair, "top": top, "trim": "#1a1a1a", "sleeve": top,
            "pants": pants, "shoe": "#222222", "face": list(face)}


# Hats and builds: each character's own silhouette.
BEANIE = (64, 30, (32, 26), ["path M 4,28 C 4,4 60,4 60,28 Z fill=linear:0,4,0,28,#455a64,#263238 stroke=#111111 width=2",
                             "rect 2 22 60 8 3 fill=#37474f stroke=#111111 width=1.5"], 0, 38)
FEDORA = (84, 40, (42, 34), ["rect 2 30 80 8 4 fill=#1a1a22 stroke=#000000 width=2",
                             "path M 18,32 L 22,6 C 34,0 50,0 62,6 L 66,32 Z fill=linear:0,2,0,32,#3a3a48,#15151c stroke=#000000 width=2",
                             "rect 20 22 44 6 fill=#8e1b2e"], 0, 36)
CAP = (70, 26, (30, 24), ["path M 6,24 C 6,4 54,2 56,22 Z fill=#d84315 stroke=#2a1830 width=2",
                          "path M 50,18 L 70,22 L 56,26 Z fill=#bf360c stroke=#2a1830 width=1.5"], 0, 34)
BUN = (40, 34, (20, 30), ["circle 20 16 14 fill=linear:0,2,0,30,#7a5a7a,#4a2a4a stroke=#2a1830 width=2",
                          "circle 20 30 5 fill=#ffd54f stroke=#2a1830 width=1"], -14, 40)
GOGGLES = ["rect 26 24 30 14 6 fill=#263238 stroke=#111111 width=1.5",
           "circle 36 31 5 fill=radial:36,31,5,#e0f7ff,#4fc3f7", "circle 48 31 5 fill=radial:48,31,5,#e0f7ff,#4fc3f7"]
MASK = ["rect 8 26 46 10 4 fill=#1a1020 stroke=#000000 width=1", "circle 41 31 3 fill=#ffffff"]
CAMERA = ("camera", 40, 30, (10, 24), [
    "rect 2 6 36 22 4 fill=linear:0,6,0,28,#5a5a6a,#2a2a36 stroke=#111111 width=2",
    "rect 8 2 10 6 1 fill=#444455",
    "circle 24 17 8 fill=radial:24,17,8,#bfe6ff,#3a6aa0,#10203a stroke=#111111 width=1.5",
], 0, -52)
PIN = ("pin", 70, 18, (35, 9), [
    "rect 12 3 46 12 6 fill=linear:0,3,0,15,#f0c890,#b07a40 stroke=#5a3a18 width=2",
    "rect 2 6 12 6 3 fill=#8a5a2a stroke=#5a3a18 width=1.5",
    "rect 56 6 12 6 3 fill=#8a5a2a stroke=#5a3a18 width=1.5",
], 0, -54)
KNIFE = ("knife", 20, 46, (10, 40), [
    "path M 10,2 L 16,30 L 4,30 Z fill=linear:4,0,16,0,#ffffff,#9aa4b0 stroke=#3a3a48 width=1.5",
    "rect 6 30 8 14 2 fill=#6a3a1a stroke=#2a1a10 width=1.5",
], 0, -54)
# the paparazzo's camera, its long lens ending in the laser's muzzle (the beam starts there)
LASER = ("laser", 48, 34, (10, 17), [
    "rect 2 6 26 22 4 fill=linear:0,6,0,28,#5a5a6a,#2a2a36 stroke=#111111 width=2",
    "rect 6 2 10 6 1 fill=#444455 stroke=#111111 width=1",
    "rect 26 9 12 16 3 fill=linear:0,9,0,25,#3a3a48,#15151c stroke=#111111 width=2",
    "circle 38 17 7 fill=radial:38,17,7,#ffffff,#ff1744,#ff174400",
], 4, -74)


def menace(period):
    return {
        "armF": {"rotate": keys("rotate", [(0, 30), (period / 4, 100), (period / 2, 70),
                                           (3 * period / 4, 100), (period, 30)])},
        "armB": {"rotate": keys("rotate", cycle(period, 8, offset=-15))},
        "torso": {"rotate": keys("rotate", cycle(period, 5, offset=-6))},
        "head": {"rotate": keys("rotate", cycle(period, 6, phase=0.25))},
        "body": {"translate": keys("translate", bob(period / 2, -4) + [(period, 0, 0)])},
    }


# she leans out of her window: lifted so that her feet rest on its sill
AUNTY_BUILD = {"lift": 72, "head": 1.0, "torso": (70, 72), "arm": (18, 46), "leg": (20, 46), "hat": BUN,
               "dress": "#8e24aa", "dress_size": (84, 40)}
GIRL = {"skin": "#f6cda8", "hair": "#ffb300", "top": "#ff80ab", "trim": "#ffffff",
        "sleeve": "#ff80ab", "pants": "#f6cda8", "shoe": "#ffffff",
        "face": ["circle 8 34 9 fill=#ffb300 stroke=#2a1830 width=2", "circle 52 34 9 fill=#ffb300 stroke=#2a1830 width=2"]}
GIRL_BUILD = {"head": 1.2, "torso": (38, 54), "arm": (12, 44), "leg": (13, 50), "dress": "#ff4f8a",
              "dress_size": (60, 42)}
FAN_BUILD = {"head": 1.1, "torso": (42, 58), "arm": (13, 52), "leg": (15, 60), "dress": "#5c6bc0",
             "dress_size": (54, 24)}
PONYTAIL = ["path M 4,8 C 24,-2 52,4 66,22 C 50,20 30,24 6,18 Z fill=linear:0,0,0,24,#ff4081,#c2185b stroke=#2a1830 width=2"]
SACK = ["path M 4,12 C 8,0 30,-2 40,6 C 64,2 68,26 56,28 C 40,34 14,32 4,22 Z "
        "fill=linear:0,0,0,32,#bcaaa4,#6d4c41 stroke=#2a1830 width=2", "text \"$\" 36 18 14 fill=#3e2723"]


LASER_AIM = 168  # the camera arm's rotation: raised forward, above his head


def jetpack(fig):
    """A pack on his back with a flickering flame under it."""
    fig.bone("pack", "torso", -30, 30)
    fig.part("pack", 30, 56, (22, 28), [
        "rect 4 4 22 44 6 fill=linear:4,0,26,0,#b0bec5,#546e7a stroke=#1a2228 width=2",
        "rect 8 44 14 8 2 fill=#37474f stroke=#1a2228 width=1.5", "circle 15 14 4 fill=#ff5252"])
    fig.bone("flame", "pack", -8, -30)
    fig.part("flame", 24, 48, (12, 4), [
        "path M 12,2 C 22,14 20,34 12,46 C 4,34 2,14 12,2 Z fill=linear:0,2,0,46,#fffde0,#ffb300,#ff5722a0"])
    # two mechanical wings spread from the pack, beating fast
    fig.part("wing", 80, 46, (6, 40), wing_art("#cfd8dc"))
    for name in ("wingB", "wingF"):
        fig.bone(name, "pack", 0, 16)
        fig.bones[-1]["scaleX"] = -1
    fig.slots.insert(0, ("wingF", "wingF", "wing", None, None))
    fig.slots.insert(0, ("pack", "pack", "pack", None, None))
    fig.slots.insert(0, ("flame", "flame", "flame", None, "additive"))
    fig.slots.insert(0, ("wingB", "wingB", "wing", "a0a8b0ff", None))


def obstacle_figures():
    figures = []
    villain = humanoid("SpineAnimation/obstacles/VillianWithGirl/Villain_Girl", (267, 373, -133, -131),
                       villain_look("#37474f", "#263238", face=MASK), prop=KNIFE,
                       build={"head": 0.9, "torso": (66, 88), "arm": (22, 64), "leg": (24, 60), "hat": FEDORA,
                              "dress": "#2a3238", "dress_size": (78, 44)})
    # the captive girl beside him, held by his back hand, struggling
    villain.bone("girl", "body", -40, -34)
    villain.bone("girlHead", "girl", 0, 62)
    villain.part("girlDress", 50, 70, (25, 66), [
        "path M 16,4 L 34,4 L 46,60 C 36,66 14,66 4,60 Z fill=linear:0,4,0,66,#ff80ab,#c2185b stroke=#2a1830 width=2.5",
        "rect 12 60 8 10 3 fill=#f6cda8 stroke=#2a1830 width=1.5", "rect 30 60 8 10 3 fill=#f6cda8 stroke=#2a1830 width=1.5"])
    villain.part("girlHead", 60, 62, (30, 56), head_art("#f6cda8", "#ffb300", [
        "circle 8 34 9 fill=#ffb300 stroke=#2a1830 width=2", "circle 52 34 9 fill=#ffb300 stroke=#2a1830 width=2"]))
    # in front of him, caught by his back arm: she is what the player saves
    at = next(i for i, slot in enumerate(villain.slots) if slot[0] == "armF")
    villain.slots[at:at] = [("girlDress", "girl", "girlDress", None, None),
                            ("girlHead", "girlHead", "girlHead", None, None)]
    for bone in villain.bones:
        if bone["name"] == "girl":
            bone["scaleX"], bone["scaleY"] = 0.8, 0.8  # smaller than him
    anim = menace(0.8)
    anim["girl"] = {"rotate": keys("rotate", cycle(0.4, 8)),
                    "translate": keys("translate", bob(0.2, 5) + [(0.4, 0, 0)])}
    anim["girlHead"] = {"rotate": keys("rotate", cycle(0.8, 12, phase=0.25))}
    villain.animation("animation", anim)
    figures.append(villain)

    laser = humanoid("SpineAnimation/obstacles/LaserMan/LaserMan/Laser Villain", (177, 243, -80, -87),
                     villain_look("#6a1b9a", "#311b92", face=["rect 24 26 30 8 4 fill=#1a1020"]), prop=LASER, mirror=True,
                     build={"torso": (40, 66), "arm": (14, 58), "leg": (15, 80), "hat": CAP})
    # he faces the shaft and holds the camera up at arm's length, its lens where the beam starts
    aim = menace(1.4)
    aim["armF"] = {"rotate": keys("rotate", cycle(1.4, 3, offset=LASER_AIM))}
    laser.bones[[b["name"] for b in laser.bones].index("laser")]["rotation"] = -LASER_AIM
    laser.animation("animation", aim, {"laser": {"color": keys("color", [
        (0, "ffffffff"), (0.7, "ff8080ff"), (1.4, "ffffffff")])}})
    figures.append(laser)

    pap = humanoid("SpineAnimation/obstacles/paparazziFly/knifeVillian/Villian", (216, 296, -108, -148),
                   villain_look("#6d4c41", "#3e2723", hair="#5a3a1a", face=GOGGLES), prop=CAMERA,
                   build={"torso": (62, 66), "arm": (18, 50), "leg": (20, 46), "head": 1.05})
    jetpack(pap)
    pap.animation("Fly", {
        "flame": {"scale": keys("translate", [(0, 1, 1), (0.075, 0.8, 1.4), (0.15, 1, 1), (0.225, 0.85, 1.3),
                                              (0.3, 1, 1), (0.45, 0.8, 1.4), (0.6, 1, 1)])},
        "pack": {"rotate": keys("rotate", cycle(0.6, 3))},
        "wingF": {"rotate": keys("rotate", [(0, 40), (0.075, -10), (0.15, 40), (0.225, -10), (0.3, 40),
                                                (0.375, -10), (0.45, 40), (0.525, -10), (0.6, 40)])},
        "wingB": {"rotate": keys("rotate", [(0, 55), (0.075, 5), (0.15, 55), (0.225, 5), (0.3, 55),
                                            (0.375, 5), (0.45, 55), (0.525, 5), (0.6, 55)])},
        "body": {"translate": keys("translate", bob(0.3, 10) + [(0.6, 0, 0)]),
                 "rotate": keys("rotate", cycle(0.6, 4))},
        "legF": {"rotate": keys("rotate", cycle(0.6, 10, offset=15))},
        "legB": {"rotate": keys("rotate", cycle(0.6, 10, offset=-5, phase=0.5))},
        "armF": {"rotate": keys("rotate", [(0, 80), (0.6, 80)])},
        "armB": {"rotate": keys("rotate", cycle(0.6, 20, offset=-30))},
    })
    pap.animation("Die", {
        "body": {"rotate": keys("rotate", [(0, 0), (0.4, 360), (0.8, 720)]),
                 "translate": keys("translate", [(0, 0, 0), (0.3, 20, 30), (0.8, 60, -160)]),
                 "scale": keys("translate", [(0, 1, 1), (0.8, 0.6, 0.6)])},
        "armF": {"rotate": keys("rotate", [(0, 80), (0.4, 170), (0.8, 150)])},
        "armB": {"rotate": keys("rotate", [(0, -30), (0.4, -170), (0.8, -150)])},
        "legF": {"rotate": keys("rotate", [(0, 15), (0.8, 70)])},
    }, {"head": {"color": keys("color", [(0, "ffffffff"), (0.8, "ffffff60")])}})
    figures.append(pap)

    aunty = {"skin": "#d9a070", "hair": "#6a4a6a", "top": "#ba68c8", "trim": "#ffd54f",
             "sleeve": "#ba68c8", "pants": "#7b1fa2", "shoe": "#4a148c",
             "face": []}
    throw = humanoid("SpineAnimation/obstacles/Aunty_Love/Aunty_Throwing", (216, 296, -188, -148), aunty,
                     prop=PIN, build=AUNTY_BUILD, height_fill=0.8)
    throw.animation("animation", {
        "armF": {"rotate": keys("rotate", [(0, 20), (0.45, -150), (0.6, -160), (0.8, 90), (1.0, 20)])},
        "armB": {"rotate": keys("rotate", [(0, -10), (0.45, 40), (0.8, -40), (1.0, -10)])},
        "torso": {"rotate": keys("rotate", [(0, 0), (0.5, 14), (0.8, -14), (1.0, 0)])},
        "head": {"rotate": keys("rotate", [(0, 0), (0.5, 8), (0.8, -8), (1.0, 0)])},
        "pin": {"rotate": keys("rotate", [(0, 0), (0.8, 180), (1.0, 360)])},
    })
    figures.append(throw)

    love = humanoid("SpineAnimation/obstacles/Aunty_Belen/Aunty_Belen", (216, 296, -188, -148), aunty,
                    build=AUNTY_BUILD, height_fill=0.8)
    love.bone("heart", "head", 26, 56)
    love.part("heart", 44, 40, (22, 20), heart_art(1.1))
    love.slot("heart", "heart")
    love.animation("animation", {
        "head": {"rotate": keys("rotate", [(0, 0), (0.35, 14), (0.7, 10), (1.05, 14), (1.4, 0)])},
        "armF": {"rotate": keys("rotate", [(0, 140), (0.7, 150), (1.4, 140)])},
        "armB": {"rotate": keys("rotate", [(0, -140), (0.7, -150), (1.4, -140)])},
        "torso": {"rotate": keys("rotate", cycle(1.4, 6))},
        "heart": {"scale": keys("translate", [(0, 0.8, 0.8), (0.35, 1.25, 1.25), (0.7, 0.8, 0.8),
                                              (1.05, 1.25, 1.25), (1.4, 0.8, 0.8)]),
                  "translate": keys("translate", [(0, 0, 0), (0.7, 4, 10), (1.4, 0, 0)])},
    })
    figures.append(love)

    thief = humanoid("SpineAnimation/obstacles/ThiefAunty/Thief/Thief", (216, 296, 200, -316),
                     villain_look("#eceff1", "#212121", face=MASK),
                     tail=SACK, tail_at=("torso", -10, 50), lean=-18,
                     build={"torso": (40, 64), "arm": (13, 58), "leg": (14, 62), "hat": BEANIE, "head": 0.95})
    # "tail" here is the swag bag over the shoulder
    thief.parts["torso"] = (48, 72, (24, 66), torso_art("#eceff1", "#212121", 40, 64) + [
        "repeat 4 0 13", "rect 4 10 40 5 fill=#263238"])
    thief.animation("Jump", {
        "body": {"translate": keys("translate", [(0, 0, 0), (0.35, 10, 60), (0.7, 0, 0)]),
                 "rotate": keys("rotate", [(0, 0), (0.35, -15), (0.7, 0)])},
        "legF": {"rotate": keys("rotate", [(0, 10), (0.35, 80), (0.7, 10)])},
        "legB": {"rotate": keys("rotate", [(0, -10), (0.35, 50), (0.7, -10)])},
        "armF": {"rotate": keys("rotate", [(0, 20), (0.35, 140), (0.7, 20)])},
        "armB": {"rotate": keys("rotate", [(0, -20), (0.35, 120), (0.7, -20)])},
        "tail": {"rotate": keys("rotate", [(0, 0), (0.35, -25), (0.7, 0)])},
    })
    figures.append(thief)

    happy = humanoid("SpineAnimation/obstacles/Happy Girl/Happy_Girl", (267, 367, -133, 0), GIRL, build=GIRL_BUILD)
    happy.animation("animation", {
        "armF": {"rotate": keys("rotate", cycle(0.8, 25, offset=150))},
        "armB": {"rotate": keys("rotate", cycle(0.8, 25, offset=-150, phase=0.5))},
        "body": {"translate": keys("translate", bob(0.4, 14) + [(0.8, 0, 0)])},
        "head": {"rotate": keys("rotate", cycle(0.8, 8))},
    })
    figures.append(happy)

    fan = {"skin": "#f3c5a0", "hair": "#ff4081", "top": "#ff80ab", "trim": "#ffeb3b",
           "sleeve": "#ff80ab", "pants": "#5c6bc0", "shoe": "#ffffff",
           "face": ["path M 6,30 C 2,16 14,8 24,10 L 14,26 Z fill=#ff4081 stroke=#2a1830 width=1.5",
                    "circle 40 34 5.5 fill=#ffffff stroke=#2a1830 width=1.2", "circle 41.5 34 3 fill=#3a1050"]}
    idle = humanoid("SpineAnimation/CrazyFemaleFans/idle/skeleton", (230, 290, -115, 0), fan, build=FAN_BUILD,
                    tail=PONYTAIL, tail_at=("head", -22, 40))
    idle.animation("animation", {
        "armF": {"rotate": keys("rotate", cycle(1.0, 30, offset=150, steps=4))},
        "armB": {"rotate": keys("rotate", cycle(1.0, 30, offset=-150, phase=0.5))},
        "torso": {"rotate": keys("rotate", cycle(1.0, 6))},
        "body": {"translate": keys("translate", bob(0.5, 8) + [(1.0, 0, 0)])},
    })
    figures.append(idle)

    flash = humanoid("SpineAnimation/CrazyFemaleFans/flash/skeleton", (230, 290, -115, 0), fan, prop=CAMERA,
                     build=FAN_BUILD, tail=PONYTAIL, tail_at=("head", -22, 40))
    flash.bone("burst", "camera", 30, 20)
    flash.part("burst", 60, 60, (30, 30), glow_art(30, "#ffffffff", "#fff59dc0"))
    flash.slot("burst", "burst", blend="additive")
    flash.animation("animation", {
        "armF": {"rotate": keys("rotate", [(0, 100), (0.08, 112), (0.3, 100)])},
        "body": {"translate": keys("translate", [(0, 0, 0), (0.08, -4, 0), (0.3, 0, 0)])},
        "burst": {"scale": keys("translate", [(0, 0.2, 0.2), (0.08, 1.8, 1.8), (0.3, 0.2, 0.2)])},
        "head": {"rotate": keys("rotate", [(0, 0), (0.08, -6), (0.3, 0)])},
    }, {"burst": {"color": keys("color", [(0, "ffffff00"), (0.08, "ffffffff"), (0.3, "ffffff00")])}})
    figures.append(flash)
    return figures


def monkey_figure():
    """Crouched on the bridge on short legs and long arms, knuckles down, tail curled up. The
    game puts the root 59 points above the bridge's top (scale 0.4): his hands and feet sit on it."""
    fur = {"skin": "#e8c39a", "hair": "#6d4c41", "top": "#8d6e63", "trim": "#8d6e63",
           "sleeve": "#8d6e63", "pants": "#8d6e63", "shoe": "#5d4037",
           "face": ["circle 10 30 10 fill=#e8c39a stroke=#2a1830 width=2",
                    "circle 10 30 5 fill=#c8967a",
                    "ellipse 42 44 14 10 fill=#f0d2b0 stroke=#2a1830 width=1.5",
                    "circle 46 41 1.6 fill=#2a1830", "circle 40 42 1.6 fill=#2a1830",
                    "path M 36,50 Q 44,54 52,49 fill=#00000000 stroke=#5a2a2a width=1.5"]}
    tail = ["path M 2,12 C 24,30 50,26 56,8 C 58,0 68,0 68,10 C 64,34 24,38 2,22 Z "
            "fill=linear:0,0,0,30,#8d6e63,#5d4037 stroke=#2a1830 width=2"]
    k = 1.6
    ground = -59.2 / 0.4  # the bridge's top, skeleton units below the root
    monkey = humanoid("SpineAnimation/obstacles/Monkey/skeleton", (200, 277, -100, -100), fur, tail=tail,
                      tail_at=("body", -16, 6), scale=k, hip=(-14, ground + 40 * k), lean=-42,
                      build={"head": 1.15, "torso": (58, 50), "arm": (15, 84), "leg": (17, 38)})
    monkey.bones[[b["name"] for b in monkey.bones].index("tail")]["rotation"] = -60
    period = 0.4
    monkey.animation("Run", {
        # a knuckle-walk: arms and legs in turn, the body rocking over them
        "armF": {"rotate": keys("rotate", cycle(period, 22, offset=28))},
        "armB": {"rotate": keys("rotate", cycle(period, 22, offset=28, phase=0.5))},
        "legF": {"rotate": keys("rotate", cycle(period, 26, offset=40, phase=0.5))},
        "legB": {"rotate": keys("rotate", cycle(period, 26, offset=40))},
        "torso": {"rotate": keys("rotate", cycle(period / 2, 4))},
        "head": {"rotate": keys("rotate", cycle(period, 6, offset=30, phase=0.25))},
        "body": {"translate": keys("translate", bob(period / 2, 5) + [(period, 0, 0)])},
        "tail": {"rotate": keys("rotate", cycle(period * 2, 14))},
    })
    return monkey


# ---- effects and icons ----------------------------------------------------------------------

def burst(path, box, name, period, color, rays=8, star=True):
    w, h, x, y = box
    fig = Figure(path, box, 1.0, res=2.0)
    r = min(w, h) * 0.4
    fig.bone("body", "root", x + w / 2, y + h / 2)
    fig.part("glow", 100, 100, (50, 50), glow_art(50, "#ffffffff", color + "c0"))
    fig.part("ray", 20, 80, (10, 78), [f"path M 10,2 L 18,78 L 2,78 Z fill=linear:0,0,0,78,#ffffff00,{color},#ffffff"])
    fig.slot("glow", "body", blend="additive")
    bones = {"body": {"scale": keys("translate", [(0, 0.3, 0.3), (period * 0.4, r / 50, r / 50), (period, r / 40, r / 40)]),
                      "rotate": keys("rotate", [(0, 0), (period, 40)])}}
    for i in range(rays):
        fig.bone(f"ray{i}", "body", 0, 0, rotation=360 * i / rays)
        fig.slot(f"ray{i}", f"ray{i}", "ray", blend="additive")
    slots = {"glow": {"color": keys("color", [(0, "ffffffff"), (period, "ffffff00")])}}
    for i in range(rays):
        slots[f"ray{i}"] = {"color": keys("color", [(0, "ffffffff"), (period, "ffffff00")])}
    if star:
        fig.bone("star", "body")
        fig.part("star", 64, 64, (32, 32), star_art(30, "#ffd23f"))
        fig.slot("star", "star")
        bones["star"] = {"rotate": keys("rotate", [(0, 0), (period, -180)])}
        slots["star"] = {"color": keys("color", [(0, "ffffffff"), (period, "ffffff00")])}
    fig.animation(name, bones, slots)
    return fig


def icon(path, box, parts, name, bones, slots=None, scale=1.0):
    """A figure of a few parts on bones under one "body" bone at the box's centre."""
    w, h, x, y = box
    fig = Figure(path, box, scale, res=2.0)
    fig.bone("body", "root", (x + w / 2) / scale, (y + h / 2) / scale)
    for part, bone, parent, bx, by, pw, ph, pivot, art, blend in parts:
        if bone != "body" and not any(b["name"] == bone for b in fig.bones):
            fig.bone(bone, parent, bx, by)
        fig.part(part, pw, ph, pivot, art)
        fig.slot(part, bone, blend=blend)
    fig.animation(name, bones, slots)
    return fig


def pulse(period, low, high):
    return keys("translate", [(0, low, low), (period / 2, high, high), (period, low, low)])


SHIELD = ["path M 60,4 L 112,22 C 112,70 96,104 60,124 C 24,104 8,70 8,22 Z "
          "fill=linear:0,4,0,124,#8fe3ff,#2fa8f0,#1565c0 stroke=#0d3b7a width=4 shadow=0,3,4,#00000070 gloss=#ffffffa0",
          "star 60 60 26 11 5 fill=#ffffff"]
BRICK = ["rect 4 4 112 56 6 fill=linear:0,4,0,60,#e0734a,#b5452a,#7a2a18 stroke=#3b1710 width=3 shadow=0,3,4,#00000080",
         "line 4,32 116,32 stroke=#5a2214 width=2", "line 40,4 40,32 stroke=#5a2214 width=2",
         "line 80,32 80,60 stroke=#5a2214 width=2", "ellipse 30 14 14 4 fill=#ffffff40"]
COIN = ["circle 50 50 46 fill=linear:0,4,0,96,#fff3a0,#ffc83a,#e08a10 stroke=#8a4a08 width=4 shadow=0,3,4,#00000080",
        "circle 50 50 34 fill=linear:0,16,0,84,#ffb830,#ffd85a stroke=#b86a0a width=2.5",
        "text \"x2\" 50 51 42 fill=#fff8e0 stroke=#9a4f06 width=3"]
WARNING = ["poly 50,6 96,88 4,88 fill=linear:0,6,0,88,#ffe082,#ffab00,#ff6f00 stroke=#4a2a00 width=4 shadow=0,3,4,#00000080",
           "rect 45 30 10 34 4 fill=#2a1a00", "circle 50 76 6 fill=#2a1a00"]


def effect_figures():
    figures = [
        burst("SpineAnimation/obstacles/Monkey/monkeyDie/Monkey_Effect", (200, 277, -100, -100), "animation", 0.6, "#fff176"),
        burst("SpineAnimation/obstacles/VillianWithGirl/HitEffect/Hit_Effect", (267, 373, -133, -131), "animation", 0.6, "#ffee58"),
    ]
    g = 1.0
    figures.append(icon("SpineAnimation/powerUpAnim/shield/Glow", (435, 425, -292, -75), [
        ("glow", "body", "root", 0, 0, 100, 100, (50, 50), glow_art(50, "#bff0ff50", "#4fc3f730"), "additive"),
        ("ring", "ring", "body", 0, 0, 100, 100, (50, 50),
         ["circle 50 50 44 stroke=#b3ecff width=5 shadow=0,0,6,#4fc3f7"], "additive"),
    ], "animation", {"body": {"scale": pulse(1.0, 3.6 * g, 4.1 * g)},
                     "ring": {"rotate": keys("rotate", [(0, 0), (1.0, 90)]),
                              "scale": pulse(1.0, 1.0, 0.92)}},
        {"glow": {"color": keys("color", [(0, "ffffffa0"), (0.5, "ffffffff"), (1.0, "ffffffa0")])}}))

    figures.append(icon("SpineAnimation/powerUpsIcon/shield/Shield", (180, 247, -90, -123), [
        ("glow", "body", "root", 0, 0, 100, 100, (50, 50), glow_art(50, "#bff0ffc0", "#4fc3f760"), "additive"),
        ("shield", "shield", "body", 0, 0, 120, 128, (60, 64), SHIELD, None),
    ], "animation", {"shield": {"scale": pulse(1.0, 1.2, 1.35),
                                "translate": keys("translate", [(0, 0, 0), (0.5, 0, 8), (1.0, 0, 0)])},
                     "body": {"scale": pulse(1.0, 1.6, 1.8)}},
        {"glow": {"color": keys("color", [(0, "ffffff80"), (0.5, "ffffffff"), (1.0, "ffffff80")])}}))

    figures.append(icon("SpineAnimation/Miltiplayer/Multiplayer", (250, 250, -125, 0), [
        ("glow", "body", "root", 0, 0, 100, 100, (50, 50), glow_art(50, "#fff1a0d0", "#ffcf4080"), "additive"),
        ("coin", "coin", "body", 0, 0, 100, 100, (50, 50), COIN, None),
    ], "animation", {"coin": {"scale": keys("translate", [(0, 2, 2), (0.2, 0.15, 2), (0.4, 2, 2), (0.6, 0.15, 2), (0.8, 2, 2)])},
                     "body": {"scale": pulse(0.8, 1.1, 1.2)}},
        {"coin": {"color": keys("color", [(0, "ffffffff"), (0.2, "c0a080ff"), (0.4, "ffffffff"), (0.6, "c0a080ff"), (0.8, "ffffffff")])}}))

    figures.append(icon("SpineAnimation/obstacles/Brick/Brick", (270, 370, -135, -185), [
        ("dust", "dust", "body", 0, 40, 100, 100, (50, 50), glow_art(50, "#e0a07860", "#a0604030"), None),
        ("brick", "brick", "body", 0, 0, 120, 64, (60, 32), BRICK, None),
    ], "animation", {"body": {"translate": keys("translate", [(0, 0, 0), (0.25, 0, -10), (0.5, 0, 0)])},
                     "brick": {"rotate": keys("rotate", [(0, 0), (0.25, -180), (0.5, -360)]),
                               "scale": pulse(0.5, 1.9, 2.0)},
                     "dust": {"scale": keys("translate", [(0, 1.2, 2.6), (0.25, 1.5, 3.0), (0.5, 1.2, 2.6)]),
                              "translate": keys("translate", [(0, 0, 0), (0.25, 0, 12), (0.5, 0, 0)])}},
        {"dust": {"color": keys("color", [(0, "ffffffff"), (0.25, "ffffff80"), (0.5, "ffffffff")])}}))

    figures.append(icon("SpineAnimation/obstacles/BrickNotification/Brick_Notification", (200, 200, -100, -100), [
        ("glow", "glow", "body", 0, 0, 100, 100, (50, 50), glow_art(50, "#ffe082c0", "#ff6f0060"), "additive"),
        ("sign", "sign", "body", 0, 0, 100, 94, (50, 50), WARNING, None),
    ], "animation", {"sign": {"scale": pulse(0.4, 1.5, 1.7)}, "glow": {"scale": pulse(0.4, 1.6, 2.0)},
                     "body": {"translate": keys("translate", [(0, 0, 0), (0.2, 0, 4), (0.4, 0, 0)])}},
        {"sign": {"color": keys("color", [(0, "ffffffff"), (0.2, "ffffff50"), (0.4, "ffffffff")])},
         "glow": {"color": keys("color", [(0, "ffffffff"), (0.2, "ffffff00"), (0.4, "ffffffff")])}}))

    hearts = Figure("SpineAnimation/CrazyFemaleFans/hearts/Hearts", (200, 150, -100, 240), 1.0, res=2.0)
    hearts.bone("body", "root", 0, 315)
    hearts.part("heart", 44, 40, (22, 20), heart_art(1.1))
    bones, slots = {}, {}
    for i, (dx, delay) in enumerate(((-50, 0.0), (0, 0.4), (50, 0.8))):
        name = f"heart{i}"
        hearts.bone(name, "body", dx, -50)
        hearts.slot(name, name, "heart")
        t0, t1 = delay, delay + 0.4
        bones[name] = {"translate": keys("translate", [(0, 0, 0), (t0, 0, 0), (t1, 10, 100), (1.2, 10, 100)]),
                       "scale": keys("translate", [(0, 0.8, 0.8), (t0, 0.8, 0.8), (t1, 2.0, 2.0), (1.2, 2.0, 2.0)])}
        slots[name] = {"color": keys("color", [(0, "ffffff00"), (t0, "ffffffff"), (t1, "ffffff00"), (1.2, "ffffff00")])}
    hearts.animation("animation", bones, slots)
    figures.append(hearts)

    figures.append(wingy_figure())
    figures.append(blast_figure())
    return figures


# The flights show the hero himself, at his running size: the game puts the wingy heart's root at
# (-60, 36) and the super blast's at (50, 70) in his space, at scale 0.35.
FLIGHT_SCALE = 0.35


def flight_hero(path, box, root, hip, lean):
    k = HERO_PPU / FLIGHT_SCALE
    at = ((hip[0] - root[0]) / FLIGHT_SCALE, (hip[1] - root[1]) / FLIGHT_SCALE)
    return humanoid(path, box, HERO, tail=SCARF, scale=k, hip=at, lean=lean)


def behind(fig, *slots):
    """Moves the named slots (added last) to the start of the draw order, in the given order."""
    for name in reversed(slots):
        entry = next(slot for slot in fig.slots if slot[0] == name)
        fig.slots.remove(entry)
        fig.slots.insert(0, entry)


def wingy_figure():
    """He flies on a pair of wings from his shoulders, a heart glowing behind him."""
    fig = flight_hero("SpineAnimation/powerUpAnim/wingyHeart/WingyHeart", (486, 486, 0, -131),
                      (-60, 36), (RUN_HIP[0] - 0.2 * 64, RUN_HIP[1]), -25)
    fig.part("glow", 100, 100, (50, 50), glow_art(50, "#ffc0d0b0", "#ff4f8a50"))
    fig.part("heart", 80, 72, (40, 36), heart_art(2.1))
    fig.part("wing", 80, 46, (6, 40), wing_art("#ffd6e6"))
    fig.bone("glow", "body", 10, 60)
    fig.bone("heart", "torso", -6, 40)
    # both wings spring from his back and sweep up behind him; the far one darker, a beat later
    for name in ("wingB", "wingF"):
        fig.bone(name, "torso", -16, 58)
        fig.bones[-1]["scaleX"] = -1
    fig.slot("glow", "glow", blend="additive")
    fig.slot("wingB", "wingB", "wing", color="d8a8c0ff")
    fig.slot("heart", "heart")
    fig.slot("wingF", "wingF", "wing")
    behind(fig, "glow", "wingB", "heart")
    # the front wing over his back, drawn after the torso and before the front arm
    wing = next(slot for slot in fig.slots if slot[0] == "wingF")
    fig.slots.remove(wing)
    fig.slots.insert(next(i for i, slot in enumerate(fig.slots) if slot[0] == "head") + 1, wing)
    fig.animation("fly", {
        "wingF": {"rotate": keys("rotate", cycle(0.5, 35, offset=-5)),
                  "scale": keys("translate", [(0, 1.5, 1.5), (0.5, 1.5, 1.5)])},
        "wingB": {"rotate": keys("rotate", cycle(0.5, 35, offset=10, phase=0.08)),
                  "scale": keys("translate", [(0, 1.3, 1.3), (0.5, 1.3, 1.3)])},
        "glow": {"scale": pulse(0.5, 2.6, 3.0)},
        "heart": {"scale": pulse(0.5, 0.9, 1.05)},
        "body": {"translate": keys("translate", bob(0.25, 8) + [(0.5, 0, 0)])},
        "legF": {"rotate": keys("rotate", cycle(0.5, 18, offset=-20))},
        "legB": {"rotate": keys("rotate", cycle(0.5, 18, offset=-35, phase=0.5))},
        "armF": {"rotate": keys("rotate", cycle(0.5, 10, offset=120))},
        "armB": {"rotate": keys("rotate", cycle(0.5, 10, offset=100, phase=0.25))},
        "head": {"rotate": keys("rotate", cycle(0.5, 4, offset=15))},
        "tail": {"rotate": keys("rotate", cycle(0.25, 12, offset=-10))},
    })
    return fig


def blast_figure():
    """He blasts up the shaft curled in a spinning ball inside a comet whose tail points down."""
    fig = flight_hero("SpineAnimation/powerUpAnim/superBlast/SuperBlast", (486, 486, -314, -229),
                      (50, 70), (25, 62), 0)
    fig.part("core", 100, 100, (50, 50), glow_art(50, "#fff8e0ff", "#ff7043c0"))
    fig.part("ring", 100, 100, (50, 50), ["circle 50 50 44 stroke=#fff3a0 width=6 shadow=0,0,6,#ff9800"])
    fig.part("trail", 160, 50, (150, 25), [
        "path M 150,25 C 110,2 40,10 2,25 C 40,40 110,48 150,25 Z fill=linear:0,0,150,0,#ff704300,#ffb347c0,#fff3a0 "])
    # the ball spins about its own middle, above his hip: a "spin" bone there carries the body
    body = next(bone for bone in fig.bones if bone["name"] == "body")
    ball = 28
    fig.bones.insert(fig.bones.index(body), {"name": "spin", "parent": "root", "x": body["x"],
                                             "y": round(body["y"] + ball, 2)})
    body.update({"parent": "spin", "x": 0, "y": -ball})
    spin = fig.bones[fig.bones.index(body) - 1]
    fig.bone("core", "root", spin["x"], spin["y"])
    bones, slots = {"core": {"scale": pulse(0.5, 2.0, 2.2)},
                    "ring": {"scale": pulse(0.25, 0.95, 1.05), "rotate": keys("rotate", [(0, 0), (0.5, -90)])}}, {}
    fig.bone("ring", "core")
    for i, (dx, rot) in enumerate(((0, 90), (-18, 82), (18, 98))):
        name = f"trail{i}"
        fig.bone(name, "core", dx, -20, rotation=rot)
        fig.slot(name, name, "trail", blend="additive")
        bones[name] = {"scale": keys("translate", [(0, 1.1, 0.8), (0.25, 1.5 + 0.2 * i, 0.6), (0.5, 1.1, 0.8)])}
        slots[name] = {"color": keys("color", [(0, "ffffffff"), (0.25, "ffffffa0"), (0.5, "ffffffff")])}
    fig.slot("core", "core", blend="additive")
    fig.slot("ring", "ring", "ring", blend="additive")
    behind(fig, "trail0", "trail1", "trail2", "core", "ring")
    # curled up and spinning: knees to his chest, arms round them
    bones.update({
        "spin": {"rotate": linear_keys("rotate", [(0, 0), (0.25, -180), (0.5, -360)])},
        "legF": {"rotate": keys("rotate", [(0, 115), (0.5, 115)])},
        "legB": {"rotate": keys("rotate", [(0, 100), (0.5, 100)])},
        "armF": {"rotate": keys("rotate", [(0, 70), (0.5, 70)])},
        "armB": {"rotate": keys("rotate", [(0, 55), (0.5, 55)])},
        "torso": {"rotate": keys("rotate", [(0, -35), (0.5, -35)])},
        "head": {"rotate": keys("rotate", [(0, -25), (0.5, -25)])},
        "tail": {"rotate": keys("rotate", cycle(0.25, 20, offset=30))},
    })
    fig.animation("blast", bones, slots)
    return fig


def bird_figure():
    fig = Figure("SpineAnimation/Bird/Bird", (200, 100, -100, -50), 1.0, res=2.0)
    fig.bone("body", "root", 0, 0)
    fig.bone("wingB", "body", -6, 10)
    fig.bone("wingF", "body", 4, 10)
    fig.bone("head", "body", 38, 10)
    fig.part("wing", 80, 46, (8, 40), wing_art("#546e7a"))
    fig.part("bird", 90, 44, (46, 24), [
        "path M 4,20 L 20,14 C 40,4 70,8 80,20 C 72,34 40,40 20,30 Z fill=linear:0,6,0,38,#78909c,#37474f stroke=#1a2228 width=2",
        "ellipse 50 26 20 8 fill=#cfd8dc80"])
    fig.part("beak", 40, 30, (10, 16), [
        "circle 14 15 12 fill=linear:0,3,0,27,#78909c,#37474f stroke=#1a2228 width=2",
        "poly 24,11 38,15 24,20 fill=#ffb300 stroke=#5a3a00 width=1.5",
        "circle 17 12 3 fill=#ffffff", "circle 18 12 1.5 fill=#000000"])
    fig.slot("wingB", "wingB", "wing", color="b0b8c0ff")
    fig.slot("bird", "body")
    fig.slot("head", "head", "beak")
    fig.slot("wingF", "wingF", "wing")
    for name, period in (("2", 0.5), ("3", 0.4), ("5", 0.6)):
        fig.animation(name, {
            "wingF": {"rotate": keys("rotate", [(0, 40), (period / 2, -50), (period, 40)])},
            "wingB": {"rotate": keys("rotate", [(0, 50), (period / 2, -40), (period, 50)])},
            "body": {"translate": keys("translate", [(0, 0, 0), (period / 2, 0, 6), (period, 0, 0)])},
            "head": {"rotate": keys("rotate", cycle(period, 5))},
        })
    return fig


def title_figure():
    # The home scene shows its content box at about half size in the screen's middle; the
    # scene spills past the box so that the dusk shaft fills the whole screen behind the menu.
    fig = Figure("SpineAnimation/MainScreen/skeleton", (1120, 720, -560, -360), 1.0, res=2.0)
    fig.bone("body", "root", 0, 0)
    sky = ["rect 0 0 160 250 fill=linear:0,0,0,250,#0e0a26,#2a1b55,#5a2d72,#c0587a,#ffa066",
           "repeat 8 20 0", "repeat 6 13 23", "circle 6 8 0.5 fill=#ffffffc0",
           "path M 0,250 L 0,214 L 12,214 L 12,204 L 22,204 L 22,218 L 36,218 L 36,198 L 46,198 L 46,214 "
           "L 58,214 L 58,206 L 72,206 L 72,220 L 88,220 L 88,200 L 100,200 L 100,210 L 116,210 L 116,196 "
           "L 124,196 L 124,214 L 138,214 L 138,208 L 150,208 L 150,216 L 160,216 L 160,250 Z "
           "fill=linear:0,196,0,250,#3a1f4f,#1a0e30"]
    fig.part("sky", 160, 250, (80, 125), sky)
    wall = ["rect 0 0 110 360 fill=linear:0,0,110,0,#6e3326,#a2523a,#b45e42",
            "repeat 20 0 18", "line 0,9 110,9 stroke=#5a2a20 width=1",
            "repeat 4 0 90", "rect 0 70 110 8 fill=linear:0,70,0,78,#e3c096,#a97b52 shadow=0,2,3,#00000090"]
    fig.part("wall", 110, 360, (55, 180), wall)
    fig.part("window", 40, 56, (20, 28), [
        "rect 2 2 36 52 3 fill=linear:0,2,0,54,#ffe6a0,#ffb55c,#ff8f3d stroke=#3b1f1c width=3",
        "line 20,2 20,54 stroke=#3b1f1c width=2", "line 2,26 38,26 stroke=#3b1f1c width=2"])
    fig.part("moon", 120, 120, (60, 60), [
        "circle 60 60 58 fill=radial:60,60,58,#fff6d890,#ffe7a840,#ffe7a800",
        "circle 60 60 30 fill=radial:60,60,30,#fffbe8,#ffe7a8"])
    fig.part("cloud", 160, 50, (80, 25), [
        "path M 10,44 C 0,44 0,28 14,28 C 14,14 36,10 46,20 C 54,4 86,4 94,20 C 110,12 132,18 130,32 "
        "C 150,30 158,44 146,44 Z fill=linear:0,8,0,44,#ff9a8a90,#8a4a8a70"])
    fig.part("title", 500, 130, (250, 65), [
        "text \"BRONTAIL\" 250 68 110 stroke=#4a0a3a width=12 shadow=0,6,8,#000000b0",
        "text \"BRONTAIL\" 250 68 110 fill=linear:0,20,0,116,#fffbd0,#ffd23f,#ff7a2a"])
    fig.bone("sky", "body")
    fig.bone("moon", "body", 330, 820)
    fig.bone("cloud", "body", -260, 700)
    fig.bone("title", "body", 0, 500)
    fig.slot("sky", "sky")
    fig.slot("moon", "moon", blend="additive")
    fig.slot("cloud", "cloud")
    bones = {
        "sky": {"scale": keys("translate", [(0, 10, 10), (2.0, 10, 10)])},
        "title": {"translate": keys("translate", [(0, 0, 0), (1.0, 0, 20), (2.0, 0, 0)]),
                  "scale": keys("translate", [(0, 2.0, 2.0), (1.0, 2.1, 2.1), (2.0, 2.0, 2.0)])},
        "cloud": {"translate": keys("translate", [(0, 0, 0), (1.0, 90, 6), (2.0, 0, 0)]),
                  "scale": keys("translate", [(0, 2.4, 2.4), (2.0, 2.4, 2.4)])},
        "moon": {"scale": keys("translate", [(0, 2.2, 2.2), (1.0, 2.5, 2.5), (2.0, 2.2, 2.2)])},
    }
    slots, count = {}, 0
    for side, wx in (("L", -658), ("R", 658)):
        # Six tiles of 720 reach 2160 either way of the middle (1080 design points at the
        # scene's half size): the whole screen's height on phones up to 9:21 and beyond.
        for tile, ty in enumerate((-1800, -1080, -360, 360, 1080, 1800)):
            name = f"wall{side}{tile}"
            fig.bone(name, "body", wx, ty)
            fig.slot(name, name, "wall")
            bones[name] = {"scale": keys("translate", [(0, 2 if side == "L" else -2, 2), (2.0, 2 if side == "L" else -2, 2)])}
            for row in range(4):
                window = f"window{side}{tile}{row}"
                fig.bone(window, "body", wx, ty + 360 - 50 - 180 * row - 45)
                fig.slot(window, window, "window")
                bones[window] = {"scale": keys("translate", [(0, 1.6, 1.6), (2.0, 1.6, 1.6)])}
                dim = 0.3 + 0.2 * (count % 7)
                count += 1
                if count % 3:
                    continue  # most windows stay lit; every third flickers
                slots[window] = {"color": keys("color", [(0, "ffffffff"), (dim, "ffffff60"),
                                                         (min(dim + 0.4, 2.0), "ffffffff"), (2.0, "ffffffff")])}
    fig.slot("title", "title")
    fig.animation("animation", bones, slots)
    return fig


# ---- the story's comic panels ---------------------------------------------------------------
# The panels draw the run's own figures, posed: each part's drawing is placed (moved, turned,
# mirrored, scaled) where its bone puts it, through the baker's "place".

def matmul(m, n):
    a, b, c, d, e, f = m
    g, h, i, j, k, l = n
    return (a * g + b * j, a * h + b * k, a * i + b * l + c, d * g + e * j, d * h + e * k, d * i + e * l + f)


def local_matrix(x, y, rotation, sx, sy):
    r = math.radians(rotation)
    cos, sin = math.cos(r), math.sin(r)
    return (cos * sx, -sin * sy, x, sin * sx, cos * sy, y)


def sample(timeline, t, default):
    """A timeline's value at t, straight between keys (the panels need no easing)."""
    if not timeline:
        return default
    pick = (lambda key: key["angle"]) if "angle" in timeline[0] else (lambda key: (key["x"], key["y"]))
    if t <= timeline[0]["time"]:
        return pick(timeline[0])
    for a, b in zip(timeline, timeline[1:]):
        if t <= b["time"]:
            u = (t - a["time"]) / (b["time"] - a["time"]) if b["time"] > a["time"] else 0
            va, vb = pick(a), pick(b)
            if isinstance(va, tuple):
                return tuple(p + (q - p) * u for p, q in zip(va, vb))
            return va + (vb - va) * u
    return pick(timeline[-1])


def posed_world(fig, animation=None, t=0.0, pose=None):
    """Every bone's world matrix (y up) at time t of an animation, with `pose` (bone -> added
    rotation) over it."""
    timelines = fig.animations[animation]["bones"] if animation else {}
    world = {}
    for bone in fig.bones:
        lines = timelines.get(bone["name"], {})
        rotation = bone.get("rotation", 0) + sample(lines.get("rotate"), t, 0) + (pose or {}).get(bone["name"], 0)
        dx, dy = sample(lines.get("translate"), t, (0, 0))
        kx, ky = sample(lines.get("scale"), t, (1, 1))
        m = local_matrix(bone.get("x", 0) + dx, bone.get("y", 0) + dy, rotation,
                         bone.get("scaleX", 1) * kx, bone.get("scaleY", 1) * ky)
        parent = bone.get("parent")
        world[bone["name"]] = matmul(world[parent], m) if parent else m
    return world


def draw_posed(fig, at, size, facing=1, animation=None, t=0.0, pose=None, skip=()):
    """Art lines of the figure with its hip at `at` (panel pixels), `size` pixels per base unit,
    facing right (1) or left (-1)."""
    world = posed_world(fig, animation, t, pose)
    hip = world["body"]
    k = math.hypot(world["root"][0], world["root"][3])
    zoom = size / k
    panel = (facing * zoom, 0, at[0] - facing * zoom * hip[2], 0, -zoom, at[1] + zoom * hip[5])
    lines = []
    for slot, bone, part, color, _blend in fig.slots:
        if slot in skip or (color and color.endswith("00")):
            continue
        w, h, (px, py), art = fig.parts[part]
        ks = fig.part_scale.get(part, 1.0)
        m = matmul(matmul(panel, world[bone]), (ks, 0, -ks * px, 0, -ks, ks * py))
        a, b, c, d, e, f = m
        det = a * e - b * d
        scale = math.sqrt(abs(det))
        if det > 0:
            degrees = math.degrees(math.atan2(d, a))
            lines.append(f"place {scale:.4f} {c:.2f} {f:.2f} {degrees:.2f}")
        else:
            degrees = math.degrees(math.atan2(-d, -a))
            lines.append(f"place {scale:.4f} {c:.2f} {f:.2f} {degrees:.2f} mirror")
        lines.extend(tinted(art, color) if color and color != "ffffffff" else art)
    lines.append("place 1 0 0")
    return lines


def tinted(art, color):
    """The drawing with every colour multiplied by a slot's tint (the far limbs' shade)."""
    k = [int(color[i:i + 2], 16) / 255 for i in (0, 2, 4)]

    def shade_one(match):
        hex_ = match.group(1)
        rgb = "".join("%02x" % round(int(hex_[2 * i:2 * i + 2], 16) * k[i]) for i in range(3))
        return "#" + rgb + hex_[6:]
    return [re.sub(r"#([0-9a-fA-F]{6}(?:[0-9a-fA-F]{2})?)\b", shade_one, line) for line in art]


def bubble(x, y, w, h, tail, words, size, colour="#1a0f2e"):
    """A speech bubble with its tail pointing at `tail`."""
    tx, ty = tail
    return [f"path M {x + w * 0.35:.0f},{y + h - 2} L {tx},{ty} L {x + w * 0.55:.0f},{y + h - 2} Z fill=#ffffff stroke=#1a0f2e width=3",
            f"rect {x} {y} {w} {h} {h / 2.4:.0f} fill=#ffffff stroke=#1a0f2e width=3 shadow=0,3,4,#00000060",
            f"rect {x + w * 0.35 + 2:.0f} {y + h - 8} {w * 0.2 - 4:.0f} 8 fill=#ffffff",
            f"text \"{words}\" {x + w / 2:.0f} {y + h / 2 + 1:.0f} {size} fill={colour} font=round"]


def comic_art():
    """The five panels of the story, with the hero, the villain, the girl and the paparazzi as
    the run draws them."""
    hero = humanoid("comic/hero", (200, 200, -100, -100), HERO, tail=SCARF, scale=1.0, hip=(0, 0))
    hero.animation("run", run_cycle(0.56))
    girl = humanoid("comic/girl", (200, 200, -100, -100), GIRL, build=GIRL_BUILD, scale=1.0, hip=(0, 0))
    figures = {fig.path: fig for fig in obstacle_figures()}
    villain = figures["SpineAnimation/obstacles/VillianWithGirl/Villain_Girl"]
    laser = figures["SpineAnimation/obstacles/LaserMan/LaserMan/Laser Villain"]
    flyer = figures["SpineAnimation/obstacles/paparazziFly/knifeVillian/Villian"]
    frame = "rect 4 4 672 372 14 stroke=#1a0f2e width=8"
    skyline = ("path M 4,376 L 4,270 L 90,270 L 90,220 L 170,220 L 170,300 L 250,300 L 250,190 L 330,190 "
               "L 330,280 L 420,280 L 420,240 L 500,240 L 500,310 L 676,310 L 676,376 Z fill=#2a1640")
    windows = ["repeat 4 18 0", "repeat 5 0 22", "rect 264 206 8 10 fill=#ffc86a",
               "repeat 3 20 0", "repeat 3 0 22", "rect 104 236 8 10 fill=#ffc86a"]
    art = []

    # 1: a quiet evening on the rooftop, the two of them (drawn from 48 points down: the first
    # page lifts this panel until a tenth of it is above the screen)
    art += ["\nframe Comic01.png",
            "rect 4 48 672 328 14 fill=linear:0,48,0,376,#1a1240,#4a2a72,#c0587a,#ff9a62",
            "circle 150 130 40 fill=#ffefc0 shadow=0,0,30,#fff1c0",
            "place 1 0 40", skyline, *windows, "place 1 0 0",
            "rect 300 318 376 58 fill=linear:0,318,0,376,#4a2a4a,#2a1630",
            "rect 300 312 376 10 fill=#6a3a5a"]
    art += draw_posed(girl, (530, 262), 0.95, facing=-1, pose={"armF": 30, "armB": -20, "head": 8})
    art += draw_posed(hero, (430, 244), 1.05, pose={"armF": 150, "armB": -15, "legF": 8, "legB": -6, "head": 6})
    art += bubble(300, 66, 220, 56, (420, 110), "WHAT A VIEW!", 26)
    art += ["rect 4 48 672 328 14 stroke=#1a0f2e width=8"]

    # 2: the villain snatches her
    art += ["\nframe Comic02.png",
            "rect 4 4 672 372 14 fill=linear:0,4,0,376,#2a1240,#6a2050,#b03a4a",
            "star 380 190 260 130 14 fill=#ff5a4a40"]
    art += draw_posed(villain, (400, 206), 1.05, facing=-1, animation="animation", t=0.2)
    art += draw_posed(hero, (130, 220), 1.0, pose={"armF": 95, "armB": 60, "legF": 35, "legB": -30, "torso": -12})
    art += bubble(440, 28, 190, 64, (360, 196), "HELP!", 40, colour="#e0304a")
    art += [frame]

    # 3: he leaps across the shaft after them
    art += ["\nframe Comic03.png",
            "rect 4 4 672 372 14 fill=linear:0,4,0,376,#120d2e,#3a2266,#8a3a78",
            "rect 4 4 90 372 fill=linear:0,0,90,0,#6e3326,#a2523a",
            "rect 586 4 90 372 fill=linear:0,0,90,0,#a2523a,#6e3326",
            "repeat 4 0 90", "rect 30 30 36 50 3 fill=#ffc86a stroke=#3b1f1c width=3",
            "repeat 4 0 90", "rect 614 30 36 50 3 fill=#ffc86a stroke=#3b1f1c width=3",
            "repeat 4 46 -22", "circle 150 300 10 fill=#ffffff30",
            "path M 100,330 C 220,170 420,150 560,220 stroke=#ffffff40 width=6"]
    art += draw_posed(hero, (380, 196), 0.9, pose={"body": -62, "armF": 160, "armB": 140, "legF": -20,
                                                   "legB": -45, "torso": 4, "head": 30})
    art += ["text \"JUMP!\" 230 80 64 fill=#ffd23f stroke=#6a2a08 width=3", frame]

    # 4: the paparazzi close in, cameras flashing
    art += ["\nframe Comic04.png",
            "rect 4 4 672 372 14 fill=linear:0,4,0,376,#1a1240,#3a2266,#6a2f78",
            "star 250 112 110 40 12 fill=#ffffffb0", "star 470 150 90 34 12 fill=#ffffff90"]
    art += draw_posed(laser, (170, 214), 1.0, facing=1, animation="animation", t=0.3)
    art += draw_posed(flyer, (500, 196), 1.0, facing=-1, animation="Fly", t=0.1)
    art += ["text \"FLASH!\" 340 330 54 fill=#ffffff stroke=#1a0f2e width=3", frame]

    # 5: together again, hearts all round; the lower right corner is left to the SKIP button
    notch = ("path M 18,4 L 662,4 C 670,4 676,10 676,18 L 676,210 C 676,218 670,224 662,224 L 372,224 "
             "C 362,224 352,230 352,242 L 352,362 C 352,370 346,376 338,376 L 18,376 C 10,376 4,370 4,362 "
             "L 4,18 C 4,10 10,4 18,4 Z")
    art += ["\nframe Comic05.png",
            f"{notch} fill=linear:0,4,0,376,#ff9a62,#ffb88a,#ffd8b0",
            "circle 200 180 140 fill=radial:200,180,140,#ffffffa0,#ffffff00"]
    art += draw_posed(hero, (200, 244), 0.95, pose={"armF": 40, "armB": -10, "head": -4})
    art += draw_posed(girl, (292, 262), 0.95, facing=-1, pose={"armF": 60, "armB": 20, "head": 10})
    for x, y, k in ((236, 58, 1.1), (320, 88, 0.8), (150, 96, 0.7)):
        art += [f"place {k} {x} {y}"] + heart_art(1.0) + ["place 1 0 0"]
    art += ["text \"MY HERO!\" 520 120 60 fill=#e0304a stroke=#ffffff width=3",
            f"{notch} stroke=#1a0f2e width=8"]
    return art


# ---- output ---------------------------------------------------------------------------------

def pack(fig):
    """Shelf-packs the parts at their drawn size; returns {part: (x, y, w, h)} and the page."""
    placed, x, y, shelf, width = {}, PADDING, PADDING, 0, 0
    order = sorted(fig.parts, key=lambda n: -fig.parts[n][1])
    drawn = fig.scale * fig.res
    page_width = max(PAGE_WIDTH, max(math.ceil(fig.parts[n][0] * drawn) + 2 * PADDING for n in order))
    for name in order:
        w = math.ceil(fig.parts[name][0] * drawn)
        h = math.ceil(fig.parts[name][1] * drawn)
        if x + w + PADDING > page_width:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        placed[name] = (x, y, w, h)
        x += w + PADDING
        shelf = max(shelf, h)
        width = max(width, x)
    return placed, (width, y + shelf + PADDING)


def page_name(fig):
    return fig.path + ".png"


def write(fig, art):
    placed, page = pack(fig)
    folder, base = os.path.split(fig.path)
    atlas = [base + ".png", f"size: {page[0]},{page[1]}", "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    art.append(f"\nframe {quote(page_name(fig))}")
    for name in sorted(placed):
        x, y, w, h = placed[name]
        atlas += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
        art.append(f"place {fig.scale * fig.res:.4f} {x} {y}")
        art.extend(fig.parts[name][3])
    skins = {}
    for slot, _bone, part, _color, _blend in fig.slots:
        w, h, (px, py), _art = fig.parts[part]
        k = fig.part_scale.get(part, 1.0)
        skins[slot] = {part: {"x": round(k * (w / 2 - px), 2), "y": round(k * (py - h / 2), 2), "width": w, "height": h}}
        if k != 1.0:
            skins[slot][part].update({"scaleX": k, "scaleY": k})
    slots = []
    for slot, bone, part, color, blend in fig.slots:
        entry = {"name": slot, "bone": bone, "attachment": part}
        if color:
            entry["color"] = color
        if blend:
            entry["blend"] = blend
        slots.append(entry)
    animations = {}
    for name, anim in fig.animations.items():
        entry = {"bones": anim["bones"]}
        if anim["slots"]:
            entry["slots"] = anim["slots"]
        animations[name] = entry
    w, h, x, y = fig.box
    data = {"skeleton": {"width": w, "height": h, "x": x, "y": y, "images": "./"}, "bones": fig.bones,
            "slots": slots, "skins": {"default": skins}, "animations": animations}
    target = os.path.join(CONTENT, folder)
    emit(os.path.join(target, base + ".json"), json.dumps(data, indent=1) + "\n")
    emit(os.path.join(target, base + ".atlas"), "\n".join(atlas) + "\n")
    return page


def quote(name):
    return f'"{name}"' if " " in name else name


def main():
    figures = hero_figures() + obstacle_figures() + [monkey_figure()] + effect_figures() + [bird_figure(),
                                                                                            title_figure()]
    art = ["# Skeleton pages: each skeleton's parts laid out in its page, one place per part.",
           "# Written by tools/skeletons/make_skeletons.py with the .json and .atlas it describes;",
           "# edit the figures there, not here."]
    pages = {page_name(fig): write(fig, art) for fig in figures}
    emit(ART_FILE, "\n".join(art) + "\n")
    emit(STORY_FILE, "\n".join(["# The story's comic panels: the run's figures, posed part by part.",
                                "# Written by tools/skeletons/make_skeletons.py; edit the panels there, not here."]
                               + comic_art()) + "\n")
    if update_frames(pages):
        return 1
    for path in STALE:
        print(f"make_skeletons: {os.path.relpath(path, ROOT)} differs from its figure; "
              "run tools/skeletons/make_skeletons.py", file=sys.stderr)
    return 1 if STALE else 0


CHECK = "--check" in sys.argv[1:]  # compare the outputs with the files instead of writing
STALE = []


def emit(path, text):
    """Writes `text` to `path`, or with --check notes the path when its content differs."""
    if CHECK:
        try:
            with open(path) as current:
                same = current.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(path)
        return
    with open(path, "w") as out:
        out.write(text)


def update_frames(pages):
    """Sets the size of each page's row in frames.txt; fails when a page has no row."""
    with open(FRAMES_FILE) as source:
        lines = source.read().split("\n")
    listed = set()
    for i, line in enumerate(lines):
        fields = shlex.split(line) if line.startswith("image ") else []
        if len(fields) >= 5 and fields[1] in pages:
            width, height = pages[fields[1]]
            lines[i] = f"image {quote(fields[1])} {width} {height} {fields[4]} art"
            listed.add(fields[1])
    missing = sorted(set(pages) - listed)
    if missing:
        print("make_skeletons: no frames.txt row for " + ", ".join(missing), file=sys.stderr)
        return 1
    emit(FRAMES_FILE, "\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
