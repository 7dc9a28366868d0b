#!/usr/bin/env bash
# Installs what is missing, builds the game (Release), assembles the sample game tree
# in build/game/ and runs build/game/bin/morvane from its folder.
# Usage: ./run.sh [ARGUMENT...]: the arguments go to the program, which takes none but its own
# --help (build/game/bin/morvane --help); ./run.sh --help prints this and builds nothing.
set -euo pipefail
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
cd "$(dirname "$0")"
./scripts/installer.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
cd build/game/bin
exec ./morvane "$@"
