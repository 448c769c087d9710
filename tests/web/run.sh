#!/usr/bin/env bash
# The browser build tested in Debian's chromium (headless), after `bash scripts/web.sh` and a
# desktop build to replay browser sessions with (build/dev, or OVRA_NATIVE_BIN). Installs
# chromium and playwright-core when missing; ends with node's test runner's summary.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v chromium >/dev/null; then bash ../../scripts/setup.sh <(echo chromium); fi
if ! command -v npm >/dev/null; then bash ../../scripts/setup.sh <(printf 'nodejs\nnpm\n'); fi
if [ ! -f node_modules/playwright-core/package.json ]; then npm ci --no-audit --no-fund --loglevel=error; fi
exec node --test --test-reporter=tap browser_test.mjs
