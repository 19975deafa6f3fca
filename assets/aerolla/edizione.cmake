# SPDX-License-Identifier: MIT
# The full edition: sprites, the masked foreground landscape (fondale.bmp,
# magenta where the sky shows through), the sky, the title, sounds and music.
aerolla_menu("Fly a jet over scrolling mountains and shoot down the raiders")
aerolla_immagine(player.bmp     MODE sprite SAGOMA nave       SVG player.svg)
aerolla_immagine(nemico.bmp     MODE sprite SAGOMA cattivo    SVG nemico.svg)
aerolla_immagine(missile.bmp    MODE sprite SAGOMA missile    SVG missile.svg)
aerolla_immagine(esplosione.bmp MODE sprite SAGOMA esplosione SVG esplosione.svg)
aerolla_immagine(fondale.bmp    MODE sprite SAGOMA schermo    SVG fondale.svg)
aerolla_immagine(solenuvole.bmp MODE opaco  SAGOMA schermo    SVG solenuvole.svg)
# the title picture places the other drawings inside itself
aerolla_immagine(presentazione.bmp MODE opaco SAGOMA schermo SVG presentazione.svg
  DEPENDS solenuvole.svg fondale.svg player.svg nemico.svg missile.svg esplosione.svg)
aerolla_suoni()
