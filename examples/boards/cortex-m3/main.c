/* A Cortex-M3 (Stellaris LM3S6965) playing a sound bank through an R-2R ladder on GPIO port B
 * (PB7 the most significant bit): SysTick interrupts at 8000 Hz and writes each sample to the
 * port. The vector table and the reset are here; the linker script defines __stack_top and the
 * .data and .bss bounds (__data_load, __data_start, __data_end, __bss_start, __bss_end). With
 * VELBRIN_SIMULATION the program ends through semihosting once played, for qemu. */
#include <stdint.h>

#include "play_sounds.h"

#define REGISTER(address) (*(volatile uint32_t*)(address))
#define SYSCTL_RCGC2 REGISTER(0x400fe108)
#define GPIO_PORTB_DATA REGISTER(0x400053fc) /* every bit unmasked */
#define GPIO_PORTB_DIR REGISTER(0x40005400)
#define GPIO_PORTB_DEN REGISTER(0x4000551c)
#define SYST_CSR REGISTER(0xe000e010)
#define SYST_RVR REGISTER(0xe000e014)
#define SYST_CVR REGISTER(0xe000e018)

#ifndef SYSTEM_CLOCK_HZ
#define SYSTEM_CLOCK_HZ 12000000UL /* the processor's clock as the firmware set it up */
#endif

static void sample_clock(void) {
  GPIO_PORTB_DATA = velbrin_player_output(&player); /* first, so that every sample is on time */
  velbrin_player_tick(&player);
}

static void start_output(void) {
  SYSCTL_RCGC2 |= 1u << 1; /* port B's clock */
  (void)SYSCTL_RCGC2;      /* a few cycles before the port answers */
  GPIO_PORTB_DIR = 0xff;
  GPIO_PORTB_DEN = 0xff;
  GPIO_PORTB_DATA = VELBRIN_PLAYER_MID_SCALE; /* silence until the first sample */
}

static void start_sample_clock(void) {
  SYST_RVR = SYSTEM_CLOCK_HZ / 8000 - 1;
  SYST_CVR = 0;
  SYST_CSR = 7; /* the processor's clock, the interrupt, counting */
}

static void rest(void) {
#ifdef VELBRIN_SIMULATION
  register uint32_t operation __asm__("r0") = 0x18; /* SYS_EXIT */
  register uint32_t reason __asm__("r1") = 0x20026; /* ADP_Stopped_ApplicationExit */
  __asm__ volatile("bkpt 0xab" : : "r"(operation), "r"(reason));
#endif
  for (;;) {
    __asm__ volatile("wfi");
  }
}

int main(void) {
  start_output();
  play_sounds();
  start_sample_clock();
  while (!sounds_played()) {
    __asm__ volatile("wfi"); /* until the next sample's interrupt */
  }
  SYST_CSR = 0;
  rest();
  return 0;
}

extern uint32_t __data_load[], __data_start[], __data_end[], __bss_start[], __bss_end[];
extern uint32_t __stack_top[];

static void reset(void) {
  uint32_t* from = __data_load;
  uint32_t* to = __data_start;
  while (to < __data_end) {
    *to++ = *from++;
  }
  for (to = __bss_start; to < __bss_end; ++to) {
    *to = 0;
  }
  main();
  rest();
}

static void unexpected(void) {
  rest();
}

/* The stack, then the exceptions up to SysTick (15); the peripherals' interrupts stay unused. */
__attribute__((section(".vectors"), used)) static void (*const vectors[16])(void) = {
    (void (*)(void))__stack_top,
    reset,
    unexpected,
    unexpected,
    unexpected,
    unexpected,
    unexpected,
    0,
    0,
    0,
    0,
    unexpected,
    unexpected,
    0,
    unexpected,
    sample_clock};
