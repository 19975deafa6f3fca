# SPDX-License-Identifier: MIT
# Where an installed Aerolla lives, relative to the installation prefix
# (absolute paths are taken as they are). The layout is Debian's for games:
#   games/                     the commands a player types: aerolla, aerolla-flat,
#                              aerolla-mini (small launchers, see lanciatore.in)
#   lib/games/aerolla/         the real programs; they read their files from the
#                              working directory, so they are not meant to be run
#                              by hand, and stay out of the PATH
#   share/games/aerolla/<edition>/  each edition's pictures, sounds, tune and
#                              instruments
include(GNUInstallDirs)

set(AEROLLA_INSTALL_GAMESDIR "games" CACHE STRING
  "Where the aerolla commands are installed (relative to the prefix)")
set(AEROLLA_INSTALL_PROGRAMSDIR "lib/games/aerolla" CACHE STRING
  "Where the real programs are installed (relative to the prefix)")
set(AEROLLA_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/aerolla" CACHE STRING
  "Where each edition's data folder is installed (relative to the prefix)")
