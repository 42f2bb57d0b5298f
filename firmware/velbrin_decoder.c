#include "velbrin_decoder.h"

#if defined(__SDCC_mcs51)
/* SDCC's 8051 keeps a function's parameters and locals in static bytes that functions which never
 * run together share; an interrupt decoding while `main` starts a clip would run two of them at
 * once. These keep bytes of their own. */
#pragma nooverlay
#endif

/* What decodes a sample: on an Arduino AVR build, inlined into the player's interrupt,
 * which then calls no function and saves only the registers it uses. */
#if defined(ARDUINO) && defined(__AVR__)
#define VELBRIN_HOT inline __attribute__((always_inline))
#else
#define VELBRIN_HOT
#endif

enum { STEP_COUNT = 22, LAST_STEP_INDEX = STEP_COUNT - 1 };

/* The step sizes both codecs share; every code moves the step index through them. */
static const VELBRIN_FLASH uint8_t step_table[STEP_COUNT] VELBRIN_FLASH_STORAGE = {
    2, 3, 4, 6, 8, 10, 13, 16, 19, 23, 27, 32, 37, 43, 50, 58, 67, 77, 88, 100, 113, 127};

/* Step index change by the four-bit code's magnitude bits. */
static const VELBRIN_FLASH int8_t four_bit_index_change[8] VELBRIN_FLASH_STORAGE = {
    -1, -1, -1, -1, /* magnitudes 0..3 shrink the step */
    2,  4,  6,  8,  /* magnitudes 4..7 grow it */
};

/* Step index change by the two-bit code's magnitude bit. */
static const VELBRIN_FLASH int8_t two_bit_index_change[2] VELBRIN_FLASH_STORAGE = {-1, 4};

static VELBRIN_HOT uint8_t current_step(const struct velbrin_state VELBRIN_RAM* state) {
  return VELBRIN_READ_BYTE(&step_table[state->step_index]);
}

/* The predictor wraps modulo 256 and is never clamped: the encoder relies on the wrap. Returns the
 * decoded sample, so that the caller need not read it back. */
static VELBRIN_HOT uint8_t move_predictor(struct velbrin_state VELBRIN_RAM* state,
                                          uint8_t increment, uint8_t down) {
  return state->valpred = (uint8_t)(down ? state->valpred - increment : state->valpred + increment);
}

static VELBRIN_HOT void move_step_index(struct velbrin_state VELBRIN_RAM* state, int8_t change) {
  int8_t index = (int8_t)(state->step_index + change);
  if (index < 0) {
    index = 0;
  } else if (index > LAST_STEP_INDEX) {
    index = LAST_STEP_INDEX;
  }
  state->step_index = (uint8_t)index;
}

void velbrin_state_init(struct velbrin_state VELBRIN_RAM* state, uint8_t valpred) {
  state->valpred = valpred;
  state->step_index = 0;
}

/* Bit 3 is the sign; bits 2, 1 and 0 weigh the step, half and a quarter of it. */
VELBRIN_HOT uint8_t velbrin_decode_four_bit(struct velbrin_state VELBRIN_RAM* state, uint8_t code) {
  const uint8_t step = current_step(state);
  uint8_t increment = (uint8_t)(step >> 3);
  if (code & 4) {
    increment = (uint8_t)(increment + step);
  }
  if (code & 2) {
    increment = (uint8_t)(increment + (step >> 1));
  }
  if (code & 1) {
    increment = (uint8_t)(increment + (step >> 2));
  }
  move_step_index(state, (int8_t)VELBRIN_READ_BYTE(&four_bit_index_change[code & 7]));
  return move_predictor(state, increment, (uint8_t)(code & 8));
}

/* Bit 1 is the sign; bit 0 weighs half the step. */
VELBRIN_HOT uint8_t velbrin_decode_two_bit(struct velbrin_state VELBRIN_RAM* state, uint8_t code) {
  const uint8_t step = current_step(state);
  uint8_t increment = (uint8_t)(step >> 2);
  if (code & 1) {
    increment = (uint8_t)(increment + (step >> 1));
  }
  move_step_index(state, (int8_t)VELBRIN_READ_BYTE(&two_bit_index_change[code & 1]));
  return move_predictor(state, increment, (uint8_t)(code & 2));
}

#ifdef VELBRIN_FAR
/* An array of the first 64 KB lies at the same address for the far reads. */
static velbrin_address address_of(const VELBRIN_FLASH uint8_t* packed) {
  return (velbrin_address)(uintptr_t)packed;
}

static VELBRIN_HOT uint8_t read_packed(velbrin_address address) {
  return VELBRIN_READ_FAR_BYTE(address);
}
#else
static velbrin_address address_of(const VELBRIN_FLASH uint8_t* packed) {
  return packed;
}

static VELBRIN_HOT uint8_t read_packed(velbrin_address address) {
  return VELBRIN_READ_BYTE(address);
}
#endif

static void begin_playing(struct velbrin_decoder VELBRIN_RAM* decoder, enum velbrin_ratio ratio,
                          uint8_t valpred) {
  velbrin_state_init(&decoder->state, valpred);
  decoder->held = 0;
  decoder->codes_held = 0;
  decoder->ratio = (uint8_t)ratio;
  decoder->mode = 0;
}

enum {
  MODE_TWO_TAP = 1, /* the post filter */
  MODE_CODING = 7,  /* the filter and the rate, which the ticks leave as they are */
  MODE_SLOWING_SHIFT = 1,
  MODE_SLOWING = 3,
  MODE_QUARTERS_SHIFT = 3,
  MODE_QUARTERS = 7,
  MODE_HELD_SHIFT = 6,
  MOST_HELD = 2 /* two samples held past the last code end the clip */
};

/* The mode's fields, as macros for the 8051's sake: a function keeps static bytes there. */
#define SLOWING_OF(mode) ((uint8_t)(((mode) >> MODE_SLOWING_SHIFT) & MODE_SLOWING))
#define RATE_OF(mode) ((uint8_t)(VELBRIN_RATE_8000 - SLOWING_OF(mode)))
#define QUARTERS_OF(mode) ((uint8_t)(((mode) >> MODE_QUARTERS_SHIFT) & MODE_QUARTERS))

void velbrin_decoder_set_post_filter(struct velbrin_decoder VELBRIN_RAM* decoder,
                                     uint8_t post_filter) {
  decoder->mode = (uint8_t)((decoder->mode & ~MODE_TWO_TAP) |
                            (post_filter == VELBRIN_POST_FILTER_TWO_TAP ? MODE_TWO_TAP : 0));
}

/* A rate the decoder does not know plays as 8000/s: a zero would never move on. The first tick
 * starts two codes short of the position 0, so that it decodes the first two samples. */
void velbrin_decoder_set_rate(struct velbrin_decoder VELBRIN_RAM* decoder,
                              uint8_t rate) VELBRIN_REENTRANT {
  uint8_t start = 0;
  if (rate != VELBRIN_RATE_4000 && rate != VELBRIN_RATE_6000) {
    rate = VELBRIN_RATE_8000;
  } else {
    start = (uint8_t)(2 * VELBRIN_RATE_8000 - rate);
  }
  decoder->mode = (uint8_t)((decoder->mode & MODE_TWO_TAP) |
                            (uint8_t)(VELBRIN_RATE_8000 - rate) << MODE_SLOWING_SHIFT |
                            (uint8_t)(start << MODE_QUARTERS_SHIFT));
  decoder->after = decoder->state.valpred;
}

void velbrin_decoder_init(struct velbrin_decoder VELBRIN_RAM* decoder, enum velbrin_ratio ratio,
                          const VELBRIN_FLASH uint8_t* packed, uint16_t byte_count,
                          uint8_t valpred) {
  begin_playing(decoder, ratio, valpred);
  decoder->rest.bytes = address_of(packed);
  decoder->rest.byte_count = byte_count;
  decoder->pieces_left = 0;
  decoder->next_piece = 0;
  decoder->lookup = 0;
}

void velbrin_decoder_init_pieces(struct velbrin_decoder VELBRIN_RAM* decoder,
                                 enum velbrin_ratio ratio, velbrin_piece_lookup lookup,
                                 uint16_t first_piece, uint8_t piece_count, uint8_t valpred) {
  begin_playing(decoder, ratio, valpred);
  decoder->rest.bytes = 0;
  decoder->rest.byte_count = 0; /* the first piece is looked up with the first sample */
  decoder->pieces_left = piece_count;
  decoder->next_piece = first_piece;
  decoder->lookup = lookup;
}

/* Once per piece, so the lookup's cost stays off the path of every other sample. */
static void begin_next_piece(struct velbrin_decoder VELBRIN_RAM* decoder) {
  decoder->lookup(decoder->next_piece, &decoder->rest);
  ++decoder->next_piece;
  --decoder->pieces_left;
}

/* Returns how many codes the byte holds. */
static VELBRIN_HOT uint8_t unpack_next_byte(struct velbrin_decoder VELBRIN_RAM* decoder) {
  decoder->held = read_packed(decoder->rest.bytes);
  ++decoder->rest.bytes;
  --decoder->rest.byte_count;
  return decoder->ratio == VELBRIN_RATIO_8_2 ? 4 : 2;
}

/* The filtered and the lower rates' paths stay out of velbrin_decoder_next, whose plain path then
 * saves no registers around its tail call: inlined, they would make every sample pay for theirs. */
#if defined(__GNUC__)
#define VELBRIN_OUT_OF_LINE __attribute__((noinline))
#else
#define VELBRIN_OUT_OF_LINE
#endif

/* The next code of the held byte, decoded. */
static VELBRIN_HOT uint8_t decode_held_code(struct velbrin_decoder VELBRIN_RAM* decoder) {
  uint8_t code;
  if (decoder->ratio == VELBRIN_RATIO_8_2) {
    code = (uint8_t)(decoder->held >> 6);
    decoder->held = (uint8_t)(decoder->held << 2);
    return velbrin_decode_two_bit(&decoder->state, code);
  }
  code = (uint8_t)(decoder->held >> 4);
  decoder->held = (uint8_t)(decoder->held << 4);
  return velbrin_decode_four_bit(&decoder->state, code);
}

/* Counts off the code it decodes, unpacking the next byte once the held one is spent. */
VELBRIN_HOT uint8_t velbrin_decoder_next_plain(struct velbrin_decoder VELBRIN_RAM* decoder) {
  uint8_t codes = decoder->codes_held;
  if (codes == 0) {
    codes = unpack_next_byte(decoder);
  }
  decoder->codes_held = (uint8_t)(codes - 1);
  return decode_held_code(decoder);
}

/* (first + second + 1) >> 1 in 8-bit arithmetic, with no carry out of the byte: the halves, and
 * one more when either is odd. A macro, so that the 8051 keeps no bytes for its parameters. */
#define MEAN_ROUNDED_UP(first, second) \
  ((uint8_t)((uint8_t)((first) >> 1) + (uint8_t)((second) >> 1) + (((first) | (second)) & 1)))

/* The two-tap filter's mean of the sample and the one before. The mean is of the unsigned bytes,
 * so a predictor that wrapped is averaged across the wrap, as the tool's own decode does. */
static VELBRIN_OUT_OF_LINE uint8_t next_filtered(struct velbrin_decoder VELBRIN_RAM* decoder) {
  const uint8_t before = decoder->state.valpred;
  const uint8_t sample = velbrin_decoder_next_plain(decoder);
  return MEAN_ROUNDED_UP(before, sample);
}

/* Whether a code is left to decode. */
static uint8_t codes_left(const struct velbrin_decoder VELBRIN_RAM* decoder) VELBRIN_REENTRANT {
  return (uint8_t)(decoder->codes_held != 0 || decoder->rest.byte_count != 0 ||
                   decoder->pieces_left != 0);
}

/* The next code's sample, through the post filter when one is set, for the lower rates; requires
 * a code left. */
static uint8_t next_code_sample(struct velbrin_decoder VELBRIN_RAM* decoder) VELBRIN_REENTRANT {
  if (decoder->codes_held == 0 && decoder->rest.byte_count == 0) {
    begin_next_piece(decoder);
  }
  if (decoder->mode & MODE_TWO_TAP) {
    return next_filtered(decoder);
  }
  return velbrin_decoder_next_plain(decoder);
}

/* (before * (4 - quarters) + after * quarters + 2) >> 2 with adds and shifts only: SDCC's 8051
 * multiplies through a helper an interrupt must not call. Half way is the mean, in 8 bits.
 * Reentrant, as the lower rates' other functions, where parameters are static: the 8051's small
 * model has no bytes to spare for them. */
static uint8_t between(uint8_t before, uint8_t after, uint8_t quarters) VELBRIN_REENTRANT {
  uint16_t total;
  if (quarters == 0) {
    return before;
  }
  if (quarters == 2) {
    return MEAN_ROUNDED_UP(before, after);
  }
  total = (uint16_t)((uint16_t)before + after);
  if (quarters == 1) {
    total = (uint16_t)(total + before + before);
  } else {
    total = (uint16_t)(total + after + after);
  }
  return (uint8_t)((uint16_t)(total + 2) >> 2);
}

/* A tick of a lower-rate clip: the position moves on a quarter of a code per 2000/s of its rate,
 * decoding a code each time it passes one; past the last code the last sample is held. */
static VELBRIN_OUT_OF_LINE uint8_t next_tick(struct velbrin_decoder VELBRIN_RAM* decoder)
    VELBRIN_REENTRANT {
  const uint8_t mode = decoder->mode;
  uint8_t quarters = (uint8_t)(QUARTERS_OF(mode) + RATE_OF(mode));
  uint8_t held = (uint8_t)(mode >> MODE_HELD_SHIFT);
  while (quarters >= 4) {
    quarters = (uint8_t)(quarters - 4);
    decoder->before = decoder->after;
    if (codes_left(decoder)) {
      decoder->after = next_code_sample(decoder);
    } else if (held < MOST_HELD) {
      ++held;
    }
  }
  decoder->mode = (uint8_t)((mode & MODE_CODING) | (uint8_t)(quarters << MODE_QUARTERS_SHIFT) |
                            (uint8_t)(held << MODE_HELD_SHIFT));
  return between(decoder->before, decoder->after, quarters);
}

/* A clip with the post filter or a lower rate: out of line, so that the plain path tests the mode
 * once, as it tested the filter before the lower rates. */
static VELBRIN_OUT_OF_LINE uint8_t next_special(struct velbrin_decoder VELBRIN_RAM* decoder) {
  if (decoder->mode > MODE_TWO_TAP) {
    return next_tick(decoder);
  }
  return next_filtered(decoder);
}

/* A lower-rate clip may begin its next piece a tick before it decodes from it: the piece only
 * says where the codes are. Past its last code it goes on holding and interpolating. */
uint8_t velbrin_decoder_next(struct velbrin_decoder VELBRIN_RAM* decoder) {
  if (decoder->codes_held == 0 && decoder->rest.byte_count == 0) {
    if (decoder->pieces_left == 0) {
      return decoder->mode > MODE_TWO_TAP ? next_tick(decoder) : decoder->state.valpred;
    }
    begin_next_piece(decoder);
  }
  if (decoder->mode != 0) {
    return next_special(decoder);
  }
  /* The plain path as it always was: the decode is its tail call. */
  return velbrin_decoder_next_plain(decoder);
}

/* Whether the next tick of a lower-rate clip would move past its last code: it decodes
 * (quarters + rate) / 4 samples, and plays while it takes at most one past the end. */
static VELBRIN_OUT_OF_LINE uint8_t ticks_done(const struct velbrin_decoder VELBRIN_RAM* decoder)
    VELBRIN_REENTRANT {
  const uint8_t mode = decoder->mode;
  return (uint8_t)(SLOWING_OF(mode) == 0 ||
                   (mode >> MODE_HELD_SHIFT) + ((QUARTERS_OF(mode) + RATE_OF(mode)) >> 2) >= 2);
}

/* The ticks are asked about only once the codes are done, and out of line, so that a clip at
 * 8000/s pays nothing. */
uint8_t velbrin_decoder_done(const struct velbrin_decoder VELBRIN_RAM* decoder) {
  return (uint8_t)(decoder->codes_held == 0 && decoder->rest.byte_count == 0 &&
                   decoder->pieces_left == 0 && ticks_done(decoder));
}
