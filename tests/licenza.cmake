# SPDX-License-Identifier: MIT
# Every source file of ours carries the licence's SPDX line among its first
# three lines (after a shebang or an XML declaration): the code, the tests,
# the scripts and tools, the asset sources, the CMake files, the platforms and their packaging.
# Left out: the documents (Markdown, PNG), Python's compiled caches, the
# browser tests' npm packages and their JSON lists (the licence is a field
# in package.json), the
# fuzzing harness's inputs (tests/fuzz/casi and corpus, bytes of files), the
# changelogs, the Debian copyright file and source format, whose formats
# allow no comment at the top, the Windows player's README (LEGGIMI.txt, read as it is), and Allegro's own source in third_party/. The AppStream metadata carries CC0-1.0, as
# AppStream asks of metadata.
#   cmake -DSORGENTI=<source tree> -P licenza.cmake
set(cartelle game programs tools tests scripts assets piattaforma cmake debian)
set(file CMakeLists.txt)
if(EXISTS "${SORGENTI}/.ci/run")
  list(APPEND file .ci/run)
endif()
foreach(cartella IN LISTS cartelle)
  file(GLOB_RECURSE trovati LIST_DIRECTORIES false RELATIVE "${SORGENTI}" "${SORGENTI}/${cartella}/*")
  list(APPEND file ${trovati})
endforeach()
list(FILTER file EXCLUDE REGEX "\\.(md|png|pyc)$|/__pycache__/|/node_modules/|^tests/web/package(-lock)?\\.json$|^tests/fuzz/(casi|corpus)/|^piattaforma/linux/pacchetto/changelog$|^debian/(changelog|copyright|source/format)$|^piattaforma/windows/pacchetto/LEGGIMI\\.txt$")

set(senza "")
foreach(f IN LISTS file)
  set(licenza MIT)
  if(f MATCHES "\\.metainfo\\.xml\\.in$")
    set(licenza CC0-1.0)
  endif()
  file(STRINGS "${SORGENTI}/${f}" righe LIMIT_COUNT 3)
  string(FIND "${righe}" "SPDX-License-Identifier: ${licenza}" dove)
  if(dove EQUAL -1)
    list(APPEND senza "${f}")
  endif()
endforeach()
list(LENGTH file quanti)
if(senza)
  string(REPLACE ";" "\n  " elenco "${senza}")
  message(FATAL_ERROR "no SPDX-License-Identifier line in the first three lines of:\n  ${elenco}")
endif()
message(STATUS "${quanti} source files, each with its SPDX line")
