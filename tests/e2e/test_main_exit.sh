#!/usr/bin/env bash
# F10 ends at once on an untouched catalogue; on a changed one it asks
# "Сохранить данные ?": N ends without writing, Enter (yes) saves over the
# NPN.wrk that was read (names match regardless of case).
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_main
e2e_keys F10
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code on an empty catalogue"
[ ! -e "$E2E_DIR/npn.wrk" ] || e2e_fail "an empty catalogue was written"
e2e_tmux kill-server

for answer in n Enter; do
  E2E_SOCKET=npn-e2e-$$-$answer
  e2e_fixture "$E2E_DIR/NPN.wrk" "--names" "315Б|47|315А"
  cp "$E2E_DIR/NPN.wrk" "$E2E_DIR/before"
  e2e_start
  e2e_wait_main
  e2e_keys F6   # the sort marks the catalogue changed
  e2e_wait_text "КТ 47    "
  e2e_expect_row 3 "КТ 47"
  e2e_keys Escape
  sleep 0.2
  e2e_keys 0    # Esc then 0 is F10
  e2e_wait_text "Сохранить данные ? [Y]"
  e2e_keys "$answer"
  code=$(e2e_wait_exit)
  [ "$code" = 0 ] || e2e_fail "exit code $code after answering $answer"
  [ "$(ls "$E2E_DIR" | grep -ci '^npn.wrk$')" = 1 ] || e2e_fail "a second work file appeared"
  if [ "$answer" = n ]; then
    cmp -s "$E2E_DIR/NPN.wrk" "$E2E_DIR/before" || e2e_fail "N changed the work file"
  else
    [ "$(stat -c %s "$E2E_DIR/NPN.wrk")" = 3075 ] || e2e_fail "yes did not write 3 records"
    # The sorted order 47, 315А, 315Б: the characters of field 2 from byte 7 on.
    order=$(for i in 0 1 2; do od -An -tx1 -j $((1025 * i + 7)) -N 4 "$E2E_DIR/NPN.wrk"; done | tr -d ' \n')
    [ "$order" = 343700003331358033313581 ] ||
      e2e_fail "saved order is $order"
  fi
  e2e_tmux kill-server
done
e2e_pass
