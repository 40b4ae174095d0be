#!/usr/bin/env bash
# The command-line tool answers --version and --help and refuses bad input
# with a message and a non-zero status.
set -uo pipefail
cli="$1"
fail() { echo "FAIL: $*"; exit 1; }
"$cli" --version | grep -Eq '^corvessa-cli [0-9]+\.[0-9]{2}\.[0-9]{2} build ' || fail "--version"
"$cli" --help | grep -q -- '--version' || fail "--help lists commands"
err="$("$cli" no-such-command 2>&1 >/dev/null)"; rc=$?
[[ $rc -ne 0 ]] || fail "unknown command exits 0"
[[ "$err" == *"unknown command"* ]] || fail "unknown command message: $err"
echo "cli ok"
