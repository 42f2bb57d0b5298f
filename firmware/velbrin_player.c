#include "velbrin_player.h"

#if defined(__SDCC_mcs51)
/* The tick runs in the interrupt while `main` may be in another of these functions: each keeps
 * its parameters and locals in bytes of its own (see velbrin_decoder.c). */
#pragma nooverlay
#endif

/* Nothing the tick runs calls a compiler helper where the helpers keep their parameters in
 * static bytes (SDCC's 8051: __mulint, __divsint, ___memcpy in the overlay), which an interrupt
 * would overwrite while `main` is inside the same helper. Hence the shifts and adds of
 * byte_product and the byte-wise copy_decoder there; elsewhere the helpers are reentrant, and
 * faster. */

/* Keeps the compiler from moving a request's accesses across the byte that publishes it;
 * link-time optimisation (Arduino's) may otherwise inline the request's filling past it.
 * Compilers without it finish another file's function, where the request is filled, before its
 * call returns. */
#if defined(__GNUC__)
#define VELBRIN_BARRIER() __asm__ __volatile__("" ::: "memory")
#else
#define VELBRIN_BARRIER()
#endif

/* The light tick's paths: on an Arduino AVR build, inlined into the sample clock's interrupt. */
#if defined(ARDUINO) && defined(__AVR__)
#define VELBRIN_PLAYER_HOT inline __attribute__((always_inline))
#else
#define VELBRIN_PLAYER_HOT
#endif

/* In this order, so that one comparison tells a playing voice, and one a looping one. */
enum voice_state {
  VOICE_IDLE = 0,    /* at mid-scale */
  VOICE_RAMPING = 1, /* stopped, its level on the way to mid-scale */
  VOICE_PLAYING = 2, /* once through */
  VOICE_BEFORE_LOOP = 3,
  VOICE_LOOPING = 4
};

void velbrin_player_init(struct velbrin_player VELBRIN_RAM* player) {
  uint8_t index;
  for (index = 0; index < VELBRIN_PLAYER_VOICES; ++index) {
    struct velbrin_voice VELBRIN_RAM* voice = &player->voices[index];
    voice->state = VOICE_IDLE;
    voice->level = VELBRIN_PLAYER_MID_SCALE;
    voice->start_pending = 0;
    voice->queue_pending = 0;
    voice->stop_requested = 0;
    voice->volume = VELBRIN_PLAYER_FULL_VOLUME;
    voice->active = 0;
  }
  player->output = VELBRIN_PLAYER_MID_SCALE;
  player->requests_made = 0;
  player->requests_taken = 0;
  player->light_next = 1;
}

static uint8_t has_voice(uint8_t voice) {
  return (uint8_t)(voice < VELBRIN_PLAYER_VOICES);
}

/* The voice whose requests a preparation for `voice` fills: a number the player does not have
 * gets the last voice's, which its start or queue then leaves unused. A spare request would
 * cost every firmware its RAM, which the 8051's small model does not have. */
static uint8_t voice_to_prepare(uint8_t voice) {
  return has_voice(voice) ? voice : (uint8_t)(VELBRIN_PLAYER_VOICES - 1);
}

static struct velbrin_player_request VELBRIN_RAM* blank(
    struct velbrin_player_request VELBRIN_RAM* request) {
  request->loop_start = 0;
  request->loop_length = 0;
  return request;
}

struct velbrin_player_request VELBRIN_RAM* velbrin_player_prepare(
    struct velbrin_player VELBRIN_RAM* player, uint8_t voice) {
  struct velbrin_voice VELBRIN_RAM* target = &player->voices[voice_to_prepare(voice)];
  target->start_pending = 0;
  VELBRIN_BARRIER();
  return blank(&target->start_request);
}

struct velbrin_player_request VELBRIN_RAM* velbrin_player_prepare_next(
    struct velbrin_player VELBRIN_RAM* player, uint8_t voice) {
  struct velbrin_voice VELBRIN_RAM* target = &player->voices[voice_to_prepare(voice)];
  target->queue_pending = 0;
  VELBRIN_BARRIER();
  return blank(&target->queued_request);
}

void velbrin_player_set_loop(struct velbrin_player_request VELBRIN_RAM* request, uint32_t start,
                             uint32_t end) {
  request->loop_start = start;
  request->loop_length = end > start ? end - start : 0;
}

/* After the request's own flag, so that a tick which sees the count changed sees the flag too. A
 * macro: SDCC's 8051 would keep the caller's pointers in bytes of their own around a call. */
#define COUNT_REQUEST(player)                                         \
  do {                                                                \
    VELBRIN_BARRIER();                                                \
    (player)->requests_made = (uint8_t)((player)->requests_made + 1); \
  } while (0)

void velbrin_player_start(struct velbrin_player VELBRIN_RAM* player, uint8_t voice,
                          enum velbrin_play_mode mode) {
  struct velbrin_voice VELBRIN_RAM* target;
  if (!has_voice(voice)) {
    return;
  }
  target = &player->voices[voice];
  target->start_request.mode = (uint8_t)mode;
  VELBRIN_BARRIER();
  target->start_pending = 1;
  COUNT_REQUEST(player);
}

void velbrin_player_queue(struct velbrin_player VELBRIN_RAM* player, uint8_t voice,
                          enum velbrin_play_mode mode) {
  struct velbrin_voice VELBRIN_RAM* target;
  if (!has_voice(voice)) {
    return;
  }
  target = &player->voices[voice];
  target->queued_request.mode = (uint8_t)mode;
  VELBRIN_BARRIER();
  target->queue_pending = 1;
  COUNT_REQUEST(player);
}

void velbrin_player_stop(struct velbrin_player VELBRIN_RAM* player, uint8_t voice) {
  struct velbrin_voice VELBRIN_RAM* target;
  if (!has_voice(voice)) {
    return;
  }
  target = &player->voices[voice];
  target->start_pending = 0;
  target->queue_pending = 0;
  target->stop_requested = 1;
  COUNT_REQUEST(player);
}

void velbrin_player_set_volume(struct velbrin_player VELBRIN_RAM* player, uint8_t voice,
                               uint8_t volume) {
  if (has_voice(voice)) {
    player->voices[voice].volume = volume;
  }
}

/* The pending flags before `active`: the tick sets `active` before it clears the flag of the
 * request it takes, so a tick between two of these reads leaves one of them set. In the other
 * order a tick taking the request between them hides it from both. */
uint8_t velbrin_player_busy(const struct velbrin_player VELBRIN_RAM* player, uint8_t voice) {
  const struct velbrin_voice VELBRIN_RAM* target;
  uint8_t waiting;
  if (!has_voice(voice)) {
    return 0;
  }
  target = &player->voices[voice];
  waiting = (uint8_t)(target->start_pending | target->queue_pending);
  return (uint8_t)(waiting | target->active);
}

static uint8_t is_playing(const struct velbrin_voice VELBRIN_RAM* voice) {
  return (uint8_t)(voice->state >= VOICE_PLAYING);
}

/* The voice keeps its last level and leaves it for mid-scale from the next tick on. */
static void end_clip(struct velbrin_voice VELBRIN_RAM* voice) {
  voice->state = voice->level == VELBRIN_PLAYER_MID_SCALE ? VOICE_IDLE : VOICE_RAMPING;
  voice->active = 0;
}

#ifdef VELBRIN_STATIC_PARAMETERS
static void copy_decoder(struct velbrin_decoder VELBRIN_RAM* to,
                         const struct velbrin_decoder VELBRIN_RAM* from) {
  uint8_t VELBRIN_RAM* out = (uint8_t VELBRIN_RAM*)to;
  const uint8_t VELBRIN_RAM* in = (const uint8_t VELBRIN_RAM*)from;
  uint8_t count;
  for (count = 0; count < (uint8_t)sizeof *to; ++count) {
    out[count] = in[count];
  }
}
#else
/* Inline, or through a memcpy that keeps nothing static. */
static void copy_decoder(struct velbrin_decoder VELBRIN_RAM* to,
                         const struct velbrin_decoder VELBRIN_RAM* from) {
  *to = *from;
}
#endif

static void take(struct velbrin_voice VELBRIN_RAM* voice,
                 const struct velbrin_player_request VELBRIN_RAM* request) {
  VELBRIN_BARRIER();
  copy_decoder(&voice->decoder, &request->decoder);
  if (request->mode == VELBRIN_PLAY_LOOP) {
    voice->state = VOICE_BEFORE_LOOP;
    voice->until_mark = request->loop_start;
    voice->loop_length = request->loop_length;
  } else {
    voice->state = VOICE_PLAYING;
  }
  voice->active = 1;
  VELBRIN_BARRIER();
}

static void take_queued(struct velbrin_voice VELBRIN_RAM* voice) {
  take(voice, &voice->queued_request);
  voice->queue_pending = 0;
}

/* `main` cancels the requests not taken when it stops, so a request still pending here came
 * after the stop. */
static void take_requests(struct velbrin_voice VELBRIN_RAM* voice) {
  if (voice->stop_requested) {
    if (is_playing(voice)) {
      end_clip(voice);
    }
    voice->stop_requested = 0;
  }
  if (voice->start_pending) {
    take(voice, &voice->start_request);
    voice->start_pending = 0;
  } else if (voice->queue_pending && !is_playing(voice)) {
    take_queued(voice);
  }
}

/* Before a sample of a looping clip: the first pass keeps the decoder as it reaches the loop's
 * start, and every pass after the loop's end returns to it, its state exactly as then. */
static void follow_loop(struct velbrin_voice VELBRIN_RAM* voice) {
  if (voice->state == VOICE_BEFORE_LOOP) {
    if (voice->until_mark == 0) {
      copy_decoder(&voice->loop_decoder, &voice->decoder);
      voice->until_mark = voice->loop_length;
      voice->state = VOICE_LOOPING;
    }
  } else if (voice->loop_length == 0 ? velbrin_decoder_done(&voice->decoder)
                                     : voice->until_mark == 0) {
    copy_decoder(&voice->decoder, &voice->loop_decoder);
    voice->until_mark = voice->loop_length;
  }
  if (voice->until_mark != 0) {
    --voice->until_mark;
  }
}

/* By the level's distance from mid-scale, which every step the header takes can compare with. */
static VELBRIN_PLAYER_HOT void ramp_to_mid_scale(struct velbrin_voice VELBRIN_RAM* voice) {
  const uint8_t level = voice->level;
  const int16_t distance = (int16_t)((int16_t)level - VELBRIN_PLAYER_MID_SCALE);
  if (distance > VELBRIN_PLAYER_RAMP_STEP) {
    voice->level = (uint8_t)(level - VELBRIN_PLAYER_RAMP_STEP);
  } else if (distance < -VELBRIN_PLAYER_RAMP_STEP) {
    voice->level = (uint8_t)(level + VELBRIN_PLAYER_RAMP_STEP);
  } else {
    voice->level = VELBRIN_PLAYER_MID_SCALE;
    voice->state = VOICE_IDLE;
  }
}

/* The voice's next level: its clip's next sample, a step of its ramp, or mid-scale. */
static void advance(struct velbrin_voice VELBRIN_RAM* voice) {
  if (voice->state == VOICE_PLAYING && velbrin_decoder_done(&voice->decoder)) {
    end_clip(voice);
    if (voice->queue_pending) {
      take_queued(voice);
    }
  }
  if (voice->state >= VOICE_BEFORE_LOOP) {
    follow_loop(voice);
  }
  if (is_playing(voice)) {
    voice->level = velbrin_decoder_next(&voice->decoder);
  } else if (voice->state == VOICE_RAMPING) {
    ramp_to_mid_scale(voice);
  }
}

/* Scaling by a volume divides by the full volume with a shift. */
#define VOLUME_SHIFT 7
#if (1 << VOLUME_SHIFT) != VELBRIN_PLAYER_FULL_VOLUME
#error "VOLUME_SHIFT must divide by VELBRIN_PLAYER_FULL_VOLUME"
#endif

/* The shifts and adds also where AVR has no multiplier (ATtiny): avr-gcc's helper multiplies 16
 * bits by 16. */
#if defined(VELBRIN_STATIC_PARAMETERS) || (defined(__AVR__) && !defined(__AVR_HAVE_MUL__))
static VELBRIN_PLAYER_HOT uint16_t byte_product(uint8_t first, uint8_t second) {
  uint16_t product = 0;
  uint16_t addend = first;
  while (second != 0) {
    if (second & 1) {
      product = (uint16_t)(product + addend);
    }
    addend = (uint16_t)(addend << 1);
    second = (uint8_t)(second >> 1);
  }
  return product;
}
#else
/* With an instruction, or a helper that keeps nothing static. */
static VELBRIN_PLAYER_HOT uint16_t byte_product(uint8_t first, uint8_t second) {
  return (uint16_t)((uint16_t)first * second);
}
#endif

/* The voice's offset from mid-scale at its volume, rounded towards zero: the magnitude scaled,
 * then the sign, so that a shift divides by the full volume. */
static VELBRIN_PLAYER_HOT int16_t scaled_offset(const struct velbrin_voice VELBRIN_RAM* voice) {
  const uint8_t level = voice->level;
  const uint8_t volume = voice->volume;
  uint8_t magnitude;
  int16_t scaled;
  if (volume == VELBRIN_PLAYER_FULL_VOLUME) {
    return (int16_t)((int16_t)level - VELBRIN_PLAYER_MID_SCALE);
  }
  magnitude = (uint8_t)(level >= VELBRIN_PLAYER_MID_SCALE ? level - VELBRIN_PLAYER_MID_SCALE
                                                          : VELBRIN_PLAYER_MID_SCALE - level);
  scaled = (int16_t)(byte_product(magnitude, volume) >> VOLUME_SHIFT);
  return level >= VELBRIN_PLAYER_MID_SCALE ? scaled : (int16_t)-scaled;
}

#ifdef VELBRIN_PLAYER_LIGHT_TICK
/* Whether the first voice's next sample can take the light tick's paths:
 * velbrin_decoder_next_plain, with no clip's end, loop or piece lookup to follow. */
static VELBRIN_PLAYER_HOT uint8_t light_next(const struct velbrin_voice VELBRIN_RAM* voice) {
  const struct velbrin_decoder VELBRIN_RAM* decoder = &voice->decoder;
  if (voice->state != VOICE_PLAYING) {
    return (uint8_t)(voice->state <= VOICE_RAMPING);
  }
  return (uint8_t)((decoder->codes_held | decoder->rest.byte_count) != 0 && decoder->mode == 0);
}
#endif

static VELBRIN_PLAYER_HOT uint8_t saturate(int16_t mixed) {
  if (mixed < 0) {
    return 0;
  }
  return mixed > 255 ? 255 : (uint8_t)mixed;
}

/* Only when `main` has published a request since: most ticks take none. `main` cannot count
 * another while the tick runs. */
static void take_every_request(struct velbrin_player VELBRIN_RAM* player) {
  uint8_t index;
  player->requests_taken = player->requests_made;
  for (index = 0; index < VELBRIN_PLAYER_VOICES; ++index) {
    struct velbrin_voice VELBRIN_RAM* voice = &player->voices[index];
    if ((voice->start_pending | voice->queue_pending | voice->stop_requested) != 0) {
      take_requests(voice);
    }
  }
}

uint8_t velbrin_player_tick(struct velbrin_player VELBRIN_RAM* player) {
  int16_t mixed = VELBRIN_PLAYER_MID_SCALE;
  uint8_t index;
#ifdef VELBRIN_PLAYER_LIGHT_TICK
  uint8_t others_silent = 1;
#endif
  if (player->requests_made != player->requests_taken) {
    take_every_request(player);
  }
  /* An idle voice costs one test: most voices are idle most of the time. */
  for (index = 0; index < VELBRIN_PLAYER_VOICES; ++index) {
    struct velbrin_voice VELBRIN_RAM* voice = &player->voices[index];
    if (voice->state != VOICE_IDLE) {
      advance(voice);
      mixed = (int16_t)(mixed + scaled_offset(voice));
#ifdef VELBRIN_PLAYER_LIGHT_TICK
      if (index != 0 && voice->state != VOICE_IDLE) {
        others_silent = 0;
      }
#endif
    }
  }
#ifdef VELBRIN_PLAYER_LIGHT_TICK
  player->light_next = (uint8_t)(others_silent & light_next(player->voices));
#endif
  return player->output = saturate(mixed);
}

#ifdef VELBRIN_PLAYER_LIGHT_TICK
/* The first voice alone, at a fixed address once inlined: the voices' loop would hold a pointer in
 * a register pair that AVR cannot index (X), and pay for every field it reads. Only a playing
 * voice's codes running out can end the light ticks here: a ramp ends idle, and nothing else
 * changes without a request. */
VELBRIN_PLAYER_HOT uint8_t velbrin_player_tick_light(struct velbrin_player VELBRIN_RAM* player) {
  struct velbrin_voice VELBRIN_RAM* const voice = player->voices;
  const struct velbrin_decoder VELBRIN_RAM* const decoder = &voice->decoder;
  if (voice->state == VOICE_PLAYING) {
    const uint8_t level = velbrin_decoder_next_plain(&voice->decoder);
    voice->level = level;
    if (decoder->codes_held == 0 && decoder->rest.byte_count == 0) {
      player->light_next = 0;
    }
    if (voice->volume == VELBRIN_PLAYER_FULL_VOLUME) {
      player->output = level;
      return level;
    }
  } else if (voice->state == VOICE_RAMPING) {
    ramp_to_mid_scale(voice);
  }
  return player->output = saturate((int16_t)(VELBRIN_PLAYER_MID_SCALE + scaled_offset(voice)));
}
#endif
