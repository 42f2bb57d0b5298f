/* Plays back the packed ADPCM arrays that Velbrin exports ("adpcm_" headers) on the target.
 *
 * C99, no allocation, no floating point, 8-bit arithmetic on the sample path. The packed bytes
 * and the decoder's tables are read from program memory where there is one:
 *  - avr-gcc, GNU C (the default -std=gnu11, or gnu99): through `const __flash` pointers. The
 *    firmware maps the headers' keyword with `#define flash const __flash`.
 *  - avr-gcc, strict ISO C (-std=c99): through avr-libc's pgm_read_byte; `#define flash const
 *    PROGMEM`.
 *  - avr-g++ callers (Arduino sketches): compile this decoder as C, `#define flash const PROGMEM`
 *    in the C++ code; both ways the pointer is the same 16-bit flash address.
 *  - any other compiler: plain const arrays, `#define flash const`. For another compiler's
 *    program memory, define VELBRIN_FLASH (the pointer qualifier), VELBRIN_FLASH_STORAGE (what
 *    puts the tables there) and VELBRIN_READ_BYTE(address), the same for every file.
 *
 * Sound banks (velbrin-cli --bank) play through the same decoder, their clips split into pieces
 * of at most 32767 bytes, the largest object avr-gcc takes. A bank made with --far keeps its
 * pieces above the program's code, past the first 64 KB of program memory on the devices that
 * have more (ATmega1280, ATmega2560), and the decoder reads them through 24-bit addresses with
 * avr-libc's far reads. Such a firmware builds every file, this decoder included, with
 * -DVELBRIN_FAR; the decoder's functions then take other names, so that a file built without it
 * fails to link instead of misreading the decoder's state. */
#ifndef VELBRIN_DECODER_H
#define VELBRIN_DECODER_H

#include <stdint.h>

#ifndef VELBRIN_FLASH
#if defined(__FLASH) && !defined(__STRICT_ANSI__)
#define VELBRIN_FLASH __flash
#elif defined(__AVR__) && !defined(__cplusplus)
/* avr-gcc outside GNU C has no __flash */
#include <avr/pgmspace.h>
#define VELBRIN_FLASH
#define VELBRIN_FLASH_STORAGE PROGMEM
#define VELBRIN_READ_BYTE(address) pgm_read_byte(address)
#else
#define VELBRIN_FLASH
#endif
#endif

#ifndef VELBRIN_FLASH_STORAGE
#define VELBRIN_FLASH_STORAGE
#endif

#ifndef VELBRIN_READ_BYTE
#define VELBRIN_READ_BYTE(address) (*(address))
#endif

#ifdef VELBRIN_FAR
#if defined(__AVR__)
#include <avr/pgmspace.h>
/* Past the code, so that the near data (these tables, PROGMEM and __flash arrays) keeps the
 * first 64 KB; a section that runs at exit (.finiN) would be executed as code. */
#define VELBRIN_FAR_STORAGE __attribute__((section(".text.velbrin_far")))
#define VELBRIN_FAR_ADDRESS(object) pgm_get_far_address(object)
#define VELBRIN_READ_FAR_BYTE(address) pgm_read_byte_far(address)
typedef uint_farptr_t velbrin_address;
#else
#define VELBRIN_FAR_STORAGE
#define VELBRIN_FAR_ADDRESS(object) ((uintptr_t)(object))
#define VELBRIN_READ_FAR_BYTE(address) (*(const uint8_t*)(address))
typedef uintptr_t velbrin_address;
#endif
#define velbrin_decoder_init velbrin_far_decoder_init
#define velbrin_decoder_init_pieces velbrin_far_decoder_init_pieces
#define velbrin_decoder_next velbrin_far_decoder_next
#define velbrin_decoder_done velbrin_far_decoder_done
#else
/* Where packed bytes lie in program memory. */
typedef const VELBRIN_FLASH uint8_t* velbrin_address;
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

/* One piece of a bank's clip: where its packed bytes start, and how many there are (1..32767). */
struct velbrin_piece {
  velbrin_address bytes;
  uint16_t byte_count;
};

/* Gives piece `index` of a bank; each bank's source defines one. */
typedef struct velbrin_piece (*velbrin_piece_lookup)(uint16_t index);

/* Walks a packed array, or the pieces of a bank's clip one after another, code by code, the
 * earliest code of each byte first. */
struct velbrin_decoder {
  velbrin_address next_byte; /* the next byte to unpack */
  uint16_t bytes_left;       /* bytes of the current piece not yet unpacked */
  struct velbrin_state state;
  uint8_t held;        /* the rest of the current byte, its next code in the top bits */
  uint8_t codes_held;  /* codes left in `held` */
  uint8_t ratio;       /* an enum velbrin_ratio */
  uint8_t pieces_left; /* pieces after the current one; 0 for a single array */
  uint16_t next_piece; /* the index of the next one, for `lookup` */
  velbrin_piece_lookup lookup;
};

/* Prepares to play `byte_count` bytes of `packed` (sizeof the "adpcm_" array) from `valpred`
 * (its valpred_ define). The array must stay in place while it plays; it is not copied. */
void velbrin_decoder_init(struct velbrin_decoder* decoder, enum velbrin_ratio ratio,
                          const VELBRIN_FLASH uint8_t* packed, uint16_t byte_count,
                          uint8_t valpred);

/* Prepares to play `piece_count` pieces of a bank from `first_piece` on, as one array: the state
 * carries over from each piece to the next. The bank's NAME_start calls this. */
void velbrin_decoder_init_pieces(struct velbrin_decoder* decoder, enum velbrin_ratio ratio,
                                 velbrin_piece_lookup lookup, uint16_t first_piece,
                                 uint8_t piece_count, uint8_t valpred);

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
