# SPDX-License-Identifier: MIT
# What only Linux builds of its own: the install tree (debian/ packages it).
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/pacchetto ${CMAKE_BINARY_DIR}/pacchetto)
