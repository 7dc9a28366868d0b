/*
 * Scene__Affichage builds one frame of the scene in the back buffer. The region map or skirmish
 * preview stands alone. Otherwise the battlefield's ground, objects and effects are drawn inside a
 * Scene__DecoupeEcran, so only they reach the screen's edges, before the texts, signs, countdowns
 * and minimap that keep to the view. Several helpers advance state kept in globals on each call:
 * AstuceEtat moves 0, 1, 2 once per scene, and ImagePause and MarqueurOrdre step one animation
 * frame, so one call per frame keeps their pace. The back buffer is copied just before and just
 * after the pointer is drawn, and Scene__RetirerPointeur puts back the first copy only while the
 * buffer still equals the second.
 */
#include "scene/affichage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "battle/projectiles.h"
#include "campaign/campagne.h"
#include "campaign/carte_region.h"
#include "campaign/chateau.h"
#include "editors/information.h"
#include "foundation/ecran.h"
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"
#include "frontend/localisation.h"
#include "platform/temps.h"
#include "scene/carte_reduite.h"
#include "scene/eclairs.h"
#include "scene/meteo.h"
#include "scene/particules.h"
#include "scene/plans.h"
#include "scene/rectangle.h"
#include "scene/survol.h"
#include "scene/terrain.h"
#include "shell/requetes.h"
#include "shell/routeur.h"
#include "shell/saisie.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "shell/victoire.h"
#include "world/deroute.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/mort.h"
#include "world/objets.h"

int32_t AstuceEtat = 0;
int32_t AideChateauAffichee = 0;
uint32_t HeureBanniereChateau = 0;
int32_t ImagePause = 0;

namespace {

constexpr int POLICE_BASE = 2;
// The engagement sign stands at the view's top right from y 24 (its plaque 34 high, the pause
// sign's place under it, where no countdown shows while paused): the countdowns start below it.
constexpr int Y_SIGNE = 24, HAUTEUR_SIGNE = 34;
// 24 + 34 + 4 + 11 = 73: the first countdown's text line sits at y 73.
constexpr int Y_CHRONOMETRES = Y_SIGNE + HAUTEUR_SIGNE + 4 + 11;   // a text's top is 11 above its y

// The last frame as it was just before its pointer was drawn, and with it.
std::vector<uint16_t> ImageSansPointeur, ImageAvecPointeur;

// 0 when there is no buffer or a size is not positive; 640 by 480 gives 307200.
size_t PixelsEcran() {
    if (EcranTampon == nullptr || LargeurEcran <= 0 || HauteurEcran <= 0) return 0;
    return static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran);
}

void Pointeur() {
    const size_t n = PixelsEcran();
    // The busy animation draws a whole frame of its own: nothing to take back out.
    if (n == 0 || CurseurAttenteImage != -1) {
        // With both copies emptied, Scene__RetirerPointeur fails its size test until a frame takes
        // them again.
        ImageSansPointeur.clear();
        ImageAvecPointeur.clear();
        Curseur__Affichage();
        return;
    }
    ImageSansPointeur.assign(EcranTampon, EcranTampon + n);
    Curseur__Affichage();
    ImageAvecPointeur.assign(EcranTampon, EcranTampon + n);
}

// The right-hand signs stand against the panels' right edge, as the minimap does.
int DroiteVue() { return CarteReduite__Droite(); }
// Read after the clip is back to the view's own edges.
int BasVue() { return EcranDestination.clipBas; }

void MarqueurOrdre__Affichage() {
    // Escape leaves the marker at -1: nothing to show then.
    if (!JeuEnPause || MarqueurOrdre <= 0) return;
    // RepereX and RepereY count 24-pixel cells, so the marker keeps its world position as the view
    // scrolls.
    Sprite__Affiche(MarqueurOrdreType == 0 ? 338 : 1295, MarqueurOrdreX - RepereX * 24, MarqueurOrdreY - RepereY * 24,
                    MarqueurOrdre - 1);
    // Steps by 2 on each paused frame and ends once it reaches 25: started at 1, it shows frames
    // 0, 2, ..., 22.
    MarqueurOrdre += 2;
    if (MarqueurOrdre >= 25) {
        MarqueurOrdre = 0;
        MarqueurOrdreType = 0;
    }
}

void TextesBataille() {
    // Nothing is opened over a box already showing; the step waits for a later frame.
    if (RequesterOuvert) return;
    if (AstuceEtat == 0) {
        AstuceEtat = 1;
        const bool campagneAvancee = CampagneCourante != 0 && EtapeCampagne != 0;
        // An advanced campaign, skirmish mode 3 or a special mission skip the tip and reach the
        // pending texts in this same call.
        if (!campagneAvancee && EscarmoucheEnCours != 3 && !MissionSpecialeEnCours) {
            char fichier[64];
            std::snprintf(fichier, sizeof fichier, "..\\Texte\\Generiques\\Astuce%03d.txt", 1);
            RequesterFichier(Requester__GenreDuCamp(CampDuJoueur), fichier);
            return;   // the pending texts from the next frame on
        }
    }
    if (AstuceEtat != 1) return;
    AstuceEtat = 2;
    // Also held to NOMBRE_CONDITIONS, so a larger count never reads past the table.
    for (int i = 0; i < NbTextesBataille && i < NOMBRE_CONDITIONS; ++i) {
        const TexteBataille& t = TableTextesBataille[static_cast<size_t>(i)];
        if (t.valeur != -1 && t.texte != nullptr) RequesterFichier(t.valeur, t.texte);
    }
    for (int a = 0; a < 5; ++a)
        if (FuiteArmees[static_cast<size_t>(a)]) ArmeeEnFuite(a);
    if (PorteTrouvee && PorteOuverte) {
        // The recorded gate dies only while it is still there.
        if (ObjetPorte > 0 && ObjetPorte < NOMBRE_OBJETS && TableObjets[static_cast<size_t>(ObjetPorte)].noeudListe &&
            TableObjets[static_cast<size_t>(ObjetPorte)].ordreSecondaire < 3) {
            if (EtatGrille == 0) EtatGrille = -1;
            Objet__Mort(ObjetPorte, 2);
        }
    }
}

void BanniereChateau() {
    // The unsigned difference stays right across a tick wraparound; levels 1 to 3 take interface
    // texts 84 to 86.
    if (Temps_Ticks() - HeureBanniereChateau < 3000 && NiveauChateau >= 1 && NiveauChateau <= 3) {
        const char* titre = TexteInterface(83 + NiveauChateau);
        if (titre != nullptr) {
            // The first pass, 3 pixels right and down, lies under the second.
            Texte__AfficheAjuste(LargeurEcran / 2 + 3, 38, 0, 0, 0, 1, titre);
            Texte__AfficheAjuste(LargeurEcran / 2, 35, 200, 195, 175, 1, titre);
        }
    }
    // The help opens once, outside campaigns only.
    if (CampagneCourante == 0 && AideChateauAffichee == 0) {
        AideChateauAffichee = 1;
        RequesterAide(857, "..\\Texte\\Aide.txt");
    }
}

void SigneEngagement() {
    if (GroupeEnSelection == -1) return;
    int libres = 0, autres = 0;
    for (int i = 0; i < NombreGroupesSelectionnes && i < NOMBRE_GROUPES; ++i) {
        const int g = GroupesSelectionnes[static_cast<size_t>(i)];
        if (g < 0 || g >= NOMBRE_GROUPES) continue;
        if (TableGroupes[static_cast<size_t>(g)].engagementLibre) ++libres;
        else ++autres;
    }
    const int x = DroiteVue() - 32;
    // None free gives frame 0, all free gives frame 1, and a mix gives both side by side, with
    // frame 1 32 pixels further left.
    if (libres == 0) {
        Sprite__Affiche(88, x, Y_SIGNE, 0);
    } else if (autres == 0) {
        Sprite__Affiche(88, x, Y_SIGNE, 1);
    } else {
        Sprite__Affiche(88, x, Y_SIGNE, 0);
        Sprite__Affiche(88, DroiteVue() - 64, Y_SIGNE, 1);
    }
}

void Chronometres() {
    // Countdowns give way to the pause sign while paused.
    if (JeuEnPause || !ChronometresActifs) return;
    for (int i = 0; i < NOMBRE_CHRONOMETRES; ++i) {
        const Chronometre& c = TableChronometres[static_cast<size_t>(i)];
        if (c.duree == -1) continue;
        // The 32-bit wrapping difference is read as signed, so a start just ahead of the clock
        // gives a small negative elapsed time rather than a huge one.
        const int64_t ecoule = static_cast<int32_t>(HorlogeJeu - static_cast<uint32_t>(c.debut));
        const int32_t reste = static_cast<int32_t>(std::clamp<int64_t>(c.duree - ecoule, INT32_MIN, INT32_MAX));
        const int police = Texte__LitFonte();
        // The font and colour in use are saved and restored around each countdown.
        Texte__ChoixFonte(POLICE_BASE);
        const uint32_t couleur = Texte__LitCouleur();
        char texte[32];
        bool rouge = false;
        Chronometre__Texte(reste, c.duree, texte, sizeof texte, &rouge);
        if (rouge) Texte__Couleur(0x0000FF);
        TailleTexte t;
        Texte__Taille(texte, &t);
        // Right-aligned 20 pixels from the screen edge; the row follows the slot number, so an
        // unused slot leaves a gap.
        Texte__AfficheOmbre(LargeurEcran - t.largeur - 20, Y_CHRONOMETRES + i * t.hauteur, "%s", texte);
        Texte__Couleur(couleur);
        Texte__ChoixFonte(police);
    }
}

}  // namespace

// The red test is done in 64 bits so a large duration cannot overflow: with duree 60000 the
// threshold is 6000, and 5999 ms left is red.
void Chronometre__Texte(int32_t reste, int32_t duree, char* texte, size_t taille, bool* rouge) {
    *rouge = reste < static_cast<int64_t>(duree) * 10 / 100;
    int secondes = reste / 1000;
    if (secondes < 0) secondes = 0;
    const int minutes = secondes / 60;
    // Example: 65432 ms gives 65 s, shown as "1 : 05"; a negative rest shows "0 : 00".
    if (secondes % 60 >= 10) std::snprintf(texte, taille, "%d : %d", minutes, secondes % 60);
    else std::snprintf(texte, taille, "%d : 0%d", minutes, secondes % 60);
}

// The clip is only ever widened here, never narrowed, and the destructor puts the saved edges
// back.
Scene__DecoupeEcran::Scene__DecoupeEcran() : droite_(EcranDestination.clipDroite), bas_(EcranDestination.clipBas) {
    EcranDestination.clipDroite = std::max(droite_, LargeurEcran);
    EcranDestination.clipBas = std::max(bas_, HauteurEcran);
}

Scene__DecoupeEcran::~Scene__DecoupeEcran() {
    EcranDestination.clipDroite = droite_;
    EcranDestination.clipBas = bas_;
}

void Scene__Affichage() {
    // 1. No scene loaded.
    if (GrilleUnites == nullptr) return;
    // 2.
    PlanObjet__MargeGauche();
    // The scene drawing changes ObjetCourant, so it is put back afterwards.
    Objet* const courant = ObjetCourant;

    // 3. The region map and the skirmish preview draw the map in place of 4 to 22.
    if (ModeSceneCourant != 0 && ModeSceneCourant != 2) {
        CarteRegion__Affichage();
    } else {
        {
            // The ground and what stands on it to the screen's edges; which objects are drawn
            // (and the state their drawing keeps) is the view's whole cells' as before.
            const Scene__DecoupeEcran ecran;
            Terrain__Affichage();                                                // 4
            Particules_Affichage(PlanParticules0.data(), NombreParticules0);     // 5
            PlanObjet__MarquageVisible();                                        // 6
            MoteurAffichage__PlansObjets();
            PlanObjet__FileAffichage();
            if (NuagesActifs) Nuages__Affichage();                               // 7
            Particules_Affichage(PlanParticules1.data(), NombreParticules1);     // 8
            MarqueurOrdre__Affichage();                                          // 9
            Particules_Affichage(PlanParticules2.data(), NombreParticules2);     // 10
            ProjectileAffichage();                                               // 11
            if (ModeSceneCourant == 2) Eclair__Affichage();                      // 12
            PlanObjet__AffichageHaut();                                          // 13
            if (CasesNeige >= 81 && !JeuEnPause) Neige__Emission();              // 14
        }
        if (ModeSceneCourant == 2) TextesBataille();                             // 16
        if (ModeSceneCourant == 0) BanniereChateau();                            // 17
        InfoBulle__Affichage();                                                  // 18
        if (JeuEnPause) Sprite__Affiche(608, DroiteVue() - 32, 62, ImagePause);  // 19
        // Advances every frame, paused or not, wrapping from 32 to 0.
        if (++ImagePause >= 33) ImagePause = 0;
        SigneEngagement();                                                       // 20
        Chronometres();                                                          // 21
        if (CarteReduiteVisible) {                                               // 22
            // Here the overlay is rebuilt only while paused.
            if (JeuEnPause) CarteReduite_MiseAJour();
            CarteReduite_Affichage();
        }
    }
    ObjetCourant = courant;

    if (ModeSceneCourant != 1) CadreSelection__Affichage();                      // 24
    // The log sits 104 pixels above the view's bottom and ages after being drawn.
    Messages_Affichage(6, BasVue() - 104, 5);                                    // 25
    Messages_Vieillissement(2);
    PanneauInfo__Affichage();                                                    // 26
    // The pointer copies are taken only while the message box is closed and the cursor shown.
    if (BoiteMessageFermee == 1 && CurseurMasque == 0) Pointeur();               // 27
    if (InformationActive) InformationAffichage();                               // 28
}

bool Scene__RetirerPointeur() {
    const size_t n = PixelsEcran();
    // A different size, as after a resolution change, or any pixel drawn since that frame leaves
    // the buffer untouched.
    if (n == 0 || ImageAvecPointeur.size() != n || !std::equal(ImageAvecPointeur.begin(), ImageAvecPointeur.end(), EcranTampon))
        return false;
    std::copy(ImageSansPointeur.begin(), ImageSansPointeur.end(), EcranTampon);
    return true;
}
