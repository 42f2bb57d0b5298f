/* The host reads the bytes of a header written for avr-libc's PROGMEM as plain const data. */
#define PROGMEM
