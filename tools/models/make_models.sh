#!/usr/bin/env bash
# Regenerates resources/models from make_models.cpp (needs zlib1g-dev and libwebp-dev).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
c++ -std=c++23 -O2 -Wall -Wextra -Itools/models tools/models/make_models.cpp -o "$build/make_models" \
    $(pkg-config --cflags --libs zlib libwebp)
"$build/make_models" resources
ls -lR resources/models resources/dynamic_drawing
