/* uCsim's simulator interface (s51, sstm8, sz80): a byte of data memory that takes commands,
 * here "w" (write the next byte to the output file) and "s" (stop the simulation). The harness
 * turns it on at SIF_ADDRESS, in a memory space the program leaves alone. */
#include <stdint.h>

#if defined(__SDCC_mcs51)
#define SIF_SPACE __xdata
#define SIF_ADDRESS 0xffff
#elif defined(__SDCC_stm8)
#define SIF_SPACE
#define SIF_ADDRESS 0x1000 /* in the RAM, between the data and the stack */
#else
#define SIF_SPACE
#define SIF_ADDRESS 0x7fff /* past the code, below the data */
#endif

#define SIF ((volatile uint8_t SIF_SPACE*)SIF_ADDRESS)

static void port_init(void) {}

static void port_put(char c) {
  *SIF = 'w';
  *SIF = (uint8_t)c;
}

static void port_stop(void) {
  *SIF = 's';
  for (;;) {
  }
}
