#!/usr/bin/env bash
# xterm at the size it opens with, 80 x 24: the whole screen, one row up
# (the page label in the frame's top line), the card, a click on a name,
# and clicks in the F9 box, all on the rows where they show. A taller
# window shows the margin below the screen black, not in xterm's white.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xlib.sh"

grey=#A8A8A8 blue=#0000AF green=#00AF00 cyan=#00AFAF  # EGA as the nearest of 256
cp "$E2E_BUILD/NPN.wrk" "$E2E_DIR/NPN.wrk"  # the sample: F9 on КТ315А has rows
X_ROWS=24
x_start_display
x_start_term -- TERM=xterm-256color
# The first name (screen row 3) on window row 2, the key bar on row 24, the
# page label in the frame's line on row 1.
x_wait_background 2 4 "$grey"
x_shot
[ "$(x_background 3 4)" = "$blue" ] || e2e_fail "row 3 is not the list: $(x_background 3 4)"
x_colours 1 73 1 6 | grep -qx "$green" || e2e_fail "no page label in the top row"
x_colours 24 2 1 6 | grep -qx "$cyan" || e2e_fail "no key bar on the last row"

# F3: the card over the list; any key closes it.
x_keys F3
x_wait_background 11 40 "$grey"
x_keys Escape
x_wait_background 11 40 "$blue"

# A click on the fourth name (window row 5) selects it.
x_click 5 8
x_wait_background 5 4 "$grey"
[ "$(x_background 2 4)" = "$blue" ] || e2e_fail "the first name is still highlighted"

# Back to КТ315А, then F9: the box's rows from window row 4 (screen row 5),
# the first lit in cyan. A click on the second row lights it, a second click
# chooses it: КТ315Е, the sixth name (window row 7).
x_click 2 8
x_wait_background 2 4 "$grey"
x_keys F9
x_wait_background 4 10 "$cyan"
x_click 5 30
x_wait_background 5 10 "$cyan"
x_click 5 30
x_wait_background 7 4 "$grey"
x_shot
[ "$(x_background 2 4)" = "$blue" ] || e2e_fail "the box's choice did not move the selection"
# F9 again, and a click on the key bar below leaves the box as Esc does.
x_keys F9
x_wait_background 4 10 "$cyan"
x_click 24 40
x_wait_background 4 10 "$blue"
x_shot
[ "$(x_background 7 4)" = "$grey" ] || e2e_fail "leaving the box moved the selection"
x_keys F10
[ "$(x_wait_exit)" = 0 ] || e2e_fail "exit code after F10"

X_ROWS=27
x_start_term -- TERM=xterm-256color
x_wait_background 4 4 "$grey"  # one row of margin above, one below
x_shot
for cell in "1 40" "27 1" "27 80"; do
  [ "$(x_background $cell)" = "#000000" ] || e2e_fail "the margin at $cell is $(x_background $cell)"
done
x_keys F10
[ "$(x_wait_exit)" = 0 ] || e2e_fail "exit code after F10 at 80 x 27"
e2e_pass
