#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one libFuzzer target on its seed corpus, with the inputs it finds
# kept in a folder of the build (the seeds in the source tree stay as they
# are) and any crashing input saved there too.
#   run_target.sh TARGET SEED_CORPUS WORK_FOLDER [libFuzzer options...]
# WORK_FOLDER/corpus is emptied first unless KIBO_FUZZ_KEEP_CORPUS is set,
# so that a run of the tests tries the same inputs every time.
set -euo pipefail
target=$1 seeds=$2 work=$3
shift 3
[ -n "${KIBO_FUZZ_KEEP_CORPUS:-}" ] || rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/crashes"
# Leaks are failures too; a crash leaves its input in WORK_FOLDER/crashes.
exec "$target" -artifact_prefix="$work/crashes/" -print_final_stats=1 "$@" "$work/corpus" "$seeds"
