# The two commands of the README, and a few helpers.
# make run [ARGS="--dir ~/stories"]   build and start Kibo
# make run-es [ARGS=...]              build and start kibo_es, Kibo in Spanish
# make test                           build both with sanitizers and run every test
# make install [PREFIX=/usr/local] [DESTDIR=]
#                                     build the release and install it

BUILD_RELEASE := build/release
BUILD_TEST := build/test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test deps release test-build bench clean run-es install

deps:
	@scripts/install-deps

$(BUILD_RELEASE)/build.ninja:
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIBO_TESTS=OFF

release: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target kibo $(if $(wildcard src/data/es),kibo_es,)

run: release
	$(BUILD_RELEASE)/kibo $(ARGS)

run-es: release
	$(BUILD_RELEASE)/kibo_es $(ARGS)

$(BUILD_TEST)/build.ninja:
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIBO_SANITIZE=ON

test-build: deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS)

test: test-build
	ctest --test-dir $(BUILD_TEST) --output-on-failure -j $(JOBS)

# The launchers name the programs under PREFIX; DESTDIR only stages the files.
install: release
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target kibo_desktop
	DESTDIR="$(if $(DESTDIR),$(abspath $(DESTDIR)))" cmake --install $(BUILD_RELEASE) --prefix "$(abspath $(PREFIX))"

bench: release
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIBO_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	build/bench/bench/kibo_bench
	scripts/bench-window

clean:
	rm -rf build
