# SPDX-License-Identifier: MIT
# The editions as the game's table has them; the asset build asks it for
# sizes, the scripts for what each edition has.
add_executable(aerolla-edizioni ${PROJECT_SOURCE_DIR}/tools/edizioni.cpp
  ${PROJECT_SOURCE_DIR}/game/edizione.cpp)
target_include_directories(aerolla-edizioni PRIVATE ${PROJECT_SOURCE_DIR}/game)
# in tools/ of the build tree, where cross builds look for it (AEROLLA_HOST)
set_target_properties(aerolla-edizioni PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
