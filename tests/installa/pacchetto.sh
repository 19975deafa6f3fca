# SPDX-License-Identifier: MIT
# The Debian package: built with CPack into a scratch folder, read with
# dpkg-deb, installed with dpkg into a scratch root (the machine's own system
# is not touched), and played from there.
#
# From the environment (tests/installa/CMakeLists.txt sets them):
#   BUILD  the build tree      CPACK  cpack      VERSIONE  the game's version
#   PROGRAMMA  the built full edition (to see which Allegro library it links)
source "$(dirname "$0")/comune.sh"
inizia

edizioni=(aerolla aerolla-flat aerolla-mini)

echo "== cpack -G DEB"
"$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$LAVORO/pacchetto" > "$LAVORO/cpack.log" 2>&1 ||
   fatale "cpack: $(tail -5 "$LAVORO/cpack.log")"
deb="$LAVORO/pacchetto/aerolla_${VERSIONE}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fatale "cpack made $(basename "$deb") (it made: $(ls "$LAVORO/pacchetto"))"
ok "cpack made $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- what the package says about itself ---------------------------------------------
campo() { dpkg-deb --field "$deb" "$1"; }
controlla "the package is aerolla $VERSIONE in section games" \
   test "$(campo Package) $(campo Version) $(campo Section)" = "aerolla $VERSIONE games"
controlla "the package has a maintainer and a description" \
   test -n "$(campo Maintainer)" -a "$(campo Description | wc -l)" -gt 2
dipende=$(campo Depends)
echo "Depends: $dipende"
nomi=$(echo "$dipende" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | grep -v '^$')
controlla "the package depends on freepats" grep -qx freepats <<< "$nomi"
controlla "the package depends on x11-utils, whose xmessage tells a failed start" \
   grep -qx x11-utils <<< "$nomi"
# the package that ships the Allegro library the game is linked with
allegro=$(ldd "$PROGRAMMA" | awk '/liballeg/ { print $3 }')
proprietario=$(dpkg -S "$(readlink -f "$allegro")" 2> /dev/null | head -1 | cut -d: -f1)
if [ -n "$proprietario" ]; then
   controlla "the package depends on $proprietario, which ships $allegro" \
      grep -qx "$proprietario" <<< "$nomi"
else
   male "the game links an Allegro library that a Debian package ships ($allegro)"
fi
for nome in $nomi; do
   controlla "the dependency $nome is a package of this system" \
      sh -c "dpkg-query -W -f='\${Status}' '$nome' 2> /dev/null | grep -q 'install ok installed'"
done

# --- its contents are what `cmake --install` puts under /usr ------------------------
DESTDIR="$LAVORO/stadio" cmake --install "$BUILD" --prefix /usr > "$LAVORO/stadio.log" 2>&1 ||
   fatale "the staged install under /usr: $(tail -5 "$LAVORO/stadio.log")"
(cd "$LAVORO/stadio" && find . -mindepth 1 ! -type d | sort) > "$LAVORO/atteso"
dpkg-deb --contents "$deb" > "$LAVORO/elenco"
grep -v '^d' "$LAVORO/elenco" | awk '{ print $6 }' | sort > "$LAVORO/contenuto"
if diff "$LAVORO/atteso" "$LAVORO/contenuto" > "$LAVORO/contenuto.diff"; then
   ok "the package holds the $(wc -l < "$LAVORO/atteso") files a /usr install has"
else
   male "the package's files and a /usr install's differ: $(head -8 "$LAVORO/contenuto.diff")"
fi
for f in ./usr/games/aerolla ./usr/lib/games/aerolla/aerolla-mini \
   ./usr/share/games/aerolla/aerolla-flat/fondale.bmp ./usr/share/applications/aerolla.desktop \
   ./usr/share/icons/hicolor/48x48/apps/aerolla.png ./usr/share/man/man6/aerolla.6.gz; do
   controlla "the package has $f" grep -qxF "$f" "$LAVORO/contenuto"
done
controlla "the package holds no symbolic links" sh -c "! grep -q '^l' '$LAVORO/elenco'"
controlla "the programs in the package are stripped" sh -c \
   "dpkg-deb --fsys-tarfile '$deb' | tar -xO ./usr/lib/games/aerolla/aerolla > '$LAVORO/aerolla' &&
    ! readelf -S '$LAVORO/aerolla' | grep -q '\.debug_info'"

# --- what a distribution asks of it ---------------------------------------------------
# lintian, run as a packager runs it; its informational and pedantic tags are
# shown, errors and warnings fail the check.
lintian -I --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges' > "$LAVORO/lintian"
sed 's/^/   lintian: /' "$LAVORO/lintian"
controlla "lintian reports no errors and no warnings" sh -c "! grep -q '^[EW]: ' '$LAVORO/lintian'"
mkdir "$LAVORO/estratto"
dpkg-deb -x "$deb" "$LAVORO/estratto"
documenti="$LAVORO/estratto/usr/share/doc/aerolla"
controlla "the copyright file is in the machine-readable format, Expat for our files" sh -c \
   "head -1 '$documenti/copyright' | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
    grep -qx 'License: Expat' '$documenti/copyright' && grep -qx 'Copyright: 2026 The Aerolla developers' '$documenti/copyright'"
controlla "the changelog's latest entry is this version" \
   test "$(zcat "$documenti/changelog.gz" 2> /dev/null | head -1 | cut -d' ' -f1,2)" = "aerolla ($VERSIONE)"
metainfo=$(ls "$LAVORO"/estratto/usr/share/metainfo/*.metainfo.xml 2> /dev/null | head -1)
if appstreamcli validate --no-net --pedantic "${metainfo:-none}" > "$LAVORO/appstream" 2>&1; then
   ok "appstreamcli validates $(basename "${metainfo:-none}"): $(tail -1 "$LAVORO/appstream")"
else
   male "appstreamcli validate: $(cat "$LAVORO/appstream")"
fi
sed 's/^/   appstream: /' "$LAVORO/appstream"
for voce in "$LAVORO"/estratto/usr/share/applications/*.desktop; do
   controlla "the AppStream metadata launches $(basename "$voce")" \
      grep -q "<launchable type=\"desktop-id\">$(basename "$voce")</launchable>" "${metainfo:-/dev/null}"
done

# --- installed into a scratch root ------------------------------------------------
radice="$LAVORO/radice"
mkdir -p "$radice/var/lib/dpkg/info" "$radice/var/lib/dpkg/updates"
touch "$radice/var/lib/dpkg/status"
# the scratch root has none of the packages it depends on
if dpkg --root="$radice" --force-depends --log=/dev/null -i "$deb" > "$LAVORO/dpkg.log" 2>&1 &&
   dpkg --root="$radice" -s aerolla 2> /dev/null | grep -qx 'Status: install ok installed'; then
   ok "dpkg installs the package into a scratch root"
else
   fatale "dpkg into a scratch root: $(tail -5 "$LAVORO/dpkg.log")"
fi
controlla "dpkg lists the launchers as the package's" sh -c \
   "dpkg --root='$radice' -L aerolla | grep -qx /usr/games/aerolla-mini"

# --- played from there --------------------------------------------------------------
# In a mount namespace of its own, the scratch root's /usr lies over the
# system's, so the installed commands run as they would on a machine with the
# package: their /usr paths reach the package's files, the rest is the system's.
if ! unshare --mount --propagation private sh -c \
   "mount -t overlay overlay -o 'lowerdir=$radice/usr:/usr' /usr" > "$LAVORO/unshare.log" 2>&1; then
   echo "the package's commands are not played: no mount namespace here ($(cat "$LAVORO/unshare.log"))"
   [ "$guasto" = 0 ] || exit 1
   exit 77
fi
for e in aerolla aerolla-mini; do
   unshare --mount --propagation private bash -c '
      mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr || exit 1
      source "$2"
      gioca /usr/share/applications/$3.desktop /usr/share/games/aerolla/$3 /usr/lib/games/aerolla/$3
      [ "$guasto" = 0 ]' gioca "$radice" "$(dirname "$0")/comune.sh" "$e" ||
      male "$e from the package"
done
fine
