# The two commands: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
WERROR     ?= $(if $(CI),ON,OFF)
HOME_DIR   ?= $(or $(KWANTA_HOME),$(CURDIR)/demo)
# CI machines have little disk: the same optimisation there, without debug info.
NO_DEBUG_INFO = -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
BUILD_FLAGS ?= $(if $(CI),$(NO_DEBUG_INFO),)

# Sources come by glob; moc only notices a new Qt-object file once its
# scan stamps are gone. Rescanning is cheap: unchanged files are not re-run.
RESCAN_MOC = bash -c 'find "$$0" -path "*_autogen/timestamp" -delete 2>/dev/null; true'

.PHONY: run test deps build build-san demo bench clean

deps:
	@bash tools/deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(BUILD_FLAGS) -DKW_WERROR=$(WERROR)
	@$(RESCAN_MOC) $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

# Runtime tests and fuzz targets again under AddressSanitizer and UBSan, with clang.
build-san: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
	  -DKW_SANITIZE=ON -DKW_ONLY_RUNTIME_TESTS=ON -DKW_BENCH=OFF -DKW_WERROR=$(WERROR)
	@$(RESCAN_MOC) $(BUILD_SAN)
	cmake --build $(BUILD_SAN) -j $(JOBS)

demo: build
	@if [ ! -d "$(HOME_DIR)/CONTROL" ]; then \
	  echo "Making the demo installation in $(HOME_DIR)"; \
	  $(BUILD)/tools/kwanta-data install "$(CURDIR)/install" "$(HOME_DIR)"; \
	fi

run: demo
	KWANTA_HOME="$(HOME_DIR)" $(BUILD)/kwanta

test: build build-san
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_SAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
