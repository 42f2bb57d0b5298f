/* Plays the generated clip through Velbrin's decoder: exits with 0 when every code was played. */
#if defined(__AVR__)
#define flash const __flash
#else
#define flash const
#endif
#include "adpcm_clip.h"

#include "velbrin_decoder.h"

int main(void) {
  struct velbrin_decoder decoder;
  unsigned long played = 0;
  velbrin_decoder_init(&decoder, VELBRIN_RATIO_8_4, adpcm_clip, sizeof adpcm_clip,
                       valpred_adpcm_clip);
  while (!velbrin_decoder_done(&decoder)) {
    (void)velbrin_decoder_next(&decoder);
    ++played;
  }
  return played == 2 * sizeof adpcm_clip ? 0 : 1;
}
