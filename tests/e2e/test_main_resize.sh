#!/usr/bin/env bash
# A larger terminal shows the screen centred, a smaller one a notice until it
# is large enough again; every resize redraws at once.
source "$(dirname "$0")/lib.sh"

e2e_fixture "$E2E_DIR/NPN.wrk" 3
E2E_COLS=100 E2E_ROWS=31
e2e_start
e2e_tmux resize-window -t "$E2E_SESSION" -x 100 -y 31
e2e_wait_main
# 20 spare columns and 6 spare rows: 10 to the left, 3 above.
e2e_row 4 | grep -q '^           *стр\. 1$' || e2e_fail "row 4 is not the page label row: $(e2e_row 4)"
e2e_row 5 | grep -q "^           ╔═" || e2e_fail "frame not centred: $(e2e_row 5)"
e2e_expect_row 28 "1Новый"

e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_text "Окно терминала мало: 60 x 20;"
e2e_wait_text "нужно не меньше 80 x 24."
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_gone "Окно терминала мало"
e2e_expect_row 2 "ТРАНЗИСТОРЫ"
e2e_expect_row 3 "КТ 1А"
e2e_keys F10
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code"
e2e_pass
