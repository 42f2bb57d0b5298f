/* Plays the bank in sounds.h/sounds.c (velbrin-cli --bank sounds hello.wav chime.wav) on an
 * Arduino Uno: "hello", then the chime without a gap, again every five seconds. Timer1 ticks at
 * 8000 Hz and its interrupt writes each sample to Timer2's fast PWM on pin 11 (OC2A); put an RC
 * low-pass filter and an amplifier there. Timer0 is left to the core, so millis() and delay()
 * keep working, as the loop's timing shows. */
#include <Velbrin.h>

#include "sounds.h"

static struct velbrin_player player;
static unsigned long started_at;

ISR(TIMER1_COMPA_vect) {
  OCR2A = velbrin_player_output(&player); /* first, so that every sample is out on time */
  velbrin_player_tick(&player);
}

static void play_sounds() {
  sounds_start(&velbrin_player_prepare(&player, 0)->decoder, SOUNDS_HELLO);
  velbrin_player_start(&player, 0, VELBRIN_PLAY_ONCE);
  sounds_start(&velbrin_player_prepare_next(&player, 0)->decoder, SOUNDS_CHIME);
  velbrin_player_queue(&player, 0, VELBRIN_PLAY_ONCE);
  started_at = millis();
}

void setup() {
  velbrin_player_init(&player);
  pinMode(11, OUTPUT);
  OCR2A = VELBRIN_PLAYER_MID_SCALE;
  TCCR2A = _BV(COM2A1) | _BV(WGM21) | _BV(WGM20); /* fast PWM, 62.5 kHz */
  TCCR2B = _BV(CS20);
  play_sounds();
  noInterrupts();
  TCCR1A = 0;
  TCCR1B = _BV(WGM12) | _BV(CS10); /* CTC, no prescaler */
  OCR1A = F_CPU / 8000 - 1;
  TCNT1 = 0;
  TIMSK1 = _BV(OCIE1A);
  interrupts();
}

#ifdef VELBRIN_SIMULATION
#include <avr/sleep.h>

/* In a simulator: once played, check that millis() counted the clips' time, then stop. */
static void end_simulation() {
  const unsigned long expected_ms = (SOUNDS_HELLO_SAMPLES + SOUNDS_CHIME_SAMPLES) / 8;
  const unsigned long elapsed_ms = millis() - started_at;
  TIMSK1 = 0;
  if (elapsed_ms + 2 < expected_ms || elapsed_ms > expected_ms + 20) {
    OCR2A = 0; /* a write the simulator's check refuses */
  }
  noInterrupts();
  sleep_enable();
  sleep_cpu();
}
#endif

void loop() {
  if (velbrin_player_busy(&player, 0) ||
      velbrin_player_output(&player) != VELBRIN_PLAYER_MID_SCALE) {
    return;
  }
#ifdef VELBRIN_SIMULATION
  end_simulation();
#endif
  if (millis() - started_at >= 5000) {
    play_sounds();
  }
}
