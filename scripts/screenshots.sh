#!/usr/bin/env bash
# Saves a screenshot of every screen into a folder (default out/screens), headless, so that
# anyone can look at the game after a change: scripts/screenshots.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/screens}
mkdir -p "$out"
halves=build/release/halves
[ -x "$halves" ] || { cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null; cmake --build build/release -j"$(nproc)" --target halves; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # name frame prefs-lang extra-args... ; input script on stdin
    local name=$1 frame=$2 lang=$3
    shift 3
    cat >"$work/$name.script"
    if [ "$lang" = fr ]; then printf 'lang = "fr"\n' >"$work/$name.prefs"; else : >"$work/$name.prefs"; fi
    # Further preference lines, for screens that need them (a computer opponent).
    printf '%s' "${extra_prefs:-}" >>"$work/$name.prefs"
    "$halves" --headless --seed 1 --prefs "$work/$name.prefs" --input "$work/$name.script" \
        --screenshot "$out/$name.png" --at-frame "$frame" "$@"
    echo "$out/$name.png"
}

shot menu 60 en </dev/null
shot menu-fr 60 fr </dev/null
shot settings 140 en <<<'60 click SettingsButton'
shot settings-fr 140 fr <<<'60 click SettingsButton'
shot credits 400 en <<<'60 click CreditsButton'
for game in 1:paddleball 2:starship 3:shootout 4:fruitmatch; do
    scene=${game%%:*} name=${game#*:}
    shot "$name-help" 80 en --scene "$scene" </dev/null
    shot "$name-pause" 260 en --scene "$scene" <<<$'100 click HelpCloseButton\n180 click PauseButton'
    shot "$name-play" 700 en --scene "$scene" --autoplay both </dev/null
done
shot paddleball-win 7600 en --scene 1 --autoplay both --seed 4 </dev/null
shot fruitmatch-scores 2420 en --scene 4 --autoplay both --seed 3 </dev/null
shot shootout-count 330 en --scene 3 --autoplay both </dev/null
shot shootout-fire 440 en --scene 3 --autoplay both </dev/null
shot shootout-good-shot 450 en --scene 3 --autoplay both </dev/null
shot shootout-bad-shot 1205 en --scene 3 --autoplay both </dev/null
shot shootout-fade 560 en --scene 3 --autoplay both </dev/null
shot shootout-win 4500 en --scene 3 --autoplay both </dev/null
shot starship-win 4300 en --scene 2 --autoplay both </dev/null
# Alone against the computer (easy): its help panel, and a match the person wins by firing
# soon after each of the first five fire pictures of seed 2.
extra_prefs=$'opponent = 1\n' shot computer-help 80 en --scene 3 </dev/null
fires=$'611 key A down\n614 key A up\n1588 key A down\n1591 key A up\n2450 key A down\n2453 key A up'
fires+=$'\n3372 key A down\n3375 key A up\n4075 key A down\n4078 key A up'
for lang in en fr; do
    name=computer-you-win
    [ "$lang" = fr ] && name=computer-you-win-fr
    extra_prefs=$'opponent = 1\nhelpMenus = 0\n' shot "$name" 4560 "$lang" --scene 3 --seed 2 <<<"$fires"
done
# A head start: left in paddle-ball and fruit-match, right in starship and shoot-out, one step
# and two; each game's help panel says it.
for game in 1:paddleball:-2 2:starship:1 3:shootout:2 4:fruitmatch:-1; do
    IFS=: read -r scene name lead <<<"$game"
    extra_prefs="headStart = $lead"$'\n' shot "$name-head-start-help" 80 en --scene "$scene" </dev/null
    extra_prefs="headStart = $lead"$'\nhelpMenus = 0\n' shot "$name-head-start" 60 fr --scene "$scene" </dev/null
done
# The party: its panel, a tally after a fruit-match tie and the champion of seed 6, and the card
# and panel of a series kept from an earlier run.
for lang in en fr; do
    suffix=
    [ "$lang" = fr ] && suffix=-fr
    shot "party-panel$suffix" 120 "$lang" <<<'70 click PartyButton'
    shot "party-tally$suffix" 13480 "$lang" --party 3 --autoplay both --seed 6 </dev/null
    shot "party-champion$suffix" 29560 "$lang" --party 3 --autoplay both --seed 6 </dev/null
    extra_prefs=$'party = "3 2 1L:5:3 4R:6:7 3L:5:0"\n' shot "party-kept$suffix" 60 "$lang" </dev/null
    extra_prefs=$'party = "3 2 1L:5:3 4R:6:7 3L:5:0"\nopponent = 3\n' \
        shot "party-kept-panel$suffix" 120 "$lang" <<<'70 click PartyButton'
done
# Two gamepads: the focus ring on the menu and on the settings' Vibration row, and the help
# panel's pads beside the fingers.
pads=$'1 pad 3 connected\n1 pad 4 connected\n'
tap() { printf '%s pad 3 %s down\n%s pad 3 %s up\n' "$1" "$2" $(($1 + 1)) "$2"; }
shot pads-menu 80 en <<<"$pads$(tap 60 dpright; tap 64 dpright)"
settings="$(tap 60 dpdown; tap 64 dpdown; tap 68 a; for f in 150 154 158 162; do tap $f dpdown; done)"
shot pads-settings 180 en <<<"$pads$settings"
shot pads-settings-fr 180 fr <<<"$pads$settings"
shot pads-help 150 en --scene 2 <<<"$pads"
