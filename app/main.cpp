#include "app/Velbrin.h"

int main(int argc, char** argv) {
  velbrin::app::CVelbrinApp application(argc, argv);
  application.InitInstance();
  return 0;
}
