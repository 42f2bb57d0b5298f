/* Plays on every voice of the player (VELBRIN_PLAYER_VOICES) and writes each tick's output as a
 * two-digit hex line: voice 0 the single "adpcm_clip" array, then a bank clip queued behind it
 * looping between two loop points until it is stopped; every other voice a bank clip at its own
 * volume and the other clip queued. The ticks come from main, one after another, always
 * RUN_TICKS of them, so the run is the same on every target. With TIMING_ONLY it writes nothing and
 * with TIMING_BASELINE it does not tick (see decode_all.c); with COUNT_CYCLES it reads the target's
 * cycle counter around each tick and writes only "average A worst W" in the counter's cycles. */
#include PORT_HEADER

#include "velbrin_player.h"

#define flash const VELBRIN_FLASH
#include "adpcm_clip.h"

#include "sounds.h"

#if defined(COUNT_CYCLES)
#include "cycle_counter.h"
#endif

/* Every voice has played and ramped to mid-scale some ticks before RUN_TICKS. */
enum { LOOP_START = 100, LOOP_END = 300, STOP_AT_TICK = 4000, RUN_TICKS = 4040 };

static VELBRIN_RAM struct velbrin_player player;

#if defined(COUNT_CYCLES)
static void put_decimal(uint32_t value) {
  char digits[10];
  uint8_t count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count != 0) {
    port_put(digits[--count]);
  }
}

static void put_text(const char* text) {
  while (*text) {
    port_put(*text++);
  }
}
#endif

#if !defined(COUNT_CYCLES) && !defined(TIMING_ONLY) && !defined(TIMING_BASELINE)
static void put_hex_digit(uint8_t value) {
  port_put((char)(value < 10 ? '0' + value : 'a' + value - 10));
}
#endif

static void start_voices(void) {
  struct velbrin_player_request VELBRIN_RAM* next;
  uint8_t voice;
  velbrin_player_init(&player);
  velbrin_decoder_init(&velbrin_player_prepare(&player, 0)->decoder, CLIP_RATIO, adpcm_clip,
                       (uint16_t)sizeof adpcm_clip, valpred_adpcm_clip);
  velbrin_player_start(&player, 0, VELBRIN_PLAY_ONCE);
  next = velbrin_player_prepare_next(&player, 0);
  sounds_start(&next->decoder, (enum sounds_clip)0);
  velbrin_player_set_loop(next, LOOP_START, LOOP_END);
  velbrin_player_queue(&player, 0, VELBRIN_PLAY_LOOP);
  for (voice = 1; voice < VELBRIN_PLAYER_VOICES; ++voice) {
    velbrin_player_set_volume(&player, voice, (uint8_t)(VELBRIN_PLAYER_FULL_VOLUME - 24 * voice));
    sounds_start(&velbrin_player_prepare(&player, voice)->decoder,
                 (enum sounds_clip)(voice % SOUNDS_COUNT));
    velbrin_player_start(&player, voice, VELBRIN_PLAY_ONCE);
    sounds_start(&velbrin_player_prepare_next(&player, voice)->decoder,
                 (enum sounds_clip)((voice + 1) % SOUNDS_COUNT));
    velbrin_player_queue(&player, voice, VELBRIN_PLAY_ONCE);
  }
}

int main(void) {
  uint16_t ticks;
#if defined(COUNT_CYCLES)
  uint32_t total = 0;
  uint16_t worst = 0;
  uint16_t overhead;
#endif
  port_init();
  start_voices();
#if defined(COUNT_CYCLES)
  cycle_counter_start();
  overhead = cycle_counter_elapsed(cycle_counter_read());
#endif
  for (ticks = 0; ticks < RUN_TICKS; ++ticks) {
    if (ticks == STOP_AT_TICK) {
      velbrin_player_stop(&player, 0);
    }
#if defined(COUNT_CYCLES)
    {
      const uint16_t start = cycle_counter_read();
      uint16_t cycles;
      velbrin_player_tick(&player);
      cycles = (uint16_t)(cycle_counter_elapsed(start) - overhead);
      total += cycles;
      if (cycles > worst) {
        worst = cycles;
      }
    }
#elif defined(TIMING_ONLY)
    velbrin_player_tick(&player);
#elif !defined(TIMING_BASELINE)
    {
      const uint8_t sample = velbrin_player_tick(&player);
      put_hex_digit((uint8_t)(sample >> 4));
      put_hex_digit((uint8_t)(sample & 0xf));
      port_put('\n');
    }
#endif
  }
#if defined(COUNT_CYCLES)
  put_text("average ");
  put_decimal(total / RUN_TICKS);
  put_text(" worst ");
  put_decimal(worst);
  port_put('\n');
#endif
  port_stop();
  return 0;
}
