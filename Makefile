# The two commands of the README. Everything else is a convenience.
PRESET ?= release
TEST_PRESET ?= debug
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test test-asan test-tsan build deps bench clean fuzz-loadout

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/app/ironfold $(ARGS)

test: deps
	@cmake --preset $(TEST_PRESET) >/dev/null
	@cmake --build --preset $(TEST_PRESET) -j $(JOBS)
	@ctest --preset $(TEST_PRESET) -j $(JOBS)

test-asan:
	@$(MAKE) --no-print-directory test TEST_PRESET=asan

test-tsan:
	@$(MAKE) --no-print-directory test TEST_PRESET=tsan

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# The loadout file reader under the fuzzer, FUZZ_MINUTES long (ASan + UBSan).
FUZZ_MINUTES ?= 10
fuzz-loadout: deps
	@fuzz/loadout/run.sh $(FUZZ_MINUTES)

clean:
	rm -rf build
