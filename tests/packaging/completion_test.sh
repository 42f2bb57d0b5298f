#!/usr/bin/env bash
# Drives the bash completion of velbrin-cli as bash does on <Tab>, in a folder of two recordings
# and two subfolders.
#   completion_test.sh SOURCE_DIR COMPLETION (the script the build made)
set -euo pipefail
source_dir=$1
completion=$2
source "$source_dir/tests/packaging/common.sh"
helpers=/usr/share/bash-completion/bash_completion
[ -f "$helpers" ] || skip "$helpers not found (Debian: bash-completion)"

make_work_dir
mkdir "$work/clips" "$work/out"
touch "$work/door.wav" "$work/bell.flac"

# The words as bash splits the line (at spaces, and around ":" and "="), the last one being
# completed ('' when empty) | the completions, in any order.
cases=(
  "velbrin-cli --no|--no-debug --no-convert --normalize"
  "velbrin-cli --t|--text-encoding --trim"
  "velbrin-cli -q --q|--quiet"
  "velbrin-cli -r ''|8:4 8:2"
  "velbrin-cli --ratio = ''|8:4 8:2"
  "velbrin-cli -r 8 :|4 2"
  "velbrin-cli -e ''|standard optimal"
  "velbrin-cli --encoder = o|optimal"
  "velbrin-cli --filter ''|off auto on"
  "velbrin-cli --rate ''|8000 6000 4000"
  "velbrin-cli --ra|--rate --ratio"
  "velbrin-cli -t ''|wav.h wav.m adpcm.h adpcm.m pcm.h pcm.m adpcm4.h adpcm4.m out all"
  "velbrin-cli -t adpcm.h,p|adpcm.h,pcm.h adpcm.h,pcm.m"
  "velbrin-cli --outputs = wav.h,pcm.h,adpcm|wav.h,pcm.h,adpcm.h wav.h,pcm.h,adpcm.m wav.h,pcm.h,adpcm4.h wav.h,pcm.h,adpcm4.m"
  "velbrin-cli -t wav.h,out,|wav.h,out,wav.m wav.h,out,adpcm.h wav.h,out,adpcm.m wav.h,out,pcm.h wav.h,out,pcm.m wav.h,out,adpcm4.h wav.h,out,adpcm4.m wav.h,out,all"
  "velbrin-cli -d ''|clips out"
  "velbrin-cli -n ''|"
  "velbrin-cli -j ''|"
  "velbrin-cli --ba|--bank"
  "velbrin-cli --f|--far --filter --flash-budget --flash-size"
  "velbrin-cli --flash-size ''|"
  "velbrin-cli --bank ''|"
  "velbrin-cli ''|bell.flac clips door.wav out"
  "velbrin-cli -r 8 : 2 d|door.wav"
)

# complete WORD...: what _velbrin_cli offers for the last word, sorted, on one line.
complete_words() {
  (
    cd "$work"
    source "$helpers"
    source "$completion"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    # The line as typed: ":" and "=" join the words beside them.
    COMP_LINE=$1
    local previous=$1 word
    for word in "${@:2}"; do
      case $word:$previous in
        :* | =* | *:: | *:=) COMP_LINE+=$word ;;
        *) COMP_LINE+=" $word" ;;
      esac
      previous=$word
    done
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _velbrin_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
  )
}

failures=0
for case in "${cases[@]}"; do
  words=${case%%|*}
  expected=$(tr ' ' '\n' <<<"${case#*|}" | sort | xargs)
  read -ra typed <<<"$words"
  typed=("${typed[@]/#\'\'/}")
  got=$(complete_words "${typed[@]}")
  if [ "$got" = "$expected" ]; then
    echo "ok: $words -> $got"
  else
    echo "FAILED: $words -> '$got', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || fail "$failures completions differ"
