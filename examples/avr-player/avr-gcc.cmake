# Cross-compiles for the AVR with avr-gcc (Debian: gcc-avr avr-libc binutils-avr).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)
set(CMAKE_C_COMPILER avr-gcc)
set(CMAKE_CXX_COMPILER avr-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(AVR_MCU atmega328p CACHE STRING "the -mmcu of the firmware")
set(CMAKE_C_FLAGS_INIT "-mmcu=${AVR_MCU}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mmcu=${AVR_MCU}")
# Programs and headers from the AVR toolchain only; packages such as Velbrin from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
