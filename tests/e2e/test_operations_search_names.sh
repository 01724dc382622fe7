#!/usr/bin/env bash
# F7 on the sample catalogue as people type names: the whole name in small
# letters, Cyrillic names typed with Latin look-alikes; Alt-F7 (and Esc n)
# go on to the next match and round to the first again.
source "$(dirname "$0")/lib.sh"

# wait_selected NAME: waits until NAME, as the list shows it and ending
# there, is the highlighted name; prints the page label.
wait_selected() {
  local i
  for ((i = 0; i < 60; i++)); do
    if e2e_screen -e | grep -qF "$E2E_HIGHLIGHT_BG$1"$'\e'; then
      e2e_row 1 | grep -o 'стр\. [0-9]*'
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "$1 is not the highlighted name"
}

# search TEXT: F7, the text, Enter; the box closes.
search() {
  e2e_keys F7
  e2e_wait_text "Транзистор"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_gone "Транзистор"
}

cp "$E2E_BUILD/NPN.wrk" "$E2E_DIR/"
e2e_start
e2e_wait_main

search 2n3055
first=$(wait_selected "2N    3055")
e2e_keys M-F7
wait_selected "2N    3055A" >/dev/null
e2e_keys Escape n
[ "$(wait_selected "2N    3055")" = "$first" ] || e2e_fail "find next did not come round to 2N3055"

search 315б
wait_selected "КТ    315Б" >/dev/null
# Latin letters for the Cyrillic ones they look like.
search 805AM
wait_selected "КТ    805АМ" >/dev/null
# A Latin B stands for Б, as English texts write it, and for its look-alike В.
search 315B
wait_selected "КТ    315Б" >/dev/null
e2e_keys M-F7
wait_selected "КТ    315В" >/dev/null

e2e_keys F10
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code"
e2e_pass
