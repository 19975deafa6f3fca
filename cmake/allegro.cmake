# SPDX-License-Identifier: MIT
# Allegro 4.4.3.1 from the source kept in third_party/allegro/, for the builds
# Debian's binary package cannot serve. One call per build, with the build's
# name, which picks its patches (third_party/allegro/README.md):
#
#   aerolla_allegro(<build> SORGENTE <var>)
#      Checks the tarball against SHA256SUMS, unpacks it into this build tree
#      and applies, in name order, the patches named <build>-NN-*.patch and
#      the shared NN-*.patch. <var> is set to the patched source folder, for a
#      build that compiles the portable core itself (the browser's, a
#      sanitised one).
#
#   aerolla_allegro(<build> PREFISSO <var> [PC <allegro.pc.in>] [OPZIONI <-D...>...])
#      The same source, then Allegro's own CMake configured with OPZIONI and
#      this build's toolchain, built and installed into a prefix; with PC, an
#      allegro.pc made from that template (@prefisso@ is the prefix) so that
#      pkg-config finds it. <var> is set to the prefix.
#
# Both run while this build is configured and redo their work only when the
# tarball, the patches, the options, the template or the toolchain change.
set(AEROLLA_ALLEGRO_TERZI ${CMAKE_CURRENT_LIST_DIR}/../third_party/allegro)
cmake_path(NORMAL_PATH AEROLLA_ALLEGRO_TERZI)

function(aerolla_allegro costruzione)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SORGENTE;PREFISSO;PC" "OPZIONI")
  set(base ${CMAKE_BINARY_DIR}/allegro/${costruzione})
  _aerolla_allegro_sorgente(${costruzione} ${base} impronta)
  if(arg_SORGENTE)
    set(${arg_SORGENTE} ${base}/sorgente PARENT_SCOPE)
  endif()
  if(arg_PREFISSO)
    _aerolla_allegro_costruisci(${base} "${impronta}" "${arg_OPZIONI}" "${arg_PC}")
    set(${arg_PREFISSO} ${base}/prefisso PARENT_SCOPE)
  endif()
endfunction()

# The patches a build takes, in name order: its own and the shared ones.
function(_aerolla_allegro_toppe costruzione uscita)
  file(GLOB proprie ${AEROLLA_ALLEGRO_TERZI}/patches/${costruzione}-*.patch)
  file(GLOB comuni ${AEROLLA_ALLEGRO_TERZI}/patches/[0-9]*.patch)
  set(toppe ${proprie} ${comuni})
  list(SORT toppe)
  set(${uscita} ${toppe} PARENT_SCOPE)
endfunction()

# Unpacks the checked tarball into <base>/sorgente and patches it, unless the
# folder there was made from the same tarball and patches. <impronta> is set
# to a checksum of both.
function(_aerolla_allegro_sorgente costruzione base impronta)
  file(STRINGS ${AEROLLA_ALLEGRO_TERZI}/SHA256SUMS righe REGEX "[.]tar[.]gz$")
  list(GET righe 0 riga)
  string(REGEX REPLACE "^([0-9a-f]+) +" "" nome "${riga}")
  string(REGEX MATCH "^[0-9a-f]+" attesa "${riga}")
  set(tarball ${AEROLLA_ALLEGRO_TERZI}/${nome})
  _aerolla_allegro_toppe(${costruzione} toppe)
  # A new or changed patch configures the build again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${AEROLLA_ALLEGRO_TERZI}/SHA256SUMS ${tarball} ${AEROLLA_ALLEGRO_TERZI}/patches ${toppe})

  file(SHA256 ${tarball} avuta)
  if(NOT avuta STREQUAL attesa)
    message(FATAL_ERROR "${tarball} does not match ${AEROLLA_ALLEGRO_TERZI}/SHA256SUMS")
  endif()
  set(testo "${avuta}")
  foreach(toppa IN LISTS toppe)
    file(SHA256 ${toppa} h)
    cmake_path(GET toppa FILENAME n)
    string(APPEND testo " ${n}=${h}")
  endforeach()
  string(SHA256 somma "${testo}")
  set(${impronta} ${somma} PARENT_SCOPE)
  set(marca ${base}/sorgente.impronta)
  if(EXISTS ${marca})
    file(READ ${marca} vecchia)
    if(vecchia STREQUAL somma AND IS_DIRECTORY ${base}/sorgente)
      return()
    endif()
  endif()

  find_program(AEROLLA_PATCH patch REQUIRED)
  file(REMOVE_RECURSE ${base}/sorgente ${base}/estratto ${marca})
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${base}/estratto)
  file(GLOB cima LIST_DIRECTORIES true ${base}/estratto/*)
  file(RENAME ${cima} ${base}/sorgente)
  file(REMOVE_RECURSE ${base}/estratto)
  foreach(toppa IN LISTS toppe)
    file(STRINGS ${toppa} perche LIMIT_COUNT 1)
    cmake_path(GET toppa FILENAME n)
    message(STATUS "Allegro (${costruzione}): ${n}: ${perche}")
    execute_process(COMMAND ${AEROLLA_PATCH} -s -p1 -i ${toppa}
      WORKING_DIRECTORY ${base}/sorgente RESULT_VARIABLE esito)
    if(NOT esito EQUAL 0)
      message(FATAL_ERROR "Allegro (${costruzione}): cannot apply ${toppa}")
    endif()
  endforeach()
  file(WRITE ${marca} ${somma})
endfunction()

# Configures, builds and installs <base>/sorgente into <base>/prefisso with
# this build's toolchain, unless the prefix there was made from the same
# source, options and toolchain.
function(_aerolla_allegro_costruisci base sorgente opzioni modello)
  set(testo "${sorgente} ${opzioni} ${CMAKE_GENERATOR}")
  if(CMAKE_TOOLCHAIN_FILE)
    file(SHA256 ${CMAKE_TOOLCHAIN_FILE} h)
    string(APPEND testo " ${h}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_TOOLCHAIN_FILE})
  endif()
  string(SHA256 somma "${testo}")
  set(marca ${base}/prefisso.impronta)
  set(vecchia "")
  if(EXISTS ${marca})
    file(READ ${marca} vecchia)
  endif()
  if(NOT vecchia STREQUAL somma OR NOT IS_DIRECTORY ${base}/prefisso)
    file(REMOVE_RECURSE ${base}/costruzione ${base}/prefisso ${marca})
    set(registro ${base}/costruzione.log)
    message(STATUS "Allegro: building into ${base}/prefisso (log in ${registro})")
    string(TIMESTAMP inizio "%s")
    set(catena "")
    if(CMAKE_TOOLCHAIN_FILE)
      set(catena -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
    endif()
    cmake_host_system_information(RESULT nuclei QUERY NUMBER_OF_LOGICAL_CORES)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S ${base}/sorgente -B ${base}/costruzione -G ${CMAKE_GENERATOR}
        ${catena} -DCMAKE_INSTALL_PREFIX=${base}/prefisso ${opzioni}
      OUTPUT_FILE ${registro} ERROR_FILE ${registro} RESULT_VARIABLE esito)
    foreach(passo "--build;${base}/costruzione;--parallel;${nuclei}" "--install;${base}/costruzione")
      if(esito EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} ${passo}
          OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita RESULT_VARIABLE esito)
        file(APPEND ${registro} "${uscita}")
      endif()
    endforeach()
    if(NOT esito EQUAL 0)
      file(STRINGS ${registro} ultime)
      list(LENGTH ultime n)
      math(EXPR da "${n} > 30 ? ${n} - 30 : 0")
      list(SUBLIST ultime ${da} -1 ultime)
      list(JOIN ultime "\n" ultime)
      message(FATAL_ERROR "${ultime}\nAllegro: the build failed (log in ${registro})")
    endif()
    string(TIMESTAMP fine "%s")
    math(EXPR secondi "${fine} - ${inizio}")
    message(STATUS "Allegro: built in ${secondi} s")
    file(WRITE ${marca} ${somma})
  endif()
  if(modello)
    set(prefisso ${base}/prefisso)
    configure_file(${modello} ${prefisso}/lib/pkgconfig/allegro.pc @ONLY)
  endif()
endfunction()
