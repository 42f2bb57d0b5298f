/* Plays back the packed ADPCM arrays that Velbrin exports ("adpcm_" headers) on the target.
 *
 * C99, no allocation, no floating point, 8-bit arithmetic on the sample path, no structure
 * passed or returned by value (SDCC takes neither). The packed bytes and the decoder's tables are
 * read from program memory where there is one:
 *  - avr-gcc, GNU C (the default -std=gnu11, or gnu99): through `const __flash` pointers. The
 *    firmware maps the headers' keyword with `#define flash const __flash`, or writes them with
 *    velbrin-cli --storage avr-gcc.
 *  - avr-gcc, strict ISO C (-std=c99): through avr-libc's pgm_read_byte; `#define flash const
 *    PROGMEM`, or --storage progmem.
 *  - avr-g++ callers (Arduino sketches): compile this decoder as C, `#define flash const PROGMEM`
 *    in the C++ code; both ways the pointer is the same 16-bit flash address.
 *  - SDCC: -DVELBRIN_FLASH=__code for arrays in the 8051's code memory (--storage sdcc), and
 *    -DVELBRIN_RAM=__data (small model) or __xdata (large model) for the decoder's state, which
 *    makes the 8051's decoding several times faster than through generic pointers.
 *  - any other compiler: plain const arrays, `#define flash const` (--storage const). For another
 *    compiler's program memory, define VELBRIN_FLASH (the pointer qualifier, one keyword),
 *    VELBRIN_FLASH_STORAGE (what puts the tables there) and VELBRIN_READ_BYTE(address), the same
 *    for every file.
 *
 * Every file, this decoder's included, must be built with the same VELBRIN_FLASH, VELBRIN_RAM
 * and VELBRIN_FAR: the decoder's functions take names that spell the choice
 * (velbrin_decoder_next_rom_code_ram_data, ...), so a file built with another choice fails to
 * link instead of passing pointers of another size or address space.
 *
 * Sound banks (velbrin-cli --bank) play through the same decoder, their clips split into pieces
 * of at most 32767 bytes, the largest object avr-gcc takes. A bank made with --far keeps its
 * pieces above the program's code, past the first 64 KB of program memory on the devices that
 * have more (ATmega1280, ATmega2560), and the decoder reads them through 24-bit addresses with
 * avr-libc's far reads. Such a firmware builds every file, this decoder included, with
 * -DVELBRIN_FAR; an Arduino sketch for a Mega needs nothing, the define is implied there.
 *
 * On SDCC's 8051 the functions that decode (velbrin_decoder_next and what it calls, a bank's
 * piece lookup) keep their parameters and locals apart from every other function's, so an
 * interrupt that decodes cannot overwrite those of a NAME_start that `main` is running. Call the
 * decoding functions of one decoder from one context only (the interrupt). */
#ifndef VELBRIN_DECODER_H
#define VELBRIN_DECODER_H

#include <stdint.h>

/* The name a choice of memory spaces gives the functions, for the link-time check: a qualifier
 * known here gets a short tag, any other keyword spells itself. */
#define VELBRIN_SPACE_ generic
#define VELBRIN_SPACE___flash avr
#define VELBRIN_SPACE___code code
#define VELBRIN_SPACE___data data
#define VELBRIN_SPACE___near near
#define VELBRIN_SPACE___idata idata
#define VELBRIN_SPACE___pdata pdata
#define VELBRIN_SPACE___xdata xdata
#define VELBRIN_PASTE(first, second) first##second
#define VELBRIN_SPACE_OF(qualifier) VELBRIN_PASTE(VELBRIN_SPACE_, qualifier)

#ifndef VELBRIN_FLASH
#if defined(__AVR__)
/* Every AVR dialect reads the same 16-bit flash addresses, so they link together. */
#define VELBRIN_ROM_SPACE avr
#endif
#if defined(__AVR__) && defined(__FLASH) && !defined(__STRICT_ANSI__)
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

/* Where the decoder's state lies: a RAM qualifier of the compiler (SDCC's __data, __xdata), or
 * nothing for the one address space most compilers have. Declare every decoder with it. */
#ifndef VELBRIN_RAM
#define VELBRIN_RAM
#endif

/* The SDCC ports that keep functions' parameters and locals in static bytes, their library's
 * helpers included, unless a function is reentrant. */
#if defined(__SDCC_mcs51) || defined(__SDCC_ds390) || defined(__SDCC_ds400) || \
    defined(__SDCC_hc08) || defined(__SDCC_s08)
#define VELBRIN_STATIC_PARAMETERS 1
#endif

/* Functions called through pointers with more than one argument must be reentrant there
 * (parameters on the stack); elsewhere every function is. */
#ifdef VELBRIN_STATIC_PARAMETERS
#define VELBRIN_REENTRANT __reentrant
#else
#define VELBRIN_REENTRANT
#endif

/* An Arduino sketch cannot give the library's files a define, so on a board whose flash goes
 * past 64 KB (Mega 2560, 1280) every file reads through 24-bit addresses: a --far bank builds as
 * it is, and near arrays, which lie in the first 64 KB, read the same bytes. */
#if defined(ARDUINO) && defined(__AVR_HAVE_ELPM__) && !defined(VELBRIN_FAR)
#define VELBRIN_FAR
#endif

#ifdef VELBRIN_FAR
#undef VELBRIN_ROM_SPACE
#define VELBRIN_ROM_SPACE far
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
#else
/* Where packed bytes lie in program memory. */
typedef const VELBRIN_FLASH uint8_t* velbrin_address;
#endif

#ifndef VELBRIN_ROM_SPACE
#define VELBRIN_ROM_SPACE VELBRIN_SPACE_OF(VELBRIN_FLASH)
#endif

/* The most bytes a near bank may take: what 16-bit data pointers reach of the program memory,
 * in a far build too, where a near bank's arrays still lie below 64 KB. A bank that takes more
 * stops with an #error. */
#if !defined(VELBRIN_NEAR_BYTES)
#if defined(__SDCC_stm8)
#define VELBRIN_NEAR_BYTES 32768UL /* the flash begins at 0x8000 */
#elif defined(__AVR__) || defined(__SDCC)
#define VELBRIN_NEAR_BYTES 65536UL
#endif
#endif

#define VELBRIN_JOIN_NAME(name, rom, ram) name##_rom_##rom##_ram_##ram
#define VELBRIN_SPACES_NAME(name, rom, ram) VELBRIN_JOIN_NAME(name, rom, ram)
#define VELBRIN_LINK_NAME(name) \
  VELBRIN_SPACES_NAME(name, VELBRIN_ROM_SPACE, VELBRIN_SPACE_OF(VELBRIN_RAM))

#define velbrin_state_init VELBRIN_LINK_NAME(velbrin_state_init)
#define velbrin_decode_four_bit VELBRIN_LINK_NAME(velbrin_decode_four_bit)
#define velbrin_decode_two_bit VELBRIN_LINK_NAME(velbrin_decode_two_bit)
#define velbrin_decoder_init VELBRIN_LINK_NAME(velbrin_decoder_init)
#define velbrin_decoder_init_pieces VELBRIN_LINK_NAME(velbrin_decoder_init_pieces)
#define velbrin_decoder_next VELBRIN_LINK_NAME(velbrin_decoder_next)
#define velbrin_decoder_next_plain VELBRIN_LINK_NAME(velbrin_decoder_next_plain)
#define velbrin_decoder_set_post_filter VELBRIN_LINK_NAME(velbrin_decoder_set_post_filter)
#define velbrin_decoder_set_rate VELBRIN_LINK_NAME(velbrin_decoder_set_rate)
#define velbrin_decoder_done VELBRIN_LINK_NAME(velbrin_decoder_done)

#ifdef __cplusplus
extern "C" {
#endif

/* The coding ratio of an "adpcm_" array; the values are the ones the tool uses. */
enum velbrin_ratio {
  VELBRIN_RATIO_8_4 = 0, /* two 4-bit codes per byte, the earlier one in the high nibble */
  VELBRIN_RATIO_8_2 = 1  /* four 2-bit codes per byte, the earliest one in bits 7 and 6 */
};

/* What the player does to each decoded sample: a header's postfilter_ define, a bank clip's row. */
enum velbrin_post_filter {
  VELBRIN_POST_FILTER_OFF = 0,    /* plays the decoded sample itself */
  VELBRIN_POST_FILTER_TWO_TAP = 1 /* plays the mean of it and the one before, rounded up */
};

/* The rate of a clip's codes, as quarters of a code the player moves on per 8000/s tick: a
 * bank clip's row, or VELBRIN_RATE(rate_NAME) of a header's rate_ define. */
enum velbrin_rate {
  VELBRIN_RATE_4000 = 2,
  VELBRIN_RATE_6000 = 3,
  VELBRIN_RATE_8000 = 4 /* a code per tick, as a clip without a rate_ define plays */
};

/* The enum velbrin_rate of a rate in samples per second: 8000, 6000 or 4000. */
#define VELBRIN_RATE(samples_per_second) ((uint8_t)((samples_per_second) / 2000))

/* The predictor and the step index: all one code needs besides itself. */
struct velbrin_state {
  uint8_t valpred;    /* the last decoded sample; sums wrap modulo 256 */
  uint8_t step_index; /* 0..21 */
};

/* Starts a state at the header's valpred_ define, step index 0. */
void velbrin_state_init(struct velbrin_state VELBRIN_RAM* state, uint8_t valpred);

/* Applies one code and returns the decoded sample. `code` is 0..15 for the four-bit and 0..3 for
 * the two-bit codec (the "adpcm4_" arrays hold them one per byte); higher bits are ignored. */
uint8_t velbrin_decode_four_bit(struct velbrin_state VELBRIN_RAM* state, uint8_t code);
uint8_t velbrin_decode_two_bit(struct velbrin_state VELBRIN_RAM* state, uint8_t code);

/* Bytes of a bank's clip: where they start, and how many there are (at most 32767). */
struct velbrin_piece {
  velbrin_address bytes;
  uint16_t byte_count;
};

/* Fills `piece` with piece `index` of a bank (no bytes for an index that is none); each bank's
 * source defines one. */
typedef void (*velbrin_piece_lookup)(uint16_t index,
                                     struct velbrin_piece VELBRIN_RAM* piece) VELBRIN_REENTRANT;

/* Walks a packed array, or the pieces of a bank's clip one after another, code by code, the
 * earliest code of each byte first. */
struct velbrin_decoder {
  struct velbrin_piece rest; /* the bytes of the current piece not yet unpacked */
  struct velbrin_state state;
  uint8_t held;       /* the rest of the current byte, its next code in the top bits */
  uint8_t codes_held; /* codes left in `held` */
  uint8_t ratio;      /* an enum velbrin_ratio */
  /* What velbrin_decoder_next does besides decoding, 0 for nothing: the post filter (bit 0); how
   * many quarters of a code short of one per tick the rate is (bits 1 and 2); at a lower rate the
   * position past `before` in quarters (bits 3 to 5) and the samples taken past the last code,
   * held (bits 6 and 7). One byte, so that the 8051's small model keeps its RAM. */
  uint8_t mode;
  uint8_t before; /* the samples the position lies between */
  uint8_t after;
  uint8_t pieces_left; /* pieces after the current one; 0 for a single array */
  uint16_t next_piece; /* the index of the next one, for `lookup` */
  velbrin_piece_lookup lookup;
};

/* Prepares to play `byte_count` bytes of `packed` (sizeof the "adpcm_" array) from `valpred`
 * (its valpred_ define). The array must stay in place while it plays; it is not copied. */
void velbrin_decoder_init(struct velbrin_decoder VELBRIN_RAM* decoder, enum velbrin_ratio ratio,
                          const VELBRIN_FLASH uint8_t* packed, uint16_t byte_count,
                          uint8_t valpred);

/* Prepares to play `piece_count` pieces of a bank from `first_piece` on, as one array: the state
 * carries over from each piece to the next. The bank's NAME_start calls this. */
void velbrin_decoder_init_pieces(struct velbrin_decoder VELBRIN_RAM* decoder,
                                 enum velbrin_ratio ratio, velbrin_piece_lookup lookup,
                                 uint16_t first_piece, uint8_t piece_count, uint8_t valpred);

/* Sets what the decoder does to each sample it returns, after either init (which sets
 * VELBRIN_POST_FILTER_OFF) and before the first sample: the clip's postfilter_ define. */
void velbrin_decoder_set_post_filter(struct velbrin_decoder VELBRIN_RAM* decoder,
                                     uint8_t post_filter);

/* Sets the rate the codes were made at, after either init (which sets VELBRIN_RATE_8000) and
 * before the first sample: the clip's rate_ define, VELBRIN_RATE(rate_NAME). At a lower rate
 * velbrin_decoder_next returns the samples of the player's 8000/s ticks, each between the decoded
 * sample before it and the one after, linearly: (before * (4 - q) + after * q + 2) >> 2 for q
 * quarters of the way, the last decoded sample held to the end. */
void velbrin_decoder_set_rate(struct velbrin_decoder VELBRIN_RAM* decoder,
                              uint8_t rate) VELBRIN_REENTRANT;

/* Returns the next decoded sample, through the post filter when one is set: byte_count * 2 ("8:4")
 * or byte_count * 4 ("8:2") of them, or at a lower rate the ticks they make at 8000/s. Once they
 * are played it keeps returning the last decoded sample (where the post filter settles), so that a
 * player that overruns holds its level instead of clicking. Short enough to call from a
 * sample-rate interrupt. */
uint8_t velbrin_decoder_next(struct velbrin_decoder VELBRIN_RAM* decoder);

/* velbrin_decoder_next without its rare paths, for a decoder playing neither a post filter nor a
 * lower rate (its mode 0) whose current piece has codes left (its codes_held or rest.byte_count
 * nonzero): what a player's interrupt calls when it must call nothing that needs every register
 * saved. */
uint8_t velbrin_decoder_next_plain(struct velbrin_decoder VELBRIN_RAM* decoder);

/* Nonzero once every code of the array has been decoded. */
uint8_t velbrin_decoder_done(const struct velbrin_decoder VELBRIN_RAM* decoder);

#ifdef __cplusplus
}
#endif

#endif /* VELBRIN_DECODER_H */
