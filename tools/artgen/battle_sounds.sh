#!/bin/sh
# Draws the placeholder sounds of the battle (hits, dodge, skill, win, lose and the button click)
# into Resources/audio with sox. Run by hand when they change: tools/artgen/battle_sounds.sh
set -e
out="${1:-$(dirname "$0")/../../Resources/audio}"
mkdir -p "$out"
mk() { name="$1"; shift; sox -n -r 22050 -c 1 -C 0 "$out/$name" "$@"; }
mk click.ogg synth 0.06 sine 1200 fade 0 0.06 0.04 vol 0.5
mk page.ogg synth 0.25 pinknoise fade 0 0.25 0.2 vol 0.4                      # dodged: a swish
mk open.ogg synth 0.18 square 110 fade 0 0.18 0.15 vol 0.6                    # plain hit: a thud
mk skill_hit.ogg synth 0.35 sawtooth 220-880 fade 0 0.35 0.25 vol 0.5         # skill hit: a rising strike
mk win.ogg synth 0.15 sine 523 : synth 0.15 sine 659 : synth 0.4 sine 784 fade 0 0.4 0.3 vol 0.6
mk lose.ogg synth 0.2 sine 392 : synth 0.2 sine 330 : synth 0.5 sine 262 fade 0 0.5 0.4 vol 0.6
