/* The ATmega328P, ATmega168, ATmega2560 and ATmega1280: Timer2's fast PWM on OC2A (62.5 kHz at
 * 16 MHz, 256 steps), Timer1 in CTC mode as the sample clock. Included by VelbrinBoard.h. */
#include <avr/interrupt.h>
#include <avr/io.h>

#include "VelbrinInterrupt.h"

ISR(TIMER1_COMPA_vect) {
  OCR2A = Velbrin.output(); /* first, so that every sample is out on time */
  velbrin_tick_from_interrupt();
}

static void velbrin_board_start_output() {
  OCR2A = VELBRIN_PLAYER_MID_SCALE;
  TCCR2A = _BV(COM2A1) | _BV(WGM21) | _BV(WGM20);
  TCCR2B = _BV(CS20);
  pinMode(VELBRIN_OUTPUT_PIN, OUTPUT);
}

static void velbrin_board_start_clock() {
  const uint8_t interrupts_were = SREG;
  cli();
  TCCR1A = 0;
  TCCR1B = _BV(WGM12) | _BV(CS10); /* CTC, no prescaler */
  OCR1A = F_CPU / VELBRIN_SAMPLE_RATE - 1;
  TCNT1 = 0;
  TIMSK1 = _BV(OCIE1A);
  SREG = interrupts_were;
}
