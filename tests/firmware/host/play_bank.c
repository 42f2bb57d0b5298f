/* Plays every clip of a bank through its start function and the decoder, printing "clip N" and
 * then one two-digit hex sample per line; then "no clip", the sample a value past the clips
 * gives and whether it is done. Built with BANK_HEADER naming the bank's header and
 * BANK_START, BANK_CLIP and BANK_COUNT its start function, clip enum and clip count. */
#include <stdio.h>

#include BANK_HEADER

int main(void) {
  unsigned int clip;
  for (clip = 0; clip < (unsigned int)BANK_COUNT; ++clip) {
    struct velbrin_decoder decoder;
    BANK_START(&decoder, (enum BANK_CLIP)clip);
    printf("clip %u\n", clip);
    while (!velbrin_decoder_done(&decoder)) {
      printf("%02x\n", velbrin_decoder_next(&decoder));
    }
  }
  {
    struct velbrin_decoder decoder;
    BANK_START(&decoder, (enum BANK_CLIP)BANK_COUNT);
    printf("no clip %02x %u\n", velbrin_decoder_next(&decoder), velbrin_decoder_done(&decoder));
  }
  return 0;
}
