#!/usr/bin/env bash
# F6 in a real terminal: the list shows the catalogue ordered by the number at
# the start of the name's second part, then by the rest; F2 writes the records
# in that order, each one unchanged.
source "$(dirname "$0")/lib.sh"

e2e_fixture "$E2E_DIR/NPN.wrk" --names "315Б|47|пусто|315А|12|КТ3:9"
e2e_start
e2e_wait_main
e2e_expect_row 3 "КТ 315Б"

e2e_keys F6
e2e_wait_text "КТ пусто"
e2e_expect_row 3 "КТ пусто"
e2e_expect_row 4 "КТ3 9"
e2e_expect_row 5 "КТ 12"
e2e_expect_row 6 "КТ 47"
e2e_expect_row 7 "КТ 315А"
e2e_expect_row 8 "КТ 315Б"
e2e_expect_row 1 "стр. 1"
# The selection stays on the first place, now the record "пусто".
e2e_wait_highlight 3 "КТ пусто"
e2e_row 12 | grep -qF "Сортировка" && e2e_fail "the box is still shown"

# The sort marks the catalogue modified: F10 asks, and yes saves.
e2e_keys F10
e2e_wait_text "Сохранить данные ? [Y]"
e2e_keys y
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code"
e2e_fixture "$E2E_DIR/expected.wrk" --names "пусто|КТ3:9|12|47|315А|315Б"
cmp -s "$E2E_DIR/NPN.wrk" "$E2E_DIR/expected.wrk" || e2e_fail "saved file is not the sorted catalogue"
e2e_pass
