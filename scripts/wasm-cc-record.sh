#!/usr/bin/env bash
# emcc's compiler wrapper for wasm-cc.sh: writes down the clang command emcc runs, then runs it.
set -euo pipefail
# emcc runs clang once for a compile; a second command would make the template wrong.
if [ -s "$WASM_CC_RECORD" ]; then
    : >"$WASM_CC_RECORD.twice"
else
    printf '%s\0' "$@" >"$WASM_CC_RECORD"
fi
exec "$@"
