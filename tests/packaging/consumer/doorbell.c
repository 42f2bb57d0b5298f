/* A doorbell with a bank named as the talking clock's, in the same folder, at another ratio,
 * played through the player, which velbrin_add_sound_bank links as it links the decoder. Exits
 * with 0 when every sample of the clip was played and the voice then rests. */
#include "sounds/sounds.h"
#include "velbrin_player.h"

/* At 8:2 a byte holds four samples. */
typedef char sounds_is_two_bit[SOUNDS_CHIME_SAMPLES == 4 * SOUNDS_CHIME_BYTES ? 1 : -1];

static struct velbrin_player player;

int main(void) {
  unsigned long ticks = 0;
  velbrin_player_init(&player);
  sounds_start(&velbrin_player_prepare(&player, 0)->decoder, SOUNDS_CHIME);
  velbrin_player_start(&player, 0, VELBRIN_PLAY_ONCE);
  while (velbrin_player_busy(&player, 0)) {
    velbrin_player_tick(&player);
    ++ticks;
  }
  return ticks == SOUNDS_CHIME_SAMPLES + 1 ? 0 : 1;
}
