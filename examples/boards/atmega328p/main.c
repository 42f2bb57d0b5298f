/* An ATmega328P at 16 MHz (Arduino Uno) playing a sound bank: Timer1 ticks at 8000 Hz and its
 * interrupt writes each sample to Timer2's fast PWM on OC2A (PB3, the Uno's pin 11), followed by
 * an RC low-pass filter and the amplifier. Timer0 is left alone, so that an Arduino core's
 * millis() and delay() keep working beside it. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "play_sounds.h"

ISR(TIMER1_COMPA_vect) {
  OCR2A = velbrin_player_output(&player); /* first, so that every sample is out on time */
  velbrin_player_tick(&player);
}

static void start_output(void) {
  DDRB |= _BV(DDB3);                              /* OC2A */
  OCR2A = VELBRIN_PLAYER_MID_SCALE;               /* silence until the first sample */
  TCCR2A = _BV(COM2A1) | _BV(WGM21) | _BV(WGM20); /* fast PWM, 62.5 kHz */
  TCCR2B = _BV(CS20);
}

static void start_sample_clock(void) {
  OCR1A = F_CPU / 8000 - 1;
  TCCR1A = 0;
  TCCR1B = _BV(WGM12) | _BV(CS10); /* CTC, no prescaler */
  TIMSK1 = _BV(OCIE1A);
}

int main(void) {
  start_output();
  play_sounds();
  start_sample_clock();
  sei();
  while (!sounds_played()) {
    sleep_mode(); /* woken by each sample's interrupt */
  }
  TIMSK1 = 0;
  cli();
  sleep_mode(); /* with interrupts off for good: a simulator stops here */
  for (;;) {
  }
}
