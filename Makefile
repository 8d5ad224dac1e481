# Front door for the usual tasks; the real build is CMake + Ninja.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo check test asan-check clean fuzz

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	ninja -C $(BUILD) -j $(JOBS)

demo: build
	cd samples && ../$(BUILD)/trelvo -t demo.tak

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan-check:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_SANITIZE=ON -DTRELVO_BENCH=OFF >/dev/null
	ninja -C $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

check: test asan-check

# libFuzzer harnesses (clang): each runs FUZZ_SECONDS seconds in turn.
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_SURFACES ?= shell grammar lexicon analysis record sentence textcontrol changes zandor_data zandor_codes zandor_dict keyboard gold
FUZZ_SURFACES += zandor_test zandor_analyze
FUZZ_SURFACES += pictures
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVO_FUZZ=ON -DTRELVO_BENCH=OFF >/dev/null
	ninja -C $(FUZZ_BUILD) -j $(JOBS) $(addsuffix _fuzz,$(FUZZ_SURFACES))
	for s in $(FUZZ_SURFACES); do fuzz/run_fuzz.sh $(FUZZ_BUILD) $$s $(FUZZ_SECONDS) || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# The two-level component's harnesses.
FUZZ_SURFACES += mavik_rules mavik_lexicon mavik_word
