# npn: the two everyday commands are `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# make test's own build, made afresh each time: the program, its tests and
# the package, with warnings as errors and installed under /usr. Its debug
# information is line tables only (-g1): valgrind's reports still name the
# lines, and the build takes a quarter less time than with -g.
TEST_BUILD ?= build-test
# The Debian package's build: installed under /usr, with Debian's own
# compiler and linker flags (hardening included).
DEB_BUILD ?= build-deb
# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# unoptimised: it builds in half the time and its reports name every line.
ASAN_BUILD ?= build-asan
# The libFuzzer targets (clang), and how long `make fuzz` runs each one.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
# Any sanitizer report ends the process with an error; leaks count as errors.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp):print_suppressions=0

# The random-key soak of the sanitizer build: how long `make soak` runs (make
# test runs 60 s of it); SEED repeats a run whose seed a report printed.
SOAK_SECONDS ?= 1800
SEED ?=

# The 200 kills prove that a save replaces the file whole, which the plain
# build shows; under the sanitizers they would take a minute more.
ASAN_SKIP = -E '^FaultKill\.'

.PHONY: all help build run test test-asan test-soak soak test-fuzz fuzz valgrind bench deps \
        deps-deb deps-test clean install lint include-check format format-check deb test-package

all: build

help:
	@echo "make run          installs what running needs, builds in $(BUILD)/ and starts npn"
	@echo "make test         installs the test tools, then from scratch: format check, -Werror"
	@echo "                  build, lint, unit/fault/layer tests, end-to-end tests, the package"
	@echo "                  and lintian, sanitizer tests, a minute of soak, 20 s of each fuzzer"
	@echo "make build        builds in $(BUILD)/ (the program is $(BUILD)/npn)"
	@echo "make install      installs npn, npnwrk, the man pages and the examples"
	@echo "make deb          the Debian package in $(DEB_BUILD)/"
	@echo "make lint         the include check, then clang-tidy over the sources of $(BUILD)/"
	@echo "make format-check the sources as clang-format leaves them; make format rewrites them"
	@echo "make soak         $(SOAK_SECONDS) s of random keys against the sanitizer build (SEED= repeats)"
	@echo "make fuzz         each fuzz target for $(FUZZ_SECONDS) s, the corpus kept, then coverage"
	@echo "make valgrind     the session under valgrind's memcheck"
	@echo "make bench        the figures of bench/RESULTS.md (installs libbenchmark-dev, visidata)"
	@echo "make clean        removes every build directory"

# What building and running need; deps-deb adds the package tools, deps-test
# the test tools.
deps:
	@bash scripts/setup-deps run

deps-deb:
	@bash scripts/setup-deps deb

deps-test:
	@bash scripts/setup-deps test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# What make run needs and builds alone: the two programs, the sample
# catalogue and the drawings (npn_sample_data); not the tests or benchmarks,
# which make test and make bench build.
RUN_TARGETS = npn npnwrk npn_sample_data

# Runs from here: the sample catalogue and drawings are found beside the
# program, and saved changes go to npn.wrk in this directory.
run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@./$(BUILD)/npn

# Everything from scratch: the format check, fresh builds (the plain one with
# warnings as errors), clang-tidy over that build, the unit, fault and layer
# tests, the end-to-end tests, the package and its check, the sanitizer
# build's tests and soak, and the fuzz targets. build/ is not touched.
test: deps-test format-check include-check
	rm -rf $(TEST_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNPN_TESTS=ON -DNPN_WERROR=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(TEST_BUILD) -j $(JOBS)
	python3 scripts/lint $(TEST_BUILD)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	E2E_BUILD=$(abspath $(TEST_BUILD)) bash tests/e2e/run
	rm -rf $(DEB_BUILD)
	$(MAKE) --no-print-directory deb test-package
	$(MAKE) --no-print-directory test-asan test-soak test-fuzz NPN_WERROR=ON

# clang-tidy over src/, tests/ and bench/ (.clang-tidy), with build/'s compile
# commands; the tests are configured there first, should build/ predate
# GoogleTest (make run configures without it).
lint: deps-test include-check
	cmake -S . -B $(BUILD) -DNPN_TESTS=ON >/dev/null
	python3 scripts/lint $(BUILD)

# Each file includes the header of every POSIX and C library name it uses,
# rather than relying on one header bringing another (scripts/check-posix-includes).
include-check:
	@python3 scripts/check-posix-includes

# The sources as clang-format (.clang-format) would leave them.
FORMAT_FILES = $(shell find src tests bench cmake -name '*.cpp' -o -name '*.h' | sort)
format-check: deps-test
	@clang-format --dry-run -Werror $(FORMAT_FILES)
	@echo "format-check: $(words $(FORMAT_FILES)) files as clang-format leaves them"

# Rewrites the sources as clang-format leaves them.
format: deps-test
	clang-format -i $(FORMAT_FILES)

# The package, as build-deb/npn_VERSION_ARCH.deb: see README.
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb: deps-deb
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DNPN_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB
	@ls $(DEB_BUILD)/npn_*.deb

# Checks the package make deb built, the one users get: its files unpacked
# with dpkg -x, and lintian without errors or hardening tags.
test-package: deps-test
	bash tests/package/check-deb $(DEB_BUILD)/npn_*.deb

NPN_WERROR ?= OFF
$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DNPN_SANITIZE=ON -DNPN_TESTS=ON \
	  -DNPN_WERROR=$(NPN_WERROR)

test-asan: deps-test $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) $(ASAN_SKIP)

# Random keys, pastes and window sizes against the sanitizer build in tmux,
# then a save whose file must check out and an exit without reports.
test-soak: test-asan
	E2E_BUILD=$(abspath $(ASAN_BUILD)) bash tests/e2e/soak 60 $(SEED)

soak: deps-test $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	E2E_BUILD=$(abspath $(ASAN_BUILD)) bash tests/e2e/soak $(SOAK_SECONDS) $(SEED)

# Each fuzz target over its committed corpus, then a fixed number of inputs
# from it with a fixed seed: one tree, one result.
test-fuzz: deps-test
	NPN_WERROR=$(NPN_WERROR) bash tests/fuzz/run $(FUZZ_BUILD) --fixed

# Each fuzz target for FUZZ_SECONDS, the corpus kept and grown in
# tests/fuzz/corpus-*/, then the source coverage it reaches.
fuzz: deps-test
	bash tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) --keep
	bash tests/fuzz/coverage $(FUZZ_BUILD)-cov

# The session under valgrind's memcheck alone (make test runs it with the
# other end-to-end tests).
valgrind: deps-test build
	E2E_BUILD=$(abspath $(BUILD)) bash tests/e2e/test_fault_valgrind.sh

# The benchmarks of bench/: figures printed, nothing timed in the tests. It
# installs Google Benchmark (libbenchmark-dev) and VisiData, which it
# measures beside npn, when they are missing.
bench: build
	bash bench/run $(BUILD)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(DEB_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(FUZZ_BUILD)-cov
