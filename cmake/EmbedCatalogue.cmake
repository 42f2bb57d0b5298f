# Writes a compiled gettext catalogue (INPUT) as a C++ array (OUTPUT) for BuiltInEnglish.h.
# Run as: cmake -DINPUT=<file.mo> -DOUTPUT=<file.cpp> -P EmbedCatalogue.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
  "// Generated from po/en.po by cmake/EmbedCatalogue.cmake; not to be edited.\n"
  "#include \"platform/BuiltInEnglish.h\"\n\n"
  "namespace velbrin::platform {\n\n"
  "const std::array<std::uint8_t, ${size}> kBuiltInEnglishCatalogueBytes{${bytes}};\n\n"
  "std::span<const std::uint8_t> BuiltInEnglishCatalogue() {\n"
  "  return kBuiltInEnglishCatalogueBytes;\n}\n\n"
  "}  // namespace velbrin::platform\n")
