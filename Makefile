# Front door: make play | make test | make build | make install | make bench | make fuzz | make soak | make crashtest
# Default job count: one per core, but no more than free memory allows (a sanitizer compile
# takes about 2 GB). JOBS=N overrides.
JOBS ?= $(shell tools/default-jobs.sh)
ARGS ?=

.PHONY: play test build bench deps clean fuzz soak crashtest install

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

# The release build into PREFIX's XDG folders (bin/, share/crestline/, share/applications/, share/icons/).
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix $(PREFIX)

bench: build
	bench/run.sh

# libFuzzer targets (clang): each runs SECONDS seconds, side by side; one line per target.
SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run.sh $(SECONDS)

# Random headless runs under the sanitizer build: ends, crashes, leaks, peak memory. SOAK_RUNS=N.
SOAK_RUNS ?= 200
soak: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target crestline
	tools/stress/soak.py --runs $(SOAK_RUNS) --jobs $(JOBS)

# kill -9 at random moments and at each save step: unreadable profiles, rollbacks, half-records. KILLS=N.
KILLS ?= 1000
crashtest: build
	tools/stress/crashtest.py --kills $(KILLS) --jobs $(JOBS) --binary build/crestline

clean:
	rm -rf build build-dev build-fuzz
