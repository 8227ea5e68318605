#!/usr/bin/env bash
# Builds the library and renders the demo panel into build/demo/panel.png; then builds
# the Windows library and shows every control embedded in Wine's ActiveX container under
# Xvfb, the screenshot beside the portable render, in build/demo/wine-panel.png. Fails
# when a tile of the screenshot differs from its portable render.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs" --target quorbelantix-demo
mkdir -p build/demo
build/release/tools/quorbelantix-demo build/demo/panel.png

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
cmake --build build/windows -j "$jobs" --target quorbelantix-winedemo
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all
# A wine server left running keeps the desktop of its display: stop it, so that the demo's
# windows open on the virtual X server, and stop it again afterwards.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
status=0
# The screen is taller than the panel, whose rows grow with the controls: what lies
# beyond the screen's edge cannot be captured.
xvfb-run -a -s "-screen 0 1280x1600x24" \
  sh tools/run-wine.sh build/windows/bin/quorbelantix-winedemo.exe \
  build/demo/wine-panel.png || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
