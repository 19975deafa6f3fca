# SPDX-License-Identifier: MIT
# Installs each edition's folder as the build made it, under
# ${AEROLLA_INSTALL_DATADIR}/<edition>/ (share/games/aerolla/ by default).
# The instruments' index names Debian's freepats where that package keeps
# them: the patches belong to the freepats package, not to us.
include(${CMAKE_CURRENT_LIST_DIR}/../piattaforma/linux/pacchetto/cartelle.cmake)

foreach(file IN LISTS _tutti)
  file(RELATIVE_PATH relativo "${AEROLLA_ASSETS_DIR}" "${file}")
  get_filename_component(sottocartella "${relativo}" DIRECTORY)
  if(NOT sottocartella MATCHES "/strumenti$")
    install(FILES "${file}" DESTINATION "${AEROLLA_INSTALL_DATADIR}/${sottocartella}")
  endif()
endforeach()

# strumenti/ holds the index, default.cfg.
foreach(cartella IN LISTS _strumentati)
  get_filename_component(edizione "${cartella}" NAME)
  install(DIRECTORY "${cartella}/strumenti" DESTINATION "${AEROLLA_INSTALL_DATADIR}/${edizione}")
endforeach()
