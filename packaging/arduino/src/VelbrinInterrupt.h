/* What every AVR board's sample clock interrupt does once it has written Velbrin.output(): most
 * ticks are light ones (velbrin_player_tick_light), inlined here and calling nothing, so that the
 * interrupt saves only the few registers they use; the others call the full tick through
 * velbrin_full_tick_saving, which saves the registers a C function may change around the call, on
 * those ticks only. A C call written in the interrupt would make it save them all on every tick:
 * a sixth of a 16 MHz Uno's time with one voice playing, where the light tick takes a twelfth.
 * Included by the boards' timer files. */
#ifndef VELBRIN_INTERRUPT_H
#define VELBRIN_INTERRUPT_H

extern "C" {
void velbrin_full_tick() __attribute__((used));
void velbrin_full_tick_saving() __attribute__((naked, used));
}

void velbrin_full_tick() {
  Velbrin.tick();
}

/* r0 and r1 are the interrupt's own (saved, r1 zero), SREG too. */
void velbrin_full_tick_saving() {
  __asm__ __volatile__(
      "push r18\n\tpush r19\n\tpush r20\n\tpush r21\n\tpush r22\n\tpush r23\n\t"
      "push r24\n\tpush r25\n\tpush r26\n\tpush r27\n\tpush r30\n\tpush r31\n\t"
      "%~call velbrin_full_tick\n\t"
      "pop r31\n\tpop r30\n\tpop r27\n\tpop r26\n\tpop r25\n\tpop r24\n\t"
      "pop r23\n\tpop r22\n\tpop r21\n\tpop r20\n\tpop r19\n\tpop r18\n\t"
      "ret\n\t" ::);
}

static inline void velbrin_tick_from_interrupt() {
  velbrin_player* const player = Velbrin.player();
  if (velbrin_player_may_tick_light(player)) {
    velbrin_player_tick_light(player);
  } else {
    __asm__ __volatile__("%~call velbrin_full_tick_saving" ::: "memory");
  }
}

#endif /* VELBRIN_INTERRUPT_H */
