# Two commands do everything on a fresh Debian machine:
#   make play    build and start the game
#   make check   build and run every test
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# What playing needs: the compiler, CMake, SDL2 (X11 besides, which the window
# asks directly) and libpng.
DEPS = cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev
# What the tests and benchmarks need on top: make check installs these.
CHECK_DEPS = libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps twm \
       xfonts-base python3

FUZZ_DEPS = clang-14 libclang-rt-14-dev
FUZZ_SECONDS ?= 60
FUZZ_SEED ?=

.PHONY: all deps check-deps fuzz-deps build build-tests play check check-sanitize fuzz bench clean

all: build

# Installs the packages named that are missing: with apt-get as root or with
# password-less sudo, else prints the one line to run.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  elif sudo -n true 2>/dev/null; then sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  else echo "Missing packages. Run:  sudo apt-get install -y$$missing"; exit 1; fi; \
	fi
endef

deps:
	$(call install-missing,$(DEPS))
check-deps:
	$(call install-missing,$(DEPS) $(CHECK_DEPS))
fuzz-deps:
	$(call install-missing,$(FUZZ_DEPS))

# The game; the tests and benchmarks too when their packages are there. The
# players' build: -O3, no debug information (CMake's Release).
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

# The game with its tests and benchmarks, whose packages it installs.
build-tests: check-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVALMORADA_TESTS=ON -DVALMORADA_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)

play: build
	cd $(BUILD)/game && ../valmorada

check: build-tests
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
check-sanitize: check-deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVALMORADA_SANITIZE=ON -DVALMORADA_TESTS=ON -DVALMORADA_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)

# Every reader of outside input under libFuzzer, FUZZ_SECONDS each.
fuzz: deps fuzz-deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_SEED=$(FUZZ_SEED) fuzz/run.sh

bench: build-tests
	$(BUILD)/valmorada_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_SITE) $(WEB_NATIVE) $(WEB_BUILD)

.PHONY: stats soak bench-game golden tournament

# Writes the golden games anew (tests/golden) for a change of behaviour that is meant.
golden: build
	tests/golden/regenerate.sh $(BUILD)

# How computer-only games end (share won within 500/1000/2000 turns, length, wins by seat).
stats: build
	tools/stats/game_stats.sh -b $(BUILD)

# The computer levels' tournament (TOURNAMENT_GAMES games a match, levels
# rotated over the seats) and the exploit search: the README's tables.
TOURNAMENT_GAMES ?= 2000
tournament: build
	$(BUILD)/valmorada_tournament --games $(TOURNAMENT_GAMES) $(BUILD)/game-files

# Whole computer games with the rules' invariants checked; every one must end with a winner.
# A longer one than CI's: SOAK_SEEDS games per player count (CI plays 10 and 3).
SOAK_SEEDS ?= 100
soak: build-tests
	SOAK_SEEDS=$(SOAK_SEEDS) $(BUILD)/tests/valmorada_tests --gtest_filter='Players/SoakTest.*'
	SOAK_SEEDS=$(SOAK_SEEDS) tests/e2e/rules_soak.sh $(BUILD)

# Simulation speed, start-up time, peak memory and idle CPU of the window.
bench-game: build
	bench/measure.sh $(BUILD)

.PHONY: deb check-deb

# The Debian package build/valmorada_VERSION_ARCH.deb, made by CPack from the
# build's programs; the tools only packaging needs are installed here.
DEB_DEPS = dpkg-dev file
CHECK_DEB_DEPS = lintian desktop-file-utils man-db xvfb xdotool python3
deb: build
	$(call install-missing,$(DEB_DEPS))
	cd $(BUILD) && cpack -G DEB

# Installs the package system-wide, starts it from its desktop entry to the
# main menu and purges it again (tests/package/check_deb.sh); needs root.
check-deb: deb
	$(call install-missing,$(CHECK_DEB_DEPS))
	tests/package/check_deb.sh $(BUILD)

.PHONY: web web-deps web-check-deps serve-web check-web bench-web

# The browser edition: build-web/ is the whole page (index.html, the program's
# .js and .wasm, the packed run directory), for any static host. The run
# directory, the icon and the checks' runner come from a native build of
# their own; emscripten and its JavaScript parser from Debian.
WEB_SITE ?= build-web
WEB_NATIVE ?= build-web-native
WEB_BUILD ?= build-web-cmake
WEB_PORT ?= 8000
WEB_DEPS = cmake g++ make pkg-config libpng-dev emscripten node-acorn brotli
# npm comes with Node.js; only a machine without it gets Debian's.
WEB_CHECK_DEPS = chromium $(if $(shell command -v npm),,npm)

web-deps:
	$(call install-missing,$(WEB_DEPS))

web: web-deps
	cmake -S . -B $(WEB_NATIVE) -DCMAKE_BUILD_TYPE=Release -DVALMORADA_WINDOW=OFF \
	  -DVALMORADA_TESTS=OFF -DVALMORADA_BENCH=OFF -DVALMORADA_WEB_CHECKS=ON
	cmake --build $(WEB_NATIVE) -j$(JOBS) --target game_data valmorada_icon
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DVALMORADA_WEB_NATIVE_BUILD=$(abspath $(WEB_NATIVE)) -DVALMORADA_WEB_SITE=$(abspath $(WEB_SITE))
	cmake --build $(WEB_BUILD) -j$(JOBS)

# The page compressed, as a phone's network needs it (tools/web/serve.mjs:
# the twins make web writes, on Node.js, which emscripten brings).
serve-web:
	@[ -f $(WEB_SITE)/valmorada.wasm ] || { echo "No page in $(WEB_SITE)/: run make web first"; exit 1; }
	node tools/web/serve.mjs $(WEB_SITE) $(WEB_PORT)

# The page in Debian's chromium (puppeteer-core from tests/web/package-lock.json)
# against the headless runner's screenshots, after the page's planted includes
# (its layers kept as the native build's are).
web-check-deps:
	$(call install-missing,$(WEB_CHECK_DEPS))
	@cd tests/web && { [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --ignore-scripts --no-audit --no-fund; }

check-web: web web-check-deps
	cmake --build $(WEB_BUILD) --target web_layer_probes
	cmake --build $(WEB_NATIVE) -j$(JOBS)
	VALMORADA_WEB_SITE=$(abspath $(WEB_SITE)) VALMORADA_WEB_NATIVE=$(abspath $(WEB_NATIVE)) \
	  node --test tests/web/keys.test.mjs tests/web/pointer.test.mjs tests/web/page.test.mjs \
	  tests/web/pointer_page.test.mjs tests/web/phone.test.mjs tests/web/loading.test.mjs \
	  tests/web/store.test.mjs tests/web/record.test.mjs tests/web/panel.test.mjs

# The page's figures: load time, bytes, idle CPU, memory.
bench-web: web web-check-deps
	VALMORADA_WEB_SITE=$(abspath $(WEB_SITE)) node bench/web_figures.mjs
