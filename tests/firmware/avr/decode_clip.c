/* ATmega328P program that decodes an exported "adpcm_clip" array and sends every sample on UART0
 * as "=hh" lines, then sleeps with interrupts off so that the simulator stops.
 * Built as GNU C, strict ISO C or C++, with CLIP_HEADER naming the generated header and
 * CLIP_RATIO an enum velbrin_ratio. */

/* The headers' keyword, as a firmware maps it: __flash where the compiler has it, else PROGMEM. */
#if defined(__FLASH) && !defined(__STRICT_ANSI__) && !defined(__cplusplus)
#define flash const __flash
#else
#include <avr/pgmspace.h>
#define flash const PROGMEM
#endif
#include CLIP_HEADER

#include "velbrin_decoder.h"

#include "uart_lines.h"

int main(void) {
  struct velbrin_decoder decoder;
  uart_init();
  velbrin_decoder_init(&decoder, CLIP_RATIO, adpcm_clip, sizeof adpcm_clip, valpred_adpcm_clip);
  while (!velbrin_decoder_done(&decoder)) {
    send_sample(velbrin_decoder_next(&decoder));
  }
  finish();
  return 0;
}
