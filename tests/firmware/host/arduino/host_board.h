/* The library's board on the host (VELBRIN_BOARD_HEADER): no timers, run_sketch.cpp ticks. */
static void velbrin_board_start_output() {}

static void velbrin_board_start_clock() {}
