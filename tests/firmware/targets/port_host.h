/* The host's port: standard output. */
#include <stdio.h>

static void port_init(void) {}

static void port_put(char c) {
  putchar(c);
}

static void port_stop(void) {}
