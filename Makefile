# Brenlow: the two set-up commands are `make run` and `make test`.
# Both install what is missing (scripts/install-deps, as root), then build.

BUILD       ?= build
BUILD_REL   ?= build-release
BUILD_RELTEST ?= build-release-tests
BUILD_BENCH ?= build-bench
BUILD_FUZZ  ?= build-fuzz
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=

.PHONY: all deps run test test-release growth-check action-check bench fuzz build release clean screenshot fuzz-build fuzz-corpus

all: release

deps:
	@scripts/install-deps

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, used by the tests.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRENLOW_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

release: deps
	@cmake -S . -B $(BUILD_REL) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENLOW_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_REL) -j $(JOBS) --target brenlow

run: release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found (DISPLAY is not set); start it under a virtual display: xvfb-run -a -s '-screen 0 1920x1200x24' $(BUILD_REL)/src/brenlow"; \
	  exit 1; \
	fi
	@$(BUILD_REL)/src/brenlow $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests in an optimised build without sanitizers: a promise that holds only at the
# speed of the sanitizer build fails here.
test-release: deps
	@cmake -S . -B $(BUILD_RELTEST) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRENLOW_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_RELTEST) -j $(JOBS)
	@cd $(BUILD_RELTEST) && ctest --output-on-failure -j $(JOBS)

# Opening and closing charts grows no faster than their nodes: in the optimised build,
# bench-chartfile --growth-check opens and closes the layouts of big chart it checks at 25,000
# and at 100,000 nodes and fails when four times the nodes take more than six times the
# processor time, or more on a busy machine: 1.5 times the growth of a floor measured in the
# same run (as many plain widgets made and taken down), at most ten times.
growth-check: deps
	@cmake -S . -B $(BUILD_RELTEST) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRENLOW_TESTS=ON -DBRENLOW_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_RELTEST) -j $(JOBS) --target bench-chartfile
	@QT_QPA_PLATFORM=offscreen $(BUILD_RELTEST)/bench/bench-chartfile --growth-check

# What a user does on a big chart stays cheap: in the optimised build, a scroll step and a drag
# step on 10,000 nodes in view cost at most eight times a floor measured in the same run (a
# forced repaint of the workspace with that chart) plus 10 ms, and 100,000 nodes of their own
# colour open within 1 GiB.
action-check: deps
	@cmake -S . -B $(BUILD_RELTEST) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRENLOW_TESTS=ON -DBRENLOW_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_RELTEST) -j $(JOBS) --target bench-chartfile
	@$(BUILD_RELTEST)/bench/bench-chartfile --action-check

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRENLOW_TESTS=OFF -DBRENLOW_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS)
	@for b in $(BUILD_BENCH)/bench/bench-*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# The libFuzzer targets (clang), and nothing else of the program.
fuzz-build: deps
	@CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRENLOW_TESTS=OFF -DBRENLOW_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz-targets

fuzz: fuzz-build
	@for f in $(BUILD_FUZZ)/tests/fuzz/fuzz-*; do \
	  name=$$(basename $$f); corpus=tests/fuzz/corpus/$${name#fuzz-}; mkdir -p $(BUILD_FUZZ)/corpus-$$name; \
	  echo "== $$name for $(FUZZ_SECONDS)s"; \
	  QT_QPA_PLATFORM=offscreen $$f -max_total_time=$(FUZZ_SECONDS) $(BUILD_FUZZ)/corpus-$$name $$corpus || exit 1; \
	done

# Each fuzz target once over every input of its seed corpus, no fuzzing. A target without
# inputs fails (given none, libFuzzer would fuzz without end).
fuzz-corpus: fuzz-build
	@for f in $(BUILD_FUZZ)/tests/fuzz/fuzz-*; do \
	  name=$$(basename $$f); corpus=tests/fuzz/corpus/$${name#fuzz-}; \
	  inputs=$$(find $$corpus -type f 2>/dev/null | wc -l); \
	  [ "$$inputs" -gt 0 ] || { echo "fuzz-corpus: no inputs in $$corpus for $$name"; exit 1; }; \
	  echo "== $$name over $$inputs inputs of $$corpus"; \
	  QT_QPA_PLATFORM=offscreen $$f $$(find $$corpus -type f | sort) >$(BUILD_FUZZ)/$$name-corpus.log 2>&1 \
	    || { cat $(BUILD_FUZZ)/$$name-corpus.log; exit 1; }; \
	done

screenshot: release
	@scripts/screenshot

clean:
	rm -rf $(BUILD) $(BUILD_REL) $(BUILD_RELTEST) $(BUILD_BENCH) $(BUILD_FUZZ)
