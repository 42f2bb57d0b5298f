# Without a compiler cache (a newcomer's first build, scripts/run.sh's), the build spends much of
# its time reading the same headers in every file: the standard library's in the core's, Qt's in
# the dialog's. With VELBRIN_PRECOMPILE_HEADERS, one library of each kind precompiles them once and
# the others of its kind reuse that. Off by default: a compiler cache serves repeated builds
# better, and a precompiled header hides a missing include.
option(VELBRIN_PRECOMPILE_HEADERS "Precompile the headers most files share" OFF)

set(velbrin_standard_shared_headers
  <algorithm> <array> <cstddef> <cstdint> <filesystem> <optional> <span> <string> <string_view>
  <vector>)
set(velbrin_qt_shared_headers
  <QCoreApplication> <QDialog> <QImage> <QObject> <QPainter> <QString> <QStringList> <QWidget>
  <algorithm> <array> <cstdint> <optional> <span> <string> <utility> <vector>)

# velbrin_share_headers(KIND FIRST [OTHER...]): FIRST precompiles the headers of KIND (standard or
# qt), the others reuse its header, so each must be compiled with FIRST's options: libraries all,
# position-independent alike.
function(velbrin_share_headers kind first)
  if(NOT VELBRIN_PRECOMPILE_HEADERS)
    return()
  endif()
  target_precompile_headers(${first} PRIVATE ${velbrin_${kind}_shared_headers})
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${first})
  endforeach()
  # Precompiled, the standard headers lose GCC's silence about their own inlined code, and GCC 12
  # reports its known false positives in std::string's copies; the test command's build, without
  # precompiled headers, keeps these warnings for the project's own code.
  foreach(target IN ITEMS ${first} ${ARGN})
    target_compile_options(${target} PRIVATE
      "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
  endforeach()
endfunction()
