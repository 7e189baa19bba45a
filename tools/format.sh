#!/usr/bin/env bash
# Runs clang-format, with the given options, over every C and C++ source of the project.
cd "$(dirname "$0")/.." || exit
find . \( -path ./build -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
  xargs -0 -n 64 -P "$(nproc)" clang-format "$@"
