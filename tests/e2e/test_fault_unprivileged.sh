#!/usr/bin/env bash
# Permissions as a user without privileges sees them (as root the test runs
# the program as nobody, so it means the same under root CI): a catalogue
# that may be read but not written loads read-only and is never replaced, the
# failed saves say why, and an emergency copy that the current directory
# cannot take goes to $HOME and says so. A catalogue that may be written but
# not read is named at the start, and F2 asks before it writes over it.
source "$(dirname "$0")/lib.sh"

as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$E2E_DIR"
fi
OWN=$E2E_DIR/own
HOMEDIR=$E2E_DIR/home
mkdir -p "$OWN" "$HOMEDIR"
[ "$(id -u)" = 0 ] && chown nobody:nogroup "$OWN" "$HOMEDIR"

# start_as_user NAME: npn in $OWN as that user, stderr to err.txt.
start_as_user() {
  E2E_SOCKET=npn-e2e-$$-$1
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd '$OWN' && ${as_user[*]} env HOME='$HOMEDIR' TERM=tmux-256color LANG=C.UTF-8 '$E2E_NPN' 2>'$E2E_DIR/err.txt'; echo npn-exit=\$?; stty -a | grep -o -- '-\?icanon' | sed 's/^/npn-tty=/'; sleep 600"
}

# The program's own process: its command line starts with its path.
npn_pid() {
  local i pid
  for ((i = 0; i < 40; i++)); do
    pid=$(pgrep -f "^$E2E_NPN" | head -1)
    if [ -n "$pid" ]; then echo "$pid"; return 0; fi
    sleep 0.05
  done
  e2e_fail "npn is not running"
}

# --- A read-only catalogue.
e2e_fixture "$OWN/NPN.wrk" --names "3|2|1"
cp "$OWN/NPN.wrk" "$E2E_DIR/before.wrk"
chmod 444 "$OWN/NPN.wrk"
[ "$(id -u)" = 0 ] && chown nobody:nogroup "$OWN/NPN.wrk"
start_as_user readonly
e2e_wait_text "Файл только для чтения:"
e2e_sort_and_save
e2e_wait_text "Данные НЕ сохранены:"
e2e_wait_text "нет права записи"
e2e_keys Enter
e2e_wait_gone "Данные НЕ сохранены:"
e2e_keys F10
e2e_wait_text "Сохранить данные ?"
e2e_keys y
e2e_wait_text "нет права записи"
e2e_keys Enter
e2e_wait_gone "нет права записи"
e2e_wait_text "Выйти"  # back in the program, nothing lost
cmp -s "$OWN/NPN.wrk" "$E2E_DIR/before.wrk" || e2e_fail "the read-only catalogue was changed"
# --- The current directory cannot take the emergency copy: $HOME does.
chmod 555 "$OWN"
kill -s TERM "$(npn_pid)"
[ "$(e2e_wait_exit)" = 143 ] || e2e_fail "TERM: exit code"
[ "$(e2e_tty_mode)" = icanon ] || e2e_fail "TERM: terminal not restored"
grep -qx "npn: unsaved changes were written to $HOMEDIR/npn.wrk.save" "$E2E_DIR/err.txt" ||
  e2e_fail "the copy's place: $(cat "$E2E_DIR/err.txt")"
"$E2E_BUILD/npnwrk" export "$HOMEDIR/npn.wrk.save" | sed -n 2p | grep -q '^КТ,1,' ||
  e2e_fail "the copy in \$HOME is not the sorted catalogue"
[ ! -e "$OWN/npn.wrk.save" ] || e2e_fail "a copy in the read-only directory"
e2e_tmux kill-server
chmod 755 "$OWN"

# --- A catalogue that may be written but not read (mode 200).
rm -f "$OWN"/npn.wrk* "$HOMEDIR"/npn.wrk*
chmod 200 "$OWN/NPN.wrk"
start_as_user unreadable
e2e_wait_text "Файл не читается:"
e2e_expect_row 11 "NPN.wrk"
e2e_keys Enter
e2e_wait_main
e2e_keys F1
e2e_wait_text "НОВЫЙ  ТРАНЗИСТОР"
e2e_type "X"
e2e_keys Escape
e2e_wait_text "Закончить ввод ?"
e2e_keys y
e2e_wait_main
e2e_keys F2
e2e_wait_text "Файл не читается: NPN.wrk"
e2e_keys n
e2e_wait_gone "Файл не читается"
chmod 600 "$OWN/NPN.wrk"
cmp -s "$OWN/NPN.wrk" "$E2E_DIR/before.wrk" || e2e_fail "the unreadable catalogue was written after a no"
e2e_tmux kill-server
e2e_pass
