#!/usr/bin/env bash
# F7 in a real terminal: a match on page 2 turns to it and highlights the
# record; a miss says " Не найден " and the key that ends it is carried out
# (an arrow moves the highlight); Esc closes the box. Nothing is saved.
source "$(dirname "$0")/lib.sh"

# Waits until row $1 shows $2 highlighted (yellow on light grey).
wait_highlight() {
  local i
  for ((i = 0; i < 60; i++)); do
    e2e_screen -e | sed -n "$1p" | grep -qF "$E2E_HIGHLIGHT_BG$2" && return 0
    sleep 0.05
  done
  e2e_fail "no highlight on $2 in row $1"
}

e2e_fixture "$E2E_DIR/NPN.wrk" 70
cp "$E2E_DIR/NPN.wrk" "$E2E_DIR/original.wrk"
e2e_start
e2e_wait_main

e2e_keys F7
e2e_wait_text "Транзистор"
e2e_type " 65"
e2e_keys Enter
e2e_wait_text "стр. 2"
e2e_wait_gone "Транзистор"
e2e_expect_row 3 "КТ 64А"
wait_highlight 4 "КТ 65А"

# A miss: the notice waits; Down then ends it and moves the highlight.
e2e_keys F7
e2e_wait_text "Транзистор"
e2e_type "65Б"
e2e_keys Enter
e2e_wait_text " Не найден "
e2e_keys Down
e2e_wait_gone " Не найден "
e2e_expect_row 1 "стр. 2"
wait_highlight 5 "КТ 66А"

# Esc: the box closes with no notice, the selection stays.
e2e_keys F7
e2e_wait_text "Транзистор"
e2e_type "1"
e2e_keys Escape
e2e_wait_gone "Транзистор"
e2e_screen | grep -qF "Не найден" && e2e_fail "a notice after Esc"
wait_highlight 5 "КТ 66А"

# A search changes nothing: F10 ends without the save question.
e2e_keys F10
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code"
cmp -s "$E2E_DIR/NPN.wrk" "$E2E_DIR/original.wrk" || e2e_fail "the work file changed"
[ "$(ls "$E2E_DIR" | wc -l)" = 2 ] || e2e_fail "files written: $(ls "$E2E_DIR")"
e2e_pass
