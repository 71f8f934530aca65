#!/bin/sh
# Refreshes the pictures in docs/screenshots from the built program, on a
# private display with the openbox window manager (scripts/with-desktop.sh),
# as a user sees the windows: the main window with its windows opened and
# cascaded, the 3D view, the side view, the plots, the help window and the
# Wall Configuration dialog. Build first (cmake --build build); then
#
#   scripts/refresh-screenshots.sh [BUILD_FOLDER]     (default: build)
#
# and look at every picture before committing it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
mkdir -p "$out"
# The window tests write their pictures where DORVIK_SCREENSHOT_DIR says.
DORVIK_SCREENSHOT_DIR=$out "$root/scripts/with-desktop.sh" "$build/tests/gui_tests" \
  --gtest_filter='DesktopWindows.*:LiveAnalysis.AnEdit*:EmbedmentDialog.Finds*' >/dev/null
# The view tests write theirs into the build folder.
"$root/scripts/with-desktop.sh" "$build/tests/views_tests" >/dev/null
for picture in side-view.png view-3d.png view-3d-window.png view-3d-deformed.png; do
  if [ -f "$build/screenshots/$picture" ]; then cp "$build/screenshots/$picture" "$out/"; fi
done
echo "docs/screenshots refreshed:"
ls -1 "$out"
