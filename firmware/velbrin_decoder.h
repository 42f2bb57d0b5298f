/* Plays back the packed ADPCM arrays that Velbrin exports ("adpcm_" headers) on the target.
 *
 * C99, no allocation, no floating point, nothing wider than 16 bits on the sample path. The
 * decoder reads the packed bytes through VELBRIN_FLASH and VELBRIN_READ_BYTE:
 *  - avr-gcc (gnu99 or gnu11): the array lives in flash as `const __flash`, read by plain
 *    dereference; nothing to configure.
 *  - any other C compiler: an ordinary const array.
 *  - avr-gcc without __flash (C++, or strict -std=c99): define VELBRIN_FLASH empty and
 *    VELBRIN_READ_BYTE(address) as pgm_read_byte(address), with the arrays in PROGMEM.
 * Both macros must be the same for the decoder's source and for its callers. */
#ifndef VELBRIN_DECODER_H
#define VELBRIN_DECODER_H

#include <stdint.h>

#ifndef VELBRIN_FLASH
#ifdef __FLASH
#define VELBRIN_FLASH __flash
#else
#define VELBRIN_FLASH
#endif
#endif

#ifndef VELBRIN_READ_BYTE
#define VELBRIN_READ_BYTE(address) (*(address))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The coding ratio of an "adpcm_" array; the values are the ones the tool uses. */
enum velbrin_ratio {
  VELBRIN_RATIO_8_4 = 0, /* two 4-bit codes per byte, the earlier one in the high nibble */
  VELBRIN_RATIO_8_2 = 1  /* four 2-bit codes per byte, the earliest one in bits 7 and 6 */
};

/* The predictor and the step index: all one code needs besides itself. */
struct velbrin_state {
  uint8_t valpred;    /* the last decoded sample; sums wrap modulo 256 */
  uint8_t step_index; /* 0..21 */
};

/* Starts a state at the header's valpred_ define, step index 0. */
void velbrin_state_init(struct velbrin_state* state, uint8_t valpred);

/* Applies one code and returns the decoded sample. `code` is 0..15 for the four-bit and 0..3 for
 * the two-bit codec (the "adpcm4_" arrays hold them one per byte); higher bits are ignored. */
uint8_t velbrin_decode_four_bit(struct velbrin_state* state, uint8_t code);
uint8_t velbrin_decode_two_bit(struct velbrin_state* state, uint8_t code);

/* Walks a packed array code by code, the earliest code of each byte first. */
struct velbrin_decoder {
  const VELBRIN_FLASH uint8_t* next_byte; /* the next byte to unpack */
  uint16_t bytes_left;                    /* bytes not yet unpacked */
  struct velbrin_state state;
  uint8_t held;       /* the rest of the current byte, its next code in the top bits */
  uint8_t codes_held; /* codes left in `held` */
  uint8_t ratio;      /* an enum velbrin_ratio */
};

/* Prepares to play `byte_count` bytes of `packed` (sizeof the "adpcm_" array) from `valpred`
 * (its valpred_ define). The array must stay in place while it plays; it is not copied. */
void velbrin_decoder_init(struct velbrin_decoder* decoder, enum velbrin_ratio ratio,
                          const VELBRIN_FLASH uint8_t* packed, uint16_t byte_count,
                          uint8_t valpred);

/* Returns the next decoded sample: byte_count * 2 ("8:4") or byte_count * 4 ("8:2") of them.
 * Once they are played it keeps returning the last one, so that a player that overruns holds
 * its level instead of clicking. Short enough to call from a sample-rate interrupt. */
uint8_t velbrin_decoder_next(struct velbrin_decoder* decoder);

/* Nonzero once every code of the array has been decoded. */
uint8_t velbrin_decoder_done(const struct velbrin_decoder* decoder);

#ifdef __cplusplus
}
#endif

#endif /* VELBRIN_DECODER_H */
