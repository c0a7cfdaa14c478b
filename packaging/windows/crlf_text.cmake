# cmake -DSOURCES=A|B|... -DOUTPUT=FILE -P crlf_text.cmake
# Writes the text files A, B, ... one after the other into FILE with CR LF
# line ends, whatever ends their lines now: Windows' older editors show a
# file with bare line feeds as one long line.
string(REPLACE "|" ";" sources "${SOURCES}")
set(text "")
foreach(source ${sources})
  file(READ "${source}" part)
  string(APPEND text "${part}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
