/* The least a Cortex-M needs to reach main: the vector table's stack and reset entries, and a
 * reset that copies .data and clears .bss (symbols from arm.ld). */
#include <stdint.h>

extern uint32_t __data_load[], __data_start[], __data_end[], __bss_start[], __bss_end[];
extern uint32_t __stack_top[];
int main(void);

void reset(void) {
  uint32_t* from = __data_load;
  uint32_t* to = __data_start;
  while (to < __data_end) {
    *to++ = *from++;
  }
  for (to = __bss_start; to < __bss_end; ++to) {
    *to = 0;
  }
  main();
  for (;;) {
  }
}

__attribute__((section(".vectors"), used)) static void* const vectors[2] = {__stack_top, reset};
