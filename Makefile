# Makefile -- thin wrappers: every target first installs what is missing, then builds with CMake.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitizer build: clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz
# targets, using the data generated in $(BUILD). `make test` builds only the fuzz targets
# there and runs each for a few seconds; `make test-asan` builds and runs everything there.
ASAN_BUILD ?= build-asan
ASAN_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLVANOR_SANITIZE=ON -DTOLVANOR_FUZZ=ON -DTOLVANOR_DATA_FROM=$(abspath $(BUILD))
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= -1
FUZZ_TARGETS ?= level profile settings besttimes catalogue splash picture sound
# Long fuzzing keeps a smaller quarantine of freed memory: a run stays within a few hundred
# megabytes and spends its time in the game's code rather than in page faults.
FUZZ_ASAN = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=32

# The browser build: SDL2, SDL2_image and SDL2_mixer built once for the browser from Debian's
# source packages (kept in $(WEB)/deps), then the game with emscripten, packing the data
# generated in $(BUILD). Debian's emscripten needs Debian's node modules.
WEB ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$(abspath $(WEB))/deps/lib/pkgconfig
WEB_PORT ?= 8050

.PHONY: all deps configure build run test test-asan asan-configure fuzz-build asan-build fuzz \
  bench clean web web-serve web-test-deps

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tolvanor

# Every test of the game (the page's test in a real browser too), then a short run of every
# fuzz target under the sanitizers.
test: build fuzz-build web web-test-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L fuzz

asan-configure: build
	@cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS) > /dev/null

fuzz-build: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target fuzz_all

asan-build: fuzz-build
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target tolvanor tolvanor_tests sdl_backend_tests \
	  e2e_close_window

# Unit and whole-game tests and a short run of every fuzz target, all under the sanitizers.
test-asan: asan-build
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE e2e

# Long fuzzing: each of FUZZ_TARGETS for FUZZ_SECONDS (or FUZZ_RUNS executions), one after
# another; prints the executions, the peak memory and the corpus size of each.
fuzz: fuzz-build
	@for name in $(FUZZ_TARGETS); do \
	  dir=$(abspath $(ASAN_BUILD))/fuzz; log=$$dir/$$name.log; \
	  $(SANITIZER_ENV) $(FUZZ_ASAN) $$dir/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) \
	    -runs=$(FUZZ_RUNS) -close_fd_mask=1 -print_final_stats=1 -artifact_prefix=$$dir/$$name- \
	    $$dir/$$name $(CURDIR)/fuzz/corpus/$$name > $$log 2>&1; rc=$$?; \
	  echo "$$name: $$(grep -E '^stat::number_of_executed_units' $$log) \
	    $$(grep -E '^stat::peak_rss_mb' $$log) corpus $$(ls $$dir/$$name | wc -l)"; \
	  [ $$rc -eq 0 ] || { tail -40 $$log; exit 1; }; \
	done

web: build
	@scripts/build-web-deps $(WEB)
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release \
	  -DTOLVANOR_DATA_FROM=$(abspath $(BUILD)) > /dev/null
	@$(WEB_ENV) cmake --build $(WEB) -j $(JOBS)

# Serves the page on this machine for playing: http://localhost:$(WEB_PORT)/
web-serve: web
	python3 web/serve.py $(WEB) $(WEB_PORT)

# The browser test's driver (puppeteer-core from npm), installed once into $(WEB)/node.
web-test-deps: $(WEB)/node/node_modules/.package-lock.json
$(WEB)/node/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	@mkdir -p $(WEB)/node
	@cp tests/web/package.json tests/web/package-lock.json $(WEB)/node/
	@cd $(WEB)/node && npm ci --no-audit --no-fund --loglevel=error

bench: build
	./$(BUILD)/bench/tolvanor_bench
	scripts/bench-process $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB)
