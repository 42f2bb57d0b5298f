/* Decodes an exported "adpcm_clip" array and then every clip of a bank, and writes what it
 * decoded as text: "+" before each clip, one two-digit hex line per sample. Built for every
 * target of the simulator checks and for the host, each with the port of its family
 * (PORT_HEADER), which says where the text goes and how the program ends. With TIMING_ONLY it
 * writes nothing and only decodes, and with TIMING_BASELINE it does not even decode, so that the
 * simulators' cycle counts of the two give the decoding's cycles. */
#include PORT_HEADER

#include "velbrin_decoder.h"

#include "adpcm_clip.h"

#include "sounds.h"

static VELBRIN_RAM struct velbrin_decoder decoder;

static void put_hex_digit(uint8_t value) {
  port_put((char)(value < 10 ? '0' + value : 'a' + value - 10));
}

static void play(void) {
  port_put('+');
  port_put('\n');
#if !defined(TIMING_BASELINE)
  while (!velbrin_decoder_done(&decoder)) {
#if defined(TIMING_ONLY)
    (void)velbrin_decoder_next(&decoder);
#else
    const uint8_t sample = velbrin_decoder_next(&decoder);
    put_hex_digit((uint8_t)(sample >> 4));
    put_hex_digit((uint8_t)(sample & 0xf));
    port_put('\n');
#endif
  }
#endif
}

int main(void) {
  unsigned int clip;
  port_init();
  velbrin_decoder_init(&decoder, CLIP_RATIO, adpcm_clip, (uint16_t)sizeof adpcm_clip,
                       valpred_adpcm_clip);
  play();
  for (clip = 0; clip < (unsigned int)SOUNDS_COUNT; ++clip) {
    sounds_start(&decoder, (enum sounds_clip)clip);
    play();
  }
  port_stop();
  return 0;
}
