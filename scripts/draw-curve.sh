#!/bin/bash
# quorvel-levels rate | scripts/draw-curve.sh > docs/difficulty.svg
# Draws how often the bot won each level, and the mean of each page of the map.
set -euo pipefail

awk -F, -v levels=250 -v perPage=50 -v least=15 '
function x(level) { return 50 + 3.2 * level }
function y(percent) { return 340 - 3 * percent }
function line(class, x1, y1, x2, y2) {
    printf "<path class=\"%s\" d=\"M%.1f %.1fL%.1f %.1f\"/>\n", class, x1, y1, x2, y2
}
function text(class, atX, atY, words) {
    printf "<text class=\"%s\" x=\"%.1f\" y=\"%.1f\">%s</text>\n", class, atX, atY, words
}

NR > 1 { games = $2; share[$1] = 100 * $3 / $2 }

END {
    for (level = 1; level <= levels; ++level) {
        if (level in share) continue
        print "draw-curve.sh: level " level " was not rated" > "/dev/stderr"
        exit 1
    }

    print "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"880\" height=\"390\" font-family=\"sans-serif\" font-size=\"13\">"
    print "<style>text{fill:#333;text-anchor:middle} .axis{text-anchor:end} .page{fill:#c2410c;font-weight:bold}"
    print ".grid{stroke:#ddd} .level{stroke:#6aa84f;stroke-width:2.2} .mean{stroke:#c2410c;stroke-width:3}"
    print ".least{stroke:#333;stroke-dasharray:5 4}</style>"
    print "<rect width=\"880\" height=\"390\" fill=\"#fff\"/>"
    text("title", x(levels / 2), 22, "Games that the bot wins without items, of " games " on each level")

    for (percent = 0; percent <= 100; percent += 25) {
        line("grid", x(0), y(percent), x(levels + 1), y(percent))
        text("axis", x(0) - 6, y(percent) + 4, percent "%")
    }
    for (level = 1; level <= levels; ++level) line("level", x(level), y(0), x(level), y(share[level]))
    line("least", x(0), y(least), x(levels + 1), y(least))
    text("axis", x(0) - 6, y(least) + 4, least "%")

    for (first = 1; first <= levels; first += perPage) {
        last = first + perPage - 1
        mean = 0
        for (level = first; level <= last; ++level) mean += share[level] / perPage
        line("mean", x(first), y(mean), x(last), y(mean))
        text("range", x((first + last) / 2), y(0) + 20, "levels " first " to " last)
        text("page", x((first + last) / 2), y(0) + 38, sprintf("mean %.0f%%", mean))
    }
    print "</svg>"
}' "$@"
