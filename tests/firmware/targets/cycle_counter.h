/* A free-running 16-bit counter of the processor's cycles on each target that has one, for
 * play_voices.c: start it, read it before the work, and the cycles elapsed since. */
#include <stdint.h>

#if defined(__AVR__)
#include <avr/io.h>
/* Timer1 at the processor's clock. */
static void cycle_counter_start(void) {
  TCCR1A = 0;
  TCCR1B = _BV(CS10);
}
static uint16_t cycle_counter_read(void) {
  return TCNT1;
}
#define CYCLE_UNIT "clock cycles"

#elif defined(__SDCC_mcs51)
#include <8051.h>
/* Timer 0 in 16-bit mode counts machine cycles, twelve clocks each on a classic 8051. */
static void cycle_counter_start(void) {
  TMOD = (unsigned char)((TMOD & 0xf0) | 0x01);
  TH0 = 0;
  TL0 = 0;
  TR0 = 1;
}
static uint16_t cycle_counter_read(void) {
  uint8_t high;
  uint8_t low;
  do {
    high = TH0;
    low = TL0;
  } while (high != TH0);
  return (uint16_t)((uint16_t)high << 8 | low);
}
#define CYCLE_UNIT "machine cycles"

#elif defined(__SDCC_stm8)
/* TIM1 at fMASTER: its prescaler and auto-reload are 0 and 0xffff from reset. Reading the high
 * byte first latches the low one. */
#define TIM1_CR1 (*(volatile uint8_t*)0x5250)
#define TIM1_CNTRH (*(volatile uint8_t*)0x525e)
#define TIM1_CNTRL (*(volatile uint8_t*)0x525f)
static void cycle_counter_start(void) {
  TIM1_CR1 = 1;
}
static uint16_t cycle_counter_read(void) {
  const uint8_t high = TIM1_CNTRH;
  return (uint16_t)((uint16_t)high << 8 | TIM1_CNTRL);
}
#define CYCLE_UNIT "clock cycles"

#else
#error "no cycle counter for this target"
#endif

static uint16_t cycle_counter_elapsed(uint16_t start) {
  return (uint16_t)(cycle_counter_read() - start);
}
