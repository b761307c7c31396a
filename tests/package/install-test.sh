#!/bin/sh
# Builds the Debian package from a finished build, unpacks it into a scratch root and starts the
# unpacked program with a fresh home: it must find its shipped history and help under
# usr/share/kugelwerk, seed the data folder and get past loading the history.
#   install-test.sh <build folder> <scratch folder>
# Exit code 77 (skipped) where the Debian tools are missing.
set -eu
build=$1
work=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool fehlt: Paket-Test übersprungen"; exit 77; }
done
fail() { echo "FEHLER: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack ist gescheitert"; }
deb=$(ls "$work"/cpack/kugelwerk_*.deb)

# Dependencies: the linked libraries (found by dpkg-shlibdeps) and what Qt loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6help6 libqt6network6 libqt6printsupport6 libxlsxwriter \
           libqt6sql6-sqlite qt6-translations-l10n; do
  echo "$depends" | grep -q "$dep" || fail "Abhängigkeit $dep fehlt"
done
echo "$depends" | grep -q multimedia && fail "das Paket hängt an Qt Multimedia"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "Section ist nicht utils"

# Only the program and its files, nothing from the build's tools and tests.
dpkg-deb -c "$deb" | grep -E "bin/(test_|kw_)|/tests?/" && fail "Test- oder Werkzeugdateien im Paket"

root="$work/root"
dpkg -x "$deb" "$root"
for f in usr/bin/kugelwerk usr/bin/kugelwerk-cli \
         usr/share/kugelwerk/LoSaBasis.tpp usr/share/kugelwerk/LoSaNeu.tpp usr/share/kugelwerk/LoMiZahlen.tpp \
         usr/share/kugelwerk/SaQuoten.lotq usr/share/kugelwerk/MiQuoten.lotq usr/share/kugelwerk/demo.kgl \
         usr/share/kugelwerk/SOURCES.md usr/share/kugelwerk/help/kugelwerk.qhc usr/share/kugelwerk/help/kugelwerk.qch \
         usr/share/applications/kugelwerk.desktop usr/share/icons/hicolor/scalable/apps/kugelwerk.svg \
         usr/share/icons/hicolor/48x48/apps/kugelwerk.png usr/share/icons/hicolor/256x256/apps/kugelwerk.png \
         usr/share/man/man1/kugelwerk.1.gz usr/share/man/man1/kugelwerk-cli.1.gz \
         usr/share/bash-completion/completions/kugelwerk-cli usr/share/doc/kugelwerk/copyright \
         usr/share/doc/kugelwerk/changelog.gz usr/share/metainfo/io.kugelwerk.Kugelwerk.metainfo.xml \
         usr/share/kugelwerk/screenshots/hauptfenster.png; do
  [ -f "$root/$f" ] || fail "$f fehlt im Paket"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/kugelwerk.desktop" || fail "Desktop-Eintrag ungültig"
fi

# What a Debian maintainer and a software centre check, where their tools are installed.
if command -v lintian >/dev/null 2>&1; then
  # Accepted: no Debian source package and no upstream signing key exist for a package built by cpack.
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian meldet Fehler oder Warnungen"; }
  cat "$work/lintian.log"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.kugelwerk.Kugelwerk.metainfo.xml" ||
    fail "AppStream-Metadaten ungültig"
fi
# The completion offers the commands and the days.
if command -v bash >/dev/null 2>&1; then
  words=$(bash -c '. "$1"; COMP_WORDS=(kugelwerk-cli stats --day ""); COMP_CWORD=3; _kugelwerk_cli; echo "${COMPREPLY[*]}"' \
          sh "$root/usr/share/bash-completion/completions/kugelwerk-cli")
  [ "$words" = "sa mi" ] || fail "die Vervollständigung von --day bietet \"$words\" statt \"sa mi\""
fi

# Start the unpacked program with a fresh home. The options file is written right after the main
# window has loaded the draw history; the program then waits at its start screen.
home="$work/home"
data="$home/.local/share/Kugelwerk"
mkdir -p "$home"
env -i PATH="$PATH" HOME="$home" LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/kugelwerk" >"$work/kugelwerk.log" 2>&1 &
pid=$!
i=0
while [ ! -f "$data/optionen.lop" ] && [ $i -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
  sleep 0.1
  i=$((i + 1))
done
alive=0
kill -0 "$pid" 2>/dev/null && alive=1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
cat "$work/kugelwerk.log"
[ $alive -eq 1 ] || fail "das Programm hat sich beim Start beendet"
[ -f "$data/optionen.lop" ] || fail "das Programm ist nicht bis nach dem Laden der Ziehungen gekommen"
for f in LoSaBasis.tpp LoSaNeu.tpp LoMiZahlen.tpp SaQuoten.lotq SaQuoBas.lotq MiQuoten.lotq; do
  cmp -s "$root/usr/share/kugelwerk/$f" "$data/$f" || fail "$f wurde nicht aus usr/share/kugelwerk übernommen"
done
[ -f "$data/optionen.ini" ] || fail "optionen.ini fehlt"

# The unpacked command line reads the same history.
env -i PATH="$PATH" HOME="$home" "$root/usr/bin/kugelwerk-cli" stats --day sa >"$work/stats.txt" ||
  fail "kugelwerk-cli stats ist gescheitert"
[ "$(grep -c '^number=' "$work/stats.txt")" -eq 49 ] || fail "kugelwerk-cli stats zeigt nicht 49 Zahlen"
echo "Paket $deb: installiert, gestartet, Ziehungen und Hilfe gefunden"
