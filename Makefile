# The two commands: `make run` plays the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: setup run test bench debug release clean

setup:
	@bash scripts/setup

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	@bash scripts/run build/release

test: debug
	@ctest --preset debug

bench: release
	@bash scripts/bench build/release

clean:
	rm -rf build
