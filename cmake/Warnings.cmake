# Options every target of the project links against: warnings, and the sanitizers when asked.
add_library(velbrin_options INTERFACE)
target_compile_options(velbrin_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wno-sign-conversion)
# VELBRIN_SANITIZE: ON (or "address") for AddressSanitizer and UndefinedBehaviorSanitizer,
# "thread" for ThreadSanitizer; the two cannot share a build.
if(VELBRIN_SANITIZE STREQUAL "thread")
  set(velbrin_sanitizers thread)
elseif(VELBRIN_SANITIZE)
  set(velbrin_sanitizers address,undefined)
endif()
if(velbrin_sanitizers)
  target_compile_options(velbrin_options INTERFACE -fsanitize=${velbrin_sanitizers}
                                                   -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(velbrin_options INTERFACE -fsanitize=${velbrin_sanitizers})
endif()
