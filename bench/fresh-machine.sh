#!/usr/bin/env bash
# Times a newcomer's first command, `bash scripts/run.sh`, on a fresh Debian 12 machine: a
# debootstrap'd folder, used only as the lower layer of an overlay (so every run starts from the
# same packages and leaves the folder as it was), into which the project is cloned. Needs root.
#
#   bench/fresh-machine.sh --make ROOTFS
#   bench/fresh-machine.sh ROOTFS REPOSITORY [cli|dialog] [CORES]
#
# --make: debootstraps ROOTFS (minbase, as a container image is) with what a fresh CI machine has
# before the project's setup (ci_packages below), keeping no package lists or archives.
# REPOSITORY: what `git clone` takes (a path, a URL, a bundle); its checked-out branch is the one
# timed. cli (the default): no display, the command line built and the bundled clip converted.
# dialog: with a display, timed until the dialog's program is started, then ended. CORES: a
# `taskset -c` list (default 0,1: a machine of two cores).
#
# Prints each part of the run: the package lists' update, the packages' download (their count and
# size), their installation, and the rest (the build beyond what went on beside the installation,
# converting or starting).
set -euo pipefail

ci_packages=(g++ cmake libgtest-dev libbenchmark-dev clang-format clang-tidy gdb valgrind git sudo
  ca-certificates)

usage() {
  echo "usage: $0 --make ROOTFS | $0 ROOTFS REPOSITORY [cli|dialog] [CORES]" >&2
  exit 2
}

# shellcheck source=bench/fresh-root.sh
source "$(dirname "$0")/fresh-root.sh"

in_tree() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}

make_rootfs() {
  local rootfs=$1
  debootstrap --variant=minbase bookworm "$rootfs" http://deb.debian.org/debian
  cat >"$rootfs/etc/apt/sources.list" <<'EOF'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  enter "$rootfs"
  in_tree "$rootfs" apt-get update -qq
  in_tree "$rootfs" apt-get install -y -qq --no-install-recommends "${ci_packages[@]}"
  in_tree "$rootfs" apt-get clean
  rm -rf --one-file-system "${rootfs:?}/var/lib/apt/lists"
  mkdir -p "$rootfs/var/lib/apt/lists/partial"
}

if [ "${1:-}" = --make ]; then
  [ $# -eq 2 ] || usage
  make_rootfs "$2"
  exit 0
fi
[ $# -ge 2 ] && [ $# -le 4 ] || usage
rootfs=$(realpath "$1")
repository=$2
path=${3:-cli}
cores=${4:-0,1}
case $path in cli | dialog) ;; *) usage ;; esac

overlay_root "$rootfs"
git clone --quiet "$repository" "$root/root/velbrin"
# apt-get as setup.sh calls it, with the download and the installation timed apart.
cat >"$root/usr/local/sbin/apt-get" <<'EOF'
#!/bin/bash
set -e
now() { date +%s.%N; }
timed() {
  local phase=$1 start
  shift
  start=$(now)
  /usr/bin/apt-get "$@"
  echo "$phase $(now) $start" >>/root/apt-times
}
if [ "$1" = install ]; then
  timed download "$@" --download-only
  timed install "$@"
else
  timed "$1" "$@"
fi
EOF
chmod +x "$root/usr/local/sbin/apt-get"

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
if [ "$path" = dialog ]; then
  # Offscreen, so that no display server is needed; the program starts as it would on one.
  environment+=(DISPLAY=:0 QT_QPA_PLATFORM=offscreen)
fi

start=$(date +%s.%N)
if [ "$path" = cli ]; then
  chroot "$root" env -i "${environment[@]}" taskset -c "$cores" \
    bash -c 'cd /root/velbrin && bash scripts/run.sh' >"$work/run.log" 2>&1
else
  # run.sh ends by exec'ing the dialog's program in its own process: started when that process is.
  chroot "$root" env -i "${environment[@]}" taskset -c "$cores" \
    bash -c 'cd /root/velbrin && exec bash scripts/run.sh' >"$work/run.log" 2>&1 &
  run=$!
  while kill -0 "$run" 2>/dev/null && [[ $(readlink "/proc/$run/exe") != */build/app/velbrin ]]; do
    sleep 0.05
  done
  if ! kill -0 "$run" 2>/dev/null; then
    wait "$run" || true
    cat "$work/run.log" >&2
    echo "$0: run.sh ended before the dialog started" >&2
    exit 1
  fi
fi
end=$(date +%s.%N)
if [ "$path" = dialog ]; then
  kill "$run"
  wait "$run" 2>/dev/null || true
fi

archives=("$root"/var/cache/apt/archives/*.deb)
count=0
size=0
if [ -e "${archives[0]}" ]; then
  count=${#archives[@]}
  size=$(du -cb "${archives[@]}" | tail -1 | cut -f1)
fi
touch "$root/root/apt-times"
awk -v start="$start" -v end="$end" -v count="$count" -v size="$size" -v path="$path" '
  { seconds[$1] += $2 - $3; apt += $2 - $3 }
  END {
    printf "%s path: update %.1f s, download %.1f s (%d packages, %.0f MB), install %.1f s, " \
      "the rest %.1f s, total %.1f s\n", path, seconds["update"], seconds["download"], count,
      size / 1e6, seconds["install"], end - start - apt, end - start
  }' "$root/root/apt-times"
