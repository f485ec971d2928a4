# Sourced by the scripts that build libraries from Debian's source packages (web-deps,
# ffmpeg-deps). The caller defines log() and sets -euo pipefail.

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_updated=0
apt_update() {
  [ $apt_updated -eq 1 ] && return 0
  "${sudo_cmd[@]}" apt-get update -qq >&2
  apt_updated=1
}
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# apt-get source needs a deb-src entry with the URIs of the Debian entry (the security
# archive's sources are not served here, so only the main archive's).
ensure_deb_src() {
  have_pkg dpkg-dev || { apt_update; "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null; }
  local src_list=/etc/apt/sources.list.d/pebblewick-deb-src.sources
  [ -f "$src_list" ] && return 0
  log "adding a deb-src entry for Debian's sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /Types: deb\n/ && /URIs: [^\n]*\/debian\/?\n/ { sub(/Types: deb\n/, "Types: deb-src\n"); print }' "$f"
  done | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  [ -s "$src_list" ] || { log "no Debian entry in /etc/apt/sources.list.d to take the sources from"; return 1; }
  apt_updated=0
  apt_update
}

# The version apt-get source picks, from its .dsc name.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -1 | sed "s/.*${1}_//; s/\.dsc'//; s/%2[bB]/+/g; s/%3[aA]/:/g"
}
