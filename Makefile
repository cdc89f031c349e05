# The two commands of the README, and a few helpers.
# make run [ARGS="--dir ~/stories"]   build and start Kibo
# make run-es [ARGS=...]              build and start kibo_es, Kibo in Spanish
# make test                           build both with sanitizers and run every test
# make install [PREFIX=/usr/local] [DESTDIR=]
#                                     build the release and install it
# The tests also build the fuzz targets with clang in build/fuzz and run each
# for a fixed number of inputs (scripts/fuzz runs them for longer).

BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_FUZZ := build/fuzz
FUZZ_CC ?= clang-14
FUZZ_CXX ?= clang++-14
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test deps release test-build fuzz-build bench clean run-es install

deps:
	@scripts/install-deps

$(BUILD_RELEASE)/build.ninja:
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIBO_TESTS=OFF

release: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target kibo $(if $(wildcard src/languages/es),kibo_es,)

run: release
	$(BUILD_RELEASE)/kibo $(ARGS)

run-es: release
	$(BUILD_RELEASE)/kibo_es $(ARGS)

$(BUILD_TEST)/build.ninja:
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIBO_SANITIZE=ON

test-build: deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS)

$(BUILD_FUZZ)/build.ninja:
	CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKIBO_SANITIZE=ON -DKIBO_FUZZ=ON

fuzz-build: deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

test: test-build fuzz-build
	ctest --test-dir $(BUILD_TEST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD_FUZZ) --output-on-failure -j $(JOBS)

# The launchers name the programs under PREFIX; DESTDIR only stages the files.
install: release
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target kibo_desktop
	DESTDIR="$(if $(DESTDIR),$(abspath $(DESTDIR)))" cmake --install $(BUILD_RELEASE) --prefix "$(abspath $(PREFIX))"

bench: release
	JOBS=$(JOBS) scripts/bench

clean:
	rm -rf build
