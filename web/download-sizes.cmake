# Writes DIR/download.json: the bytes of each file the page downloads before the game starts,
# so its loading bar knows the whole (a gzipping server states only the compressed size).
# usage: cmake -DDIR=build-web -P download-sizes.cmake
set(out "{")
set(sep "")
foreach(f pebblewick.wasm pebblewick.data)
  file(SIZE "${DIR}/${f}" n)
  string(APPEND out "${sep}\"${f}\": ${n}")
  set(sep ", ")
endforeach()
file(WRITE "${DIR}/download.json" "${out}}\n")
