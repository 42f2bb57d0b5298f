/* Plays the bank in sounds.h and sounds.c (velbrin-cli --bank sounds hello.wav chime.wav):
 * "hello", then the chime without a gap, and again five seconds after each start. The output is
 * the board's pin of VelbrinBoard.h (the Uno's 11); put an RC low-pass filter and an amplifier
 * there. millis() keeps counting beside the player. */
#include <Velbrin.h>

#include "sounds.h"

static unsigned long started_at;

static void play_sounds() {
  Velbrin.play(sounds_start, SOUNDS_HELLO);
  Velbrin.queue(sounds_start, SOUNDS_CHIME);
  started_at = millis();
}

void setup() {
  Velbrin.begin();
  play_sounds();
}

void loop() {
  if (!Velbrin.playing() && millis() - started_at >= 5000) {
    play_sounds();
  }
}
