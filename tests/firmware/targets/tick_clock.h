/* A sample clock that calls on_tick() from its interrupt, for the programs that run the player
 * beside `main`: Timer1 on the ATmegas, timer 0 on the 8051, TIM4 on the STM8, every 2000 clocks
 * or more. The host has no interrupts: its tick_clock_wait() ticks in their place, so that the
 * loops waiting for the player end there too. Include it after defining on_tick(). */
#ifndef VELBRIN_TEST_TICK_CLOCK_H
#define VELBRIN_TEST_TICK_CLOCK_H

#include <stdint.h>

#if defined(__AVR__)
#include <avr/interrupt.h>
#include <avr/io.h>

ISR(TIMER1_COMPA_vect) {
  on_tick();
}

static void tick_clock_start(void) {
  TCCR1A = 0;
  TCCR1B = _BV(WGM12) | _BV(CS10); /* CTC, no prescaler */
  OCR1A = 1999;
  TCNT1 = 0;
  TIMSK1 = _BV(OCIE1A);
  sei();
}

static void tick_clock_stop(void) {
  TIMSK1 = 0;
}

#define tick_clock_wait()

#elif defined(__SDCC_mcs51)
#include <8051.h>

/* 16 bits, reloaded by the interrupt: 1000 machine cycles, twice a tick's worst. */
#define TICK_CLOCK_RELOAD (65536u - 1000u)

void tick_clock_interrupt(void) __interrupt(TF0_VECTOR) {
  TH0 = (uint8_t)(TICK_CLOCK_RELOAD >> 8);
  TL0 = (uint8_t)TICK_CLOCK_RELOAD;
  on_tick();
}

static void tick_clock_start(void) {
  TMOD = (unsigned char)((TMOD & 0xf0) | 0x01);
  TH0 = (uint8_t)(TICK_CLOCK_RELOAD >> 8);
  TL0 = (uint8_t)TICK_CLOCK_RELOAD;
  ET0 = 1;
  TR0 = 1;
  EA = 1;
}

static void tick_clock_stop(void) {
  EA = 0;
  TR0 = 0;
}

#define tick_clock_wait()

#elif defined(__SDCC_stm8)
#define TICK_REGISTER(address) (*(volatile uint8_t*)(address))
#define CLK_CKDIVR TICK_REGISTER(0x50c6)
#define TIM4_CR1 TICK_REGISTER(0x5340)
#define TIM4_IER TICK_REGISTER(0x5341)
#define TIM4_SR TICK_REGISTER(0x5342)
#define TIM4_PSCR TICK_REGISTER(0x5345)
#define TIM4_ARR TICK_REGISTER(0x5346)
#define TIM4_UPDATE_IRQ 23

void tick_clock_interrupt(void) __interrupt(TIM4_UPDATE_IRQ) {
  TIM4_SR = 0;
  on_tick();
}

static void tick_clock_start(void) {
  CLK_CKDIVR = 0; /* 16 MHz */
  TIM4_PSCR = 3;  /* 2 MHz */
  TIM4_ARR = 249; /* every 2000 clocks */
  TIM4_IER = 0x01;
  TIM4_CR1 = 0x01;
  __asm__("rim");
}

static void tick_clock_stop(void) {
  __asm__("sim");
  TIM4_CR1 = 0;
}

#define tick_clock_wait()

#elif defined(__SDCC)
#error "no sample clock for this target"

#else
static void tick_clock_start(void) {}

static void tick_clock_stop(void) {}

#define tick_clock_wait() on_tick()
#endif

#endif /* VELBRIN_TEST_TICK_CLOCK_H */
