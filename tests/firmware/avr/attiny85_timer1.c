/* simavr 1.6 models the ATtiny85's Timer1 as a plain 8-bit timer of the CPU's clock: it knows
 * neither PWM1A's TOP (OCR1C) nor the PLL's clock (PCKE), so with the PLL and a prescaler of 8 it
 * overflows every 8 CPU cycles and its interrupt runs again as soon as it returns; and PLLCSR
 * never says PLOCK. This takes its clock away (its clock-select bits read as stopped) and counts
 * Timer1's overflows here as the chip does: every OCR1C + 1 counts in PWM1A or CTC1 mode (else
 * 256), of the PLL's 64 MHz once PCKE is set (else of the CPU's clock), divided by the prescaler
 * CS13..CS10 choose, raising simavr's own overflow interrupt (TOV1, TOIE1). PLOCK is set as PLLE
 * is: the chip's lock time (about 100 us) is not simulated. The compare outputs are the
 * registers the tracer reads; no pin is driven. */
#include "attiny85_timer1.h"

#include <simavr/avr_timer.h>
#include <simavr/sim_cycle_timers.h>
#include <simavr/sim_io.h>
#include <string.h>

enum {
  TCCR1 = 0x50, /* data addresses */
  OCR1C = 0x4d,
  PLLCSR = 0x47,
  PLLE = 1 << 1,
  PCKE = 1 << 2,
  PLOCK = 1 << 0,
  CTC1 = 1 << 7,
  PWM1A = 1 << 6,
  PLL_HZ = 64000000
};

static avr_timer_t* timer_one;
static int counting; /* an overflow is scheduled */

static avr_timer_t* find_timer_one(avr_t* avr) {
  avr_io_t* io;
  for (io = avr->io_port; io != NULL; io = io->next) {
    if (strcmp(io->kind, "timer") == 0 && ((avr_timer_t*)io)->name == '1') {
      return (avr_timer_t*)io;
    }
  }
  return NULL;
}

/* CPU cycles from one overflow to the next under the registers as they are now; 0 when stopped. */
static avr_cycle_count_t overflow_period(avr_t* avr) {
  const uint8_t control = avr->data[TCCR1];
  const uint8_t select = control & 0x0f;
  const unsigned long counts = (control & (PWM1A | CTC1)) ? avr->data[OCR1C] + 1UL : 256UL;
  const unsigned long long clock = (avr->data[PLLCSR] & PCKE) ? PLL_HZ : avr->frequency;
  if (select == 0) {
    return 0;
  }
  /* counts * 2^(select - 1) timer clocks, in CPU cycles, rounded */
  return (avr_cycle_count_t)(((unsigned long long)counts << (select - 1)) * avr->frequency +
                             clock / 2) /
         clock;
}

static avr_cycle_count_t on_overflow(avr_t* avr, avr_cycle_count_t when, void* param) {
  const avr_cycle_count_t period = overflow_period(avr);
  (void)param;
  if (period == 0) {
    counting = 0; /* started again by the next write of TCCR1 */
    return 0;
  }
  avr_raise_interrupt(avr, &timer_one->overflow);
  return when + period;
}

/* simavr's own handler of the register may run before this one or after it; the value is the
 * write's either way. A write that starts the clock counts from now. */
static void on_control_write(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param) {
  avr_cycle_count_t period;
  (void)param;
  avr->data[address] = value;
  period = overflow_period(avr);
  if (!counting && period != 0) {
    counting = 1;
    avr_cycle_timer_register(avr, period, on_overflow, NULL);
  }
}

static void on_pll_write(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param) {
  (void)param;
  avr->data[address] = (uint8_t)((value & ~PLOCK) | ((value & PLLE) ? PLOCK : 0));
}

int attiny85_timer1_replace(avr_t* avr) {
  int bit;
  timer_one = find_timer_one(avr);
  if (timer_one == NULL) {
    return 1;
  }
  for (bit = 0; bit < 4; ++bit) {
    memset(&timer_one->cs[bit], 0, sizeof timer_one->cs[bit]);
  }
  avr_register_io_write(avr, TCCR1, on_control_write, NULL);
  avr_register_io_write(avr, PLLCSR, on_pll_write, NULL);
  return 0;
}
