# The two commands of the README, and a few more for developers.
# Every target installs what is missing first.
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps run test bench build-debug build-release clean

deps:
	@scripts/install-deps

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

## make run: play a local match on the embedded relay and back end (ARGS="--help" for options)
run: build-release
	@build/release/apps/fireteam/fireteam $(ARGS)

## make test: build with sanitizers and run every test
test: build-debug
	@scripts/run-tests build/debug

## make bench: run the benchmarks on the release build
bench: build-release
	@scripts/run-bench build/release

clean:
	rm -rf build
