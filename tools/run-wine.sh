#!/bin/sh
# Runs a Windows program under Wine and passes on its output and exit code. Wine's own
# helper processes outlive the program and would hold a pipe open, so the program's
# output goes through a file, not straight to the caller.
log=$(mktemp)
wine "$@" >"$log" 2>&1 </dev/null
rc=$?
cat "$log"
rm -f "$log"
exit $rc
