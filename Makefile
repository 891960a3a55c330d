# SPDX-License-Identifier: GPL-3.0-or-later
# Ballotine: build, run and test on Debian 12.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CONFIG   ?= RelWithDebInfo
FUZZ_SECONDS ?= 60
# Where make run keeps its votes: outside the build tree, so make clean
# leaves them.
RUN_DATA ?= run-data

# What building and running the program needs from Debian.
RUN_PACKAGES := build-essential cmake qt6-base-dev qt6-qpa-plugins libgl-dev
RUN_PACKAGES += libqt6svg6 qt6-svg-dev
RUN_PACKAGES += qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
RUN_PACKAGES += fonts-dejavu-core fonts-noto-core fonts-noto-cjk
# Full Unicode case folding of names (the ICU that Qt runs on).
RUN_PACKAGES += libicu-dev
# The guides' web pages, made from their Markdown as the program is built
# (F1 opens them from a build tree too): 0.3 MB, where pandoc is 170 MB.
RUN_PACKAGES += python3-markdown

# What make package needs besides: Debian's build flags and the computed
# dependencies (dpkg-dev, file), and the icon's PNG sizes drawn from its SVG.
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file librsvg2-bin

# What the tests, the benchmarks and the packages need besides; one line
# per purpose, add to the end.
TEST_PACKAGES := $(PACKAGE_PACKAGES)
TEST_PACKAGES += libbenchmark-dev
TEST_PACKAGES += xvfb xauth x11-utils openbox xdotool
TEST_PACKAGES += poppler-utils
TEST_PACKAGES += desktop-file-utils appstream lintian dpkg-dev devscripts
TEST_PACKAGES += python3-jsonschema
TEST_PACKAGES += qt6-gtk-platformtheme librsvg2-bin
TEST_PACKAGES += dosfstools fusefat
# The results as a screen reader gets them, over the accessibility bus.
TEST_PACKAGES += dbus at-spi2-core
# The other desktops the window tests run on: GNOME's and Xfce's window
# managers (xfwm4 reads its settings over a session bus), and weston with
# the program as a Wayland client and under Xwayland.
TEST_PACKAGES += metacity xfwm4 xfconf dbus-daemon weston qt6-wayland xwayland

FUZZ_PACKAGES := clang-14 libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps run-deps package-deps fuzz-deps build build-app run test test-x11 test-desktops test-asan bench fuzz package clean

all: build

# Installs only what is missing; does nothing when everything is there.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing from Debian:" $$missing; \
	  $(SUDO) apt-get -o DPkg::Lock::Timeout=600 update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $$missing; \
	fi
endef

# Everything the tests need.
deps:
	$(call install_missing,$(TEST_PACKAGES))

run-deps:
	$(call install_missing,$(RUN_PACKAGES))

package-deps:
	$(call install_missing,$(PACKAGE_PACKAGES))

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CONFIG) -DBALLOTINE_TESTS=ON -DBALLOTINE_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)

# The program alone, without the tests and benchmarks. A tree that make
# build set up keeps its options; a new one needs no benchmark library.
build-app: run-deps
	@[ -f $(BUILD)/CMakeCache.txt ] || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CONFIG) -DBALLOTINE_BENCH=OFF
	cmake --build $(BUILD) -j$(JOBS) --target ballotine

run: build-app
	@mkdir -p $(RUN_DATA)
	@echo "The data files are in $(RUN_DATA)/."
	$(BUILD)/app/ballotine --data-dir $(RUN_DATA)

test: build
	cd $(BUILD) && ctest -L headless --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory test-x11
	$(MAKE) --no-print-directory test-desktops

# The window tests again on a real X server with a window manager, where
# focus and activation behave as on a desktop: openbox, or the desktop that
# DESKTOP names (see tests/with-x-server.sh). Under weston the program runs
# as a Wayland client, and the voters' clicks and keys are what runs; the
# package's own checks run on openbox only.
DESKTOP ?= openbox
test-x11:
	TEST_DESKTOP=$(DESKTOP) tests/with-x-server.sh ctest --test-dir $(BUILD) \
	  $(if $(filter weston,$(DESKTOP)),-L wayland,$(if $(filter xwayland,$(DESKTOP)),-L real_input -LE wayland,-L x11)) \
	  $(if $(filter openbox,$(DESKTOP)),,-E '^package_') \
	  --output-on-failure

# The same on each of the other desktops classrooms have, in turn.
DESKTOPS := metacity xfwm4 none weston xwayland
test-desktops:
	@for desktop in $(DESKTOPS); do \
	  echo "== The window tests on $$desktop"; \
	  $(MAKE) --no-print-directory test-x11 DESKTOP=$$desktop || exit 1; \
	done

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
	  -DBALLOTINE_BENCH=OFF -DBALLOTINE_SANITIZE=ON
	cmake --build build-asan -j$(JOBS)
	cd build-asan && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest -L headless --output-on-failure -j$(JOBS)

# Every benchmark runs; the run fails at the end if any goal was missed, or
# if there was no benchmark to run (a build configured without them).
bench: build
	@failed=; ran=0; for b in $(BUILD)/bench/*/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; ran=$$((ran + 1)); \
	  QT_QPA_PLATFORM=offscreen $$b || failed="$$failed $$(basename $$b)"; done; \
	if [ "$$ran" = 0 ]; then echo "No benchmark ran: is the build configured with BALLOTINE_BENCH=ON?"; exit 1; fi; \
	if [ -n "$$failed" ]; then echo "Goals missed in:$$failed"; exit 1; fi

fuzz: fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBALLOTINE_TESTS=OFF -DBALLOTINE_BENCH=OFF -DBALLOTINE_FUZZ=ON
	cmake --build build-fuzz -j$(JOBS) --target add_vote_fuzzer sort_tally_fuzzer decode_text_fuzzer
	tests/fuzz/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# The portable tarball and the Debian package (data in the user's folder),
# each from a build of the program alone in a folder of its own: no test or
# benchmark is built, and no test package needed. lintian and the other
# checks of both run in make test.
package: package-deps
	cmake -S . -B build-pkg-tgz -DCMAKE_BUILD_TYPE=$(CONFIG) -DBALLOTINE_TESTS=OFF -DBALLOTINE_BENCH=OFF
	cmake --build build-pkg-tgz -j$(JOBS)
	cd build-pkg-tgz && cpack -G TGZ
	JOBS=$(JOBS) packaging/build-deb.sh . build-pkg-deb

# Says which data files go with the build tree, and which stay.
clean:
	@votes=$$(cd $(BUILD)/app 2>/dev/null && ls *.vote.txt 2>/dev/null | tr '\n' ' '); \
	if [ -n "$$votes" ]; then echo "Deleting the data files in $(BUILD)/app with it: $$votes"; fi
	rm -rf $(BUILD) build-asan build-fuzz build-pkg-deb build-pkg-tgz
	@if [ -d $(RUN_DATA) ]; then \
	  echo "Kept $(RUN_DATA)/, the data files of make run; delete it to start afresh."; fi
