# SPDX-License-Identifier: MIT
# The flat edition: the full edition's sprites, title, sounds and music, over
# one opaque landscape (the full edition's sky and layer drawn as one).
aerolla_menu("Aerolla over a single opaque scrolling landscape")
aerolla_copia(aerolla player.bmp nemico.bmp missile.bmp esplosione.bmp presentazione.bmp)
aerolla_immagine(fondale.bmp MODE strati SAGOMA schermo
  SVG ../aerolla/solenuvole.svg ../aerolla/fondale.svg)
aerolla_suoni()
