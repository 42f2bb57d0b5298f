# Options every target of the project links against: warnings, and the sanitizers when asked.
add_library(velbrin_options INTERFACE)
target_include_directories(velbrin_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(velbrin_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wno-sign-conversion)
if(VELBRIN_SANITIZE)
  target_compile_options(velbrin_options INTERFACE -fsanitize=address,undefined
                                                   -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(velbrin_options INTERFACE -fsanitize=address,undefined)
endif()
