#!/usr/bin/env bash
# Builds the Windows library and its benchmark and runs the benchmark under Wine: for each
# face, memset of its pixels, GDI drawing the same face into a 32-bit DIB section, and
# the library's repaint through IDispatch, with their ratios.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
cmake --build build/windows -j "$jobs" --target quorbelantix-winbench
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all
sh tools/run-wine.sh build/windows/bin/quorbelantix-winbench.exe
