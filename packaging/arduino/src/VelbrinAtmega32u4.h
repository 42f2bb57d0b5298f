/* The ATmega32U4 (Leonardo, Micro), which has no Timer2: Timer1's 8-bit fast PWM on OC1A, the
 * Leonardo's pin 9 (62.5 kHz at 16 MHz), Timer3 in CTC mode as the sample clock. Included by
 * VelbrinBoard.h. */
#include <avr/interrupt.h>
#include <avr/io.h>

#include "VelbrinInterrupt.h"

#define VELBRIN_OUTPUT_PIN 9

ISR(TIMER3_COMPA_vect) {
  OCR1AL = Velbrin.output(); /* first, so that every sample is out on time */
  velbrin_tick_from_interrupt();
}

static void velbrin_board_start_output() {
  OCR1A = VELBRIN_PLAYER_MID_SCALE;
  TCCR1A = _BV(COM1A1) | _BV(WGM10); /* fast PWM, 8 bits */
  TCCR1B = _BV(WGM12) | _BV(CS10);
  pinMode(VELBRIN_OUTPUT_PIN, OUTPUT);
}

static void velbrin_board_start_clock() {
  const uint8_t interrupts_were = SREG;
  cli();
  TCCR3A = 0;
  TCCR3B = _BV(WGM32) | _BV(CS30); /* CTC, no prescaler */
  OCR3A = F_CPU / VELBRIN_SAMPLE_RATE - 1;
  TCNT3 = 0;
  TIMSK3 = _BV(OCIE3A);
  SREG = interrupts_were;
}
