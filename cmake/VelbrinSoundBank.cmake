# velbrin_add_sound_bank(<target> NAME <bank> CLIPS <file>... [RATIO 8:4|8:2]
#                        [ENCODER standard|optimal] [FILTER off|auto|on] [FLASH_BUDGET <bytes>]
#                        [FLASH_SIZE <bytes>] [FAR] [TRIM] [NORMALIZE])
#
# Generates the sound bank <bank>.h and <bank>.c with velbrin-cli --bank into the build folder at
# build time, adds <bank>.c to <target> and links it Velbrin::firmware_decoder, the decoder's and
# the player's sources (and VELBRIN_FAR defined for FAR; FILTER is velbrin-cli's --filter, TRIM
# and NORMALIZE its --trim and --normalize, for every clip). The firmware includes the bank as
# "<bank>/<bank>.h": the folder on the
# target's include path holds nothing but its banks' folders, so no bank can stand in for a
# system header (a bank named time and <time.h>). GCC and Clang also find "<bank>.h", as earlier
# versions had it, through -iquote, which <...> includes never search. Each target has banks of
# its own, so two targets may have banks of one name with other settings; within one target, no
# two names may differ only in case. Relative clip paths are
# taken from the calling CMakeLists.txt's folder. velbrin-cli runs as a host program, also when
# the firmware is cross-compiled: it is the target Velbrin::velbrin-cli. The bank depends on its
# clips and on velbrin-cli; it carries no date, so it is reproducible without SOURCE_DATE_EPOCH.
include_guard(GLOBAL)

# The decoder's sources: in the source tree this file is in, or installed beside the package
# (lib/cmake/Velbrin and share/velbrin/firmware under one prefix); VELBRIN_FIRMWARE_DIR overrides.
function(_velbrin_firmware_dir result)
  set(module_dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  foreach(candidate "${VELBRIN_FIRMWARE_DIR}" "${module_dir}/../firmware"
                    "${module_dir}/../../../share/velbrin/firmware")
    if(candidate AND EXISTS "${candidate}/velbrin_decoder.c")
      get_filename_component(candidate "${candidate}" ABSOLUTE)
      set(${result} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "velbrin_add_sound_bank: velbrin_decoder.c was not found; set "
                      "VELBRIN_FIRMWARE_DIR to its folder")
endfunction()

function(velbrin_add_sound_bank target)
  cmake_parse_arguments(PARSE_ARGV 1 bank "FAR;TRIM;NORMALIZE"
                        "NAME;RATIO;ENCODER;FILTER;FLASH_BUDGET;FLASH_SIZE" "CLIPS")
  if(bank_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velbrin_add_sound_bank: unknown arguments ${bank_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT bank_NAME OR NOT bank_CLIPS)
    message(FATAL_ERROR "velbrin_add_sound_bank: NAME and CLIPS are required")
  endif()
  if(NOT TARGET Velbrin::velbrin-cli)
    message(FATAL_ERROR "velbrin_add_sound_bank: the target Velbrin::velbrin-cli is missing "
                        "(find_package(Velbrin) or add_subdirectory of Velbrin defines it)")
  endif()
  _velbrin_firmware_dir(firmware)

  set(options --quiet --bank ${bank_NAME})
  if(bank_RATIO)
    list(APPEND options --ratio ${bank_RATIO})
  endif()
  if(bank_ENCODER)
    list(APPEND options -e ${bank_ENCODER})
  endif()
  if(bank_FILTER)
    list(APPEND options --filter ${bank_FILTER})
  endif()
  if(DEFINED bank_FLASH_BUDGET)
    list(APPEND options --flash-budget ${bank_FLASH_BUDGET})
  endif()
  if(DEFINED bank_FLASH_SIZE)
    list(APPEND options --flash-size ${bank_FLASH_SIZE})
  endif()
  if(bank_FAR)
    list(APPEND options --far)
  endif()
  if(bank_TRIM)
    list(APPEND options --trim)
  endif()
  if(bank_NORMALIZE)
    list(APPEND options --normalize)
  endif()

  set(clips "")
  foreach(clip IN LISTS bank_CLIPS)
    get_filename_component(clip "${clip}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND clips "${clip}")
  endforeach()

  # A target's banks are its own: another target's bank of the same name has its own rule.
  # Names that differ only in case share their macros' prefix and include guard, and one file on
  # a file system that ignores case.
  get_property(banks TARGET ${target} PROPERTY VELBRIN_SOUND_BANKS)
  string(TOUPPER "${bank_NAME}" macro_prefix)
  foreach(existing IN LISTS banks)
    string(TOUPPER "${existing}" existing_prefix)
    if(existing STREQUAL bank_NAME)
      message(FATAL_ERROR "velbrin_add_sound_bank: ${target} already has a bank named "
                          "${bank_NAME}; give this one another NAME, or put its clips into the first")
    elseif(existing_prefix STREQUAL macro_prefix)
      message(FATAL_ERROR "velbrin_add_sound_bank: ${target} already has a bank named "
                          "${existing}, which ${bank_NAME} differs from only in case: both "
                          "would define ${macro_prefix}_* and one include guard, and share a "
                          "file where case is ignored; give this one another NAME")
    endif()
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY VELBRIN_SOUND_BANKS ${bank_NAME})

  set(banks_dir "${CMAKE_CURRENT_BINARY_DIR}/velbrin-banks/${target}")
  set(folder "${banks_dir}/${bank_NAME}")
  file(MAKE_DIRECTORY "${folder}")
  set(outputs "${folder}/${bank_NAME}.h" "${folder}/${bank_NAME}.c")
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Velbrin::velbrin-cli ${options} --dir "${folder}" ${clips}
    DEPENDS ${clips} "$<TARGET_FILE:Velbrin::velbrin-cli>"
    COMMENT "Making sound bank ${bank_NAME} for ${target}"
    VERBATIM)
  # The decoder and the player, as Velbrin::firmware_decoder gives them.
  target_sources(${target} PRIVATE ${outputs})
  target_link_libraries(${target} PRIVATE Velbrin::firmware_decoder)
  target_include_directories(${target} PRIVATE "${banks_dir}" "${firmware}")
  target_compile_options(${target} PRIVATE
                         "$<$<COMPILE_LANG_AND_ID:C,GNU,Clang,AppleClang>:-iquote${folder}>"
                         "$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>:-iquote${folder}>")
  if(bank_FAR)
    target_compile_definitions(${target} PRIVATE VELBRIN_FAR)
  endif()
endfunction()
