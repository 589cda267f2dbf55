#!/usr/bin/env bash
# Runs scripts/check_layers on small trees of one including file each: an include with the layer
# order passes, one against it is refused and named by file and line.
# Usage: check_layers_test.sh CHECK_LAYERS
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

# file, the line it holds, and whether check_layers accepts it
cases=(
  'app/main.cpp|#include "ui/app/main_form.h"|pass'
  'app/main.cpp|#include "cli/command.h"|pass'
  'app/main.cpp|#include "app/startup.h"|pass'
  'app/main.cpp|#include <QApplication>|pass'
  'ui/app/main_form.cpp|#include "shell/core/data_container.h"|pass'
  'ui/app/main_form.cpp|#include "app/startup.h"|refuse'
  'cli/cli.cpp|#include "app/startup.h"|refuse'
  'shell/core/core_init.cpp|#include "app/headless_export.h"|refuse'
  'cli/cli.cpp|#include "ui/app/main_form.h"|refuse'
  'ui/app/main_form.cpp|#include "cli/command.h"|refuse'
  'quote/quote_list.cpp|#include "planner/part_list.h"|refuse'
  'shell/core/core_init.cpp|#include <QString>|refuse'
  'shell/gui/startup.cpp|#include "ui/app/main_form.h"|refuse'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$c"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a file of the layer\n%s\n' "$line" >"$tree/$file"
  err=$("$check" "$tree" 2>&1 >/dev/null)
  rc=$?
  if [[ $want == pass && $rc -ne 0 ]]; then
    echo "FAIL: $file with $line was refused: $err"
    failed=1
  elif [[ $want == refuse && ( $rc -eq 0 || $err != *"$file:"* ) ]]; then
    echo "FAIL: $file with $line was not refused by file and line (rc $rc): $err"
    failed=1
  fi
done
exit $failed
