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
/* TIM2 of the STM8S208 at fMASTER, prescaler 1; reading the high byte first latches the low. */
#define TIM2_CR1 (*(volatile uint8_t*)0x5300)
#define TIM2_CNTRH (*(volatile uint8_t*)0x530c)
#define TIM2_CNTRL (*(volatile uint8_t*)0x530d)
#define TIM2_PSCR (*(volatile uint8_t*)0x530e)
#define TIM2_ARRH (*(volatile uint8_t*)0x530f)
#define TIM2_ARRL (*(volatile uint8_t*)0x5310)
#define TIM2_EGR (*(volatile uint8_t*)0x5306)
static void cycle_counter_start(void) {
  TIM2_PSCR = 0;
  TIM2_ARRH = 0xff;
  TIM2_ARRL = 0xff;
  TIM2_EGR = 1; /* load the prescaler */
  TIM2_CR1 = 1;
}
static uint16_t cycle_counter_read(void) {
  const uint8_t high = TIM2_CNTRH;
  return (uint16_t)((uint16_t)high << 8 | TIM2_CNTRL);
}
#define CYCLE_UNIT "clock cycles"

#elif defined(__arm__)
/* SysTick counts down from 0xffffff at the processor's clock; its low 16 bits, counted up. */
#define SYST_CSR (*(volatile uint32_t*)0xe000e010)
#define SYST_RVR (*(volatile uint32_t*)0xe000e014)
#define SYST_CVR (*(volatile uint32_t*)0xe000e018)
static void cycle_counter_start(void) {
  SYST_RVR = 0xffffff;
  SYST_CVR = 0;
  SYST_CSR = 5; /* enabled, the processor's clock */
}
static uint16_t cycle_counter_read(void) {
  return (uint16_t)~SYST_CVR;
}
#define CYCLE_UNIT "clock cycles"

#else
#error "no cycle counter for this target"
#endif

static uint16_t cycle_counter_elapsed(uint16_t start) {
  return (uint16_t)(cycle_counter_read() - start);
}
