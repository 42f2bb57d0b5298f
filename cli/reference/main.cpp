// Makes the command line's manual page and bash completion from the option and output tables, at
// build time, so that neither lists an option or an output by hand.
//   velbrin-reference manual|completion TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "CompletionScript.h"
#include "ManualPage.h"

namespace {

using velbrin::reference::Generated;

Generated Generate(std::string_view kind, const std::string& text) {
  if (kind == "manual") {
    return velbrin::reference::ManualPage(text);
  }
  if (kind == "completion") {
    return velbrin::reference::CompletionScript(text);
  }
  return {"", "unknown kind: " + std::string(kind)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: velbrin-reference manual|completion TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "velbrin-reference: cannot read " << argv[2] << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const Generated generated = Generate(argv[1], text.str());
  if (!generated.error.empty()) {
    std::cerr << "velbrin-reference: " << argv[2] << ": " << generated.error << '\n';
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << generated.text;
  out.close();
  if (!out) {
    std::cerr << "velbrin-reference: cannot write " << argv[3] << '\n';
    return 1;
  }
  return 0;
}
