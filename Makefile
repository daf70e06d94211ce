# Makefile -- thin wrappers: every target first installs what is missing, then builds with CMake.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitizer build: clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz
# targets, using the data generated in $(BUILD).
ASAN_BUILD ?= build-asan
ASAN_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLVANOR_SANITIZE=ON -DTOLVANOR_FUZZ=ON -DTOLVANOR_DATA_FROM=$(abspath $(BUILD))
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= -1

.PHONY: all deps configure build run test test-asan asan-build fuzz bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tolvanor

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-build: build
	@cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target tolvanor tolvanor_tests fuzz_all

# Unit and whole-game tests and a short run of every fuzz target, all under the sanitizers.
test-asan: asan-build
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE e2e

# Long fuzzing: every target for FUZZ_SECONDS (or FUZZ_RUNS executions), one after another.
fuzz: asan-build
	@for t in $(ASAN_BUILD)/fuzz/fuzz_*; do \
	  name=$${t##*/fuzz_}; log=$(ASAN_BUILD)/fuzz/$$name.log; \
	  $(SANITIZER_ENV) $$t -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) -close_fd_mask=1 \
	    -print_final_stats=1 -artifact_prefix=$(ASAN_BUILD)/fuzz/$$name- \
	    $(ASAN_BUILD)/fuzz/$$name fuzz/corpus/$$name > $$log 2>&1; rc=$$?; \
	  echo "$$name: $$(grep -E '^stat::number_of_executed_units' $$log) \
	    $$(grep -E '^stat::peak_rss_mb' $$log) corpus $$(ls $(ASAN_BUILD)/fuzz/$$name | wc -l)"; \
	  [ $$rc -eq 0 ] || { tail -40 $$log; exit 1; }; \
	done

bench: build
	./$(BUILD)/bench/tolvanor_bench
	scripts/bench-process $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
