/* A doorbell with a bank named as the talking clock's, in the same folder, at another ratio.
 * Exits with 0 when every sample of the clip was played. */
#include "sounds/sounds.h"

/* At 8:2 a byte holds four samples. */
typedef char sounds_is_two_bit[SOUNDS_CHIME_SAMPLES == 4 * SOUNDS_CHIME_BYTES ? 1 : -1];

int main(void) {
  struct velbrin_decoder decoder;
  unsigned long played = 0;
  sounds_start(&decoder, SOUNDS_CHIME);
  while (!velbrin_decoder_done(&decoder)) {
    (void)velbrin_decoder_next(&decoder);
    ++played;
  }
  return played == SOUNDS_CHIME_SAMPLES ? 0 : 1;
}
