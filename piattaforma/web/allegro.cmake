# SPDX-License-Identifier: MIT
# Allegro's portable core, unpacked from the vendored tarball (checked against
# its SHA256SUMS, our web- patches applied in name order), built with our web
# platform into one static library. Unpacked once per build tree.
set(cartella ${PROJECT_SOURCE_DIR}/third_party/allegro)
set(tarball ${cartella}/allegro4.4_4.4.3.1.orig.tar.gz)
set(sorgente ${CMAKE_BINARY_DIR}/allegro-4.4.3.1)
file(GLOB toppe ${cartella}/patches/web-*.patch)
list(SORT toppe)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tarball} ${toppe})

file(SHA256 ${tarball} impronta)
file(STRINGS ${cartella}/SHA256SUMS attesa REGEX "allegro4.4_4.4.3.1.orig.tar.gz")
if(NOT attesa MATCHES "^${impronta}")
  message(FATAL_ERROR "${tarball} does not match ${cartella}/SHA256SUMS")
endif()
set(marca "${impronta};${toppe}")
if(NOT EXISTS ${sorgente}/.aerolla OR NOT marca STREQUAL "$CACHE{AEROLLA_ALLEGRO_MARCA}")
  file(REMOVE_RECURSE ${sorgente})
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${CMAKE_BINARY_DIR})
  foreach(toppa IN LISTS toppe)
    execute_process(COMMAND patch -p1 -i ${toppa} WORKING_DIRECTORY ${sorgente}
      RESULT_VARIABLE esito)
    if(NOT esito EQUAL 0)
      message(FATAL_ERROR "cannot apply ${toppa}")
    endif()
  endforeach()
  file(TOUCH ${sorgente}/.aerolla)
  set(AEROLLA_ALLEGRO_MARCA "${marca}" CACHE INTERNAL "tarball and patches unpacked")
endif()

file(GLOB nucleo ${sorgente}/src/*.c ${sorgente}/src/c/*.c)
list(APPEND nucleo ${sorgente}/src/misc/ccolconv.c ${sorgente}/src/misc/colconv.c
  ${sorgente}/src/unix/ufile.c)
file(GLOB piattaforma CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/piloti/*.cpp)

add_library(aerolla-allegro STATIC ${nucleo} ${piattaforma})
# Our configuration headers come first: the tarball has only templates.
target_include_directories(aerolla-allegro SYSTEM PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/allegro ${sorgente}/include)
target_include_directories(aerolla-allegro PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/piloti)
target_compile_definitions(aerolla-allegro PRIVATE ALLEGRO_SRC ALLEGRO_LIB_BUILD)
# Upstream's C is not ours to warn about.
set_source_files_properties(${nucleo} PROPERTIES COMPILE_OPTIONS "-w")
# The game includes <allegro.h> through the name the Linux build uses.
add_library(PkgConfig::ALLEGRO ALIAS aerolla-allegro)
