# The two entry points: `make run` plays the game, `make test` builds and passes the tests.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# ccache hits across clones and worktrees: paths inside the tree are hashed relative to it.
CCACHE_BASEDIR ?= $(CURDIR)
CCACHE_NOHASHDIR ?= 1
export CCACHE_BASEDIR CCACHE_NOHASHDIR

.PHONY: run test deps configure build bench clean

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || [ "$$SDL_VIDEODRIVER" = "offscreen" ]; then \
		./$(BUILD_DIR)/app/bonebox $(ARGS); \
	else \
		echo "No display found: running the headless demo."; \
		./$(BUILD_DIR)/app/bonebox --headless --script content/Scripts/MainRoad.json $(ARGS); \
	fi

test: build
	ctest --test-dir $(BUILD_DIR) -j$(JOBS) --output-on-failure --timeout 300

deps:
	@./scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR)
