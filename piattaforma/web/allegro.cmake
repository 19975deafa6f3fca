# SPDX-License-Identifier: MIT
# Allegro's portable core from the vendored source (cmake/allegro.cmake: the
# tarball checked, our web- patches and the shared ones applied), built with
# our web platform into one static library.
include(${PROJECT_SOURCE_DIR}/cmake/allegro.cmake)
aerolla_allegro(web SORGENTE sorgente)

file(GLOB nucleo ${sorgente}/src/*.c ${sorgente}/src/c/*.c)
list(APPEND nucleo ${sorgente}/src/misc/ccolconv.c ${sorgente}/src/misc/colconv.c
  ${sorgente}/src/unix/ufile.c)
file(GLOB piattaforma CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/piloti/*.cpp)

add_library(aerolla-allegro STATIC ${nucleo} ${piattaforma})
# Our configuration headers come first: the tarball has only templates.
target_include_directories(aerolla-allegro SYSTEM PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/allegro ${sorgente}/include)
target_include_directories(aerolla-allegro PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/piloti
  ${PROJECT_SOURCE_DIR}/piattaforma/nucleo)
target_compile_definitions(aerolla-allegro PRIVATE ALLEGRO_SRC ALLEGRO_LIB_BUILD)
# Upstream's C is not ours to warn about.
set_source_files_properties(${nucleo} PROPERTIES COMPILE_OPTIONS "-w")
# The game includes <allegro.h> through the name the Linux build uses.
add_library(PkgConfig::ALLEGRO ALIAS aerolla-allegro)
