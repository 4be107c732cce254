# The two commands: `make run` plays in a window, `make test` builds and runs every test.
BUILD ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench bench-build clean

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

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)
