#!/usr/bin/env bash
# Builds the library and renders the demo panel into build/demo/panel.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs" --target quorbelantix-demo
mkdir -p build/demo
build/release/tools/quorbelantix-demo build/demo/panel.png
