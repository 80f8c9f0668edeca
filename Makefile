# The two commands: `make run` plays the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: setup run test bench debug release fuzz clean

setup:
	@bash scripts/setup

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# Only what it runs: the game, the backend, the content tool and the generated content.
run: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset run -j $(JOBS)
	@bash scripts/run build/release

test: debug
	@ctest --preset debug

# Every fuzz target for FUZZ_SECONDS each (clang, libFuzzer, ASan + UBSan; build/fuzz).
FUZZ_SECONDS ?= 60
fuzz: setup
	@bash scripts/fuzz $(FUZZ_SECONDS)

bench: release
	@bash scripts/bench build/release

clean:
	rm -rf build
