#!/bin/sh
# Fuzzes the loadout file reader for a number of minutes under the address and
# undefined-behaviour sanitizers: with clang's libFuzzer when clang is installed, otherwise
# with the seeded mutation driver built by the system compiler. A failure stops with the
# offending input (libFuzzer writes it as crash-* in the current folder).
#   fuzz/loadout/run.sh [minutes]
#   FUZZ_DIR  where to build and grow the corpus (default build/fuzz-loadout)
#   FUZZ_SEED seed of the mutation driver (default 1)
#   FUZZ_SECONDS  run time in seconds, in place of the minutes
#   FUZZ_ENGINE=mutation  use the mutation driver even where libFuzzer is available
set -eu
minutes=${1:-10}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_DIR:-$root/build/fuzz-loadout}
mkdir -p "$out/corpus"
srcs="$root/game/loadout/LoadoutJson.cpp $root/game/loadout/LoadoutRepair.cpp $root/fuzz/loadout/LoadoutReaderFuzz.cpp"
flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all -I$root"
seconds=${FUZZ_SECONDS:-$((minutes * 60))}

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if [ "${FUZZ_ENGINE:-}" != mutation ] && command -v clang++ >/dev/null 2>&1 &&
  echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o "$out/probe" 2>/dev/null; then
  echo "fuzz-loadout: libFuzzer (clang), $seconds s"
  # shellcheck disable=SC2086
  clang++ $flags -fsanitize=fuzzer $srcs -o "$out/loadout-fuzz"
  cp "$root"/fuzz/loadout/corpus/*.json "$out/corpus/"
  "$out/loadout-fuzz" -max_total_time="$seconds" -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$out/corpus"
else
  echo "fuzz-loadout: seeded mutation driver, $seconds s"
  # shellcheck disable=SC2086
  c++ $flags $srcs "$root/fuzz/loadout/MutationDriver.cpp" -o "$out/loadout-mutation-fuzz"
  "$out/loadout-mutation-fuzz" "$seconds" "${FUZZ_SEED:-1}" "$root"/fuzz/loadout/corpus/*.json
fi
