#!/usr/bin/env bash
# The game in a real window on a bare X server (Xvfb, no window manager), played with xdotool and
# looked at with ImageMagick's import, for what a headless run cannot show:
#   - the intro text's and the credits' scroll speed in a window (about 24 and 48 pixels a second:
#     half a pixel and a pixel each 21 ms), from the rows of successive captures of the window; a
#     scroll that cannot be measured ends the script with exit 1;
#   - the processor time of a still screen (the main menu, a requester, the tutorial's region map,
#     the castle), in per cent of a core;
#   - the full-screen menu and a 1024 x 768 battle on a 1024 x 768 screen (captures);
#   - the parental code typed with a French keyboard's number row (setxkbmap fr);
#   - a save's name typed with that French keyboard, accents and apostrophes, from the tutorial's
#     region map, and the load list showing it.
# Needs the Release game tree (./run.sh builds build/game), Xvfb, xdotool, setxkbmap, ImageMagick
# and python3. Exit 1 when a scroll cannot be measured (the step that failed says so), else 0.
# Usage: scripts/fenetre_reelle.sh [display number, 99 by default] [output folder]
set -euo pipefail
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
cd "$(dirname "$0")/.."
ecran=":${1:-99}"
sortie="${2:-/tmp/morvane-fenetre}"
jeu="$PWD/build/game/bin"
[ -x "$jeu/morvane" ] || { echo "no game tree: run ./run.sh first" >&2; exit 1; }
rm -rf "$sortie"
mkdir -p "$sortie"
Xvfb "$ecran" -screen 0 1024x768x24 -nolisten tcp -noreset >"$sortie/xvfb.txt" 2>&1 &
xvfb=$!
jeu_pid=""
finir() {
  [ -n "$jeu_pid" ] && kill "$jeu_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap finir EXIT
export DISPLAY="$ecran"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the game with a fresh player folder; the environment given first (FENETRE=1 for a window).
lancer() {
  local nom=$1
  shift
  rm -rf "$sortie/joueur-$nom"
  mkdir -p "$sortie/joueur-$nom"
  if [ -n "${PREPARER:-}" ]; then "$PREPARER" "$sortie/joueur-$nom"; fi
  (cd "$jeu" && exec env "$@" MORVANE_UTILISATEUR="$sortie/joueur-$nom" ./morvane >"$sortie/$nom.txt" 2>&1) &
  jeu_pid=$!
  # The renderer may make the window again once: the last one made is the game's.
  sleep 2
  for _ in $(seq 100); do
    fenetre=$(xdotool search --pid "$jeu_pid" --name MORVANE 2>/dev/null | tail -1 || true)
    [ -n "$fenetre" ] && break
    sleep 0.1
  done
}
arreter() {
  kill "$jeu_pid" 2>/dev/null || true
  wait "$jeu_pid" 2>/dev/null || true
  jeu_pid=""
}
clic() { xdotool mousemove --window "$fenetre" "$1" "$2" click 1; }
touche() { xdotool key --window "$fenetre" "$1"; }
# The start-up's movies skipped with the right button, which the menu does not take: an Escape
# that comes once the intro movie has ended by itself would open the menu's quit box instead.
passer_films() { xdotool mousemove --window "$fenetre" 320 240 click 3; }
# A measure that failed ends the script with its report.
mesure() {
  local nom=$1 v
  if ! v=$(vitesse "$2"); then
    echo "$nom: $v" >&2
    exit 1
  fi
  echo "$nom: $v"
}

# Captures of the window for $1 seconds, each as a grey PGM with its time (the middle of its grab).
captures() {
  local nom=$1 duree=$2 fin
  fin=$(date +%s.%N | awk -v d="$duree" '{printf "%.3f", $1 + d}')
  local i=0
  : >"$sortie/$nom.temps"
  while awk -v f="$fin" -v t="$(date +%s.%N)" 'BEGIN{exit !(t < f)}'; do
    local avant apres
    avant=$(date +%s.%N)
    import -window "$fenetre" -colorspace gray -depth 8 "$sortie/$nom-$i.pgm"
    apres=$(date +%s.%N)
    echo "$sortie/$nom-$i.pgm $(awk -v a="$avant" -v b="$apres" 'BEGIN{printf "%.4f", (a + b) / 2}')" >>"$sortie/$nom.temps"
    i=$((i + 1))
  done
}

# The scroll speed from the captures: consecutive captures matched row by row (the shift that makes
# the most non-black rows equal), the shifts summed, over the time between the first and the last
# capture that moved.
vitesse() {
  python3 - "$sortie/$1.temps" <<'EOF'
import sys
def lire(chemin):
    d = open(chemin, 'rb').read()
    champs = d.split(maxsplit=3)   # P5, width, height, then the rest
    w, h = int(champs[1]), int(champs[2])
    donnees = d[len(d) - w * h:]
    return [donnees[i * w:(i + 1) * w] for i in range(h)]
def decalage(a, b):
    meilleur, s0 = 0, 0
    h = len(a)
    for s in range(0, h // 2):
        n = sum(1 for r in range(h - s) if b[r] == a[r + s] and b[r].strip(b'\x00'))
        if n > meilleur: meilleur, s0 = n, s
    return s0, meilleur
lignes = [l.split() for l in open(sys.argv[1])]
images = [(lire(p), float(t)) for p, t in lignes]
points, total = [], 0
for (a, ta), (b, tb) in zip(images, images[1:]):
    s, n = decalage(a, b)
    total += s
    points.append((tb, total, s, n))
mouvants = [p for p in points if p[2] > 0]
if len(mouvants) < 3:
    print("no scroll seen"); sys.exit(1)
# From the capture before the first move to the last move.
debut = points[points.index(mouvants[0]) - 1] if points.index(mouvants[0]) > 0 else (images[0][1], 0, 0, 0)
t0, d0 = debut[0], debut[1]
t1, d1 = mouvants[-1][0], mouvants[-1][1]
print("%.1f px/s (%d px in %.2f s, %d captures)" % ((d1 - d0) / (t1 - t0), d1 - d0, t1 - t0, len(images)))
EOF
}

# The processor time the program took over $1 seconds, in per cent of a core.
processeur() {
  local t0 t1 c0 c1 hz
  hz=$(getconf CLK_TCK)
  c0=$(awk '{print $14 + $15}' "/proc/$jeu_pid/stat"); t0=$(date +%s.%N)
  sleep "$1"
  c1=$(awk '{print $14 + $15}' "/proc/$jeu_pid/stat"); t1=$(date +%s.%N)
  awk -v c="$((c1 - c0))" -v hz="$hz" -v a="$t0" -v b="$t1" 'BEGIN{printf "%.1f %% of a core", 100 * c / hz / (b - a)}'
}

# 1. The intro text and the credits in a 640 x 480 window (1:1, so rows compare exactly).
lancer defilement MORVANE_FENETRE=1
sleep 3.5
captures intro 6
mesure "intro text" intro
touche Return
sleep 2.5
passer_films
sleep 6
echo "main menu, still: $(processeur 10)"
clic 400 372
sleep 2.5
captures credits 6
mesure credits credits
arreter

# 2. The tutorial's region map and the castle of a faction campaign, still, in a window. The
# tutorial asks for nothing here, so that it is won at once and the faction campaign begins.
tutoriel_gagne() {
  mkdir -p "$1/Campagnes/Tutorial/Region9"
  printf 'Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n' >"$1/Campagnes/Tutorial/Region9/region.Vreg"
}
lancer region MORVANE_FENETRE=1
sleep 2.5; touche Return; sleep 2.5; passer_films; sleep 6
clic 400 172; sleep 2; clic 400 272; sleep 2.5; clic 400 222; sleep 5
import -window "$fenetre" "$sortie/requete.png"
echo "the tutorial's opening requester, still: $(processeur 10)"
touche Return; sleep 3
import -window "$fenetre" "$sortie/region.png"
echo "tutorial region map, still: $(processeur 10)"
arreter
PREPARER=tutoriel_gagne lancer chateau MORVANE_FENETRE=1
sleep 2.5; touche Return; sleep 2.5; passer_films; sleep 6
clic 400 172; sleep 2; clic 400 272; sleep 2.5; clic 400 222; sleep 5
clic 160 120; sleep 4; clic 160 120; sleep 4
touche Return; sleep 1.5
clic 600 380; sleep 3
import -window "$fenetre" "$sortie/chateau.png"
echo "castle, still: $(processeur 10)"
arreter

# 3. Full screen, with no window manager: the menu fills the screen.
lancer plein_ecran
sleep 2.5; touche Return; sleep 2.5; passer_films; sleep 6
import -window root "$sortie/plein_ecran.png"
echo "full screen: $(xwininfo -id "$fenetre" | awk '/Width|Height|Absolute/ {printf "%s ", $NF}')"
arreter

# 4. A skirmish battle at 1024 x 768 in a window on this 1024 x 768 screen.
resolution() { mkdir -p "$1/ini"; printf '0\n1024\n768\n100\n100\n0\n0\n' >"$1/ini/Configuration.ini"; }
PREPARER=resolution lancer bataille MORVANE_FENETRE=1
sleep 2.5; touche Return; sleep 2.5; passer_films; sleep 6
clic 400 172; sleep 2; clic 400 322; sleep 2.5; clic 298 434; sleep 6
import -window root "$sortie/bataille.png"
echo "battle window: $(xwininfo -id "$fenetre" | awk '/Width|Height|Absolute/ {printf "%s ", $NF}')"
arreter
# 5. A French keyboard: its number row unshifted (& é " ') types the parental code 1234.
setxkbmap -display "$ecran" fr
lancer azerty MORVANE_FENETRE=1
sleep 2.5; touche Return; sleep 2.5; passer_films; sleep 6
clic 400 272; sleep 2
touche Down; sleep 0.2; touche Down; sleep 0.2; touche Down; sleep 0.2; touche Right; sleep 0.5
xdotool key --window "$fenetre" --delay 20 ampersand eacute quotedbl apostrophe
sleep 0.3; touche Return; sleep 0.3; touche Return; sleep 2
touche Escape; sleep 2; touche Return
wait "$jeu_pid" 2>/dev/null || true
jeu_pid=""
echo "French keyboard, parental code: $(sed -n 's/^DOZOZADO LE GRAND=//p' "$sortie/joueur-azerty/ini/DOZOZADO.DAT" | tr -d '\r')"
# 6. The same French keyboard types a save's name: Caps Lock and é give É, then the rest as typed.
lancer azerty_nom MORVANE_FENETRE=1
sleep 2.5; touche Return; sleep 2.5; passer_films; sleep 6
clic 400 172; sleep 2; clic 400 272; sleep 2.5; clic 400 222; sleep 5
touche Return; sleep 3
touche Escape; sleep 2; clic 400 272; sleep 2.5
clic 166 248; sleep 0.5; clic 166 248; sleep 0.5
xdotool key --window "$fenetre" --delay 80 Caps_Lock eacute Caps_Lock
xdotool type --window "$fenetre" --delay 80 "té d'Aubépine l'an 2"
sleep 0.5
import -window "$fenetre" "$sortie/azerty_nom.png"
touche Return; sleep 2.5
clic 400 322; sleep 2.5
import -window "$fenetre" "$sortie/azerty_liste.png"
arreter
echo "French keyboard, save name: $(sed -n 3p "$sortie/joueur-azerty_nom/Sauvegarde/NOMS.TXT" | tr -d '\r' | iconv -f CP1252 -t UTF-8)"
echo "captures in $sortie"
