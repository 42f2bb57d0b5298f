/* What a board example writes to its output, played on the host: the mid-scale it starts with,
 * then at each sample-clock interrupt the player's output before its tick, up to the tick after
 * which the example stops. One two-digit hex value per line. */
#include <stdio.h>

#include "play_sounds.h"

int main(void) {
  printf("%02x\n", VELBRIN_PLAYER_MID_SCALE);
  play_sounds();
  do {
    printf("%02x\n", velbrin_player_output(&player));
    velbrin_player_tick(&player);
  } while (!sounds_played());
  return 0;
}
