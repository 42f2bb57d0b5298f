// Windows hands main its arguments in the ANSI code page, which cannot hold every name: they are
// taken again in UTF-16 from the command line and converted to UTF-8. The standard streams are
// made binary, as the C runtime's text mode would turn each LF into CR LF.
#include <windows.h>
// After windows.h, whose types it takes.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/EndSignals.h"
#include "platform/ProgramStart.h"
#include "platform/WindowsText.h"

namespace velbrin::platform {

std::vector<std::string> StartProgram(int, char**) {
  BlockEndSignals();
  for (std::FILE* stream : {stdin, stdout, stderr}) {
    ::_setmode(::_fileno(stream), _O_BINARY);
  }
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    arguments.push_back(Utf8FromWide(wide[i]));
  }
  ::LocalFree(wide);
  return arguments;
}

}  // namespace velbrin::platform
