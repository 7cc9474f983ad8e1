# Nimbrel: every target installs what is missing first, then builds with CMake and Ninja.
BUILD    ?= build/release
SANITIZE ?= build/sanitize
TSAN     ?= build/tsan
FUZZ     ?= build/fuzz
NO_UPDATE_CHECK ?= build/no-update-check
DEB      ?= build/deb
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc)
# Warnings are errors in every build made through make, as in CI; WERROR=OFF to look around.
WERROR   ?= ON
PREFIX   ?= /usr/local
# Compilers run through ccache (installed with the rest), whose objects every build folder
# shares: the build without the update check compiles little after the release build. Expanded
# when a recipe runs, after `deps` has installed it.
LAUNCHER = $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache \
                -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: all deps configure build install run test test-sanitize test-tsan bench gallery format format-check clean fuzz \
        test-no-update-check test-farm deb deb-check

all: build

deps:
	@./scripts/install-deps.sh

# Configured every time (a second when nothing changed), so that WERROR reaches a build
# folder configured before.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DNIMBREL_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The programs, the desktop entry, the icons and the man pages under $(PREFIX)
# (DESTDIR is honoured for packaging).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

run: build
	$(BUILD)/nimbrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SANITIZE)/build.ninja: | deps
	cmake -S . -B $(SANITIZE) -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DNIMBREL_SANITIZE=ON \
	    -DNIMBREL_WERROR=ON -DNIMBREL_BENCH=OFF

test-sanitize: deps $(SANITIZE)/build.ninja
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

# The tests of what draws on the drawing pool while the window goes on (the pool, the window's
# bands and kept picture, strip and vector exports, the Export command) under ThreadSanitizer.
# Qt is not built with the sanitizer: tests/sanitizer/tsan.supp passes over the reports that
# have a frame in Qt, and nothing else.
TSAN_TESTS = KeptPictureTest ViewWindowTest ExportTest nimbrel_picture_tests
test-tsan: deps
	cmake -S . -B $(TSAN) -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DNIMBREL_TSAN=ON \
	    -DNIMBREL_WERROR=ON -DNIMBREL_BENCH=OFF
	cmake --build $(TSAN) -j $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN) && export TSAN_OPTIONS="suppressions=$(CURDIR)/tests/sanitizer/tsan.supp" && \
	    ctest --output-on-failure -j $(JOBS) -L picture && \
	    ctest --output-on-failure -j $(JOBS) -R '^(KeptPictureTest|ViewWindowTest|ExportTest)$$'

# The program built without the update check (NIMBREL_UPDATE_CHECK=OFF: no network layer, no
# libcurl). Only what differs from the full build is built and tested: the program, the check
# that it links no HTTP library, and what "Check for Update" does there. The other tests run
# the same code, compiled the same way, in the full build.
test-no-update-check: deps
	cmake -S . -B $(NO_UPDATE_CHECK) -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release \
	    -DNIMBREL_WERROR=$(WERROR) -DNIMBREL_UPDATE_CHECK=OFF -DNIMBREL_BENCH=OFF
	cmake --build $(NO_UPDATE_CHECK) -j $(JOBS) --target nimbrel UpdateCommandDisabledTest
	cd $(NO_UPDATE_CHECK) && ctest --output-on-failure -L no-update-check

# The release build's renderer on real batch runners, started on this machine on 127.0.0.1
# in folders of their own and stopped after: GNU parallel over ssh to a private sshd, and a
# one-node Slurm cluster (tests/farm). They are installed for this target only.
test-farm: build
	@./scripts/install-deps.sh farm
	tests/farm/parallel-ssh.sh $(BUILD)/nimbrel-render
	tests/farm/slurm.sh $(BUILD)/nimbrel-render

# The fuzz targets need clang and its libFuzzer, installed only for this target.
fuzz:
	@./scripts/install-deps.sh fuzz
	CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DNIMBREL_FUZZ=ON -DNIMBREL_BENCH=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target FuzzTraceReader FuzzSettingsString \
	    FuzzVersionText FuzzRecipeFile FuzzLSystem WriteShippedGrammars
	./scripts/run-fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

# The Debian package, built from a copy of the tree (with its tests; DEB_BUILD_OPTIONS=nocheck
# leaves them out) and checked with lintian, left in $(DEB).
deb:
	@./scripts/install-deps.sh deb
	./scripts/build-deb.sh $(DEB)

# That package installed into a fresh Debian 12 made with mmdebstrap, its programs started there.
deb-check: deb
	./scripts/check-deb.sh $(DEB)

bench: build
	@./scripts/install-deps.sh bench
	./scripts/run-bench.sh $(BUILD)

gallery: build
	./scripts/render-gallery.sh $(BUILD)/nimbrel-render docs

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the files, when a tracked source is not as clang-format would write it.
format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
