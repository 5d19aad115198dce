#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
if [ -x build/orvanta ]; then
  exec build/orvanta "$@"
fi
echo "run.sh: the program executable does not exist yet; the engine library and its tests are built."
