#!/bin/sh
# Runs the JVM host driver against the game library and checks the game's log on top of what
# the driver checks itself. Usage: run_host_test.sh java classes game-lib count-lib assets full|lacking
set -u
java=$1 classes=$2 game=$3 count=$4 assets=$5 mode=$6
work=$(mktemp -d "${TMPDIR:-/tmp}/pwhost-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
"$java" -cp "$classes" org.pebblewick.test.HostDriver "$game" "$count" "$assets" "$work/data" "$mode" \
  >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out"
need() {
  if ! grep -qF -- "$1" "$work/err"; then echo "FAILED: the log lacks: $1"; rc=1; fi
}
need "88 View Scale"
need "the view stays as it is"
need "Sharing Done"
need "AdColony ad Available"
need "AdColony Video Compelte"
if [ "$mode" = lacking ]; then
  need "[GoogleAnalyticsJni] Failed to find static method of setTrackerWithTrackingId"
  need "[GoogleAnalyticsJni] Failed to find static method of sendScreen"
elif grep -q "Failed to find" "$work/err"; then
  echo "FAILED: a full host reported a missing method"; rc=1
fi
if [ $rc -ne 0 ]; then echo "--- game log ---"; cat "$work/err"; fi
exit $rc
