# Sourced by the fresh-machine benches: a fresh Debian 12 folder (bench/fresh-machine.sh --make)
# as the lower layer of an overlay, so that every run starts from it unchanged and leaves it as it
# was, and the mounts undone however the bench ends.

work=""
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
  # Never into a mount left behind (the host's /dev, say).
  if [ -n "$work" ]; then
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT

# The host's /proc, /sys and /dev inside the tree ROOT, and its name server.
enter() {
  local root=$1 folder
  for folder in proc sys dev; do
    mount --bind "/$folder" "$root/$folder"
    mounted+=("$root/$folder")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# Sets work (a scratch folder) and root (the overlay over ROOTFS, entered).
overlay_root() {
  local rootfs=$1
  work=$(mktemp -d)
  root=$work/root
  mkdir -p "$work/upper" "$work/overlay-work" "$root"
  mount -t overlay overlay -o "lowerdir=$rootfs,upperdir=$work/upper,workdir=$work/overlay-work" \
    "$root"
  mounted+=("$root")
  enter "$root"
}
