#!/usr/bin/env bash
# Checks a built package without installing it: the menu entry and the AppStream metainfo pass
# their validators, the icons and the man page are there, the dependencies were found by
# dpkg-shlibdeps, and the game unpacked into a temporary root plays a headless bot game on the
# assets it carries.   usage: check_deb.sh tamblor_<version>_<arch>.deb
set -euo pipefail
deb=${1:?usage: check_deb.sh PACKAGE.deb}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libsdl2-2.0-0* && $depends == *libbox2d* && $depends == *libc6* ]] ||
  fail "Depends lacks the linked libraries: $depends"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section is not games"

dpkg-deb -x "$deb" "$root/fs"
usr=$root/fs/usr
id=com.vexto.tamblor
desktop-file-validate "$usr/share/applications/$id.desktop"
grep -q '^Categories=.*Game;' "$usr/share/applications/$id.desktop" || fail "no Game category"
grep -q '^\[Desktop Action Play\]' "$usr/share/applications/$id.desktop" || fail "no Play action"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml"
[[ -s $usr/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -s $png ]] || fail "no ${size}x${size} icon"
  [[ $(identify -format '%wx%h' "$png") == "${size}x${size}" ]] || fail "$png is not ${size}x${size}"
done
man=$usr/share/man/man6/tamblor.6.gz
[[ -s $man ]] || fail "no man page"
zcat "$man" >"$root/man.6"
grep -q -- 'autoplay' "$root/man.6" || fail "the man page does not list the flags"

game=$usr/games/tamblor
[[ -x $game ]] || fail "no program in /usr/games"
[[ -s $usr/share/games/tamblor/sheets/GamePool.csv ]] || fail "no assets in /usr/share/games/tamblor"
# Run from elsewhere, with no assets named: the program finds the ones beside it.
cd "$root"
env -u TAMBLOR_ASSETS SDL_AUDIODRIVER=dummy "$game" --headless --autoplay --games 1 --seed 7 \
  --data-dir "$root/data" --report "$root/report.json" >/dev/null 2>"$root/err" ||
  { cat "$root/err" >&2; fail "the unpacked game did not play"; }
python3 - "$root/report.json" <<'PY'
import json, sys
games = json.load(open(sys.argv[1]))["games"]
assert len(games) == 1 and games[0]["lost"] and games[0]["rounds"] > 1, games
PY
# And it is those assets it reads: a damaged sheet in the unpacked tree stops the start and is named.
cp -r "$usr/share/games/tamblor" "$root/good-assets"
echo 'not,a,sheet' >"$usr/share/games/tamblor/sheets/GamePool.csv"
if env -u TAMBLOR_ASSETS "$game" --headless --frames 1 --data-dir "$root/data2" 2>"$root/err2"; then
  fail "a damaged sheet of the unpacked tree went unnoticed"
fi
grep -q "$usr/share/games/tamblor/sheets/GamePool.csv" "$root/err2" ||
  { cat "$root/err2" >&2; fail "the unpacked game did not read its own assets"; }
# --assets still wins over the ones beside the program.
env -u TAMBLOR_ASSETS "$game" --headless --frames 1 --data-dir "$root/data3" --assets "$root/good-assets" ||
  fail "--assets did not override the assets beside the program"
echo "package check passed: $(basename "$deb")"
