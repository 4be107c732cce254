# Writes a C++ source defining `std::string_view FUNCTION()` that returns the text of the file IN, so
# that a content file is also built into the program. Run as: cmake -DIN=... -DOUT=... -DFUNCTION=... -P
file(READ "${IN}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${IN} holds the raw string's closing mark")
endif()
file(WRITE "${OUT}" "// Made from ${IN} at build time; edit that file instead.\n#include <string_view>\n\nnamespace moo {\n\nstd::string_view ${FUNCTION}() {\n    return R\"embedded(${text})embedded\";\n}\n\n}  // namespace moo\n")
