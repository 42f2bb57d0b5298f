/* An ATtiny85 at 8 MHz (internal oscillator, CKDIV8 fuse cleared) playing a sound bank: Timer0
 * ticks at 8000 Hz and its interrupt writes each sample to Timer1's PWM on OC1A (PB1), clocked by
 * the 64 MHz PLL for a 250 kHz carrier far above what the RC low-pass filter after the pin lets
 * through. No multiplier and 512 bytes of RAM: one voice, at full volume. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "play_sounds.h"

ISR(TIMER0_COMPA_vect) {
  OCR1A = velbrin_player_output(&player); /* first, so that every sample is out on time */
  velbrin_player_tick(&player);
}

static void start_output(void) {
  PLLCSR = _BV(PLLE);
  while (!(PLLCSR & _BV(PLOCK))) {
  }
  PLLCSR |= _BV(PCKE);              /* Timer1 from the PLL */
  DDRB |= _BV(DDB1);                /* OC1A */
  OCR1A = VELBRIN_PLAYER_MID_SCALE; /* silence until the first sample */
  OCR1C = 255;                      /* every 8-bit level a step of its own */
  TCCR1 = _BV(PWM1A) | _BV(COM1A1) | _BV(CS10);
}

static void start_sample_clock(void) {
  OCR0A = F_CPU / 8 / 8000 - 1;
  TCCR0A = _BV(WGM01); /* CTC */
  TCCR0B = _BV(CS01);  /* prescaler 8 */
  TIMSK = _BV(OCIE0A);
}

int main(void) {
  start_output();
  play_sounds();
  start_sample_clock();
  sei();
  while (!sounds_played()) {
    sleep_mode(); /* woken by each sample's interrupt */
  }
  TIMSK = 0;
  cli();
  sleep_mode(); /* with interrupts off for good: a simulator stops here */
  for (;;) {
  }
}
