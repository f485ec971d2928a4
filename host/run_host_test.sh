#!/bin/sh
# Runs the JVM host driver against the game library and checks the game's log on top of what
# the driver checks itself. Usage: run_host_test.sh java classes game-lib count-lib assets full|lacking|damaged
# ("damaged" plays the full host on a copy of the pack with one file gone and one altered).
set -u
if [ $# -ne 6 ]; then
  echo "usage: $0 JAVA CLASSES GAME_LIB COUNT_LIB ASSET_DIR full|lacking|damaged" >&2
  exit 2
fi
# Relative paths are taken from where the script was called.
abs() { case $1 in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$(pwd)" "$1" ;; esac; }
java=$1 classes=$(abs "$2") game=$(abs "$3") count=$(abs "$4") assets=$(abs "$5") mode=$6
case $java in */*) java=$(abs "$java") ;; esac
work=$(mktemp -d "${TMPDIR:-/tmp}/pwhost-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
host=$mode
if [ "$mode" = damaged ]; then
  cp -R "$assets" "$work/assets" && assets=$work/assets || exit 1
  rm "$assets/Color5_Bottle.png" && printf 'x' >>"$assets/Plaster_Knife2.png" || exit 1
  host=full
fi
"$java" -cp "$classes" org.pebblewick.test.HostDriver "$game" "$count" "$assets" "$work/data" "$host" \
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
need "is no point: dropped"
need "is no time: taken as 0"
if [ "$mode" = damaged ]; then
  need "has 2 of its"
  need "1 missing (Color5_Bottle.png); 1 damaged (Plaster_Knife2.png); playing on without them"
fi
if [ "$mode" = lacking ]; then
  need "[GoogleAnalyticsJni] Failed to find static method of setTrackerWithTrackingId"
  need "[GoogleAnalyticsJni] Failed to find static method of sendScreen"
elif grep -q "Failed to find" "$work/err"; then
  echo "FAILED: a full host reported a missing method"; rc=1
fi
if [ $rc -ne 0 ]; then echo "--- game log ---"; cat "$work/err"; fi
exit $rc
