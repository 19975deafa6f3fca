# SPDX-License-Identifier: MIT
# What only Windows builds of its own: each program's icon, version and
# manifest, the replay with every large block it allocates above 4 GiB, and
# the zip's and the installer's tree.

# A program started with a double click opens no console.
set_target_properties(${AEROLLA_EDIZIONI} PROPERTIES WIN32_EXECUTABLE ON)
include(${CMAKE_CURRENT_LIST_DIR}/risorse.cmake)
add_executable(aerolla-replay-alta ${PROJECT_SOURCE_DIR}/tools/replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memoriaalta.cpp)
target_link_libraries(aerolla-replay-alta PRIVATE aerolla-utensili aerolla-senzaschermo)
set_target_properties(aerolla-replay-alta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/pacchetto ${CMAKE_BINARY_DIR}/pacchetto)
