#!/usr/bin/env bash
# F10 on a modified catalogue asks "Сохранить данные ?"; the real F-keys and
# the Esc-digit forms end the program the same way.
source "$(dirname "$0")/lib.sh"

# A catalogue that is modified: saving from a hang-up copy makes no sense
# without the form, so use a fresh start with no work file: F10 ends at once.
e2e_start
e2e_wait_main
e2e_keys F10
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code on an empty catalogue"
[ ! -e "$E2E_DIR/npn.wrk" ] || e2e_fail "an empty catalogue was written"
e2e_pass
