#!/usr/bin/env bash
# A longer fuzzing run than the sanitizer job's share, for a quiet machine:
#
#   scripts/fuzz.sh [CASES [TARGET...]]
#
# CASES (100000 unless given) mutated cases of each target (every one unless
# named: rtf delimited table layout expression zip), from the seed SEED (1
# unless set, the seed the sanitizer job uses; another seed makes other
# cases), in build-sanitize as scripts/sanitize.sh builds it, one target a
# core. Each target's run is the same every time for the same CASES and SEED.
#
# A case that faults is kept in build-sanitize/fuzz-crashes and named in the
# target's log there. Mend the reader, then put the case beside the tests in
# tests/fuzz/crashes/<target>/, where fuzz_tests reads it in every build from
# then on (tests/fuzz/DESIGN.md).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cases="${1:-100000}"
shift || true
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(rtf delimited table layout expression zip)
fi
seed="${SEED:-1}"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"
cmake -G Ninja -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRELL_ENGINE_ONLY=ON -DTAVRELL_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs" --target tv_fuzz

out=build-sanitize/fuzz-crashes
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
run() {
  local target="$1" leaks=1
  # The rich-text layout's fonts keep memory the leak checker cannot scan.
  [[ "$target" == rtf ]] && leaks=0
  ASAN_OPTIONS="detect_leaks=$leaks:abort_on_error=1:strict_string_checks=1" \
    build-sanitize/tests/fuzz/tv_fuzz "$target" --cases "$cases" --seed "$seed" --crashes "$out" \
      --seeds-from "build-sanitize/tests/fuzz/$target.seeds" >"$out/$target.log" 2>&1
}
export -f run
export cases seed out
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' || status=$?
for target in "${targets[@]}"; do
  tail -n 1 "$out/$target.log"
done
if [[ $status -ne 0 ]]; then
  echo "Some cases faulted; they are kept in $out (see the logs there)." >&2
fi
exit "$status"
