# Turns a text file into a C++ source that defines it as one raw string literal.
# cmake -DINPUT=<text file> -DOUTPUT=<.cpp> -DHEADER=<include> -DNAMESPACE=<ns> -DSYMBOL=<name> -P EmbedText.cmake
foreach(var INPUT OUTPUT HEADER NAMESPACE SYMBOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedText: ${var} is not set")
  endif()
endforeach()

file(READ "${INPUT}" text)
set(delimiter "kwtext")
if(text MATCHES "\\)${delimiter}\"")
  message(FATAL_ERROR "EmbedText: ${INPUT} contains the raw-string delimiter )${delimiter}\"")
endif()

file(WRITE "${OUTPUT}"
"// Generated from ${INPUT} by tools/EmbedText.cmake; edit the text file, not this one.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

const char* const ${SYMBOL} = R\"${delimiter}(${text})${delimiter}\";

}  // namespace ${NAMESPACE}
")
