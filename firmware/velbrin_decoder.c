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
  decoder->post_filter = VELBRIN_POST_FILTER_OFF;
}

void velbrin_decoder_set_post_filter(struct velbrin_decoder VELBRIN_RAM* decoder,
                                     uint8_t post_filter) {
  decoder->post_filter = post_filter;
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

/* The filtered path stays out of velbrin_decoder_next, whose plain path then saves no registers
 * around its tail call: inlined, it would make every sample pay for the filter's. */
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

/* The two-tap filter's (before + sample + 1) >> 1 in 8-bit arithmetic, with no carry out of the
 * byte: the halves, and one more when either is odd. The mean is of the unsigned bytes, so a
 * predictor that wrapped is averaged across the wrap, as the tool's own decode does. */
static VELBRIN_OUT_OF_LINE uint8_t next_filtered(struct velbrin_decoder VELBRIN_RAM* decoder) {
  const uint8_t before = decoder->state.valpred;
  const uint8_t sample = velbrin_decoder_next_plain(decoder);
  return (uint8_t)((uint8_t)(before >> 1) + (uint8_t)(sample >> 1) + ((before | sample) & 1));
}

uint8_t velbrin_decoder_next(struct velbrin_decoder VELBRIN_RAM* decoder) {
  if (decoder->codes_held == 0 && decoder->rest.byte_count == 0) {
    if (decoder->pieces_left == 0) {
      return decoder->state.valpred;
    }
    begin_next_piece(decoder);
  }
  if (decoder->post_filter == VELBRIN_POST_FILTER_TWO_TAP) {
    return next_filtered(decoder);
  }
  /* The plain path as it always was: the decode is its tail call. */
  return velbrin_decoder_next_plain(decoder);
}

uint8_t velbrin_decoder_done(const struct velbrin_decoder VELBRIN_RAM* decoder) {
  return (uint8_t)(decoder->codes_held == 0 && decoder->rest.byte_count == 0 &&
                   decoder->pieces_left == 0);
}
