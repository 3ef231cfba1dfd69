# Front door: make play | make test | make build | make bench
# Default job count: one per core, but no more than free memory allows (a sanitizer compile
# takes about 2 GB). JOBS=N overrides.
JOBS ?= $(shell tools/default-jobs.sh)
ARGS ?=

.PHONY: play test build bench deps clean

deps:
	@tools/ensure-packages.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	./build/crestline $(ARGS)

test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

bench: build
	bench/run.sh

clean:
	rm -rf build build-dev
