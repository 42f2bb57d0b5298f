/* An STM8S208 at 16 MHz (its internal oscillator undivided) playing a sound bank: TIM4 ticks at
 * 8000 Hz and its interrupt writes each sample to TIM2's PWM on channel 1 (PD4), 62.5 kHz with 256
 * steps, followed by an RC low-pass filter and the amplifier. Built with SDCC's -mstm8. */
#include <stdint.h>

#include "play_sounds.h"

#define REGISTER(address) (*(volatile uint8_t*)(address))
#define CLK_CKDIVR REGISTER(0x50c6)
#define TIM2_CR1 REGISTER(0x5300)
#define TIM2_EGR REGISTER(0x5304)
#define TIM2_CCMR1 REGISTER(0x5305)
#define TIM2_CCER1 REGISTER(0x5308)
#define TIM2_PSCR REGISTER(0x530c)
#define TIM2_ARRH REGISTER(0x530d)
#define TIM2_ARRL REGISTER(0x530e)
#define TIM2_CCR1H REGISTER(0x530f)
#define TIM2_CCR1L REGISTER(0x5310)
#define TIM4_CR1 REGISTER(0x5340)
#define TIM4_IER REGISTER(0x5341)
#define TIM4_SR REGISTER(0x5342)
#define TIM4_PSCR REGISTER(0x5345)
#define TIM4_ARR REGISTER(0x5346)
#define TIM4_UPDATE_IRQ 23

void sample_clock(void) __interrupt(TIM4_UPDATE_IRQ) {
  TIM2_CCR1L = velbrin_player_output(&player); /* first, so that every sample is out on time */
  TIM4_SR = 0;
  velbrin_player_tick(&player);
}

static void start_output(void) {
  TIM2_PSCR = 0;
  TIM2_ARRH = 0;
  TIM2_ARRL = 255;
  TIM2_CCR1H = 0;
  TIM2_CCR1L = VELBRIN_PLAYER_MID_SCALE; /* silence until the first sample */
  TIM2_CCMR1 = 0x68;                     /* PWM mode 1, the compare value preloaded */
  TIM2_CCER1 = 0x01;                     /* channel 1 out */
  TIM2_EGR = 0x01;
  TIM2_CR1 = 0x81; /* counting, the reload preloaded */
}

static void start_sample_clock(void) {
  TIM4_PSCR = 3;  /* 16 MHz / 8 */
  TIM4_ARR = 249; /* 2 MHz / 250 = 8000 Hz */
  TIM4_IER = 0x01;
  TIM4_CR1 = 0x01;
  __asm__("rim");
}

/* Played: silent for good. Not static, so that a simulator can stop at it. */
void rest(void) {
  for (;;) {
  }
}

int main(void) {
  CLK_CKDIVR = 0;
  start_output();
  play_sounds();
  start_sample_clock();
  while (!sounds_played()) {
    /* the firmware's own work; wfi would sleep here, but uCsim's STM8 does not know it */
  }
  __asm__("sim");
  TIM4_CR1 = 0;
  rest();
  return 0;
}
