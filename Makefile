# Torvane: `make run` builds and starts the program (only the program: no suite, benchmark
# or fuzzer), `make test` builds everything and runs every test, `make check` runs everything
# CI runs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_WERROR=ON
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: all deps test-deps configure build program run test test-unit test-desktop test-asan build-asan test-no-audio lint check bench fuzz \
	format clean

all: build

deps:
	@scripts/deps.sh

test-deps:
	@scripts/deps.sh --test

# Configures once, and again only when CMAKE_FLAGS change: after that the build itself
# reruns CMake when a CMakeLists.txt changes, so a no-change `make run` starts at once.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || [ "$$(cat $(BUILD)/make-flags 2>/dev/null)" != '$(CMAKE_FLAGS)' ]; then \
	  cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null && echo '$(CMAKE_FLAGS)' > $(BUILD)/make-flags; \
	fi

# Everything: the program, the suites, the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program and the libraries it links, nothing else.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target torvane

run: program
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
