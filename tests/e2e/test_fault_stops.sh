#!/usr/bin/env bash
# Every run-time error stop gives the terminal back in its normal mode before
# it reports: a work file that ends inside a record or is empty (each with a
# line that says what is wrong first). A picture file that is found but
# cannot be read stops nothing: a box names it and the reason.
source "$(dirname "$0")/lib.sh"

# stop_case NAME CODE LOCATION [KEYS...]: runs npn in a fresh tmux server
# with stderr in err.txt, sends the keys once the main window shows (if any),
# and checks the report, the exit code and the terminal mode.
stop_case() {
  local name=$1 code=$2 location=$3
  shift 3
  E2E_SOCKET=npn-e2e-$$-$name
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd '$E2E_DIR' && TERM=tmux-256color LANG=C.UTF-8 '$E2E_NPN' 2>err.txt; echo npn-exit=\$?; stty -a | grep -o -- '-\?icanon' | sed 's/^/npn-tty=/'; sleep 600"
  if [ $# -gt 0 ]; then
    e2e_wait_main
    e2e_keys "$@"
  fi
  local got
  got=$(e2e_wait_exit)
  [ "$got" = "$code" ] || e2e_fail "$name: exit code $got, wanted $code"
  [ "$(e2e_tty_mode)" = icanon ] || e2e_fail "$name: terminal not restored"
  grep -qx "Runtime error $(printf %03d "$code") at $location\." "$E2E_DIR/err.txt" ||
    e2e_fail "$name: report was: $(cat "$E2E_DIR/err.txt")"
  e2e_tmux kill-server
}

# explained SIZE PROBLEM: the line before the report names the file, its
# size and what is wrong with it, and the file is as it was.
explained() {
  local want="npn: NPN.wrk ($1 bytes): $2. The file was not changed; 'npnwrk check NPN.wrk' shows more."
  [ "$(head -1 "$E2E_DIR/err.txt")" = "$want" ] || e2e_fail "explanation: $(cat "$E2E_DIR/err.txt")"
  [ "$(stat -c %s "$E2E_DIR/NPN.wrk")" = "$1" ] || e2e_fail "the work file changed"
}

# A work file of 1000 bytes: the first record is short.
head -c 1000 /dev/zero >"$E2E_DIR/NPN.wrk"
stop_case short-read 100 LoadWorkFile
explained 1000 "size 1000 is not a multiple of 1025: the last record is 25 bytes short and the program cannot read the file"
# An empty work file.
: >"$E2E_DIR/NPN.wrk"
stop_case empty 100 LoadWorkFile
explained 0 "empty file: the program cannot read it"

# A record whose picture name (field 87, characters 49 ... 57) is "kt26", and
# kt26.bin a link to the program's own memory file, which opens but whose
# first read fails (EIO): a read error even for root.
e2e_fixture "$E2E_DIR/NPN.wrk" --names "1|2"
e2e_name_picture "$E2E_DIR/NPN.wrk" kt26 0
ln -s /proc/self/mem "$E2E_DIR/kt26.bin"
E2E_SOCKET=npn-e2e-$$-picture
e2e_start
e2e_wait_main
e2e_keys M-F1
e2e_wait_text "Рисунок не читается:"
e2e_expect_row 10 "kt26.bin"
e2e_expect_row 11 "ошибка ввода-вывода"
e2e_keys Enter
e2e_wait_gone "Рисунок не читается:"
e2e_wait_text "Выйти"
e2e_keys F10
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "picture-read: the program did not go on to F10"
e2e_pass
