#!/usr/bin/env bash
# Writes one contact sheet per skeleton: a row per animation, a few poses of it side by side,
# posed and drawn by the desktop's skeleton viewer (no display needed) and joined with
# ImageMagick. Usage: tools/skeletons/pose_sheets.sh [build folder] [output folder]
set -euo pipefail
build=${1:-build/default}
out=${2:-$build/contact/skeletons}
viewer=$build/desktop/brontail-desktop
assets=$build/assets
poses=(2 8 14 20 26 34)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find "$assets/SpineAnimation" -name '*.json' | sort | while read -r json; do
    name=$(realpath --relative-to="$assets/SpineAnimation" "${json%.json}")
    rows=()
    for animation in $(python3 -c 'import json,sys; print(" ".join(json.load(open(sys.argv[1]))["animations"]))' "$json"); do
        shots=()
        for frames in "${poses[@]}"; do
            shot="$work/${#rows[@]}-$frames.png"
            "$viewer" --skeleton "$json" --animation "$animation" --frame 240x240 --frames "$frames" \
                --screenshot "$shot" >/dev/null
            shots+=("$shot")
        done
        row="$work/row${#rows[@]}.png"
        montage "${shots[@]}" -tile "${#shots[@]}x1" -geometry +2+2 -background '#30304a' "$row"
        rows+=("$row")
    done
    sheet="$out/${name//\//_}.png"
    sheet=${sheet// /_}
    montage "${rows[@]}" -tile 1x -geometry +0+0 -background '#30304a' -title "$name" -fill white "$sheet"
    echo "$sheet"
done

# The cast side by side, one pose each (each fitted to its cell by the viewer), so that their
# silhouettes can be told apart at a glance: lineup.png.
cast=(
    "velmaro/velmaroRun/skeleton.json animation hero"
    "velmaro/velmaroJump/Jump.json animation hero-leap"
    "powerUpAnim/wingyHeart/WingyHeart.json fly wingy-heart"
    "powerUpAnim/superBlast/SuperBlast.json blast super-blast"
    "obstacles/Monkey/skeleton.json Run monkey"
    "obstacles/VillianWithGirl/Villain_Girl.json animation villain-and-girl"
    "obstacles/LaserMan/LaserMan/Laser Villain.json animation paparazzo"
    "obstacles/paparazziFly/knifeVillian/Villian.json Fly flying-paparazzo"
    "obstacles/ThiefAunty/Thief/Thief.json Jump thief"
    "obstacles/Aunty_Love/Aunty_Throwing.json animation aunty"
    "obstacles/Happy Girl/Happy_Girl.json animation girl"
    "CrazyFemaleFans/flash/skeleton.json animation fan"
)
shots=()
for entry in "${cast[@]}"; do
    read -r -a fields <<<"$entry"
    label=${fields[-1]}
    animation=${fields[-2]}
    json="$assets/SpineAnimation/${entry% "$animation"*}"
    shot="$work/cast-$label.png"
    "$viewer" --skeleton "$json" --animation "$animation" --frame 240x240 --frames 8 --screenshot "$shot" >/dev/null
    convert "$shot" -gravity south -background '#30304a' -splice 0x20 -fill white -annotate +0+2 "$label" "$shot"
    shots+=("$shot")
done
montage "${shots[@]}" -tile 6x -geometry +2+2 -background '#30304a' "$out/lineup.png"
echo "$out/lineup.png"
