# The two commands: `make run` plays in a window, `make test` builds and runs every test.
BUILD ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench bench-build fuzz clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOO_WERROR=OFF -DMOO_TESTS=OFF -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target moo-barrage

run: build
	./$(BUILD)/moo-barrage $(ARGS)

# Tests build with the address and undefined-behaviour sanitizers and warnings as errors. The
# benchmark configuration (Release) is compiled too, so that it cannot rot; it is run by `make bench`.
test: deps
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

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
