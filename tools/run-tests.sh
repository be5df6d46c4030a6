#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (screens on the offscreen platform,
# one print through a real CUPS queue) under C.UTF-8, then again under it_IT.UTF-8, the locale
# of an Italian desktop, what the locale can change: the screens, the walk and the companion's
# own words (the tests labelled "core" never read a locale).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
source tools/print-queue.sh
start_print_queue
trap stop_print_queue EXIT
cd build
echo "Tests under C.UTF-8"
LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
echo "Tests under it_IT.UTF-8 (all but those labelled core)"
LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 LANGUAGE= QT_QPA_PLATFORM=offscreen ctest --output-on-failure \
    --parallel "$(nproc)" --label-exclude core
