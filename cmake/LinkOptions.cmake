# velbrin_link_if_supported(TARGET LINKER:FLAG ...): each linker flag the toolchain's linker takes,
# the others left out. GNU ld's and lld's options are not every linker's (macOS's, a Windows
# cross linker's), and none of them changes what the program does.
include(CheckLinkerFlag)
function(velbrin_link_if_supported target)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "VELBRIN_LINKER_TAKES_${flag}" known)
    check_linker_flag(CXX "${flag}" ${known})
    if(${known})
      target_link_options(${target} PRIVATE "${flag}")
    endif()
  endforeach()
endfunction()
