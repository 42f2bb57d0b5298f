/* Two voices mixed into one output (sounds.h: velbrin-cli --bank sounds chime.wav): the chime
 * three times on voice 0, one after another without a gap, while voice 1 loops it quietly
 * under them, and stops with a short ramp rather than a click once voice 0 has played. Every
 * board has at least two voices (Velbrin.voices). */
#include <Velbrin.h>

#include "sounds.h"

static uint8_t plays_left = 3;

void setup() {
  Velbrin.begin();
  Velbrin.volume(48, 1); /* of 128: well under voice 0 */
  Velbrin.loop(sounds_start, SOUNDS_CHIME, 1);
  Velbrin.play(sounds_start, SOUNDS_CHIME, 0);
}

void loop() {
  if (plays_left == 0 || Velbrin.playing(0)) {
    return;
  }
  if (--plays_left != 0) {
    Velbrin.play(sounds_start, SOUNDS_CHIME, 0);
  } else {
    Velbrin.stop(1);
  }
}
