# SPDX-License-Identifier: MIT
# Allegro 4.4.3.1's source for the fuzzing build, unpacked from the vendored
# tarball after checking it against its SHA256SUMS, with the patches every
# build of it takes and the fuzzing build's own (third_party/allegro/patches/
# NN-*.patch, fuzz-NN-*.patch) applied in name
# order. Sets AEROLLA_ALLEGRO_SORGENTE.
set(cartella ${radice}/third_party/allegro)
set(tarball ${cartella}/allegro4.4_4.4.3.1.orig.tar.gz)
set(AEROLLA_ALLEGRO_SORGENTE ${CMAKE_BINARY_DIR}/allegro-4.4.3.1)
file(GLOB toppe ${cartella}/patches/[0-9][0-9]-*.patch ${cartella}/patches/fuzz-*.patch)
list(SORT toppe)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tarball} ${toppe})
file(SHA256 ${tarball} impronta)
file(STRINGS ${cartella}/SHA256SUMS attesa REGEX "allegro4.4_4.4.3.1.orig.tar.gz")
if(NOT attesa MATCHES "^${impronta}")
  message(FATAL_ERROR "${tarball} does not match ${cartella}/SHA256SUMS")
endif()
set(marca "${impronta};${toppe}")
if(NOT EXISTS ${AEROLLA_ALLEGRO_SORGENTE}/.aerolla OR NOT marca STREQUAL "$CACHE{AEROLLA_ALLEGRO_MARCA}")
  file(REMOVE_RECURSE ${AEROLLA_ALLEGRO_SORGENTE})
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${CMAKE_BINARY_DIR})
  foreach(toppa IN LISTS toppe)
    execute_process(COMMAND patch -p1 -i ${toppa} WORKING_DIRECTORY ${AEROLLA_ALLEGRO_SORGENTE}
      RESULT_VARIABLE esito)
    if(NOT esito EQUAL 0)
      message(FATAL_ERROR "cannot apply ${toppa}")
    endif()
  endforeach()
  file(TOUCH ${AEROLLA_ALLEGRO_SORGENTE}/.aerolla)
  set(AEROLLA_ALLEGRO_MARCA "${marca}" CACHE INTERNAL "tarball and patches unpacked")
endif()
