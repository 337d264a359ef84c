# Torvane: `make run` builds and starts the program, `make test` builds and runs every test,
# `make check` runs everything CI runs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_WERROR=ON
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: all deps test-deps configure build run test test-unit test-desktop test-asan build-asan test-no-audio lint check bench fuzz \
	format clean

all: build

deps:
	@scripts/deps.sh

test-deps:
	@scripts/deps.sh --test

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/torvane

test: test-deps build
	@scripts/run-tests.sh $(BUILD)

ASAN_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DTORVANE_WERROR=ON -DTORVANE_SANITIZE=ON

test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="$(ASAN_CMAKE_FLAGS)"

build-asan:
	@$(MAKE) --no-print-directory build BUILD=build-asan CMAKE_FLAGS="$(ASAN_CMAKE_FLAGS)"

# The desktop suites that also run without a sound server, on desktops that have none.
test-no-audio: test-deps build
	@scripts/run-tests.sh --no-audio $(BUILD)

# The tree as .clang-format has it, and clean of the checks of .clang-tidy.
lint: build
	@scripts/deps.sh --lint
	@scripts/lint.sh $(BUILD)

# Everything CI runs: the suites, the pass without a sound server, the sanitizer build,
# the lint checks and the fuzzers, with a table of what passed and how long it took.
check:
	@scripts/check.sh

bench: build
	@scripts/run-bench.sh $(BUILD)

# The libFuzzer harnesses of fuzz/, built with clang and the sanitizers in build-fuzz/, each run
# FUZZ_SECONDS from the seeds in the tree; what fails is kept in build-fuzz/artifacts/.
fuzz:
	@scripts/deps.sh --fuzz
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_FUZZ=ON > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@scripts/run-fuzz.sh build-fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan build-fuzz
