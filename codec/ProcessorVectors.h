#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The widest vectors, in bits (512, 256 or 128), that the processor has and the system saves
// between threads, as glibc found them when it loaded the program.
int velbrin_widest_vector_bits(void);

#ifdef __cplusplus
}
#endif
