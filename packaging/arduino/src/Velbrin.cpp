/* The library's player and its sample clock's interrupt, on the board's timers (VelbrinBoard.h). */
#include "Velbrin.h"

#include <Arduino.h>

#include "VelbrinBoard.h"

VelbrinPlayer Velbrin;

void VelbrinPlayer::begin() {
  velbrin_player_init(&player_);
  velbrin_board_start_output();
  velbrin_board_start_clock();
}
