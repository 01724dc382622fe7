#!/usr/bin/env bash
# F9 as a repairer uses it, on the sample catalogue: for 2N3055 single TO-3
# transistors of the same leads first, those with figures the catalogue lacks
# among them with "?", no Darlington; for KSC5200 the 250-260 V, 15 A types
# whose h21э and fгр are not in the catalogue.
source "$(dirname "$0")/lib.sh"

cd "$E2E_DIR"
cp "$E2E_BUILD/NPN.wrk" .

# select NAME2 ENTRY: F7 for the start of the name's second part, then Down
# until ENTRY (as the main window shows it) is highlighted.
select_type() {
  e2e_keys F7
  e2e_wait_text "Транзистор"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_gone "Транзистор"
  local i
  for ((i = 0; i < 40; i++)); do
    e2e_screen -e | grep -qF "${E2E_HIGHLIGHT_BG}$2"$'\e' && return 0
    e2e_keys Down
    sleep 0.05
  done
  e2e_fail "$2 is not selected"
}

# The list rows 5-22 of the box as text.
box_rows() { e2e_screen | sed -n 5,22p; }

e2e_start
e2e_wait_main

select_type 3055 "2N    3055"
e2e_keys F9
e2e_wait_text "Замена 2N 3055, выводы B E, корпус C"
e2e_expect_row 3 "Uкэ>=60 Uкб>=100 Iк>=15 Pк>=115 h21э>=20 fгр>=2.5"
e2e_expect_row 3 "полных "
e2e_expect_row 4 "Выводы"
e2e_expect_row 5 "■ 2N 5038     TO-3   B E"
# 2N3055A: the same figures, its h21э and fгр unknown, among the first five.
box_rows | head -5 | grep -qE '■ 2N 3055A +TO-3 +B E +60 +100 +15 +115 +\? +\?' ||
  e2e_fail "2N3055A not among the first five: $(box_rows | head -5)"
# No Darlington (kind "С") in the list's first page, and MJ11016 not at all
# once its record carries the mark.
box_rows | LC_ALL=C.UTF-8 grep -qE '║ [■∙ ] .{11} .{6} .{5} С' &&
  e2e_fail "a Darlington offered: $(box_rows)"
if "$E2E_BUILD/npnwrk" export NPN.wrk | grep '^"\?MJ' | grep -F '11016' | grep -qF '[составной]'; then
  box_rows | grep -qF "MJ 11016" && e2e_fail "the Darlington MJ11016 offered for 2N3055"
fi
e2e_keys Escape
e2e_wait_gone "Замена 2N 3055"

select_type 5200 "KSC   5200"
e2e_keys F9
e2e_wait_text "Замена KSC 5200, выводы B C E"
e2e_expect_row 5 "■ MJL 3281A   TO-264 B C E"
for t in "NJW 3281G" "NJW 0281G"; do
  box_rows | head -4 | grep -qE "$t +TO-3P +B C E +250 +250 +15 +[0-9]+ +\\? +\\?" ||
    e2e_fail "$t not among the first four: $(box_rows | head -4)"
done
e2e_keys Escape
e2e_wait_gone "Замена KSC 5200"

e2e_keys F10
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "npn did not end with 0"
e2e_pass
