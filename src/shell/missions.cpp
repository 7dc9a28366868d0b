/*
 * Runs the special-missions mode from the main menu. It reads the mission names from the list file
 * into a fixed table and points the scene start's name list at them. It then shows the opening
 * picture and the mission requester, whose answers can move the chosen mission on. After that it
 * starts the scene and runs the in-game loop with the frame dispatch, then tears the scene down
 * and goes back to 640 x 480. Quitter sets the flags that hand control back to the router on both
 * exit paths. Scene__InitialisationVariables rebuilds a battle's gate and building-zone state from
 * the unit grid.
 */
#include "shell/missions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "battle/occupation.h"
#include "campaign/campagne.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers_refuses.h"
#include "frontend/localisation.h"
#include "platform/fichiers.h"
#include "shell/demarrage.h"
#include "shell/images.h"
#include "shell/requetes.h"
#include "shell/saisie.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "shell/victoire.h"
#include "world/descriptions.h"
#include "world/grilles.h"
#include "world/niveau.h"
#include "world/objets.h"
#include "world/univers.h"

char ListeMissionsSpeciales[NOMBRE_MISSIONS_MAXI + 1][TAILLE_NOM_MISSION] = {};
int32_t NbMissionsSpeciales = 0;
// An alias of MissionSpecialeChoisie, not a copy: the mission requester's group-0 answer steps
// that variable, and the battle started here reads it through this name.
int32_t& MissionCourante = MissionSpecialeChoisie;

namespace {

const char* const OU_MISSIONS = "MissionsSpeciales()";
const char* const FICHIER_LISTE = "..\\Campagnes\\Specials\\ListeDesMissions.txt";

// These are the only five master types counted as gates when the grid is scanned.
bool EstPorte(int32_t maitre) {
    return maitre == 411 || maitre == 451 || maitre == 490 || maitre == 529 || maitre == 568;
}

// Both the empty-list path and the normal end of MissionsSpeciales call this, so the router and
// the in-game loop always see the mode as over.
void Quitter() {
    RoutageOn = 1;
    EtatBoucleJeu = 1;
    MorvaneCode = 6;
    SaisieValidee = 1;
    MissionSpecialeEnCours = 0;
}

}  // namespace

int MissionsSpeciales__Liste() {
    std::string texte;
    FichiersRefuses__Fatal(OU_MISSIONS, FICHIER_LISTE);
    if (!Fichier_LireTexte(FICHIER_LISTE, &texte)) Erreur_Fatale(OU_MISSIONS, "%s: fichier non trouvé!", FICHIER_LISTE);
    NbMissionsSpeciales = 0;
    size_t i = 0;
    for (;;) {
        while (i < texte.size() && std::isspace(static_cast<unsigned char>(texte[i]))) ++i;
        if (i >= texte.size()) break;
        const size_t debut = i;
        while (i < texte.size() && !std::isspace(static_cast<unsigned char>(texte[i]))) ++i;
        // The check comes before the store, so the error fires on the first word past the table's
        // capacity, with that word's rank in the message.
        if (NbMissionsSpeciales >= NOMBRE_MISSIONS_MAXI)
            Erreur_Fatale(OU_MISSIONS, "Le nombre de missions maxi est atteint : %d", NbMissionsSpeciales + 1);
        // A word longer than a row is cut to TAILLE_NOM_MISSION - 1 characters so the terminating
        // NUL always fits.
        const size_t n = std::min<size_t>(i - debut, TAILLE_NOM_MISSION - 1);
        char* nom = ListeMissionsSpeciales[NbMissionsSpeciales];
        std::memcpy(nom, texte.data() + debut, n);
        nom[n] = 0;
        // The scene start finds the level by the chosen mission's name.
        NomsMissionsSpeciales[static_cast<size_t>(NbMissionsSpeciales)] = nom;
        ++NbMissionsSpeciales;
    }
    // Entries left over from a longer list read earlier are nulled, so no name from that list
    // stays in use.
    for (size_t k = static_cast<size_t>(NbMissionsSpeciales); k < NomsMissionsSpeciales.size(); ++k)
        NomsMissionsSpeciales[k] = nullptr;
    return NbMissionsSpeciales;
}

void MissionsSpeciales() {
    MorvaneCode = 1;
    ModeSceneCourant = 2;
    MissionSpecialeEnCours = 1;
    MissionCourante = 0;
    // A result left by an earlier battle would end this mission on its first turn.
    ResultatBataille = -1;
    if (EcranTampon) std::memset(EcranTampon, 0, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
    if (MissionsSpeciales__Liste() == 0) {
        Avertissement(OU_MISSIONS, "%s : aucune mission", FICHIER_LISTE);
        Quitter();
        return;
    }
    MissionsSpeciales__Image("..\\images\\Ima_0016.tga", 1000);
    RequesterFichierMission(855, "..\\Texte\\Specials\\Mission1.txt");
    if (!QuitterJeu) {
        // The list holds at least one name here, so the range is valid: with 3 missions, any index
        // ends up in 0..2.
        MissionCourante = std::clamp(MissionCourante, 0, NbMissionsSpeciales - 1);
        std::snprintf(TitreBataille, sizeof TitreBataille, "%s", TexteInterface(131));
        // The same scene start and battle counters as a battle the router starts.
        Scene__Demarrage();
        // The battle opens on the player's army, as a skirmish does.
        Vue__CentrageArmee(0);
        CompteursBataille();
        // Quitter sets these to 1; they are cleared so the loop runs until the dispatch ends it.
        RoutageOn = 0;
        EtatBoucleJeu = 0;
        SaisieValidee = 0;
        BoucleJeu(TrameAiguillage);
    }
    // A quit leaves the scene standing: it is torn down here.
    Scene__Demontage();
    Particules__Fin();
    Ecran_ModeVideo(640, 480);
    Quitter();
}

void Scene__InitialisationVariables() {
    ZoneBatimentsPresente = 0;
    PortePassable = 0;
    // The zone starts inverted (left and top at 127, right and bottom at 0), so the first
    // building's min and max replace both edges.
    ZoneBatimentsX = ZoneBatimentsY = 127;
    ZoneBatimentsDroite = ZoneBatimentsBas = 0;
    ZoneBatimentsLargeur = ZoneBatimentsHauteur = 0;
    PorteTrouvee = 0;
    PorteX = PorteY = 0;
    ObjetPorte = 0;
    ArmeePorte = -1;   // no gate opened yet in this battle
    BrecheOuverte = 0;
    if (GrilleUnites == nullptr) return;
    for (int y = 0; y < TAILLE_UNIVERS; ++y)
        for (int x = 0; x < TAILLE_UNIVERS; ++x) {
            const int32_t i = GrilleUnites[x + TAILLE_UNIVERS * y];
            if (i <= 0 || i >= NOMBRE_OBJETS) continue;
            const Objet& o = TableObjets[static_cast<size_t>(i)];
            if (EstPorte(o.typeMaitre)) {
                PorteTrouvee = 1;
                PorteX = o.x;
                PorteY = o.y;
                // The closed gate is the object made right after its building.
                ObjetPorte = i + 1 < NOMBRE_OBJETS ? i + 1 : 0;
            }
            if (o.classe != 25 || o.typeMaitre == 157) continue;
            ZoneBatimentsPresente = 1;
            // The footprint of its building description in the third orientation.
            int32_t largeur = 0, hauteur = 0;
            // A master type out of range gives a zero footprint, so the max below keeps o.x and
            // o.y: for example, x = 10 with width 3 gives a right edge of 12.
            if (o.typeMaitre >= 0 && o.typeMaitre < NOMBRE_DESCRIPTIONS) {
                largeur = DescriptionsBatimentG[static_cast<size_t>(o.typeMaitre)].largeur;
                hauteur = DescriptionsBatimentG[static_cast<size_t>(o.typeMaitre)].hauteur;
            }
            ZoneBatimentsX = std::min(ZoneBatimentsX, o.x);
            ZoneBatimentsY = std::min(ZoneBatimentsY, o.y);
            ZoneBatimentsDroite = std::max({ZoneBatimentsDroite, o.x, o.x + largeur - 1});
            ZoneBatimentsBas = std::max({ZoneBatimentsBas, o.y, o.y + hauteur - 1});
            ZoneBatimentsLargeur = ZoneBatimentsDroite - ZoneBatimentsX;
            ZoneBatimentsHauteur = ZoneBatimentsBas - ZoneBatimentsY;
        }
}
