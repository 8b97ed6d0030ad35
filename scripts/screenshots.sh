#!/bin/bash
# scripts/screenshots.sh [FOLDER]
# Plays the game without a window, and makes the README's three strips of screens in docs/screenshots, or in FOLDER.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "$0")")")
out=$(readlink -m "${1:-$root/docs/screenshots}")
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"

install_missing play screenshots
build release quorvel-drive resources >&2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# drive LEVELS_WON: takes such a player to the title, then follows the commands on standard input. The clock is also the
# seed, so every run plays alike.
drive() {
    local won=$1 level item
    {
        echo "set missioncomplete int $won"
        echo "set CurrentMissionPlaying int $((won + 1))"
        echo "set MapNumber packed $((won / 50 + 1))"
        echo "set coin packed 1240"
        for ((level = 1; level <= won; ++level)); do
            echo "set missionnumberstar$level packed $((level % 3 ? 3 : 2))"
        done
        for item in {1..9}; do
            echo "set UnclockItem$item bool true"
            echo "set itemgame$item packed $((item % 4 + 2))"
        done
        printf '%s\n' 'wait playBtn' 'wait 2'
        cat
    } | "$root/build/release/bin/quorvel-drive" --data "$(mktemp -d -p "$scratch")" --size 720x1280 \
        --clock 2027-03-01T09:00:00Z
}

# The calendar opens by itself on the day's first map.
to_calendar=$'tap playBtn\nwait btnClaim\nwait 1.5'
to_map=$to_calendar$'\ntap btnClose\nwait 1'

# strip NAME SHOT...
strip() {
    local name=$1
    shift
    convert "${@/%/.png}" -resize x680 -background white -splice 8x0 +append +repage -chop 8x0 \
        -strip -define jpeg:extent=250KB "$out/$name.jpg"
}

drive 11 <<END
shot title.png
$to_map
shot map.png
level 42
wait 3
# The magic bomb, from the item bar onto a fruit.
drag 360 66 512 792
wait 0.2
shot blast.png
END

drive 1 <<END
$to_map
level 2
# A seed with which the bot earns three stars.
autoplay 12
wait nextBtn
wait 2.6
shot win.png
END

worlds=()
for won in 26 72 122 172 222; do
    drive $won <<<"$to_map"$'\n'"shot world$won.png"
    worlds+=("world$won")
done

drive 34 <<END
$to_calendar
shot calendar.png
tap btnClose
wait 1
tap btnCoinAdd
wait 1
shot shop.png
tap backBtn
wait 1
tap btnSlot
wait 1
tap btnSpin
wait 9
shot slot.png
tap btnBack
wait 1
tap level35
wait 3
shot leaderboard.png
END

mkdir -p "$out"
strip play title map blast win
strip worlds "${worlds[@]}"
strip around shop calendar slot leaderboard
