/* An 8051 playing a sound bank through an R-2R ladder on port 1 (P1.7 the most significant bit).
 * Timer 0 in auto-reload mode ticks at 8000 Hz: at 24 MHz with the timers counting every 12
 * clocks, 250 counts. The tick takes about 500 machine cycles with the player in __idata
 * (docs/firmware.md), four times the 125 a classic 12-clock 8051 at 12 MHz has per sample, so
 * this is for the single-cycle cores (24 MHz: 3000 clocks per sample).
 * Build every file with SDCC: --model-small -DVELBRIN_FLASH=__code -DVELBRIN_RAM=__idata. */
#include <8051.h>

#include "play_sounds.h"

#define TIMER_COUNTS_PER_SAMPLE 250

void sample_clock(void) __interrupt(TF0_VECTOR) {
  P1 = velbrin_player_output(&player); /* first, so that every sample is out on time */
  velbrin_player_tick(&player);
}

static void start_sample_clock(void) {
  TMOD = (unsigned char)((TMOD & 0xf0) | 0x02); /* timer 0: 8 bits, auto-reload */
  TH0 = (unsigned char)(256 - TIMER_COUNTS_PER_SAMPLE);
  TL0 = TH0;
  ET0 = 1;
  TR0 = 1;
  EA = 1;
}

/* Played: silent for good. Not static, so that a simulator can stop at it. */
void rest(void) {
  for (;;) {
  }
}

void main(void) {
  P1 = VELBRIN_PLAYER_MID_SCALE; /* silence until the first sample */
  play_sounds();
  start_sample_clock();
  while (!sounds_played()) {
    PCON |= IDL; /* idle until the next sample's interrupt */
  }
  EA = 0;
  TR0 = 0;
  rest();
}
