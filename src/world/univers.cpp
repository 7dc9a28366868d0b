/*
 * Sets up and tears down the world of one scene: the castle (mode 0), the region map (1), a battle
 * (2) or a skirmish (3). ChargeRegion resets the per-scene state in numbered steps, then calls
 * UniversCreation. UniversCreation allocates the grids and loads the level chosen by
 * ModeSceneCourant. Region__Quitte does the reverse: it picks the next scene from MorvaneCode,
 * gives back every object and group, frees the lists and calls UniversDestruction. Univers__Vider
 * and Univers__RechargeNiveau empty and reload a level while keeping the grids allocated. Several
 * functions write their level path into the shared CheminTampon before loading.
 */
#include "world/univers.h"

#include <cstddef>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "battle/impacts.h"
#include "battle/joueur_evenements.h"
#include "battle/occupation.h"
#include "battle/projectiles.h"
#include "battle/simulation.h"
#include "battle/sorts_actions.h"
#include "campaign/campagne.h"
#include "campaign/chateau.h"
#include "campaign/region.h"
#include "campaign/variables.h"
#include "foundation/bornes.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/journal.h"
#include "foundation/objetsgfx.h"
#include "foundation/son.h"
#include "foundation/texte.h"
#include "frontend/escarmouche.h"
#include "platform/blitter.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/temps.h"
#include "scene/carte_reduite.h"
#include "scene/eau.h"
#include "scene/eclairs.h"
#include "scene/meteo.h"
#include "scene/affichage.h"
#include "platform/son.h"
#include "scene/palettes.h"
#include "scene/particules.h"
#include "scene/particules_effets.h"
#include "scene/survol.h"
#include "scene/terrain.h"
#include "shell/chefs.h"
#include "shell/curseur.h"
#include "shell/demarrage.h"
#include "shell/orateurs.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "shell/victoire.h"
#include "world/batiments.h"
#include "world/deroute.h"
#include "world/effondrement.h"
#include "world/experience.h"
#include "world/gestion_objets.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/jetons.h"
#include "world/mort.h"
#include "world/niveau.h"
#include "world/objets.h"

// Bytes per screen row at two bytes per pixel; Ecran__Geometrie derives this and the fields below
// from the screen size.
int32_t PasEcranOctets = 0;
int32_t PasEcranDemi = 0;
int32_t PasEcranQuart = 0;
int32_t TuilesVisiblesX = 0;
int32_t TuilesVisiblesY = 0;
int32_t CasesVisiblesX = 0;
int32_t CasesVisiblesY = 0;
int32_t DefilementMaxX = 0;
int32_t DefilementMaxY = 0;
int32_t NombreCasesVisibles = 0;
int32_t LargeurLigneEcran = 0;
// Row offsets of the 128-cell-wide map, filled as 128 * y by Ecran__Geometrie.
std::array<int32_t, 128> DecalageLignes{};
// Path buffer shared by every level load here; each load overwrites it.
char CheminTampon[1024] = {};
// Light level for each hour, all 31 until LireIntensite reads a complete, valid file.
std::array<int32_t, 24> TableIntensite{31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31,
                                       31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31};
uint32_t HeureDebutBataille = 0;


namespace {

const char* const OU_CREATION = "UniversCreation()";
constexpr int MAITRE_REPERE = 130;

// The placeholder whose index 1 marks water, lava and impassable cells; its own cell is left empty.
void CreerRepere() {
    // Created before NiveauChargement in every mode that calls this, so it is born ahead of the
    // level's own objects; the group index is not needed.
    const int g = Groupe___Creation(MAITRE_REPERE, ARMEE_REPERE, 1, 1, 1, 1, 1);
    (void)g;
    // The cell at 1,1 is cleared so the placeholder blocks no real unit there.
    Univers__EffaceCaseUnites(1, 1);
}

void NiveauChateauCourant() {
    static const char* const Camps[] = {"E", "J", "L", "MV"};
    // CampDuJoueur indexes Camps, so a value outside 0..3 is reported and nothing is loaded.
    if (CampDuJoueur < 0 || CampDuJoueur > 3) {
        Erreur_Question(OU_CREATION, "Le CampDuJoueur est incorrect : %d", CampDuJoueur);
        return;
    }
    // A castle level outside 1..3 loads nothing, silently. Example: camp 1, level 2 gives
    // "..\niveau\Chateau\J_Chateau2.mv".
    if (NiveauChateau < 1 || NiveauChateau > 3) return;
    std::snprintf(CheminTampon, sizeof CheminTampon, "..\\niveau\\Chateau\\%s_Chateau%d.mv", Camps[CampDuJoueur],
                  NiveauChateau);
    NiveauChargement(CheminTampon);
}

}  // namespace

// 24 light levels, one an hour; a missing or short file, or a level out of its range, keeps the
// table as it was.
void LireIntensite() {
    static constexpr Borne INTENSITE{"intensité", 0, 31};
    const char* chemin = "..\\ini\\intensite.txt";
    FILE* f = Fichier_Ouvrir(chemin, "rt");
    if (f == nullptr) {
        Avertissement("ChargeRegion()", "Fichier absent : %s", chemin);
        return;
    }
    FermetureFlux fermeture{f};
    LecteurJetons l(f);
    // The file is read at every scene start: the same fault is reported the first time only.
    static std::string dernier;
    char texte[1400];
    const auto signaler = [&] {
        if (dernier != texte) {
            Trace_Debogueur((std::string("ChargeRegion(): ") + texte).c_str());
            Avertissement("ChargeRegion()", "%s", texte);
        }
        dernier = texte;
    };
    // Values go into a local table first, so a read that stops part way leaves TableIntensite as
    // it was.
    std::array<int32_t, 24> table{};
    for (size_t heure = 0; heure < table.size(); ++heure) {
        int lu = 0;
        if (!l.Entier(&lu)) {
            // Separates an early end of file (reporting how many of the 24 were read) from a token
            // that is not a number (showing up to 40 characters of it).
            if (l.Fin())
                std::snprintf(texte, sizeof texte, "Fichier incomplet : %d nombres attendus, %d lus%s",
                              static_cast<int>(table.size()), static_cast<int>(heure), Fichier_LieuFlux(f, chemin, true).texte);
            else
                std::snprintf(texte, sizeof texte, "Nombre attendu pour l'heure %d : %.40s%s", static_cast<int>(heure),
                              l.Texte(), Fichier_LieuFlux(f, chemin).texte);
            signaler();
            return;
        }
        if (!INTENSITE.Contient(lu)) {
            std::snprintf(texte, sizeof texte, "%s, heure %d%s", Borne__Texte(INTENSITE, lu).texte, static_cast<int>(heure),
                          Fichier_LieuFlux(f, chemin).texte);
            signaler();
            return;
        }
        table[heure] = lu;
    }
    dernier.clear();
    // Only a read of all 24 values in range reaches this copy.
    TableIntensite = table;
}

namespace {

// The player's armies copied from one folder to the other: the header, then every regiment it lists.
void CopierArmees(const char* de, const char* vers) {
    // 128-byte paths; snprintf truncates longer folder names instead of overflowing.
    char source[128], destination[128];
    std::snprintf(source, sizeof source, "%s\\entete_armee.txt", de);
    std::snprintf(destination, sizeof destination, "%s\\entete_armee.txt", vers);
    // With no header in the source folder nothing is copied and nothing is reported.
    if (!Fichier_Existe(source)) return;
    if (!Fichier_Copier(source, destination, true)) {
        Erreur_Question("ChargeRegion()", "Copie impossible : %s vers %s", source, destination);
        return;
    }
    int n = 0;
    if (FILE* f = Fichier_Ouvrir(source, "rt")) {
        // The regiment count comes from the header's "nbRegiments" entry; if it does not parse, n
        // is 0 and only the header is copied.
        if (std::fscanf(f, " nbRegiments %d", &n) != 1) n = 0;
        std::fclose(f);
    }
    // A negative count or one above REGIMENTS_REGION is clamped, so the loop never asks for files
    // outside 0..REGIMENTS_REGION-1.
    n = std::clamp(n, 0, REGIMENTS_REGION);
    for (int i = 0; i < n; ++i) {
        std::snprintf(source, sizeof source, "%s\\regiment%d.txt", de, i);
        std::snprintf(destination, sizeof destination, "%s\\regiment%d.txt", vers, i);
        // A failed regiment copy is reported and the remaining regiments are still copied.
        if (!Fichier_Copier(source, destination, true))
            Erreur_Question("ChargeRegion()", "Copie impossible : %s vers %s", source, destination);
    }
}

}  // namespace

// Example for 640x480: row 1280 bytes, half 640, quarter 320; 13x10 tiles of 48 px, so 26x20 cells
// of 24 px; clip 624x480; scroll limits 102 and 108; 520 visible cells.
void Ecran__Geometrie(int largeur, int hauteur) {
    LargeurEcran = largeur;
    HauteurEcran = hauteur;
    PasEcranOctets = largeur * 2;
    PasEcranDemi = PasEcranOctets / 2;
    PasEcranQuart = PasEcranOctets / 4;
    TuilesVisiblesX = largeur / 48;
    TuilesVisiblesY = hauteur / 48;
    CasesVisiblesX = TuilesVisiblesX * 2;
    CasesVisiblesY = TuilesVisiblesY * 2;
    EcranDestination.clipGauche = 0;
    EcranDestination.clipHaut = 0;
    EcranDestination.clipDroite = CasesVisiblesX * 24;
    EcranDestination.clipBas = CasesVisiblesY * 24;
    // The map is 128 cells on a side, so the scroll stops once the last visible column or row
    // reaches its edge.
    DefilementMaxX = 128 - CasesVisiblesX;
    DefilementMaxY = 128 - CasesVisiblesY;
    NombreCasesVisibles = CasesVisiblesX * CasesVisiblesY;
    LargeurLigneEcran = largeur;
    EcranDestination.pixels = EcranTampon;
    EcranDestination.pasPixels = largeur;
    EcranDestination.hauteurPixels = hauteur;
    std::copy(std::begin(BLITTER_FORMAT_555), std::end(BLITTER_FORMAT_555), EcranDestination.format);
    for (int y = 0; y < 128; ++y) DecalageLignes[y] = 128 * y;
}

void Moteur__Initialisation() {
    std::memset(CheminTampon, 0, sizeof CheminTampon);
    Ecran__Geometrie(LargeurEcran, HauteurEcran);
}

// Pops nodes until the list is empty; a null pointer or an already null list does nothing.
void Liste__Vider(NoeudEntier** liste) {
    if (liste == nullptr || *liste == nullptr) return;
    while (!Liste__Vide(*liste)) Liste__Depiler(liste);
}

int UniversCreation() {
    Univers__AlloueGrilles();
    Univers__AlloueGrillesBatiments();
    // The previous altitude grid is deleted first, so calling this again does not leak; the new
    // one is zero-initialized by the trailing ().
    delete[] GrilleAltitude;
    GrilleAltitude = new int32_t[COTE_ALTITUDE * COTE_ALTITUDE * 4]();
    Nuages__Initialisation();
    Particules_Initialisation();
    ObjetsGroupes__Initialisation();
    ObjetFortification = 0;

    // Mode 1 loads the region's own file; modes 0, 2 and 3 create the placeholder first. A battle
    // in skirmish game mode 3 loads the skirmish map, otherwise a special mission or the region's
    // level.
    switch (ModeSceneCourant) {
        case 1:
            std::snprintf(CheminTampon, sizeof CheminTampon, "%s.mv", Chemin__Region());
            NiveauChargement(CheminTampon);
            break;
        case 2:
            CreerRepere();
            if (ModeJeuCourant == 3) {
                // A null skirmish map is passed as an empty path rather than null.
                NiveauChargement(CarteEscarmouche ? CarteEscarmouche : "");
            } else if (MissionSpecialeEnCours) {
                std::snprintf(CheminTampon, sizeof CheminTampon, "..\\Campagnes\\Specials\\%s.mv", NomMissionSpeciale());
                NiveauChargement(CheminTampon);
            } else {
                std::snprintf(CheminTampon, sizeof CheminTampon, "%s", RegionNomFichierNiveau());
                NiveauChargement(CheminTampon);
            }
            break;
        case 3:
            CreerRepere();
            NiveauChargement(CarteEscarmouche ? CarteEscarmouche : "");
            break;
        case 0:
            CreerRepere();
            NiveauChateauCourant();
            break;
        default: break;
    }
    // The result of the map allocation is what UniversCreation returns.
    return Univers__AlloueCartes();
}

// Gives back every live object (with its path) and every active group, and clears the counts and
// the current object and group. The lists themselves are the caller's.
static void Univers__RendreObjetsEtGroupes() {
    TemporisationMort__Vidage();
    // Each pass reads the list's head again, so the loop ends only because Objet__Liberation
    // removes that object from ListeObjetsVivants.
    while (ListeObjetsVivants && !Liste__Vide(ListeObjetsVivants)) {
        const int i = Liste__Valeur(ListeObjetsVivants);
        // The path is given back before the slot itself is freed.
        Objet__LibereTrajet(i);
        Objet__Liberation(i);
    }
    while (ListeGroupesActifs && !Liste__Vide(ListeGroupesActifs)) Groupe__Liberation(Liste__Valeur(ListeGroupesActifs));
    NombreObjetsMorts = 0;
    NombreObjets = 0;
    NombreGroupes = 0;
    GroupeEnSelection = -1;
    NombreGroupesSelectionnes = 0;
    ObjetCourant = nullptr;
    GroupeCourant = nullptr;
}

// Empties the world but keeps every allocation, so Univers__RechargeNiveau can load a level into
// the same grids.
void Univers__Vider() {
    ProjectileViderListe();
    EffetImpactViderTable();
    Conditions_Liberation();
    Univers__RendreObjetsEtGroupes();
    if (ListeObjetsMorts) Liste__Vider(&ListeObjetsMorts);
    Univers__EffaceGrilles();
    Univers__EffaceGrillesBatiments();
    if (GrilleAltitude) std::fill(GrilleAltitude, GrilleAltitude + COTE_ALTITUDE * COTE_ALTITUDE * 4, 0);
    Niveau__LiberationTuiles();
}

void Univers__RechargeNiveau(const char* fichier) {
    Nuages__Initialisation();
    Particules_Initialisation();
    ObjetFortification = 0;
    // The placeholder is created again because Univers__RendreObjetsEtGroupes gave it back along
    // with every other object.
    CreerRepere();
    NiveauChargement(fichier);
}

void UniversDestruction() {
    Univers__LibereCartes();
    Univers__LibereGrilles();
    Univers__LibereGrillesBatiments();
    delete[] GrilleAltitude;
    // Nulled so UniversCreation's delete[] or a second destruction does not free it twice.
    GrilleAltitude = nullptr;
    Niveau__LiberationTuiles();
}

void ChargeRegion() {
    // 1. A clean slate.
    Curseur__Masquer();
    Ecran__Geometrie(LargeurEcran, HauteurEcran);
    SimulationCompteur = 0;
    TemporisationMortNbr = 0;
    // Every chronometer is set to -1, -1.
    for (Chronometre& c : TableChronometres) c = Chronometre{-1, -1};
    GroupesSelection__RAZ();
    CD__Volume(VolumeMusique);
    EffetImpactViderTable();
    FuiteArmeeDemandee.fill(0);
    ArmeeEnFuiteFiltre = -1;
    DelaiDeclenchementIA = 0;
    JeuEnPause = 0;
    JoueurBatiments = -1;
    EtatGrille = 0;
    Experience__InitialisationTable2();
    Maitre__OublierNomsAffiches();
    FonduNiveau = 0;
    TremblementAmplitude = 0;
    // The last scene's light is no light of this one: a decor takes its first shade from the first
    // frame's grid.
    GrilleLumiere.clear();

    // 2. Music.
    switch (ModeSceneCourant) {
        // The castle plays track 12 plus the player's camp, the region map track 2, and a battle a
        // random track from 2 to 15.
        case 0: CD__Joue(12 + CampDuJoueur); break;
        case 1: CD__Joue(2); break;
        case 2: CD__Joue(Hasard_Visuel() % 14 + 2); break;
        default: break;
    }

    // 3. Sprites are loaded again on first use; the clocks start now.
    ObjetsGfx_LiberationSprites();
    VerificationArmee = 0;
    CurseurAttenteImage = -1;
    HorlogeJeu = Temps_Ticks();
    Vent__RazChronos();
    Eclair__Liberation();
    HeureBanniereChateau = HorlogeJeu;
    AstuceEtat = 0;
    ChronometresActifs = 0;
    FlashDestruction = 0;

    // 4, 5. The conditions, the projectiles, the world and its level.
    Conditions_Initialisation();
    ChargementSprite();
    Effets_Chargement();
    Effets_AdressesScene();
    ProjectileRazQueue();
    // A busy frame between the loading steps.
    Curseur__Animation();
    EauInit("..\\sprite\\Eau.spr", "..\\sprite\\EauDeformation.spr");
    Curseur__Animation();
    LaveInit("..\\sprite\\Lave.spr", "..\\sprite\\LaveDeformation.spr");
    Curseur__Animation();
    Eau__Animation();
    Lave__Animation();
    Curseur__Animation();
    // The level loads only after the sprites, effects, water and lava it uses are ready.
    UniversCreation();

    // 6, 7.
    LireIntensite();
    // Two bytes per pixel, matching PasEcranOctets.
    if (EcranTampon) std::memset(EcranTampon, 0, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
    // The sky settles.
    for (int i = 0; i < 32; ++i) {
        Heure__Evolution();
        Nuages__Deplacement();
    }

    // 8. The campaign step on the region map.
    bool saisieFixee = false;
    if (ModeSceneCourant == 1) {
        // Returns 1 when a new campaign is to be chosen, 3 for the next region and 2 to leave the
        // game loop; the step is rerun until it returns neither 1 nor 3.
        EtatBoucleJeu = Campagne__etapeRegion();
        // A new campaign or the next region is prepared by the step again (it may be won at once).
        while (EtatBoucleJeu == 1 || EtatBoucleJeu == 3) {
            if (EtatBoucleJeu == 1) {
                ObjetsGfx_LiberationSprites();
                CampagneCourante = ChoixCamp();
                // The leaders start again, the hero at their head, as for a campaign begun from the menu.
                for (Chef& c : TableChefs) c = Chef{};
                // Leader 0 is given master 5 after the table is reset.
                TableChefs[0].maitre = 5;
                Campagne__CopieFichiers(CampagneCourante);
                EtapeCampagne = 0;
            } else {
                ChargeRegion__armee();
            }
            EtatPassageBataille = 0;
            EtatBoucleJeu = Campagne__etapeRegion();
        }
        // Leaving from the region step: saisieFixee stops steps 12 and 13 from clearing the
        // SaisieValidee set here.
        if (EtatBoucleJeu == 2) {
            EtapeCampagne = 0;
            MorvaneCode = 1;
            SaisieValidee = 1;
            saisieFixee = true;
        }
    }

    // 9. The terrain set: the region's picture cut in tiles, or the battle's.
    if (ModeSceneCourant == 1) {
        char carte[64];
        std::snprintf(carte, sizeof carte, "..\\sprite\\region\\Carte%d", Region__Courante());
        // The region's terrain is loaded only when the step left EtatBoucleJeu at 0.
        if (EtatBoucleJeu == 0) Terrain__Chargement(carte, 520);
    } else {
        Terrain__Chargement("..\\spredit\\moteur\\matiere1", 676);
    }

    // 10. The enemy armies of a region battle.
    if (ModeSceneCourant == 2 && !MissionSpecialeEnCours) RegionChargerArmeesEnnemies();

    // 11.
    GroupeEnSelection = -1;
    NombreGroupesSelectionnes = 0;
    for (int n = 730; n <= 734; ++n) ObjetGfx_Ombre(n, 20);
    Texte__Couleur(0xFFFFFF);
    if (ModeSceneCourant != 1) CarteReduite_Creation();
    // Skirmish variables are used for a skirmish scene or for any scene in skirmish game mode.
    if (ModeSceneCourant == 3 || ModeJeuCourant == 3) Variables__chargerEscarmouche();
    else Variables__charger();
    Batiments__chargerCatalogue();
    Scene__InitialisationVariables();
    Messages_Initialisation();

    // 12. A battle starts now.
    if (ModeSceneCourant == 2) {
        HeureDebutBataille = HorlogeJeu;
        IAActive = 0;
        // A battle clears the end request unless step 8 fixed it.
        if (!saisieFixee) SaisieValidee = 0;
    }
    // The end request of the battle just left must not end the region map it returns to.
    if (ModeSceneCourant == 1 && !saisieFixee) SaisieValidee = 0;
    // Nor the region map's request for the castle end the castle.
    if (ModeSceneCourant == 0 && CampagneCourante != 0) SaisieValidee = 0;

    // 13. The castle keeps its own copy of the armies.
    if (ModeSceneCourant == 0) {
        // Entering the castle copies the working armies in; Region__Quitte copies them back when
        // mode 0 ends.
        CopierArmees("..\\tmp\\Joueur0", "..\\armees\\Joueur0");
        GrillePresente = 0;
        PorteTrouvee = 1;
        EtatGrille = 0;
        FortificationDetruite = 0;
    }

    // 14, 15.
    if (JoueurBatiments != -1) Batiments__AttributionJoueur();
    // Taken after the level's objects are born, so the totals start from the counts at the start
    // of the scene.
    TotalUnitesAmies = NbUnitesAmies;
    TotalUnitesEnnemies = NbUnitesEnnemies;
    NbUnitesAmiesPrecedent = NbUnitesAmies;
    NbUnitesEnnemiesPrecedent = NbUnitesEnnemies;
    ExperienceBatailleJoueur = 0;
    SortsLancesJoueur = AttaquesJoueur = AttaquesAvantageJoueur = CreaturesInvoqueesJoueur = 0;
    ResultatBataille = -1;
    // Loaded: the arrow again.
    CurseurAttenteImage = -1;
}

// Closes the current scene and returns the MorvaneCode that selects the next one.
int Region__Quitte() {
    // 1.
    const int32_t mode = ModeSceneCourant;
    {
        // For whoever watches the debugger output: how long the scene ran.
        char ligne[96];
        std::snprintf(ligne, sizeof ligne, "Region__Quitte(): scene %d, %d passes", mode, CompteurTours);
        Trace_Debogueur(ligne);
    }
    FonduNiveau = 0;
    TremblementAmplitude = 0;
    Curseur__Masquer();
    ProjectileViderListe();
    EffetImpactViderTable();

    // 2. The end of a skirmish.
    if (ModeJeuCourant != -1 && VerificationArmee == 1) {
        ModeJeuCourant = -1;
        Escarmouche__Liberation();
        delete[] CarteEscarmouche;
        CarteEscarmouche = nullptr;
        EscarmoucheConfirmee = 0;
        VerificationArmee = 0;
    } else {
        VerificationArmee = 1;
    }

    // 3.
    CD__Joue(2);
    ObjetsGfx_LiberationSprites();
    // Only a battle scene has conditions, lightning and a reduced map to free here.
    if (mode == 2) {
        Conditions_Liberation();
        Eclair__Liberation();
        CarteReduite_Liberation();
    }

    // 4. The next scene.
    switch (MorvaneCode) {
        case 1:
        case 3:
        case 5:
            ModeSceneCourant = 1;
            MorvaneCode = 2;
            break;
        case 2:
            if (ChargementSauvegarde) {
                ModeSceneCourant = 1;
                MorvaneCode = 2;
            } else {
                ModeSceneCourant = 2;
                MorvaneCode = 3;
            }
            break;
        case 4:
            ModeSceneCourant = 0;
            MorvaneCode = 5;
            break;
        case 7: MorvaneCode = 1; break;
        default: break;
    }

    // 5. Every object, group and list of the world; objects are given back with their paths.
    Univers__RendreObjetsEtGroupes();
    for (NoeudEntier** liste : {&ListeObjetsMorts, &ListeGroupesLibres, &ListeGroupesActifs, &ListeObjetsLibres,
                                &ListeObjetsVivants})
        Liste__Liberer(liste);
    Messages_Liberation();
    Terrain__Liberation();
    UniversDestruction();
    Eau__Liberation();

    // 6. The castle's copy of the armies goes back to the working copy.
    if (mode == 0) CopierArmees("..\\armees\\Joueur0", "..\\tmp\\Joueur0");

    // 7. Leaving the in-game loop.
    if (EtatBoucleJeu == 2) {
        MorvaneCode = 6;
        SaisieValidee = 1;
        RoutageOn = 1;
    }
    return MorvaneCode;
}
