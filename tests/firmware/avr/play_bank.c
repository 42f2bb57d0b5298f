/* AVR program that plays every clip of a bank through its start function and the decoder and
 * sends, on UART0, "+" before each clip, "=hh" for every sample, and at the end "#cycles SUM
 * SAMPLES MOST": the cycles velbrin_decoder_next took, counted with Timer1 at the CPU clock. Then
 * it sleeps with interrupts off so that the simulator stops. Built for the ATmega328P or the
 * ATmega2560 with BANK_HEADER, BANK_START, BANK_CLIP and BANK_COUNT as for the host's player. */
#include BANK_HEADER

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#define BAUD 1000000UL
#include <util/delay.h>
#include <util/setbaud.h>

/* Start, eight data bits, stop. */
#define FRAME_MICROSECONDS (10.0 * 1e6 / BAUD)

static void uart_init(void) {
  UBRR0H = UBRRH_VALUE;
  UBRR0L = UBRRL_VALUE;
#if USE_2X
  UCSR0A |= _BV(U2X0);
#else
  UCSR0A &= (uint8_t)~_BV(U2X0);
#endif
  UCSR0B = _BV(TXEN0);
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
}

static void uart_send(uint8_t byte) {
  /* As in decode_clip.c: waiting out the frame first keeps the simulator from napping. */
  _delay_us(FRAME_MICROSECONDS);
  loop_until_bit_is_set(UCSR0A, UDRE0);
  UCSR0A |= _BV(TXC0);
  UDR0 = byte;
}

static uint8_t hex_digit(uint8_t value) {
  return (uint8_t)(value < 10 ? '0' + value : 'a' + value - 10);
}

static void send_sample(uint8_t sample) {
  uart_send('=');
  uart_send(hex_digit((uint8_t)(sample >> 4)));
  uart_send(hex_digit((uint8_t)(sample & 0xf)));
  uart_send('\n');
}

static void send_number(uint32_t value) {
  char digits[10];
  uint8_t count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count != 0) {
    uart_send((uint8_t)digits[--count]);
  }
}

int main(void) {
  uint32_t cycles = 0;
  uint32_t samples = 0;
  uint16_t most = 0;
  unsigned int clip;
  uart_init();
  TCCR1B = _BV(CS10); /* Timer1 at the CPU clock */
  for (clip = 0; clip < (unsigned int)BANK_COUNT; ++clip) {
    struct velbrin_decoder decoder;
    BANK_START(&decoder, (enum BANK_CLIP)clip);
    uart_send('+');
    uart_send('\n');
    while (!velbrin_decoder_done(&decoder)) {
      uint16_t took;
      uint8_t sample;
      const uint16_t start = TCNT1;
      sample = velbrin_decoder_next(&decoder);
      took = (uint16_t)(TCNT1 - start);
      cycles += took;
      ++samples;
      if (took > most) {
        most = took;
      }
      send_sample(sample);
    }
  }
  uart_send('#');
  send_number(cycles);
  uart_send(' ');
  send_number(samples);
  uart_send(' ');
  send_number(most);
  uart_send('\n');
  loop_until_bit_is_set(UCSR0A, TXC0);
  cli();
  sleep_mode();
  return 0;
}
