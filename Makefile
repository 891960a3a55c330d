# Ballotine: build, run and test on Debian 12.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CONFIG   ?= RelWithDebInfo
FUZZ_SECONDS ?= 60

# Everything the build, the tests and the benchmarks need from Debian.
PACKAGES := build-essential cmake qt6-base-dev qt6-qpa-plugins libqt6svg6 qt6-svg-dev libgl-dev \
            qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
            libbenchmark-dev fonts-dejavu-core \
            xvfb xauth x11-utils openbox \
            poppler-utils desktop-file-utils appstream lintian dpkg-dev xdotool \
            dosfstools fusefat
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps fuzz-deps build run test test-x11 test-asan bench fuzz package clean

all: build

# Installs only what is missing; does nothing when everything is there.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing from Debian:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CONFIG)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/app/ballotine

test: build
	cd $(BUILD) && ctest -L headless --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory test-x11

# The window tests again on a real X server with a window manager, where
# focus and activation behave as on a desktop.
test-x11:
	tests/with-x-server.sh ctest --test-dir $(BUILD) -L x11 --output-on-failure

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
	  -DBALLOTINE_BENCH=OFF -DBALLOTINE_SANITIZE=ON
	cmake --build build-asan -j$(JOBS)
	cd build-asan && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest -L headless --output-on-failure -j$(JOBS)

# Every benchmark runs; the run fails at the end if any goal was missed.
bench: build
	@failed=; for b in $(BUILD)/bench/*/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen $$b || failed="$$failed $$(basename $$b)"; done; \
	if [ -n "$$failed" ]; then echo "Goals missed in:$$failed"; exit 1; fi

fuzz: fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBALLOTINE_TESTS=OFF -DBALLOTINE_BENCH=OFF -DBALLOTINE_FUZZ=ON
	cmake --build build-fuzz -j$(JOBS) --target add_vote_fuzzer sort_tally_fuzzer decode_text_fuzzer
	tests/fuzz/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# The portable tarball from the ordinary build, and the Debian package from a
# build of its own with the installed layout (data in the user's folder).
package: build
	cd $(BUILD) && cpack -G TGZ
	packaging/build-deb.sh . build-pkg-deb
	lintian --fail-on error build-pkg-deb/ballotine_*.deb

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-pkg-deb
