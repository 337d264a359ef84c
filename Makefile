# Torvane: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_WERROR=ON

.PHONY: all deps test-deps configure build run test test-unit test-desktop test-asan bench format clean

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

test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan \
	  CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DTORVANE_WERROR=ON -DTORVANE_SANITIZE=ON"

bench: build
	@scripts/run-bench.sh $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan
