#!/usr/bin/env bash
# The kill test of the game itself. The real program, headless, in a player's folder whose slot 1
# holds an older game named "ancien": it starts the tutorial, marches the company, saves through
# the in-game menu into slot 1 under the name "nouveau", then wins a battle on the region map (the
# write-back of both armies, the squeeze of the army folders). It is killed with SIGKILL inside the
# save and the write-back: at a write step (MORVANE_TUER_A stops the program at its n-th step, where
# a crash would), or at a random instant. After each kill the game starts again, loads slot 1 from
# the main menu and plays a turn; it must find the old game under the old name or the new game
# under the new name (the slot byte for byte, the company on its cell), every time, and no leftover
# of a write in the player's folder.
#
# Usage: scripts/tuer_sauvegardes.sh [kills, 24 by default] [game tree, build-tests/game by default]
# The kills go to write steps spread over the save and the write-back, every step once when there
# are enough kills, the rest to random instants between the start of the save and the end of the
# run. JOBS runs (the processors by default) go side by side. ./test.sh runs 24;
# scripts/tuer_sauvegardes.sh 400 build/game is the long run, on the Release build.
set -euo pipefail
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
cd "$(dirname "$0")/.."
fois="${1:-24}"
jeu="$(cd "${2:-build-tests/game}" && pwd)"
jobs="${JOBS:-$(nproc)}"
travail="$(mktemp -d /tmp/morvane-tuer-XXXXXX)"
trap 'rm -rf "$travail"' EXIT
export MORVANE_HEADLESS=1 ASAN_OPTIONS=detect_leaks=0
unset MORVANE_FENETRE MORVANE_CAPTURE MORVANE_AUDIO_CAPTURE MORVANE_TUER_A

# ---- The players' input (times in ms of the game's clock).
clic() { printf '%d move %d %d\n%d down %s\n%d up %s\n%d move 300 300\n' "$1" "$2" "$3" $(($1 + 100)) "${4:-left}" $(($1 + 200)) "${4:-left}" $(($1 + 300)); }
# Main menu, Play, New campaign, Tutorial; its opening text closed; the view scrolled down.
vers_la_carte() {
  printf '4500 key RETURN\n7000 key ESCAPE\n'
  clic 8500 400 172; clic 10500 400 272; clic 13000 400 222
  printf '21000 key RETURN\n22000 move 300 470\n24000 move 300 300\n'
}
# At $1: Escape opens the in-game menu; Save, slot 1, its name typed over the old one, Return; the
# menu closed. Prints the time after it.
sauver() {
  local t=$1 nom=$2 c
  printf '%d key ESCAPE\n' "$t"
  clic $((t + 500)) 400 272
  printf '%d move 166 148\n%d click left\n%d click left\n' $((t + 2500)) $((t + 2600)) $((t + 3300))
  t=$((t + 3600))
  for ((c = 0; c < 20; c++)); do printf '%d key BACK\n' $((t += 50)); done
  for ((c = 0; c < ${#nom}; c++)); do printf '%d key %s\n' $((t += 50)) "${nom:c:1}"; done
  printf '%d key RETURN\n%d key ESCAPE\n' $((t += 100)) $((t += 2000))
}
{ vers_la_carte; sauver 25000 ANCIEN; printf '33000 quit\n'; } >"$travail/preparer.txt"
# The company sent east and one end of turn; the save; two ends of turn, the hunter meets the
# company and the battle opens; its tip closed, it is won (the player's folder makes it a race
# against the clock won at once); the results closed; the region map; the in-game menu's quit and
# the main menu's.
{
  vers_la_carte
  clic 24500 84 372; clic 25500 348 300 right; clic 26500 585 440
  printf '30500 key ESCAPE\n'
  sauver 31000 NOUVEAU
  clic 39650 585 440; clic 44150 585 440
  printf '48150 key RETURN\n'
  clic 51150 615 455
  printf '54650 key ESCAPE\n'
  clic 57150 450 420
  printf '59650 key RETURN\n64650 key ESCAPE\n66650 key RETURN\n70000 quit\n'
} >"$travail/partie.txt"
# Main menu, Load, slot 1; the region map; an end of turn; quit.
{
  printf '4500 key RETURN\n7000 key ESCAPE\n'
  clic 8500 400 222
  printf '11300 key RETURN\n16000 move 300 300\n'
  clic 19000 585 440
  printf '23500 quit\n'
} >"$travail/charger.txt"

# Runs the program in player folder $1 on script $2, its trace into $3; more variables after.
lancer() {
  local joueur=$1 script=$2 trace=$3
  shift 3
  # The subshell's own report of a program killed goes nowhere: the code tells it.
  (cd "$jeu/bin" && env MORVANE_UTILISATEUR="$joueur" MORVANE_SCRIPT="$script" MORVANE_TRACE=1 "$@" \
    timeout -s KILL 600 ./morvane 2>"$trace") 2>/dev/null
}
echec() {
  echo "tuer_sauvegardes: $*" >&2
  exit 1
}

# Loads slot 1 of player folder $1 and plays a turn; prints "<name> <company's cell>".
charger() {
  local joueur=$1 trace="$1.charger"
  lancer "$joueur" "$travail/charger.txt" "$trace" || echec "le jeu ne reprend pas ($joueur, code $?): $(tail -3 "$trace")"
  [ ! -e "$joueur/Erreur.txt" ] || echec "rapport d'erreur ($joueur): $(cat "$joueur/Erreur.txt")"
  grep -aq 'Campagne__etapeRegion(): campagne 0, etape 0, resultat 0' "$trace" || echec "la carte ne reprend pas ($joueur)"
  local nom cellule
  nom=$(grep -a 'LireSauvegardes(): emplacement 1 : ' "$trace" | tail -1 | sed 's/.*emplacement 1 : //')
  cellule=$(grep -a 'Region__finMouvements(): regiment 0 en ' "$trace" | tail -1 | sed 's/.* en //')
  [ -n "$nom" ] && [ -n "$cellule" ] || echec "ni nom ni compagnie ($joueur)"
  echo "$nom $cellule"
}

# ---- The older game in slot 1; the battle made short in the player's folder.
ancien="$travail/ancien"
mkdir -p "$ancien/niveau"
sed 's/^PLUS_NMI -$/CONTRE_LA_MONTRE - 1/' "$jeu/niveau/Generique.Vbat" >"$ancien/niveau/Generique.Vbat"
grep -q '^CONTRE_LA_MONTRE' "$ancien/niveau/Generique.Vbat" || echec "conditions de bataille inattendues"
lancer "$ancien" "$travail/preparer.txt" "$travail/preparer.trace" || echec "la préparation échoue: $(tail -3 "$travail/preparer.trace")"
cp -a "$ancien/Sauvegarde/sauvegarde01" "$travail/emplacement.ancien"

# ---- The run never killed: its write steps, the new slot.
reference="$travail/reference"
cp -a "$ancien" "$reference"
lancer "$reference" "$travail/partie.txt" "$travail/reference.trace" MORVANE_TUER_A=0 ||
  echec "la partie échoue: $(tail -3 "$travail/reference.trace")"
grep -aq 'Region__Quitte(): scene 2' "$travail/reference.trace" || echec "la bataille n'a pas eu lieu"
cp -a "$reference/Sauvegarde/sauvegarde01" "$travail/emplacement.nouveau"
etapes=$(grep -ac '^Ecriture__Etape(): ' "$travail/reference.trace")
premiere=$(grep -a '^Ecriture__Etape(): ' "$travail/reference.trace" | grep -a -m1 ' zekinfo.txt$' | awk '{print $2}')
[ -n "$premiere" ] || echec "la sauvegarde n'écrit rien"
cp -a "$ancien" "$travail/temoin.ancien"
cp -a "$reference" "$travail/temoin.nouveau"
partie_ancienne=$(charger "$travail/temoin.ancien")
partie_nouvelle=$(charger "$travail/temoin.nouveau")
[ "${partie_ancienne%% *}" = ancien ] && [ "${partie_nouvelle%% *}" = nouveau ] || echec "témoins: $partie_ancienne / $partie_nouvelle"
[ "$partie_ancienne" != "$partie_nouvelle" ] || echec "les deux parties ne se distinguent pas"

# ---- One kill: $1 its number, $2 the step to stop at (0: a random instant). Writes its outcome.
essai() {
  local n=$1 etape=$2 joueur="$travail/j$1" code=0
  cp -a "$ancien" "$joueur"
  if ((etape > 0)); then
    lancer "$joueur" "$travail/partie.txt" "$joueur.partie" MORVANE_TUER_A="$etape" || code=$?
    ((code == 137)) || echec "arrêt $n: l'étape $etape n'a pas arrêté le jeu (code $code)"
  else
    # Watched through its trace: killed a random while (up to 0.2 s) after a random write step.
    local apres delai
    apres=$(awk -v g="$RANDOM$n" -v a="$premiere" -v b="$etapes" 'BEGIN { srand(g); printf "%d", a + rand() * (b - a + 1) }')
    delai=$(awk -v g="$RANDOM$n" 'BEGIN { srand(g); printf "%.3f", rand() * 0.2 }')
    (cd "$jeu/bin" && exec env MORVANE_UTILISATEUR="$joueur" MORVANE_SCRIPT="$travail/partie.txt" MORVANE_TRACE=1 \
      MORVANE_TUER_A=0 ./morvane 2>"$joueur.partie") &
    local pid=$!
    until grep -aq "^Ecriture__Etape(): $apres " "$joueur.partie" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do
      sleep 0.01
    done
    sleep "$delai"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || code=$?
  fi
  local trouve attendu
  trouve=$(charger "$joueur")
  case "$trouve" in
    "$partie_ancienne") attendu="$travail/emplacement.ancien" ;;
    "$partie_nouvelle") attendu="$travail/emplacement.nouveau" ;;
    *) echec "arrêt $n (étape $etape): ni l'ancienne partie ni la nouvelle: $trouve" ;;
  esac
  diff -r "$attendu" "$joueur/Sauvegarde/sauvegarde01" >"$joueur.diff" ||
    echec "arrêt $n (étape $etape): l'emplacement de « ${trouve%% *} » n'est pas sa partie: $(head -5 "$joueur.diff")"
  local restes
  restes=$(find "$joueur" \( -name '*.tmp' -o -name '*.old' \) -print)
  [ -z "$restes" ] || echec "arrêt $n (étape $etape): restes d'écriture: $restes"
  echo "$n $etape $code ${trouve%% *}" >"$joueur.issue"
  rm -rf "$joueur" "$joueur.partie" "$joueur.charger" "$joueur.diff"
}

# ---- The kills: steps spread from the save's first to the last, then random instants.
nombre=$((etapes - premiere + 1))
liste=()
if ((fois >= nombre)); then
  for ((e = premiere; e <= etapes; e++)); do liste+=("$e"); done
  for ((i = nombre; i < fois; i++)); do liste+=(0); done
else
  for ((i = 0; i < fois; i++)); do liste+=($((premiere + (fois > 1 ? i * (nombre - 1) / (fois - 1) : 0)))); done
fi
# A failed kill stops the others.
attendre() { wait -n || { kill $(jobs -rp) 2>/dev/null; wait; exit 1; }; }
for ((i = 0; i < ${#liste[@]}; i++)); do
  while (($(jobs -rp | wc -l) >= jobs)); do attendre; done
  essai "$i" "${liste[$i]}" &
done
while (($(jobs -rp | wc -l) > 0)); do attendre; done
issues=$(cat "$travail"/j*.issue)
[ "$(echo "$issues" | wc -l)" -eq "${#liste[@]}" ] || echec "des arrêts n'ont pas d'issue"
anciens=$(echo "$issues" | awk '$4 == "ancien"' | wc -l)
nouveaux=$(echo "$issues" | awk '$4 == "nouveau"' | wc -l)
hasard=$(echo "$issues" | awk '$2 == 0' | wc -l)
finis=$(echo "$issues" | awk '$2 == 0 && $3 == 0' | wc -l)
echo "tuer_sauvegardes: ${#liste[@]} arrêts ($((${#liste[@]} - hasard)) aux étapes $premiere à $etapes de $etapes, $hasard au hasard dont $finis après la fin), ancienne partie $anciens fois, nouvelle $nouveaux fois, toujours entière"
