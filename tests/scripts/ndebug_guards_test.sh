#!/usr/bin/env bash
# Checks scripts/ndebug-guards on headers written from a table: each case is a header whose text (a
# printf format) names NDEBUG in a directive (caught) or not (passes). scripts/test runs it.
set -euo pipefail
cd "$(dirname "$0")/../.."
cases=(
  # name | header text | caught
  "ifndef|#ifndef NDEBUG\nint a;\n#endif\n|caught"
  "ifdef|#ifdef NDEBUG\nint a;\n#endif\n|caught"
  "if not defined|#if !defined(NDEBUG)\nint a;\n#endif\n|caught"
  "indented with tabs|\t#\tifndef NDEBUG\nint a;\n#endif\n|caught"
  "elif|#if A\nint a;\n#elif !defined(NDEBUG)\nint b;\n#endif\n|caught"
  "continued onto a second line|#if defined(X) && \\\\\n    !defined(NDEBUG)\nint a;\n#endif\n|caught"
  "continued over three lines|#if defined(X) \\\\\n    && defined(Y) \\\\\n    && !defined(NDEBUG)\nint a;\n#endif\n|caught"
  "continued, blanks after the backslash|#if defined(X) && \\\\  \n    !defined(NDEBUG)\nint a;\n#endif\n|caught"
  "continued, CRLF lines|#if defined(X) && \\\\\r\n    !defined(NDEBUG)\r\nint a;\r\n#endif\r\n|caught"
  "continued at the end of the file|#if defined(X) && \\\\\n    !defined(NDEBUG)|caught"
  "a macro defined from it|#define KZV_CHECKS !defined(NDEBUG)\n#if KZV_CHECKS\nint a;\n#endif\n|caught"
  "a macro defined from it on a second line|#define KZV_CHECKS \\\\\n    !defined(NDEBUG)\n|caught"
  "undefined|#undef NDEBUG\n|caught"
  "in a comment|// #ifndef NDEBUG\nint a;\n|passes"
  "in code|inline int a() { return NDEBUG_COUNT; }\n|passes"
  "a continued guard without it, then code naming it|#if defined(X) && \\\\\n    defined(Y)\nint NDEBUG_count;\n#endif\n|passes"
  "a guard of another name|#ifndef KZV_DEBUG\nint a;\n#endif\n|passes"
)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name text want <<<"$c"
  rm -f "$dir"/*.h
  # shellcheck disable=SC2059
  printf "$text" >"$dir/case.h"
  status=0
  scripts/ndebug-guards "$dir" >/dev/null || status=$?
  case $status in
    0) got=passes ;;
    1) got=caught ;;
    *)
      echo "ndebug-guards, $name: exit status $status" >&2
      exit 1
      ;;
  esac
  if [ "$got" != "$want" ]; then
    echo "ndebug-guards, $name: $got, should be $want" >&2
    failed=1
  fi
done
exit "$failed"
