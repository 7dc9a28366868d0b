#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench) and runs them headless. Figures are reported, not
# checked. Extra arguments go to the benchmark program (e.g. --benchmark_filter=Plan).
# Usage: ./bench.sh [BENCHMARK_ARGUMENT...]; MORVANE_BENCH_DELAI bounds each run (900 s by default).
set -euo pipefail
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
cd "$(dirname "$0")"
./scripts/installer.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMORVANE_BENCH=ON -DMORVANE_TESTS=OFF -DMORVANE_SANITIZE=OFF >/dev/null
cmake --build build-bench -j"${JOBS:-$(nproc)}" --target morvane_bench
cmake --build build-bench -j"${JOBS:-$(nproc)}" --target morvane_bataille
export MORVANE_HEADLESS=1
# Every run is bounded: a run that hangs (a box waiting for a key no one sends) stops the script
# with timeout's status instead of holding it for ever. Each figure is taken into a variable first,
# so that a run that fails or times out ends the script (set -e does not see one inside an echo).
borne() { timeout "${MORVANE_BENCH_DELAI:-900}" "$@"; }
# The battle runner's scaling: the open battle at growing sizes, and the sample battle level.
for n in 250 500 1000 2000; do
  r=$(borne ./build-bench/morvane_bataille --scenario ouvert --unites "$n" --passes 1000 --graine 1 | grep ms_par_passe)
  echo "ouvert $n unites: $r"
done
r=$(borne ./build-bench/morvane_bataille --niveau '..\niveau\combat.mv' --passes 3000 | grep ms_par_passe)
echo "combat.mv: $r"
# Full frames: the logic pass and the whole scene display, the view over the most units.
image() { borne ./build-bench/morvane_bataille "$@" --dessin --vue-chargee | sed -n 's/^ms_par_passe \(p50 [^ ]* p99 [^ ]*\).*/\1/p'; }
r=$(image --scenario dispersion --passes 1000)
echo "image complete dispersion (ms): $r"
r=$(image --niveau '..\niveau\plaine\plaine001.mv' --scenario dispersion --passes 1000)
echo "image complete dispersion sur plaine001.mv (ms): $r"
r=$(image --niveau '..\niveau\fort\plaine\plaine001.mv' --scenario dispersion --passes 1000)
echo "image complete dispersion sur le fort (ms): $r"
r=$(image --niveau '..\niveau\grande.mv' --passes 3000)
echo "image complete grande.mv (ms): $r"
borne ./build-bench/morvane_bench "$@"
