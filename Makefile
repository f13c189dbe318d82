# One entry point: every target installs what is missing, configures, builds and runs.
#   make run         the plug-in in the host stand-in: a scripted session in its main window
#                    records the scene's frames and writes its files into out/
#                    (SCENE=file.lws: that scene; OUT=folder: elsewhere; WINDOW=1: the main
#                    window on the X display, for a person to use)
#   make test        build and run every test
#   make test-asan   the same under AddressSanitizer and UndefinedBehaviorSanitizer
#   make fuzz        build the libFuzzer targets and run each for FUZZ_SECONDS (FUZZ_JOBS at a time)
#   make bench       build and run the benchmarks

JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 20
FUZZ_JOBS    ?= 4
CMAKE_GEN    := -G Ninja

# Debian packages the build, the tests and the tools need.
DEBIAN_PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev pkg-config \
                   libgtest-dev libgmock-dev libbenchmark-dev assimp-utils \
                   libpng-dev libjpeg-dev libosmesa6-dev libglu1-mesa-dev libfreetype-dev \
                   xfonts-base libx11-dev libxtst-dev xvfb

.PHONY: deps run test test-asan fuzz bench build build-asan build-release clean

deps:
	@./scripts/install-deps.sh $(DEBIAN_PACKAGES)

build: deps
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_BENCH=OFF
	cmake --build build -j $(JOBS)

run: build
	./scripts/run.sh build "$(or $(OUT),out)" "$(SCENE)" "$(WINDOW)"

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZD_SANITIZE=ON -DZD_BENCH=OFF
	cmake --build build-asan -j $(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_FUZZ=ON -DZD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) ./scripts/run-fuzzers.sh build-fuzz/fuzz fuzz/corpus $(FUZZ_SECONDS)

build-release: deps
	cmake -S . -B build-release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZD_BENCH=ON
	cmake --build build-release -j $(JOBS)

bench: build-release
	./scripts/run-benchmarks.sh build-release/bench

clean:
	rm -rf build build-asan build-fuzz build-release
