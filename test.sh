#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all headless with ctest; then the game killed 24 times
# inside a save (scripts/tuer_sauvegardes.sh), the movie player's tests under ThreadSanitizer
# (./tsan.sh), and a minute of endurance (scripts/endurance.sh).
# Usage: ./test.sh [CTEST_ARGUMENT...] (the arguments go to the first ctest run, e.g. -R Pattern)
set -euo pipefail
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
cd "$(dirname "$0")"
./scripts/installer.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_TESTS=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
export MORVANE_HEADLESS=1
(cd build-tests && ctest --output-on-failure -j"$(nproc)" "$@")
# The game killed 24 times inside a save and a battle's write-back, each time loaded again.
./scripts/tuer_sauvegardes.sh 24
./tsan.sh
# A minute of whole games played in a loop, some on damaged data (scripts/endurance.sh).
./scripts/endurance.sh 60
