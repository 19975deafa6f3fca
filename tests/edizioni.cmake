# SPDX-License-Identifier: MIT
# The build's list of editions and the game's table name the same editions,
# in the same order.
#   cmake -DEDIZIONI=<aerolla-edizioni> -DATTESE=a|b|c -P edizioni.cmake
execute_process(COMMAND "${EDIZIONI}" RESULT_VARIABLE rc OUTPUT_VARIABLE elenco)
string(STRIP "${elenco}" elenco)
string(REPLACE "\n" "|" elenco "${elenco}")
if(NOT rc EQUAL 0 OR NOT elenco STREQUAL ATTESE)
  message(FATAL_ERROR "the game's table lists \"${elenco}\", the build \"${ATTESE}\"")
endif()
