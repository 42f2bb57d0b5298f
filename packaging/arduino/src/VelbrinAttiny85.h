/* The ATtiny85 (Gemma), whose Timer0 is the core's and which has only Timer1 besides: Timer1
 * clocked by the 64 MHz PLL makes the PWM on OC1A (PB1, pin 1) and is the sample clock too. At
 * 64 MHz / 8 and 250 steps it overflows 32000 times a second; every fourth overflow is a sample,
 * 8000 a second at any CPU clock. The compare register reaches 249, so the six levels above it
 * play as the full duty. Included by VelbrinBoard.h. */
#include <avr/interrupt.h>
#include <avr/io.h>

#include "VelbrinInterrupt.h"

#define VELBRIN_OUTPUT_PIN 1
#define VELBRIN_PWM_TOP 249
#define VELBRIN_OVERFLOWS_PER_SAMPLE 4

/* Three overflows in four only count, in a handler that saves one register: a C handler that
 * calls the tick would save them all every time, 250 CPU cycles apart at 8 MHz. The fourth
 * jumps to the sample's handler, which saves what it uses and returns from the interrupt. */
extern "C" {
uint8_t velbrin_overflows_left __attribute__((used)) = VELBRIN_OVERFLOWS_PER_SAMPLE;
uint8_t velbrin_sampling __attribute__((used)); /* nonzero while the sample's handler runs */
void velbrin_sample_interrupt() __attribute__((signal, used));
}

/* The tick runs with interrupts on: a tick of two voices takes longer than two overflows, and an
 * overflow that comes while another waits is lost, which would slow the sample clock. */
void velbrin_sample_interrupt() {
  OCR1A = Velbrin.output(); /* first, so that every sample is out on time */
  velbrin_sampling = 1;
  sei();
  velbrin_tick_from_interrupt();
  cli();
  velbrin_sampling = 0;
}

ISR(TIMER1_OVF_vect, ISR_NAKED) {
  __asm__ __volatile__(
      "push r24\n\t"
      "in r24, __SREG__\n\t"
      "push r24\n\t"
      "lds r24, velbrin_overflows_left\n\t"
      "dec r24\n\t"
      "brne 1f\n\t"
      /* a tick longer than a sample: this one waits for the next overflow */
      "lds r24, velbrin_sampling\n\t"
      "tst r24\n\t"
      "ldi r24, 1\n\t"
      "brne 1f\n\t"
      "ldi r24, %0\n\t"
      "sts velbrin_overflows_left, r24\n\t"
      "pop r24\n\t"
      "out __SREG__, r24\n\t"
      "pop r24\n\t"
      "rjmp velbrin_sample_interrupt\n"
      "1:\n\t"
      "sts velbrin_overflows_left, r24\n\t"
      "pop r24\n\t"
      "out __SREG__, r24\n\t"
      "pop r24\n\t"
      "reti\n\t" ::"M"(VELBRIN_OVERFLOWS_PER_SAMPLE));
}

/* The PLL locks within 100 us; some simulators never say so, and the PWM runs from the CPU's
 * clock until it does. */
static void velbrin_board_wait_for_pll() {
  uint16_t polls = 0;
  delayMicroseconds(100);
  while (!(PLLCSR & _BV(PLOCK)) && ++polls != 1000) {
  }
}

static void velbrin_board_start_output() {
  PLLCSR = _BV(PLLE);
  velbrin_board_wait_for_pll();
  PLLCSR |= _BV(PCKE);
  OCR1C = VELBRIN_PWM_TOP;
  OCR1A = VELBRIN_PLAYER_MID_SCALE;
  TCCR1 = _BV(PWM1A) | _BV(COM1A1) | _BV(CS12); /* PWM on OC1A, the PLL's clock / 8 */
  pinMode(VELBRIN_OUTPUT_PIN, OUTPUT);
}

static void velbrin_board_start_clock() {
  TIMSK |= _BV(TOIE1);
}
