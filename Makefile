# The two commands of the README: `make play` and `make test`.
BUILD   ?= build
ASAN    ?= build-asan
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ    ?= build-fuzz
FUZZ_SECONDS ?= 600
MONKEY_EVENTS ?= 20000
MONKEY_SEEDS  ?= 1 2 3
SOAK_EVENTS   ?= 100000
SOAK_SEEDS    ?= 1 2 3 4 5 6 7 8 9 10
# Slow frames are reported, never failed on: wall times on a shared machine say nothing about the
# code (speed is measured in bench/). The soak also draws a smaller frame.
MONKEY_FLAGS ?= --untimed
SOAK_FLAGS   ?= --untimed --size 192x256
SAN_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

WEB     ?= build-web
# make play-web HOST=0.0.0.0 opens it to a tablet on the same network.
HOST    ?= 127.0.0.1
PORT    ?= 8080

.PHONY: play test deps build build-asan bench soak fuzz clean web play-web test-web

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game and its asset pack only: the tests and benchmarks wait for `make test` / `make bench`.
play: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target pebblewick
	@scripts/play $(BUILD)

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_SANITIZE=ON -DPW_BUILD_BENCH=OFF $(CMAKE_FLAGS)

# The sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, leak check): the program,
# the fuzz replayer and the tests.
build-asan: deps $(ASAN)/CMakeCache.txt
	$(SAN_ENV) cmake --build $(ASAN) -j $(JOBS)

# The tests run twice: plain, then under the sanitizers. There the leak check is left to the
# monkey and the fuzz replay (the tests' own GL contexts unload a driver whose caches it cannot
# name), and the JVM hosts stay out: the JVM would have to load the sanitizer's runtime first.
test: build build-asan web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 $(SAN_ENV) ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS) -E '^host_jvm'
	node web/tests/play.mjs $(WEB) $(BUILD)/desktop/pebblewick desktop/scripts/course.txt $(BUILD)/web-run
	$(SAN_ENV) PW_LOG_QUIET=1 $(ASAN)/fuzz/fuzz_replay fuzz/corpus fuzz/regressions
	MONKEY_FLAGS="$(MONKEY_FLAGS)" scripts/monkey $(ASAN) $(MONKEY_EVENTS) $(MONKEY_SEEDS)

soak: build-asan
	MONKEY_FLAGS="$(SOAK_FLAGS)" scripts/monkey $(ASAN) $(SOAK_EVENTS) $(SOAK_SEEDS)

# Against zlib, libpng and libdeflate built with the same instrumentation (scripts/fuzz-deps).
$(FUZZ)/CMakeCache.txt:
	libs=$$(scripts/fuzz-deps) && cmake -S . -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPW_FUZZ=ON -DPW_FUZZ_LIBS="$$libs" -DPW_BUILD_TESTS=OFF -DPW_BUILD_BENCH=OFF \
	  "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"

# Every parser's libFuzzer harness for FUZZ_SECONDS, all at once.
fuzz: deps $(FUZZ)/CMakeCache.txt
	scripts/fuzz-deps >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_particles fuzz_png fuzz_settings fuzz_script
	scripts/fuzz $(FUZZ) $(FUZZ_SECONDS)

# Every benchmark, in a Release build of its own; writes bench/results/latest.md and frames.png.
BENCH_BUILD ?= build-bench
bench: deps web
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_game bench_sdl bench_render pebblewick
	scripts/web-build $(WEB) $(BUILD) $(JOBS) pebblewick_web_bench
	bench/run $(BENCH_BUILD)

# The game in the browser: build-web/index.html with pebblewick.js, .wasm and .data. The asset
# pack comes from the native build; the toolchain and the wasm libraries from scripts/web-deps.
web: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target assets
	scripts/web-build $(WEB) $(BUILD) $(JOBS)

play-web: web
	scripts/serve-web $(WEB) --host $(HOST) --port $(PORT)

# The browser test alone: the course, the pictures against the native runner's, reload, share, offline.
test-web: build web
	node web/tests/play.mjs $(WEB) $(BUILD)/desktop/pebblewick desktop/scripts/course.txt $(BUILD)/web-run

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(WEB)
