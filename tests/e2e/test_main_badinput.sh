#!/usr/bin/env bash
# Work files the program must not trust: control bytes in names show as PC
# glyphs and never reach the terminal as control codes; a short file and one
# of more than 504 records stop with the run-time error report, untouched;
# too low a limit of open files is named as such.
source "$(dirname "$0")/lib.sh"

e2e_fixture "$E2E_DIR/NPN.wrk" --names $'\e[2J\e[31mX|a\x07b\x01c|\u00a0end'
e2e_start
e2e_wait_main
e2e_expect_row 3 "КТ ←[2J←[31mX"
e2e_expect_row 4 "КТ a•b☺c"
e2e_expect_row 2 "ТРАНЗИСТОРЫ"
e2e_expect_row 25 "0Выйти"
e2e_keys F10
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code"
e2e_tmux kill-server

check_refused() {  # check_refused SIZE CODE
  E2E_SOCKET=npn-e2e-$$-$1
  head -c "$1" /dev/zero >"$E2E_DIR/NPN.wrk"
  cp "$E2E_DIR/NPN.wrk" "$E2E_DIR/before"
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd '$E2E_DIR' && TERM=tmux-256color '$E2E_NPN' 2>err.txt; echo npn-exit=\$?; stty -a | grep -o -- '-\?icanon' | sed 's/^/npn-tty=/'; sleep 600"
  local code
  code=$(e2e_wait_exit)
  [ "$code" = "$2" ] || e2e_fail "size $1: exit code $code, wanted $2"
  [ "$(e2e_tty_mode)" = icanon ] || e2e_fail "size $1: terminal not restored"
  grep -q "^Runtime error $(printf %03d "$2") at LoadWorkFile\.$" "$E2E_DIR/err.txt" ||
    e2e_fail "size $1: report was: $(cat "$E2E_DIR/err.txt")"
  cmp -s "$E2E_DIR/NPN.wrk" "$E2E_DIR/before" || e2e_fail "size $1: the file was changed"
  e2e_tmux kill-server
}
check_refused 0 100
check_refused 2000 100
check_refused $((1025 * 505)) 27
grep -q "at most 504" "$E2E_DIR/err.txt" || e2e_fail "no explanation for 505 records"

# Too few files may be open (ulimit -n): said so at once, in a terminal,
# rather than as an unknown terminal type or a file changed by nobody.
for files in 5 6; do
  E2E_SOCKET=npn-e2e-$$-nofile$files
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd '$E2E_DIR' && TERM=tmux-256color prlimit --nofile=$files '$E2E_NPN' 2>err.txt; echo npn-exit=\$?; sleep 600"
  [ "$(e2e_wait_exit)" = 1 ] || e2e_fail "nofile=$files: exit code"
  grep -qx "npn: only $files files may be open at once (ulimit -n); npn needs 16" "$E2E_DIR/err.txt" ||
    e2e_fail "nofile=$files: $(cat "$E2E_DIR/err.txt")"
  e2e_tmux kill-server
done
e2e_pass
