#!/usr/bin/env bash
# Takes the docs' screenshots: the real program on the X11 platform under a virtual display,
# with a window manager so that the captions show. Writes docs/dialog.png (the main dialog as it
# opens), docs/about.png (the About box, opened with F1), docs/preview.png (the preview of
# alsa-utils' Front_Center.wav, 16 bits at 48 kHz and so converted, opened from the context menu,
# with a range selected) and docs/dialog-en.png (the main dialog on an English system,
# LANG=en_US.UTF-8).
#   screenshots.sh [BUILD FOLDER]   (default: build; built first when the program is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -x "$build/app/velbrin" ]; then
  bash scripts/build.sh "$build"
fi

# A recording the importer converts, whose figures against the recording are the longest.
recording=$(dpkg -L alsa-utils | grep '/Front_Center\.wav$') || {
  echo "screenshots.sh: alsa-utils' Front_Center.wav is missing; run scripts/setup.sh" >&2
  exit 1
}

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The server picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(tr -d '\n' <"$tmp/display")"
# A home of its own, so that no user setting changes the look.
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Openbox draws every caption button whatever a window allows; the dialogs have only the
# system-menu icon and the close box.
mkdir -p "$XDG_CONFIG_HOME/openbox"
cat >"$XDG_CONFIG_HOME/openbox/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLC</titleLayout></theme>
</openbox_config>
XML
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The preview says on standard error when its figures are on screen.
QT_LOGGING_RULES=velbrin.preview.debug=true QT_QPA_PLATFORM=xcb "$build/app/velbrin" \
  2>"$tmp/velbrin.log" &
app=$!
pids+=("$app")

# Waits for a window with this title to be shown, then for its first paint.
shown_window() {
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
  sleep 1
  echo "$window"
}

# The window with the frame the window manager drew around it, cut out of the whole screen.
capture() {
  local x y w h left right top bottom
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4}
                                   /Absolute upper-left Y/ {print "y=" $4}
                                   /Width:/ {print "w=" $2}
                                   /Height:/ {print "h=" $2}')"
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$2"
}

dialog=$(shown_window 'ADPCM')
# A click on an empty corner gives the dialog the focus the way a user does, which the window
# manager answers by drawing the caption active.
xdotool mousemove --window "$dialog" 3 3 click 1 mousemove 0 0
sleep 0.5
capture "$dialog" docs/dialog.png

xdotool key F1
about=$(shown_window '关于 Velbrin')
capture "$about" docs/about.png

xdotool key Escape
sleep 0.5

# "打开" has the focus: Enter opens the chooser, whose name field takes the path.
xdotool windowactivate --sync "$dialog" key Return
sleep 1.5
xdotool type --delay 5 "$recording"
xdotool key Return
sleep 0.5
# The context menu's preview item, by its access key.
xdotool windowactivate --sync "$dialog" mousemove --window "$dialog" 3 3 click 3
sleep 0.5
xdotool key p
preview=$(shown_window '^预览$')
# The figures take a moment (the optimal encoder's longer on a busy machine); the picture waits.
if ! timeout 60 bash -c "until grep -q 'figures shown' '$tmp/velbrin.log'; do sleep 0.1; done"; then
  echo "screenshots.sh: the preview's figures did not come" >&2
  exit 1
fi
sleep 0.5
# A range dragged across the waveforms shows its signal-to-noise ratio.
eval "$(xwininfo -id "$preview" | awk '/Width:/ {print "pw=" $2} /Height:/ {print "ph=" $2}')"
xdotool mousemove --window "$preview" $((pw * 10 / 100)) $((ph * 45 / 100)) mousedown 1 \
  mousemove --window "$preview" $((pw * 20 / 100)) $((ph * 45 / 100)) \
  mousemove --window "$preview" $((pw * 30 / 100)) $((ph * 45 / 100)) mouseup 1 mousemove 0 0
sleep 0.5
capture "$preview" docs/preview.png

xdotool windowactivate --sync "$dialog" key Escape
timeout 10 tail --pid="$app" -f /dev/null

# The same dialog on an English system.
LANG=en_US.UTF-8 QT_QPA_PLATFORM=xcb "$build/app/velbrin" &
app=$!
pids+=("$app")
dialog=$(shown_window 'ADPCM')
xdotool mousemove --window "$dialog" 3 3 click 1 mousemove 0 0
sleep 0.5
capture "$dialog" docs/dialog-en.png
xdotool windowactivate --sync "$dialog" key Escape
timeout 10 tail --pid="$app" -f /dev/null
echo "Wrote docs/dialog.png, docs/about.png, docs/preview.png and docs/dialog-en.png"
