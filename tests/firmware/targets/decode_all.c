/* Decodes an exported "adpcm_clip" array, the same at 4000/s and, filtered at "8:2", at 6000/s,
 * then every clip of a bank, and writes what it decoded as text: "+" before each clip, one
 * two-digit hex line per sample. Built for every target of the simulator checks and for the host,
 * each with the port of its family (PORT_HEADER), which says where the text goes and how the
 * program ends. With TIMING_ONLY it writes nothing and only decodes, and with TIMING_BASELINE it
 * does not even decode, so that the simulators' cycle counts of the two give the decoding's cycles.
 */
#include PORT_HEADER

#include "velbrin_decoder.h"

#include "adpcm_clip.h"
#include "adpcm_slow.h"
#include "adpcm_slow_filtered.h"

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
  velbrin_decoder_init(&decoder, VELBRIN_RATIO_8_4, adpcm_slow, (uint16_t)sizeof adpcm_slow,
                       valpred_adpcm_slow);
  velbrin_decoder_set_rate(&decoder, VELBRIN_RATE(rate_adpcm_slow));
  play();
  velbrin_decoder_init(&decoder, VELBRIN_RATIO_8_2, adpcm_slow_filtered,
                       (uint16_t)sizeof adpcm_slow_filtered, valpred_adpcm_slow_filtered);
  velbrin_decoder_set_post_filter(&decoder, postfilter_adpcm_slow_filtered);
  velbrin_decoder_set_rate(&decoder, VELBRIN_RATE(rate_adpcm_slow_filtered));
  play();
  for (clip = 0; clip < (unsigned int)SOUNDS_COUNT; ++clip) {
    sounds_start(&decoder, (enum sounds_clip)clip);
    play();
  }
  port_stop();
  return 0;
}
