# SPDX-License-Identifier: MIT
# The mini edition: its own small sprites and one opaque 320x200 landscape.
aerolla_menu("A small 320x200 Aerolla: just you and the raider")
aerolla_immagine(player.bmp     MODE sprite SAGOMA nave       SVG player.svg)
aerolla_immagine(nemico.bmp     MODE sprite SAGOMA cattivo    SVG nemico.svg)
aerolla_immagine(missile.bmp    MODE sprite SAGOMA missile    SVG missile.svg)
aerolla_immagine(esplosione.bmp MODE sprite SAGOMA esplosione SVG esplosione.svg)
aerolla_immagine(fondale.bmp    MODE opaco  SAGOMA schermo    SVG fondale.svg)
