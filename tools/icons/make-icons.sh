#!/usr/bin/env bash
# Draws the three programs' icons (16, 32, 48 and 256 pixels each) with ImageMagick and
# writes them beside the programs' resource scripts. The icons are kept in the repository;
# run this only to change them.
#   Quorvix.exe     the logo's green with its lettering's bold slanted "Q"
#   Tickwell.exe    a clock face on the same green
#   borderless.exe  a screen whose frame corners reach to the edges
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tile every icon is drawn on: the logo's gradient in a rounded square.
convert -size 256x256 xc:black -fill white -draw 'roundrectangle 10,10 245,245 44,44' "$work/mask.png"
convert -size 256x256 gradient:'#1C4A34-#348C5C' "$work/mask.png" -alpha off -compose CopyOpacity -composite \
  "$work/tile.png"
light='#F0F8EC'
dark='#1C4A34'

convert "$work/tile.png" -font DejaVu-Sans-Bold-Oblique -pointsize 196 -fill "$light" -gravity center \
  -annotate +0+6 'Q' "$work/Quorvix.png"
convert "$work/tile.png" -fill "$light" -draw 'circle 128,128 128,36' \
  -stroke "$dark" -strokewidth 18 -draw 'line 128,128 128,66' -draw 'line 128,128 176,152' \
  -stroke none -fill "$dark" -draw 'circle 128,128 128,140' "$work/Tickwell.png"
convert "$work/tile.png" -fill "$light" \
  -draw 'rectangle 46,46 106,62' -draw 'rectangle 46,46 62,106' \
  -draw 'rectangle 150,46 210,62' -draw 'rectangle 194,46 210,106' \
  -draw 'rectangle 46,194 106,210' -draw 'rectangle 46,150 62,210' \
  -draw 'rectangle 150,194 210,210' -draw 'rectangle 194,150 210,210' \
  -draw 'rectangle 88,88 168,168' "$work/borderless.png"

for program in Quorvix:launcher Tickwell:Tickwell borderless:borderless; do
  name=${program%%:*}
  folder=${program#*:}
  convert "$work/$name.png" -depth 8 -define icon:auto-resize=256,48,32,16 "$folder/src/win32/$name.ico"
  echo "$folder/src/win32/$name.ico"
done
