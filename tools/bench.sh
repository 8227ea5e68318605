#!/usr/bin/env bash
# Builds the native release and runs the benchmark: the surface's primitives and each
# built control's full redraw against memset of the same pixels, five runs of each, with
# a summary of the figures beside their goals at the end. Arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs" --target quorbelantix-bench
build/release/tools/quorbelantix-bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
