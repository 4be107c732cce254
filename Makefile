# The two commands: `make run` plays in a window, `make test` builds and runs every test.
BUILD ?= build
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOO_TESTS=OFF -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target moo-barrage

run: build
	./$(BUILD)/moo-barrage $(ARGS)

# Tests build with the address and undefined-behaviour sanitizers.
test: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMOO_SANITIZE=ON -DMOO_BENCH=OFF > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMOO_TESTS=OFF -DMOO_BENCH=ON > /dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench
