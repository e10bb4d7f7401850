#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, installs it (with
# dpkg in CI, else into a scratch root) and runs the installed program's
# --summary and --export once. Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build="$1"
step() { printf '\n\033[1m==> %s\033[0m\n' "$*"; }

step "Building the Debian package"
rm -f "$build"/hakohige_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/hakohige_*.deb)
dpkg-deb --info "$deb" | sed -n '/Depends/p'
description=$(dpkg-deb -f "$deb" Description)
if grep -q '^ *;' <<<"$description" || [ "$(wc -l <<<"$description")" -lt 2 ]; then
  echo "the package's description is malformed:"
  echo "$description"
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "${CI:-}" = "true" ] && [ "$(id -u)" -eq 0 ]; then
  step "Installing $deb with dpkg"
  apt-get install -y -q "$(realpath "$deb")" >/dev/null
  program=/usr/bin/hakohige
else
  step "Unpacking $deb into a scratch root"
  dpkg-deb -x "$deb" "$scratch/root"
  program="$scratch/root/usr/bin/hakohige"
fi

listing=$(dpkg-deb -c "$deb")
for f in usr/lib/hakohige/hakohige usr/bin/hakohige usr/lib/hakohige/データC2.xlsx usr/share/applications/hakohige.desktop \
         usr/share/metainfo/io.github.hakohige.metainfo.xml usr/share/icons/hicolor/scalable/apps/hakohige.svg \
         usr/share/doc/hakohige/copyright usr/share/doc/hakohige/changelog.gz usr/share/man/man1/hakohige.1.gz; do
  grep -q "\./$f\$" <<<"$listing" || grep -q "\./$f -> " <<<"$listing" || { echo "package lacks $f"; exit 1; }
done

step "Checking the package's documents"
dpkg-deb -x "$deb" "$scratch/unpacked"
docs="$scratch/unpacked/usr/share/doc/hakohige"
head -n 1 "$docs/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "copyright is not in Debian's machine-readable format"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
zcat "$docs/changelog.gz" | head -n 1 | grep -qF "hakohige ($version)" ||
  { echo "changelog.gz does not start with version $version: $(zcat "$docs/changelog.gz" | head -n 1)"; exit 1; }
man_page="$scratch/unpacked/usr/share/man/man1/hakohige.1.gz"
zcat "$man_page" | grep -q '^\.TH HAKOHIGE 1 ' && zcat "$man_page" | grep -qF -- '\-\-summary' ||
  { echo "the man page is not made from --help"; exit 1; }
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=100 man -l "$man_page" 2>&1 | grep -q -- '--export' || { echo "man cannot show the man page"; exit 1; }
fi

step "Running the installed program"
export XDG_DATA_HOME="$scratch/data"
"$program" --version
"$program" --summary --sheet データ１ | sed -n 1,3p
QT_QPA_PLATFORM=offscreen "$program" --export "$scratch/figures.png" --sheet データ２
file "$scratch/figures.png" | grep -q 'PNG image data' || { echo "no PNG exported"; exit 1; }
echo "package ok: $deb"
