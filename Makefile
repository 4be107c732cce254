# The two commands: `make run` plays in a window, `make test` builds and runs every test.
BUILD ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
TIDY_BUILD ?= build-tidy
# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: run test build install deps bench bench-build fuzz tsan tidy format-check clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOO_WERROR=OFF -DMOO_TESTS=OFF -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target moo-barrage

# The program, its content, desktop entry, icons and metainfo under PREFIX (bin/, share/).
PREFIX ?= /usr/local
install: build
	@cmake --build $(BUILD) -j $(JOBS) --target moo_icons
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

run: build
	./$(BUILD)/moo-barrage $(ARGS)

# Tests build with the address and undefined-behaviour sanitizers and warnings as errors. The
# benchmark configuration (Release) is compiled too, so that it cannot rot; it is run by `make bench`.
test: deps format-check
	@scripts/install-deps desktop
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMOO_SANITIZE=ON -DMOO_WERROR=ON -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory bench-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench-build: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMOO_WERROR=OFF -DMOO_TESTS=OFF -DMOO_BENCH=ON > /dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)

bench: bench-build
	@for b in $(BENCH_BUILD)/bench/bench_*; do $$b; done

# The save loader, the gameplay tuning loader and the sound recipes under libFuzzer, each for
# FUZZ_SECONDS; clang is installed for it on first use.
fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOO_FUZZ=ON -DMOO_WERROR=OFF -DMOO_TESTS=OFF -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_save fuzz_tuning fuzz_recipes
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The thread sanitizer over the suites whose code runs threads of its own: the renderer (the art
# rasteriser), the storage (the save thread) and the sound (loops made in the background). Each
# program runs whole, in one process; a reported race fails it.
TSAN_SUITES = test_render test_storage test_audio
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMOO_SANITIZE=thread -DMOO_WERROR=ON -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_SUITES)
	@for t in $(TSAN_SUITES); do \
		echo "tsan: $$t"; \
		TSAN_OPTIONS="suppressions=$(CURDIR)/cmake/sanitizer/tsan.supp second_deadlock_stack=1 $(TSAN_OPTIONS)" \
			$(TSAN_BUILD)/tests/$$t --gtest_brief=1 || exit 1; \
	done

# clang-tidy (the root .clang-tidy) over our sources, from a build without precompiled headers.
TIDY_FILES = '$(CURDIR)/(src|tests|bench|fuzz)/'
tidy:
	@scripts/install-deps tools
	@cmake -S . -B $(TIDY_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMOO_PCH=OFF -DMOO_BENCH=ON -DMOO_FUZZ=OFF > /dev/null
	@run-clang-tidy-14 -p $(TIDY_BUILD) -j $(JOBS) -quiet $(TIDY_FILES) > $(TIDY_BUILD)/tidy.log 2>&1 \
		|| { grep -E "warning:|error:" -A3 $(TIDY_BUILD)/tidy.log; echo "tidy: findings above (all of them in $(TIDY_BUILD)/tidy.log)"; exit 1; }
	@echo "tidy: no findings"

# Whether every C++ file is as the root .clang-format lays it out (changes nothing; lists the files that differ).
format-check:
	@scripts/install-deps format
	@differ=$$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run 2>&1 \
		| sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: .*clang-format-violations.*/\1/p' | sort -u); \
	if [ -n "$$differ" ]; then \
		echo "format-check: $$(echo "$$differ" | wc -l) files differ from .clang-format (clang-format-14 -i FILE lays one out):"; \
		echo "$$differ"; exit 1; \
	fi; echo "format-check: every file is laid out as .clang-format says"

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(TIDY_BUILD)
