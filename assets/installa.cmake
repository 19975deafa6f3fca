# SPDX-License-Identifier: MIT
# Installs each edition's folder as the build made it (the sources of
# aerolla-assets), under ${AEROLLA_INSTALL_DATADIR}/<edition>/
# (share/games/aerolla/ by default). The instruments' index names Debian's
# freepats where that package keeps them: the patches belong to the freepats
# package, not to us.
include(${CMAKE_CURRENT_LIST_DIR}/../piattaforma/linux/pacchetto/cartelle.cmake)

get_target_property(_fatti aerolla-assets SOURCES)
foreach(file IN LISTS _fatti)
  file(RELATIVE_PATH relativo "${AEROLLA_ASSETS_DIR}" "${file}")
  get_filename_component(sottocartella "${relativo}" DIRECTORY)
  install(FILES "${file}" DESTINATION "${AEROLLA_INSTALL_DATADIR}/${sottocartella}")
endforeach()
