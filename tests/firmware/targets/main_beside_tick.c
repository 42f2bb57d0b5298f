/* The player ticking from a sample clock's interrupt while `main` works beside it, as a firmware
 * does. First `main` multiplies, divides and copies, checking every result, while a voice loops
 * a bank clip below full volume (the tick scales every sample and copies the decoder at every
 * pass): a tick that used the compiler's helpers for its own arithmetic would overwrite theirs.
 * Then it starts a short clip again and again, each time a little later against the clock, and
 * waits while velbrin_player_busy says the voice plays: it must say so until every sample has
 * ticked, the clip queued behind it included. Writes how many results were wrong, all 0 on the
 * host, where the loops waiting for the player tick themselves. */
#include PORT_HEADER

#include <string.h>

#include "velbrin_player.h"

#include "sounds.h"

enum {
  ARITHMETIC_ROUNDS = 1500,
  STARTS = 200,
  BLIP_SAMPLES = 8,
  LOOP_START = 100,
  LOOP_END = 160,
  QUIET_VOLUME = 100
};

static VELBRIN_RAM struct velbrin_player player;
static volatile uint8_t ticks;

static void on_tick(void) {
  velbrin_player_tick(&player);
  ticks = (uint8_t)(ticks + 1);
}

#include "tick_clock.h"

/* Four bytes, eight samples: short, so that most of the run is starts. */
static const VELBRIN_FLASH uint8_t blip[BLIP_SAMPLES / 2] VELBRIN_FLASH_STORAGE = {0x71, 0x3c, 0xa5,
                                                                                   0x0f};

/* Read at run time, so that the compiler cannot fold the arithmetic into constants. */
static volatile uint16_t factor = 23;
static volatile int16_t divisor = 37;
static volatile uint8_t pattern = 0x5a;

struct copied {
  uint8_t bytes[8];
};

/* In the 8051's external RAM: its internal RAM holds the player, and the stack the interrupt
 * needs. */
#if defined(__SDCC_mcs51)
#define COPY_RAM __xdata
#else
#define COPY_RAM
#endif
static COPY_RAM struct copied from;
static COPY_RAM struct copied to;

static uint16_t wrong_products;
static uint16_t wrong_quotients;
static uint16_t wrong_copies;
static uint16_t early_ends;

static void put_decimal(uint16_t value) {
  char digits[5];
  uint8_t count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count != 0) {
    port_put(digits[--count]);
  }
}

static void put_count(const char* name, uint16_t count) {
  while (*name) {
    port_put(*name++);
  }
  port_put(' ');
  put_decimal(count);
  port_put('\n');
}

static void loop_quietly(void) {
  struct velbrin_player_request VELBRIN_RAM* request = velbrin_player_prepare(&player, 0);
  sounds_start(&request->decoder, (enum sounds_clip)0);
  velbrin_player_set_loop(request, LOOP_START, LOOP_END);
  velbrin_player_set_volume(&player, 0, QUIET_VOLUME);
  velbrin_player_start(&player, 0, VELBRIN_PLAY_LOOP);
}

/* Each result against one built by additions alone. */
static void multiply_divide_copy(void) {
  const uint16_t step = factor;
  const int16_t by = divisor;
  uint16_t expected_product = 0;
  int16_t dividend = -5;
  int16_t expected_quotient = 0;
  uint16_t round;
  for (round = 0; round < ARITHMETIC_ROUNDS; ++round) {
    uint8_t index;
    if ((uint16_t)(round * step) != expected_product) {
      ++wrong_products;
    }
    if (dividend / by != expected_quotient || dividend % by != -5) {
      ++wrong_quotients;
    }
    for (index = 0; index < sizeof from.bytes; ++index) {
      from.bytes[index] = (uint8_t)(pattern + round + index);
    }
    memcpy((void*)&to, (const void*)&from, sizeof to);
    for (index = 0; index < sizeof to.bytes; ++index) {
      if (to.bytes[index] != (uint8_t)(pattern + round + index)) {
        ++wrong_copies;
        break;
      }
    }
    expected_product = (uint16_t)(expected_product + step);
    if (dividend < -30000) {
      dividend = -5;
      expected_quotient = 0;
    } else {
      dividend = (int16_t)(dividend - by);
      --expected_quotient;
    }
  }
}

static void prepare_blip(struct velbrin_player_request VELBRIN_RAM* request) {
  velbrin_decoder_init(&request->decoder, VELBRIN_RATIO_8_4, blip, (uint16_t)sizeof blip, 0x80);
}

/* Every fourth start queues a second blip, which busy must cover too. */
static void start_and_wait(uint16_t start) {
  volatile uint8_t delay;
  const uint8_t queued = (uint8_t)((start & 3) == 0);
  uint8_t began;
  for (delay = 0; delay < (uint8_t)(start % 41); ++delay) {
  }
  prepare_blip(velbrin_player_prepare(&player, 0));
  if (queued) {
    prepare_blip(velbrin_player_prepare_next(&player, 0));
  }
  began = ticks;
  velbrin_player_start(&player, 0, VELBRIN_PLAY_ONCE);
  if (queued) {
    velbrin_player_queue(&player, 0, VELBRIN_PLAY_ONCE);
  }
  while (velbrin_player_busy(&player, 0)) {
    tick_clock_wait();
  }
  if ((uint8_t)(ticks - began) < (queued ? 2 * BLIP_SAMPLES : BLIP_SAMPLES)) {
    ++early_ends;
  }
}

int main(void) {
  uint16_t start;
  port_init();
  velbrin_player_init(&player);
  loop_quietly();
  tick_clock_start();
  multiply_divide_copy();
  velbrin_player_stop(&player, 0);
  velbrin_player_set_volume(&player, 0, VELBRIN_PLAYER_FULL_VOLUME);
  for (start = 0; start < STARTS; ++start) {
    start_and_wait(start);
  }
  tick_clock_stop();
  put_count("wrong products", wrong_products);
  put_count("wrong quotients", wrong_quotients);
  put_count("wrong copies", wrong_copies);
  put_count("early ends", early_ends);
  port_stop();
  return 0;
}
