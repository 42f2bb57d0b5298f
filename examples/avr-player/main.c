/* Plays the bank's clips on an ATmega328P at 16 MHz: Timer1 ticks at 8000 Hz and its interrupt
 * feeds the next sample to Timer2's PWM on OC2A (PB3), followed by an RC low-pass filter and the
 * amplifier; Timer0 stays free for an Arduino core's millis(). The hello of one bank, then the
 * chime of the other, then silence. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "chimes/chimes.h"
#include "sounds/sounds.h"

static struct velbrin_decoder player;
static volatile uint8_t playing;

#ifdef PLAYER_TRACE
/* Each sample as "=hh" on UART0 at 1 Mbaud, 40 us of the 125 us between two samples. */
static void trace_init(void) {
  UBRR0 = 0; /* 1 Mbaud at 16 MHz */
  UCSR0B = _BV(TXEN0);
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
}

static void trace_byte(uint8_t byte) {
  loop_until_bit_is_set(UCSR0A, UDRE0);
  UDR0 = byte;
}

static void trace(uint8_t sample) {
  static const char digits[] = "0123456789abcdef";
  trace_byte('=');
  trace_byte((uint8_t)digits[sample >> 4]);
  trace_byte((uint8_t)digits[sample & 0xf]);
  trace_byte('\n');
}
#else
static void trace_init(void) {}
static void trace(uint8_t sample) {
  (void)sample;
}
#endif

ISR(TIMER1_COMPA_vect) {
  const uint8_t sample = velbrin_decoder_next(&player);
  OCR2A = sample; /* the PWM duty is the sample */
  trace(sample);
  if (velbrin_decoder_done(&player)) {
    TIMSK1 = 0; /* played: stop the sample clock */
    playing = 0;
  }
}

static void play(void) {
  playing = 1;
  TCNT1 = 0;
  TIMSK1 = _BV(OCIE1A);
  while (playing) {
    sleep_mode(); /* woken by each sample's interrupt */
  }
}

int main(void) {
  trace_init();
  DDRB |= _BV(DDB3);                              /* OC2A */
  TCCR2A = _BV(COM2A1) | _BV(WGM21) | _BV(WGM20); /* fast PWM, 62.5 kHz */
  TCCR2B = _BV(CS20);
  OCR1A = F_CPU / 8000 - 1; /* 8000 samples per second */
  TCCR1B = _BV(WGM12) | _BV(CS10);
  sei();
  sounds_start(&player, SOUNDS_HELLO);
  play();
  chimes_start(&player, CHIMES_CHIME);
  play();
  cli();
  sleep_mode(); /* interrupts off: the simulator stops here */
  for (;;) {
  }
}
