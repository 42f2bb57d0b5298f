/* Arm semihosting, which qemu relays to its standard output: a line at a time (SYS_WRITE0), then
 * SYS_EXIT. */
#include <stdint.h>

enum { SYS_WRITE0 = 0x04, SYS_EXIT = 0x18, ADP_STOPPED_APPLICATION_EXIT = 0x20026 };

static void semihosting_call(uint32_t operation, const void* argument) {
  register uint32_t r0 __asm__("r0") = operation;
  register const void* r1 __asm__("r1") = argument;
  __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
}

static char line[8];
static uint8_t line_length;

static void port_init(void) {}

static void port_put(char c) {
  line[line_length++] = c;
  if (c == '\n' || line_length == sizeof line - 1) {
    line[line_length] = '\0';
    semihosting_call(SYS_WRITE0, line);
    line_length = 0;
  }
}

static void port_stop(void) {
  semihosting_call(SYS_EXIT, (const void*)ADP_STOPPED_APPLICATION_EXIT);
  for (;;) {
  }
}
