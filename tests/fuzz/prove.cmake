# SPDX-License-Identifier: MIT
# The fuzzing harness (tests/fuzz/CMakeLists.txt), built with clang from this
# build as a project of its own, and its regression cases: every input that
# ever crashed, hung or tripped a sanitiser (casi/), and the kept corpus
# (corpus/), each run once through its target.
#   ctest --test-dir build/linux -L fuzz --output-on-failure
# scripts/fuzz FORMAT SECONDS fuzzes one format for longer.
include(ExternalProject)
find_program(AEROLLA_CLANG_C clang-14)
find_program(AEROLLA_CLANG_CXX clang++-14)
if(NOT AEROLLA_CLANG_C OR NOT AEROLLA_CLANG_CXX)
  message(WARNING "clang-14 not found: no fuzzing targets (scripts/deps test installs it)")
  return()
endif()
set(AEROLLA_FUZZ_DIR ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
ExternalProject_Add(aerolla-fuzz
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
  BINARY_DIR ${AEROLLA_FUZZ_DIR}
  CMAKE_ARGS -DCMAKE_C_COMPILER=${AEROLLA_CLANG_C} -DCMAKE_CXX_COMPILER=${AEROLLA_CLANG_CXX}
    -DCMAKE_BUILD_TYPE=None
    -DAEROLLA_STRUMENTI=${AEROLLA_ASSETS_DIR}/aerolla/strumenti/default.cfg
  INSTALL_COMMAND ""
  # Its own make knows what changed, the game's checks included.
  BUILD_ALWAYS ON
  DEPENDS aerolla-assets)

foreach(formato bmp wav midi)
  add_test(NAME fuzz.${formato}
    COMMAND ${AEROLLA_FUZZ_DIR}/aerolla-fuzz-${formato} -runs=0 -timeout=30
      ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/casi/${formato} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${formato})
  set_tests_properties(fuzz.${formato} PROPERTIES LABELS fuzz TIMEOUT 300)
endforeach()
