/* What every board example plays, through the player on one voice: the bank's first clip, then
 * its second without a gap, then a ramp to mid-scale. Each board adds its sample clock and its
 * output; sounds.h is the bank velbrin-cli --bank sounds made. */
#ifndef PLAY_SOUNDS_H
#define PLAY_SOUNDS_H

#include "sounds.h"
#include "velbrin_player.h"

static struct velbrin_player VELBRIN_RAM player;

/* Before the sample clock starts: the player's first tick takes both requests. */
static void play_sounds(void) {
  velbrin_player_init(&player);
  sounds_start(&velbrin_player_prepare(&player, 0)->decoder, (enum sounds_clip)0);
  velbrin_player_start(&player, 0, VELBRIN_PLAY_ONCE);
  sounds_start(&velbrin_player_prepare_next(&player, 0)->decoder, (enum sounds_clip)1);
  velbrin_player_queue(&player, 0, VELBRIN_PLAY_ONCE);
}

/* Both clips played and the output back at mid-scale. */
static uint8_t sounds_played(void) {
  return (uint8_t)(!velbrin_player_busy(&player, 0) &&
                   velbrin_player_output(&player) == VELBRIN_PLAYER_MID_SCALE);
}

#endif /* PLAY_SOUNDS_H */
