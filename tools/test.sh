#!/usr/bin/env bash
# Builds everything and runs every test: the plain build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows library, cross-compiled
# with MinGW-w64 and tested under 32-bit Wine, on an X display of its own (Xvfb) for the
# tests that open windows.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORBELANTIX_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
# The two builds list the same tests under the same names: a name that printed a
# parameter's raw bytes (its pointers among them) would differ between them.
test_names() { (cd "$1" && ctest -N | grep -E '^ *Test +#'); }
if ! diff <(test_names build/release) <(test_names build/sanitize) >&2; then
  echo "the release and sanitizer builds name their tests differently" >&2
  exit 1
fi

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
cmake --build build/windows -j "$jobs"
# The library's resources follow the files that they pull in: touching a cursor writes
# them again (and the library is linked again with them).
touch assets/HorSliderVer01/HandCursor.cur
rebuild=$(cmake --build build/windows -j "$jobs")
if ! grep -q "Writing the type library" <<<"$rebuild"; then
  echo "touching a cursor does not write the library's resources again" >&2
  exit 1
fi
(cd build/windows && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")
