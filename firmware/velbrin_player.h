/* Plays clips on a fixed number of voices from a sample-rate interrupt and mixes them into one
 * output register.
 *
 * C99, no allocation, no floating point. Build every file with the same VELBRIN_PLAYER_VOICES
 * (1 unless defined, 4 in an Arduino build) and the decoder's memory-space defines; the player's
 * functions are named after them, so that a file built with others fails to link instead of reading
 * a player of another size or space.
 *
 * The interrupt owns the voices; `main` only hands it requests:
 *
 *   static struct velbrin_player VELBRIN_RAM player;  (velbrin_player_init once)
 *
 *   ISR(TIMER1_COMPA_vect) {
 *     OCR2A = velbrin_player_output(&player);       (the sample mixed one period earlier)
 *     velbrin_player_tick(&player);                 (mixes the next one)
 *   }
 *
 *   sounds_start(&velbrin_player_prepare(&player, 0)->decoder, SOUNDS_BELL);   (a bank's clip)
 *   velbrin_player_start(&player, 0, VELBRIN_PLAY_ONCE);
 *
 * Writing the output before the decoding keeps the output's moment fixed, whatever the decoding
 * of the next sample costs. A request is a slot of the voice (one to start, one to queue) that
 * `main` fills while the interrupt does not look at it, then publishes with one byte; the
 * interrupt takes it at its next tick. No lock, and no multi-byte value is ever read by one side
 * while the other writes it. */
#ifndef VELBRIN_PLAYER_H
#define VELBRIN_PLAYER_H

#include <stdint.h>

#include "velbrin_decoder.h"

/* The Arduino IDE passes no defines to a library, so its builds take their count from here: four
 * voices, two in the ATtiny85's 512 bytes of RAM. */
#ifndef VELBRIN_PLAYER_VOICES
#if defined(ARDUINO) && defined(__AVR_ATtiny85__)
#define VELBRIN_PLAYER_VOICES 2
#elif defined(ARDUINO)
#define VELBRIN_PLAYER_VOICES 4
#else
#define VELBRIN_PLAYER_VOICES 1
#endif
#endif

/* The light tick (velbrin_player_tick_light, below) serves an interrupt that saves only the
 * registers it uses, as GCC's do; SDCC's save the same whatever the tick calls, and on the 8051
 * it would cost RAM the small model does not have. */
#if defined(__GNUC__)
#define VELBRIN_PLAYER_LIGHT_TICK 1
#endif

/* The mix of every voice at the loudest volume must fit 16 signed bits (128 * 255 offsets of at
 * most 255), and a voice number a byte. */
#define VELBRIN_PLAYER_MOST_VOICES 128
#if VELBRIN_PLAYER_VOICES < 1 || VELBRIN_PLAYER_VOICES > VELBRIN_PLAYER_MOST_VOICES
#error "VELBRIN_PLAYER_VOICES must be a number from 1 to 128"
#endif

/* The volume that plays a clip's samples unchanged; up to 255 amplifies, saturating. */
#define VELBRIN_PLAYER_FULL_VOLUME 128

/* How far a stopped voice's level moves towards mid-scale per tick: at most 128 / 4 = 32 ticks,
 * 4 ms at 8000 samples per second, short enough to sound like a stop and long enough not to
 * click. */
#ifndef VELBRIN_PLAYER_RAMP_STEP
#define VELBRIN_PLAYER_RAMP_STEP 4
#endif
/* 0 would never reach mid-scale; 128 reaches it from any level at once. */
#if VELBRIN_PLAYER_RAMP_STEP < 1 || VELBRIN_PLAYER_RAMP_STEP > 128
#error "VELBRIN_PLAYER_RAMP_STEP must be a number from 1 to 128"
#endif

#define VELBRIN_PLAYER_MID_SCALE 128

/* The names spell the voice count and the memory spaces (velbrin_decoder.h), so that files built
 * with other choices fail to link. */
#define VELBRIN_PLAYER_JOIN2(name, count) name##_voices_##count
#define VELBRIN_PLAYER_JOIN(name, count) VELBRIN_PLAYER_JOIN2(name, count)
#define VELBRIN_PLAYER_NAME(name) \
  VELBRIN_PLAYER_JOIN(VELBRIN_LINK_NAME(name), VELBRIN_PLAYER_VOICES)
#define velbrin_player_init VELBRIN_PLAYER_NAME(velbrin_player_init)
#define velbrin_player_prepare VELBRIN_PLAYER_NAME(velbrin_player_prepare)
#define velbrin_player_prepare_next VELBRIN_PLAYER_NAME(velbrin_player_prepare_next)
#define velbrin_player_set_loop VELBRIN_PLAYER_NAME(velbrin_player_set_loop)
#define velbrin_player_start VELBRIN_PLAYER_NAME(velbrin_player_start)
#define velbrin_player_queue VELBRIN_PLAYER_NAME(velbrin_player_queue)
#define velbrin_player_stop VELBRIN_PLAYER_NAME(velbrin_player_stop)
#define velbrin_player_set_volume VELBRIN_PLAYER_NAME(velbrin_player_set_volume)
#define velbrin_player_busy VELBRIN_PLAYER_NAME(velbrin_player_busy)
#define velbrin_player_tick VELBRIN_PLAYER_NAME(velbrin_player_tick)
#define velbrin_player_tick_light VELBRIN_PLAYER_NAME(velbrin_player_tick_light)

#ifdef __cplusplus
extern "C" {
#endif

/* How a started clip plays. */
enum velbrin_play_mode {
  VELBRIN_PLAY_ONCE = 0, /* to its end, then the voice's queued clip or a ramp to mid-scale */
  VELBRIN_PLAY_LOOP = 1  /* its loop (the whole clip unless loop points are set) until stopped */
};

/* A clip `main` prepares for a voice: fill `decoder` with velbrin_decoder_init (an "adpcm_"
 * array) or a bank's NAME_start. */
struct velbrin_player_request {
  struct velbrin_decoder decoder; /* at the clip's start */
  uint32_t loop_start;            /* the first sample of the loop */
  uint32_t loop_length;           /* its samples; 0 loops to the clip's end */
  uint8_t mode;                   /* an enum velbrin_play_mode */
};

/* One voice. Only the fields marked volatile are shared: each is written by one side only. */
struct velbrin_voice {
  struct velbrin_decoder decoder;
  struct velbrin_decoder loop_decoder; /* the decoder as the first pass met the loop's start */
  uint32_t until_mark;                 /* samples to the loop's start, then to its end */
  uint32_t loop_length;
  uint8_t state; /* idle, playing, looping (before or after the loop start), ramping */
  uint8_t level; /* the voice's last sample, held and ramped to mid-scale once it stops */
  struct velbrin_player_request start_request;
  struct velbrin_player_request queued_request;
  volatile uint8_t start_pending;  /* main sets it, the tick clears it as it takes the request */
  volatile uint8_t queue_pending;  /* the same for the queued clip */
  volatile uint8_t stop_requested; /* main sets it, the tick clears it */
  volatile uint8_t volume;         /* main writes it; the tick reads it once per sample */
  volatile uint8_t active;         /* the tick writes it: nonzero while a clip plays */
};

struct velbrin_player {
  struct velbrin_voice voices[VELBRIN_PLAYER_VOICES];
  volatile uint8_t output;        /* the tick writes it: the mixed sample for the output register */
  volatile uint8_t requests_made; /* main counts every request it publishes, wrapping */
  uint8_t requests_taken;         /* the tick's: requests_made as it last looked at the voices */
  uint8_t light_next;             /* the tick's: nonzero when the next may be a light one */
};

/* A voice number the player does not have (past VELBRIN_PLAYER_VOICES - 1) writes nothing
 * outside it: velbrin_player_busy says 0 and the other functions leave every voice as it is,
 * but velbrin_player_prepare and velbrin_player_prepare_next, which must give a request to
 * write, give the last voice's (cancelling its request not yet taken), which velbrin_player_start
 * and velbrin_player_queue with that number then leave unplayed. */

/* Silences every voice at full volume; the output is mid-scale. Call it before the interrupt
 * starts ticking. */
void velbrin_player_init(struct velbrin_player VELBRIN_RAM* player);

/* The request to prepare the voice's next clip in, to start with velbrin_player_start. Cancels a
 * start the interrupt has not taken yet, so that it cannot read the request while it is being
 * written. */
struct velbrin_player_request VELBRIN_RAM* velbrin_player_prepare(
    struct velbrin_player VELBRIN_RAM* player, uint8_t voice);

/* The same for the clip to follow the current one, with velbrin_player_queue; cancels a queued
 * clip the voice has not begun. */
struct velbrin_player_request VELBRIN_RAM* velbrin_player_prepare_next(
    struct velbrin_player VELBRIN_RAM* player, uint8_t voice);

/* Makes a prepared clip loop from sample `start` (counted from the clip's first) to the sample
 * before `end`, as a bank's NAME_CLIP_LOOP_START and NAME_CLIP_LOOP_END give them; an `end` of 0
 * loops to the clip's end. Without it a loop takes the whole clip. */
void velbrin_player_set_loop(struct velbrin_player_request VELBRIN_RAM* request, uint32_t start,
                             uint32_t end);

/* Plays the prepared clip from the next tick on, in place of what the voice plays; a queued clip
 * stays queued. */
void velbrin_player_start(struct velbrin_player VELBRIN_RAM* player, uint8_t voice,
                          enum velbrin_play_mode mode);

/* Plays the clip prepared with velbrin_player_prepare_next once the voice's current one ends (at
 * once on a silent voice), with no gap between the two. A looping clip never ends: stop it, or
 * start the next one. */
void velbrin_player_queue(struct velbrin_player VELBRIN_RAM* player, uint8_t voice,
                          enum velbrin_play_mode mode);

/* Ends the voice's clip with a ramp to mid-scale and drops its requests not taken yet. */
void velbrin_player_stop(struct velbrin_player VELBRIN_RAM* player, uint8_t voice);

/* VELBRIN_PLAYER_FULL_VOLUME plays a voice as decoded, 0 mutes it. Takes effect at the next tick.
 */
void velbrin_player_set_volume(struct velbrin_player VELBRIN_RAM* player, uint8_t voice,
                               uint8_t volume);

/* Nonzero while the voice plays a clip or has one waiting. */
uint8_t velbrin_player_busy(const struct velbrin_player VELBRIN_RAM* player, uint8_t voice);

/* Takes the voices' requests, decodes a sample of every playing voice and mixes them, saturating
 * to 0..255. Returns the mixed sample and keeps it for velbrin_player_output, so that the
 * interrupt writes it at its next period. Call it from the sample-rate interrupt only. */
uint8_t velbrin_player_tick(struct velbrin_player VELBRIN_RAM* player);

#ifdef VELBRIN_PLAYER_LIGHT_TICK
/* Nonzero when this tick may be velbrin_player_tick_light: no request since the last tick, every
 * voice but the first silent, and the first silent, ramping, or playing a clip once through a
 * piece that has codes left, with no post filter. */
#define velbrin_player_may_tick_light(player) \
  ((player)->light_next && (player)->requests_made == (player)->requests_taken)

/* The same tick as velbrin_player_tick, when velbrin_player_may_tick_light says so, through the
 * common paths only: it calls no function there (inlined on an Arduino AVR build), so that an
 * interrupt calling it saves only the registers it uses. Every other tick, velbrin_player_tick. */
uint8_t velbrin_player_tick_light(struct velbrin_player VELBRIN_RAM* player);
#endif

/* The sample to write to the output register now: the one the previous tick mixed. */
#define velbrin_player_output(player) ((uint8_t)(player)->output)

#ifdef __cplusplus
}
#endif

#endif /* VELBRIN_PLAYER_H */
