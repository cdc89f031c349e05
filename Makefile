# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README, and a few helpers.
# make run [ARGS="--dir ~/stories"]   build and start Kibo
# make run-es [ARGS=...]              build and start kibo_es, Kibo in Spanish
# make test                           build both with sanitizers and run every test;
#                                     also builds the release (make run's), warnings as errors,
#                                     and the web page (make web's), which its tests load
# make install [PREFIX=/usr/local] [DESTDIR=]
#                                     build the release and install it
# make uninstall [PREFIX=...] [DESTDIR=]
#                                     remove what make install put there
# make deb                            build the Debian packages into build/deb
# make web                            build Kibo as a web page in build/web
#                                     (kibo_es in build/web/es)
# make web-run [WEB_PORT=8080]        build it and serve it on 127.0.0.1
# The tests also build the fuzz targets with clang in build/fuzz and run each
# for a fixed number of inputs, beside the other tests (scripts/run-tests;
# scripts/fuzz runs them for longer).

BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_FUZZ := build/fuzz
BUILD_DEB := build/deb
FUZZ_CC ?= clang-14
FUZZ_CXX ?= clang++-14
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

# The web page: the art generators built for this computer, the zip
# library the page ships (npm, pinned by its lock file), then the programs
# built with Emscripten.
BUILD_WEB := build/web-build
WEB_TOOLS := build/web-tools
WEB_NPM := build/web-npm
WEB_SITE := build/web
WEB_PORT ?= 8080
WEB_PAGE := src/host/web/page
FFLATE := $(WEB_NPM)/node_modules/fflate/umd/index.js

.PHONY: run test deps deb-deps web-deps test-deps release test-build fuzz-build bench clean run-es install uninstall deb web web-run

# What building and running need (deps), what the Debian packages and the
# web page add (deb-deps, web-deps), and what the tests add (test-deps).
deps:
	@scripts/install-deps

deb-deps:
	@scripts/install-deps --deb

web-deps:
	@scripts/install-deps --web

test-deps:
	@scripts/install-deps --test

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

test-build: test-deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS)

$(BUILD_FUZZ)/build.ninja:
	CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKIBO_SANITIZE=ON -DKIBO_FUZZ=ON

fuzz-build: test-deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

test: test-build fuzz-build web release
	scripts/run-tests $(BUILD_TEST) $(BUILD_FUZZ) $(JOBS)

# The launchers name the programs under PREFIX; DESTDIR only stages the files.
# Both made absolute by the shell, as make's abspath splits a path at blanks.
INSTALL_PLACE = DESTDIR="$(if $(DESTDIR),$$(realpath -sm -- "$(DESTDIR)"))" prefix="$$(realpath -sm -- "$(PREFIX)")"
install: release
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target kibo_desktop
	$(INSTALL_PLACE) && DESTDIR="$$DESTDIR" cmake --install $(BUILD_RELEASE) --prefix "$$prefix"

# What the installs from build/release put under the same PREFIX and DESTDIR,
# as they recorded it (cmake/uninstall.cmake); nothing else.
uninstall:
	$(INSTALL_PLACE) && DESTDIR="$$DESTDIR" cmake -DCMAKE_INSTALL_PREFIX="$$prefix" \
		-DKIBO_RECORD_DIR="$$(realpath -sm -- "$(BUILD_RELEASE)")/installs" -P cmake/uninstall.cmake

# The packages of debian/, built from a copy of the tree in build/deb, where
# the .deb files land (scripts/build-deb), and checked by lintian.
deb: deb-deps
	JOBS=$(JOBS) scripts/build-deb $(BUILD_DEB)
	lintian --fail-on error $(BUILD_DEB)/kibo_*.changes $(BUILD_DEB)/kibo_*.dsc

$(FFLATE): $(WEB_PAGE)/package.json $(WEB_PAGE)/package-lock.json
	mkdir -p $(WEB_NPM)
	cp $(WEB_PAGE)/package.json $(WEB_PAGE)/package-lock.json $(WEB_NPM)/
	cd $(WEB_NPM) && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	touch $@

# The same recipe as the package's (scripts/build-web).
web: web-deps $(FFLATE)
	JOBS=$(JOBS) scripts/build-web $(WEB_TOOLS) $(BUILD_WEB) $(WEB_SITE) $(FFLATE)

web-run: web
	@echo "Kibo: http://127.0.0.1:$(WEB_PORT)/ (kibo_es: http://127.0.0.1:$(WEB_PORT)/es/); Ctrl+C stops it"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_SITE)

bench: release
	JOBS=$(JOBS) scripts/bench

clean:
	rm -rf build
