# velbrin_add_sound_bank(): generating a firmware's sound bank with velbrin-cli at build time.
# Included by Velbrin's own build and by the installed package's VelbrinConfig.cmake.
