#!/usr/bin/env bash
# Re-renders the committed PNG icons from coordcalc.svg after the drawing
# changes. The build uses the committed files, so only whoever edits the SVG
# needs rsvg-convert (Debian package librsvg2-bin) and convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
id=io.github.coordcalc.CoordCalc

xmllint --noout coordcalc.svg
mkdir -p hicolor/scalable/apps
cp coordcalc.svg "hicolor/scalable/apps/$id.svg"
for n in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${n}x${n}/apps"
  rsvg-convert --width "$n" --height "$n" --format png \
    --output "hicolor/${n}x${n}/apps/$id.png" coordcalc.svg
done
# The Windows program file carries the same picture (ImageMagick's convert).
convert hicolor/{16x16,24x24,32x32,48x48,256x256}/apps/$id.png coordcalc.ico
