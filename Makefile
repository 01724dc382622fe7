# npn: the two everyday commands are `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test deps clean install

all: build

deps:
	@bash scripts/setup-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@cd $(BUILD) && ./npn

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	bash tests/e2e/run

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
