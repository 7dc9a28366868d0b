#include "campaign/carte_region.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/armee.h"
#include "campaign/chargement_armees.h"
#include "campaign/formation.h"
#include "campaign/lieux_uniques.h"
#include "campaign/region.h"
#include "campaign/region_chemin.h"
#include "campaign/zone_region.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/listes.h"
#include "foundation/majuscules.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/sprites.h"
#include "foundation/texte.h"
#include "foundation/tuiles.h"
#include "platform/fichiers.h"
#include "platform/texte.h"
#include "scene/affichage.h"
#include "scene/meteo.h"
#include "scene/palettes.h"
#include "scene/plans.h"
#include "scene/terrain.h"
#include "shell/curseur.h"
#include "shell/cycles.h"
#include "shell/requetes.h"
#include "shell/routeur.h"
#include "shell/saisie.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/objets.h"
#include "world/univers.h"

int32_t FinTourEnCours = 0, PlacementRegimentsOuvert = 0, FormationRegionOuverte = 0, PlacementConfirme = 0;
int32_t DecalagePanneauBoutons = 0;
int32_t AnimBoutonFinTour = 10, AnimBoutonChateau = 10, AnimBoutonOrdre1 = 10, AnimBoutonOrdre2 = 10,
        AnimBoutonOrdre3 = 10;
int32_t DeplacementsRegionAutorises = 0;
int32_t LongueurCheminEnCours = -1;

namespace {

constexpr int FAMILLE_REGIMENT = 23;
constexpr int GFX_FOND = 711, GFX_BOUTONS = 620, GFX_VISITE = 1224, GFX_VERROU = 1225, GFX_POINTEUR = 19;
constexpr int TUILES_X = 13, TUILES_Y = 10, TUILES_REGION = 520;
// The top of the line under the regiment's panel that says a camp or a forced march.
constexpr int ETAT_Y = 54;

// The locked sites' messages are shown once per press of the button.
bool MessagesMontres = false;

bool Dans(int x0, int x1, int y0, int y1) {
    const int d = DecalagePanneauBoutons;
    return SourisX >= x0 + d && SourisX < x1 + d && SourisY >= y0 + d && SourisY < y1 + d;
}

// The buttons' areas at the lower right, for their clicks and their tips alike.
struct ZoneBouton {
    int x0, x1, y0, y1;
};
constexpr ZoneBouton BOUTON_FIN_TOUR{561, 615, 411, 466}, BOUTON_CHATEAU{589, 616, 363, 401},
    BOUTON_CAMPER{549, 573, 376, 403}, BOUTON_MARCHE{527, 547, 403, 425}, BOUTON_ORDRE3{526, 543, 441, 457};
bool Dans(const ZoneBouton& z) { return Dans(z.x0, z.x1, z.y0, z.y1); }

// The live object of family f standing on region cell (x, y), or null.
Objet* ObjetCase(int x, int y, int famille) {
    if (x < 0 || x >= REGION_LARGEUR || y < 0 || y >= REGION_HAUTEUR) return nullptr;
    const int n = Univers__CaseUnites(x, y);
    if (n < 1 || n >= NOMBRE_OBJETS) return nullptr;
    Objet& o = TableObjets[static_cast<size_t>(n)];
    if (o.noeudListe == nullptr || o.famille != famille) return nullptr;
    return &o;
}

RegimentRegion* RegimentDe(const Objet* o) {
    if (o == nullptr || o->famille != FAMILLE_REGIMENT || o->sorts[0] < 0 || o->sorts[0] >= REGIMENTS_REGION) return nullptr;
    return &RegimentsRegion[static_cast<size_t>(o->sorts[0])];
}

// The first member of the selected group, when it is a regiment token.
Objet* JetonSelectionne() {
    if (!Groupe__Actif(GroupeEnSelection)) return nullptr;
    const Groupe& g = TableGroupes[static_cast<size_t>(GroupeEnSelection)];
    if (g.nbMembres < 1 || g.membres == nullptr) return nullptr;
    const int n = g.membres[0];
    if (n < 1 || n >= NOMBRE_OBJETS) return nullptr;
    Objet* o = &TableObjets[static_cast<size_t>(n)];
    return o->famille == FAMILLE_REGIMENT ? o : nullptr;
}

int CaseSourisX() { return RepereX + SourisX / 24; }
int CaseSourisY() { return RepereY + SourisY / 24; }

void MessagesLieux(int x, int y) {
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || c->lieuxUniques == nullptr) return;
    for (int i = 0; i < c->nbLieuxUniques; ++i) {
        const LieuUnique& l = c->lieuxUniques[i];
        if (l.x == x && l.y == y && l.lock == 1 && l.messager != -1 && l.message[0]) RequesterFichier(l.messager, l.message);
    }
}

// Every player token's cell kept in its regiment.
void CasesDesJetons() {
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        if (n->valeur < 1 || n->valeur >= NOMBRE_OBJETS) continue;
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (RegimentRegion* r = RegimentDe(&o)) {
            r->x = o.x;
            r->y = o.y;
        }
    }
}

// The region map's light stamp: weights of the 5 x 5 corners around a token's corner.
constexpr int32_t TACHE_REGION[5][5] = {
    {0, 1, 2, 1, 0}, {1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {1, 2, 3, 2, 1}, {0, 1, 2, 1, 0}};

// The light stamp of strength s around corner (cx, cy), clipped to the grid.
void Tache(int cx, int cy, int s) {
    const int pas = CasesVisiblesX + 1;
    const int lignes = static_cast<int>(GrilleLumiere.size()) / std::max(pas, 1);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || x >= pas || y < 0 || y >= lignes) continue;
            int32_t& coin = GrilleLumiere[static_cast<size_t>(y) * pas + x];
            const int poids = TACHE_REGION[dy + 2][dx + 2];
            if (s >= 1) coin = std::max(coin, poids * s);
            else coin = std::min(coin, poids * (s - 1));
        }
}

int Intensite(int i, int j) {
    if (i < 0 || i >= CasesVisiblesX || j < 0) return 0;
    const size_t k = static_cast<size_t>(j) * CasesVisiblesX + i;
    if (k >= GrilleLumiereSomme.size()) return 0;
    return std::clamp(GrilleLumiereSomme[k] + IntensiteLumineuse, 0, 127);
}

// Two digits of the panel's digit sprite at (x, y).
void Chiffres(int x, int y, int v) {
    if (v < 1) {
        Sprite__Affiche(1032, x, y, 2);
        Sprite__Affiche(1032, x + 8, y, 4);
        return;
    }
    Sprite__Affiche(1032, x, y, 3);
    Sprite__Affiche(1034, x, y, std::min(v / 10, 1));
    Sprite__Affiche(1034, x + 8, y, v % 10);
}

}  // namespace

void CarteRegion__RemiseAZero() {
    LongueurCheminEnCours = -1;
    AnimBoutonFinTour = AnimBoutonChateau = AnimBoutonOrdre1 = AnimBoutonOrdre2 = AnimBoutonOrdre3 = 10;
    DecalagePanneauBoutons = 0;
    PlacementRegimentsOuvert = 0;
    FormationRegionOuverte = 0;
    Formation__oublierRegion();
    FinTourEnCours = 0;
    MessagesMontres = false;
}

void CarteRegion__VueSurPremierRegiment() {
    const Objet* premier = nullptr;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        if (n->valeur < 1 || n->valeur >= NOMBRE_OBJETS) continue;
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        const RegimentRegion* r = RegimentDe(&o);
        if (o.noeudListe == nullptr || r == nullptr || r->mort != 0 || o.x < 0 || o.x >= REGION_LARGEUR || o.y < 0 ||
            o.y >= REGION_HAUTEUR)
            continue;
        if (premier == nullptr || o.sorts[0] < premier->sorts[0]) premier = &o;
    }
    if (premier == nullptr) return;
    // The region map's view: 26 x 20 cells.
    RepereX = premier->x - 13;
    RepereY = premier->y - 10;
    Region__BornerRepere(&RepereX, &RepereY);
    ReperePixelX = RepereX * 24;
    ReperePixelY = RepereY * 24;
}

namespace {
void TrameRegion(bool pressionGauche, bool pressionDroite);
}

void CarteRegion__Trame() {
    // A press since the last pass counts as the button held for this pass, however short it was
    // (a tap pressed and released between two passes); it is not held past the pass.
    const bool gaucheTenu = BoutonGauche != 0, droitTenu = BoutonDroit != 0;
    const bool pressionGauche = ClicGauche != 0, pressionDroite = ClicDroitEtat != 0;
    if (ClicGauche) BoutonGauche = 1;
    if (ClicDroitEtat) BoutonDroit = 1;
    ClicGauche = ClicDroitEtat = 0;
    TrameRegion(pressionGauche, pressionDroite);
    if (!gaucheTenu) BoutonGauche = 0;
    if (!droitTenu) BoutonDroit = 0;
}

namespace {

void TrameRegion(bool pressionGauche, bool pressionDroite) {
    CarteRegion__Saisie();
    // The placement screen and the formation screen over the map take the mouse; F opens the
    // formation screen round the selected regiment.
    if (PlacementRegimentsOuvert) {
        Regiments__Saisie();
        return;
    }
    if (FormationRegionOuverte) return;
    if (ToucheF) {
        ToucheF = 0;
        if (Formation__ouvrirRegion()) return;
    }
    if (RegimentsEnMouvement) Region__finMouvements();
    // A press since the last pass acts where it was made, wherever the pointer went after it.
    const int mx = pressionGauche ? RepereX + ClicGaucheX / 24 : CaseSourisX();
    const int my = pressionGauche ? RepereY + ClicGaucheY / 24 : CaseSourisY();
    if (BoutonGauche == 1) {
        for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant)
            if (n->valeur >= 1 && n->valeur < NOMBRE_OBJETS) TableObjets[static_cast<size_t>(n->valeur)].selectionne = 0;
        GroupeEnSelection = -1;
        if (!MessagesMontres) {
            MessagesMontres = true;
            MessagesLieux(mx, my);
        }
    } else {
        MessagesMontres = false;
    }
    if (BoutonGauche == 1 && !DemandeSelection && !Glissement) {
        DemandeSelection = 1;
        DebutSelectionIcone = 0;
        CadreDebutX = mx;
        CadreDebutY = my;
    }
    if (BoutonGauche == 0 && DemandeSelection && !Glissement) {
        DemandeSelection = 0;
        static constexpr int ORDRE[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : ORDRE) {
            const int x = CadreDebutX + d[0], y = CadreDebutY + d[1];
            if (x < 0 || x > REGION_LARGEUR - 2 || y < 0 || y > REGION_HAUTEUR - 2) continue;
            Objet* o = ObjetCase(x, y, FAMILLE_REGIMENT);
            if (o == nullptr || GrilleUnites == nullptr) continue;
            PointeurCase = &GrilleUnites[static_cast<size_t>(y) * 128 + x];
            if (Saisie__ObjetCase()) {
                GroupeEnSelection = o->groupe;
                return;
            }
        }
    }
    if (BoutonDroit == 1 && !FinTourEnCours && !RegimentsEnMouvement) {
        BoutonDroit = 0;
        const int dx = pressionDroite ? RepereX + ClicDroitX / 24 : CaseSourisX();
        const int dy = pressionDroite ? RepereY + ClicDroitY / 24 : CaseSourisY();
        if (pressionDroite) {
            CurseurCaseX = ClicDroitX / 24;
            CurseurCaseY = (ClicDroitY + 10) / 24;
        }
        CadreDebutX = dx;
        CadreDebutY = dy;
        if (GroupeEnSelection >= 0) MessagesLieux(dx, dy);
        Objet* jeton = JetonSelectionne();
        RegimentRegion* r = RegimentDe(jeton);
        // A regiment waiting or in ambush, or standing on a terrain closed to it, is given no path.
        if (r && r->attente == 0 && r->compteurEmbuscade == 0 &&
            Region__CoutTerrain(*r, Region__Terrain(jeton->x, jeton->y)) >= 0) {
            Objet* avant = ObjetCourant;
            ObjetCourant = jeton;
            LongueurCheminEnCours = Region__calculerChemin(jeton->x, jeton->y, RepereX + CurseurCaseX,
                                                           RepereY + CurseurCaseY, jeton->sorts[0]);
            ObjetCourant = avant;
            RegionRegimentFixerChemin(jeton->sorts[0], LongueurCheminEnCours);
        }
    }
}

}  // namespace

void CarteRegion__Saisie() {
    RegimentRegion* choisi = RegimentDe(JetonSelectionne());
    // End of turn.
    if (!FinTourEnCours && RegimentsEnMouvement == 0 && !FormationRegionOuverte) {
        RegionPointsMouvementDebutTour();
        if (Dans(BOUTON_FIN_TOUR)) {
            if (AnimBoutonFinTour == 10) AnimBoutonFinTour = 65;
            else if (AnimBoutonFinTour > 56) --AnimBoutonFinTour;
            if (BoutonGauche == 1) {
                OrJoueur += 5;
                FinTourEnCours = 1;
                BoutonGauche = 0;
                AnimBoutonFinTour = 0;
                CompteurTrameRegion = 0;
                if (CarteRegionCourante) ++CarteRegionCourante->tourEnCours;
                DeplacementsRegionAutorises = 1;
                RegimentsEnMouvement = 1;
                RegionRegimentsReinitialiserDrapeau();
                RegionRegimentsRecupererPoints();
                Region__replacerRegiments();
                RegionEtatsFinTour();
            }
        } else if (AnimBoutonFinTour < 56 || AnimBoutonFinTour >= 65) {
            AnimBoutonFinTour = 10;
        } else {
            ++AnimBoutonFinTour;
        }
    } else if (AnimBoutonFinTour < 10) {
        ++AnimBoutonFinTour;
    } else {
        AnimBoutonFinTour = 10;
        FinTourEnCours = 0;
    }
    if (RegimentsEnMouvement != 0 || FormationRegionOuverte) return;
    const auto survol = [](bool dessus, int32_t& compteur) {
        if (dessus) compteur = std::max(compteur - 1, 0);
        else compteur = std::min(compteur + 1, 10);
        return dessus && BoutonGauche == 1;
    };
    if (survol(Dans(BOUTON_CHATEAU), AnimBoutonChateau)) {
        BoutonGauche = 0;
        if (CampagneCourante != 0) {
            MorvaneCode = 4;
            CasesDesJetons();
            DemandeChateauRegion = !DemandeChateauRegion;
        }
    }
    if (survol(Dans(BOUTON_CAMPER), AnimBoutonOrdre1)) {
        BoutonGauche = 0;
        RegionOrdreCamper(choisi);
    }
    if (survol(Dans(BOUTON_MARCHE), AnimBoutonOrdre2)) {
        BoutonGauche = 0;
        RegionOrdreMarcheForcee(choisi);
    }
    const bool surOrdre3 = Dans(BOUTON_ORDRE3);
    if (survol(surOrdre3, AnimBoutonOrdre3)) {
        BoutonGauche = 0;
        if (ModeSceneCourant != 1) {
            RegionOrdreAnnuler(choisi);
        } else {
            ToucheEchap = 1;
            RegionOrdreAnnuler(choisi);
        }
    }
}

void RegionTerrain__Affichage() {
    Lumiere__Dimensionner();
    std::fill(GrilleLumiere.begin(), GrilleLumiere.end(), 17);
    Lumiere__TacheCurseur();
    for (int r = 0; r < CasesVisiblesY; ++r)
        for (int c = 0; c < CasesVisiblesX; ++c) {
            const RegimentRegion* reg = RegimentDe(ObjetCase(RepereX + c, RepereY + r, FAMILLE_REGIMENT));
            if (reg) Tache(c / 2 + 1, r / 2 + 1, 8 * reg->vue);
        }
    Lumiere__Moyenne();
    if (TerrainTuiles == nullptr || TerrainTableOmbrage == nullptr || TerrainNombreTuiles < TUILES_REGION) return;
    TuileLargeurEcran = LargeurEcran;
    TuileTableOmbrage = TerrainTableOmbrage;
    // The squares of the view, and the one that the screen's right edge cuts while the map goes on.
    const int colonnes = TUILES_X + (LargeurEcran > EcranDestination.clipGauche + TUILES_X * 48 ? 1 : 0);
    int y = EcranDestination.clipHaut;
    for (int r = 0; r < TUILES_Y; ++r, y += 48) {
        int x = EcranDestination.clipGauche;
        for (int c = 0; c < colonnes; ++c, x += 48) {
            if (c + RepereX / 2 >= REGION_LARGEUR / 2) continue;
            const int n = r * 26 + c + RepereX / 2 + RepereY * 13;
            if (n < 0 || n >= TUILES_REGION) continue;
            TuileTexels = TerrainTuiles + static_cast<size_t>(n) * OctetsTuileTerrain;
            TuileX = x;
            TuileY = y;
            TuileIntensiteHautGauche = Intensite(c, r);
            TuileIntensiteHautDroite = Intensite(c + 1, r);
            TuileIntensiteBasGauche = Intensite(c, r + 1);
            TuileIntensiteBasDroite = Intensite(c + 1, r + 1);
            Tuile_AffichageGouraud();
        }
    }
}

void CarteRegion__Affichage() {
    // The skirmish preview has no region.
    if (ModeSceneCourant != 1 || CarteRegionCourante == nullptr) return;
    Region__BornerRepere(&RepereX, &RepereY);
    {
        // The map to the screen's right edge; past the map's own edge (the view at its right end),
        // black rather than what an earlier screen left there.
        const Scene__DecoupeEcran ecran;
        const int finCarte = (REGION_LARGEUR - RepereX) * 24;
        if (EcranTampon != nullptr && finCarte < LargeurEcran)
            for (int ligne = 0; ligne < HauteurEcran; ++ligne)
                std::fill(EcranTampon + static_cast<size_t>(ligne) * LargeurEcran + std::max(finCarte, 0),
                          EcranTampon + static_cast<size_t>(ligne + 1) * LargeurEcran, uint16_t{0});
        RegionTerrain__Affichage();
        const int x = -RepereX * 24, y = -RepereY * 24;
        Sprite__Affiche(GFX_FOND, x, y, 0);
        Sprite__Affiche(GFX_FOND, 624 + x, y, 1);
        Sprite__Affiche(GFX_FOND, x, 480 + y, 2);
        Sprite__Affiche(GFX_FOND, 624 + x, 480 + y, 3);
        // The path of the regiment under the mouse, else the selected one's; then the view zone.
        {
            Objet* avant = ObjetCourant;
            Objet* survole = ObjetCase(RepereX + CurseurCaseX, RepereY + CurseurCaseY, FAMILLE_REGIMENT);
            Objet* choisi = JetonSelectionne();
            Objet* montre = survole && survole != choisi ? survole : choisi;
            const RegimentRegion* r = RegimentDe(montre);
            if (r && r->nbPoints >= 2) {
                ObjetCourant = montre;
                RegionDessinerChemin();
            }
            ObjetCourant = avant;
            RegionZoneAccessible__miseAJour();
        }
        PlanObjet__RazAffiche();
        PlanObjet__AffichageRegion();
    }
    // The formation screen covers the map: no regiment panel over its slots.
    if (PanneauRegionVisible && !FormationRegionOuverte) CarteRegion__Panneau();
    if (TexteRegionAffiche == 0) {
        TexteRegionAffiche = 1;
        if (CampagneCourante != 0)
            RequesterFichier(Requester__GenreDuCamp(CampDuJoueur),
                             CarteRegion__TexteOuverture(CampagneCourante, Region__Courante()).c_str());
        for (int i = 0; i < NbTextesBataille && i < NOMBRE_CONDITIONS; ++i) {
            const TexteBataille& t = TableTextesBataille[static_cast<size_t>(i)];
            if (t.valeur != -1 && t.texte != nullptr) RequesterFichier(t.valeur, t.texte);
        }
    }
    CarteRegion__Boutons();
}

namespace {

// A site's picture at its cell of the view, and its visited and locked marks.
void DessinerLieu(const LieuUnique& l, int image) {
    const int sx = (l.x - RepereX) * 24, sy = (l.y - RepereY) * 24;
    if (l.lock != 2 && l.visite != 3) Sprite__Affiche(l.objetGraphique, sx + 20, sy + 16, image);
    if (l.visite == 1) Sprite__Affiche(GFX_VISITE, sx + 28, sy + 28, 0);
    if (l.lock == 1) Sprite__Affiche(GFX_VERROU, sx + 28, sy + 28, 0);
}

}  // namespace

void CarteRegion__Objets(int colonne, int rangee) {
    CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || c->lieuxUniques == nullptr) return;
    const int mx = RepereX + CurseurCaseX, my = RepereY + CurseurCaseY;
    for (int i = 0; i < c->nbLieuxUniques; ++i) {
        LieuUnique& l = c->lieuxUniques[i];
        if (l.x != colonne || l.y != rangee) continue;
        int ombre = 31;
        if (!ZoneAccessible__Case(colonne, rangee) && !(colonne == mx && rangee == my)) {
            const int d = std::max(std::abs(colonne - mx), std::abs(rangee - my));
            ombre = d <= 2 ? 28 : d <= 4 ? 22 : 15;
        }
        for (int n : {l.objetGraphique, GFX_VISITE, GFX_VERROU}) ObjetGfx_Ombre(n, ombre);
        DessinerLieu(l, l.image);
        if (++l.image >= std::max(l.nbrFrame, 1)) l.image = 0;
    }
}

void CarteRegion__LieuxParDessus() {
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || c->lieuxUniques == nullptr) return;
    for (int i = 0; i < c->nbLieuxUniques; ++i) {
        const LieuUnique& l = c->lieuxUniques[i];
        if (l.x < RepereX || l.x >= RepereX + CasesVisiblesX || l.y < RepereY || l.y >= RepereY + CasesVisiblesY) continue;
        // The frame the map drew, the one before its next.
        const int images = std::max(l.nbrFrame, 1);
        DessinerLieu(l, (l.image + images - 1) % images);
    }
}

std::string CarteRegion__TexteOuverture(int32_t campagne, int32_t region) {
    const std::string propre =
        std::string("..\\Texte\\") + Campagne__Dossier(campagne) + "\\Region_" + std::to_string(region) + ".txt";
    if (campagne > 0 && Fichier_Existe(propre.c_str())) return propre;
    return "..\\Texte\\Generiques\\Regions\\Region_" + std::to_string(region) + ".txt";
}

namespace {

// A screen rectangle, right and bottom excluded.
struct Cadre {
    int gauche, haut, droite, bas;
};

bool Chevauchent(const Cadre& a, const Cadre& b) {
    return a.gauche < b.droite && b.gauche < a.droite && a.haut < b.bas && b.haut < a.bas;
}

// What a sprite frame covers drawn at (x, y); empty when it cannot be loaded.
Cadre CadreSprite(int numero, int image, int x, int y) {
    const ObjetGfx* o = ObjetGfx_Pret(numero);
    if (o == nullptr || o->sprite == nullptr) return {0, 0, 0, 0};
    const int l = Spr_Gett(o->sprite, image, 0), h = Spr_Gett(o->sprite, image, 1);
    if (l <= 0 || h <= 0) return {0, 0, 0, 0};
    const int gauche = x - Spr_Getoff(o->sprite, image, 0), haut = y - Spr_Getoff(o->sprite, image, 1);
    return {gauche, haut, gauche + l, haut + h};
}

// The formation shown beside a regiment's label (CarteRegion__Bulles lays it there).
constexpr int FORMATION_X = 10, FORMATION_LARGEUR = 141, FORMATION_HAUTEUR = 152;
int FormationY(int sx, int sy) { return sx < 160 && sy > 300 ? 60 : 320; }

// What InfoBulle draws for a text at (x, y): its bubble (3 pixels above the top it is given, 26
// high) and the text's shadows, pieces enough for the text and its margins.
Cadre CadreBulle(int x, int y, int largeurTexte) {
    const int n = (largeurTexte + 23) / 32;
    const int demi = std::max(n + 1, 2) * 16;
    return {x - demi - 1, y - 19, x + demi + 1, y + 7};
}

}  // namespace

std::vector<CarteRegion__Obstacle> CarteRegion__Obstacles(bool formation, int sx, int sy) {
    std::vector<CarteRegion__Obstacle> obstacles;
    const auto ajouter = [&](const Cadre& c) {
        if (c.droite > c.gauche && c.bas > c.haut) obstacles.push_back({c.gauche, c.haut, c.droite, c.bas});
    };
    // The gold plaque (PanneauInfo__Affichage): 104 x 28 from (width - 120, 27).
    ajouter({LargeurEcran - 120, 27, LargeurEcran - 16, 55});
    if (PlacementRegimentsOuvert || FormationRegionOuverte) return obstacles;
    // The selected regiment's panel: 422 pixels wide, its two rows from y 10 to the plate's bottom.
    if (const RegimentRegion* r = PanneauRegionVisible ? RegimentDe(JetonSelectionne()) : nullptr) {
        const int x0 = (LargeurEcran - 422) / 2;
        const int dy = CarteRegion__PanneauDecalage();
        ajouter({x0, 10 + dy, x0 + 422, (CarteRegion__Etat(*r).empty() ? 52 : ETAT_Y + 16) + dy});
    }
    // The round emblem of the buttons at the lower right.
    const int d = DecalagePanneauBoutons;
    ajouter(CadreSprite(GFX_BOUTONS, 0, 591 + d, 439 + d));
    if (formation) ajouter({FORMATION_X, FormationY(sx, sy), FORMATION_X + FORMATION_LARGEUR, FormationY(sx, sy) + FORMATION_HAUTEUR});
    return obstacles;
}

CarteRegion__Place CarteRegion__PlaceBulle(int x, int y, const char* texte,
                                           const std::vector<CarteRegion__Obstacle>& obstacles) {
    const int largeur = Texte__Largeur20(0, 0, 0, 0, 0, 0, texte ? texte : "");
    // The bounds InfoBulle keeps to (so that it moves the label no further), with the bubble's top
    // (19 pixels above y) off the screen's first row.
    const int n = (largeur + 23) / 32;
    const int demi = n * 16 + 72;
    const int droite = LargeurEcran - (LargeurEcran - CasesVisiblesX * 24) / 2;
    const int xMin = demi, xMax = std::max(demi, droite - demi);
    const int yMin = 20, yMax = HauteurEcran - 24;
    if (y < 16) y += 16;
    if (y > yMax) y -= 24;
    const CarteRegion__Place depart{std::clamp(x, xMin, xMax), std::clamp(y, yMin, yMax)};
    const auto libre = [&](const CarteRegion__Place& p) {
        if (p.x < xMin || p.x > xMax || p.y < yMin || p.y > yMax) return false;
        const Cadre b = CadreBulle(p.x, p.y, largeur);
        for (const CarteRegion__Obstacle& o : obstacles)
            if (Chevauchent(b, {o.gauche, o.haut, o.droite, o.bas})) return false;
        return true;
    };
    if (libre(depart)) return depart;
    // Beside each panel in its way, then beside a second one: the free place nearest the one asked.
    const Cadre b = CadreBulle(0, 0, largeur);
    const auto voisins = [&](const CarteRegion__Place& p) {
        std::vector<CarteRegion__Place> v;
        for (const CarteRegion__Obstacle& o : obstacles) {
            v.push_back({o.gauche - 2 - b.droite, p.y});
            v.push_back({o.droite + 2 - b.gauche, p.y});
            v.push_back({p.x, o.haut - 2 - b.bas});
            v.push_back({p.x, o.bas + 2 - b.haut});
        }
        return v;
    };
    CarteRegion__Place meilleure = depart;
    int distance = -1;
    const auto essayer = [&](const CarteRegion__Place& p) {
        const int d = std::abs(p.x - depart.x) + std::abs(p.y - depart.y);
        if ((distance < 0 || d < distance) && libre(p)) meilleure = p, distance = d;
    };
    for (const CarteRegion__Place& p : voisins(depart)) {
        essayer(p);
        for (const CarteRegion__Place& q : voisins(p)) essayer(q);
    }
    return meilleure;
}

void CarteRegion__FlechesSurLieux() {
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || c->lieuxUniques == nullptr) return;
    const auto lieuVisible = [c](int x, int y) {
        for (int i = 0; i < c->nbLieuxUniques; ++i) {
            const LieuUnique& l = c->lieuxUniques[i];
            if (l.x == x && l.y == y && l.lock != 2 && l.visite != 3) return true;
        }
        return false;
    };
    // An arrow's cell: its place less its offset inside the cell (under 24 pixels).
    const auto cellule = [](int pixel, int repere) { return repere + (pixel >= 0 ? pixel / 24 : -((23 - pixel) / 24)); };
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        if (n->valeur < 1 || n->valeur >= NOMBRE_OBJETS) continue;
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        const RegimentRegion* r = RegimentDe(&o);
        if (o.noeudListe == nullptr || r == nullptr || r->nbPoints < 2 || !Groupe__Actif(o.groupe)) continue;
        for (const FlecheChemin& f : RegionFlechesChemin(TableGroupes[static_cast<size_t>(o.groupe)], *r))
            if (lieuVisible(cellule(f.x, RepereX), cellule(f.y, RepereY))) Sprite__Affiche(f.objet, f.x, f.y, f.image);
    }
}

void CarteRegion__Bulles() {
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || FormationRegionOuverte) return;
    const int mx = RepereX + CurseurCaseX, my = RepereY + CurseurCaseY;
    const int sx = CurseurCaseX * 24 + 20, sy = CurseurCaseY * 24;
    // The pointer and its shade, which would hide a letter of the label.
    Cadre pointeur = CadreSprite(GFX_POINTEUR, 0, SourisX, SourisY);
    pointeur.droite += OMBRE_CURSEUR_X;
    pointeur.bas += OMBRE_CURSEUR_Y;
    const auto bulle = [&](const char* nom, bool formation) {
        std::vector<CarteRegion__Obstacle> obstacles = CarteRegion__Obstacles(formation, sx, sy);
        if (pointeur.droite > pointeur.gauche + OMBRE_CURSEUR_X)
            obstacles.push_back({pointeur.gauche, pointeur.haut, pointeur.droite, pointeur.bas});
        const CarteRegion__Place p = CarteRegion__PlaceBulle(sx, sy, nom, obstacles);
        InfoBulle(p.x, p.y, nom);
    };
    for (int i = 0; c->lieuxUniques && i < c->nbLieuxUniques; ++i) {
        const LieuUnique& l = c->lieuxUniques[i];
        if (l.lock != 2 && l.visite != 3 && l.x == mx && l.y == my) bulle(LieuUnique__Nom(l).c_str(), false);
    }
    const Objet* jeton = ObjetCase(mx, my, FAMILLE_REGIMENT);
    if (const RegimentRegion* r = RegimentDe(jeton)) {
        // Its name, and its camp or march when it has one.
        const std::string etat = CarteRegion__Etat(*r);
        bulle(etat.empty() ? r->nom : (std::string(r->nom) + " - " + etat).c_str(), CampagneCourante != 0);
        if (CampagneCourante == 0) return;
        // Outside the tutorial, the regiment's formation beside its name, away from the mouse.
        Formation__armeeRegion();
        RegimentsFormation[0][0] = nullptr;
        Formation__choisirRegiment(jeton->sorts[0]);
        Formation__afficherRegiment(0, 0, FORMATION_X, FormationY(sx, sy), 0);
    }
}

RegionValeurOrdre Region__ValeurOrdre(const RegimentRegion& r, int32_t mode, int32_t terrain) {
    if (mode < 0 || mode > MODE_DEFENSE) return {-1, -1};
    // Each order holds three pairs of values, one for plain and river, one for forest, one for
    // mountain; the file gives each pair as points, then turns.
    const int paire = terrain == 1 ? 1 : terrain == 2 ? 2 : 0;
    const int32_t points = r.modes[2 * paire][mode], tours = r.modes[2 * paire + 1][mode];
    if (points >= 1) return {points, 0};
    if (tours >= 1) return {tours, 1};
    return {-1, -1};
}

int CarteRegion__PanneauDecalage() {
    const Objet* o = JetonSelectionne();
    const RegimentRegion* r = RegimentDe(o);
    if (r == nullptr) return 0;
    const int bas = CarteRegion__Etat(*r).empty() ? 52 : ETAT_Y + 16;
    // The token's flag rises about a cell above its own: a token in the view's first three rows
    // stands under the panel.
    if (o->y - RepereY >= 3) return 0;
    return HauteurEcran - 8 - bas;
}

std::string CarteRegion__Etat(const RegimentRegion& r) {
    char texte[64] = "";
    // A camp is a rest once three ends of turn have passed (turn state -5, -4, -3, then -1); a
    // forced march costs the two turns after it (-2, -1).
    if (r.campe && r.etat <= -3 && r.etat >= -5) {
        const int tours = -r.etat - 2;
        std::snprintf(texte, sizeof texte, "Campé : au repos dans %d tour%s", tours, tours > 1 ? "s" : "");
    } else if (r.campe && r.etat < 0) {
        std::snprintf(texte, sizeof texte, "Campé : au repos");
    } else if (r.campe) {
        std::snprintf(texte, sizeof texte, "Campé");
    } else if (r.etat == 1) {
        std::snprintf(texte, sizeof texte, "Marche forcée");
    } else if (r.etat < 0) {
        std::snprintf(texte, sizeof texte, "Épuisé : sans points encore %d tour%s", -r.etat, r.etat < -1 ? "s" : "");
    }
    return texte;
}

void CarteRegion__Panneau() {
    RegionDessinerChemins();
    RegionZoneAccessible__miseAJour();
    const Objet* o = JetonSelectionne();
    const RegimentRegion* r = RegimentDe(o);
    if (r == nullptr) return;
    const int x0 = (LargeurEcran - 422) / 2;
    const std::string etat = CarteRegion__Etat(*r);
    // At the top of the view, or at its foot while the regiment stands under the top.
    const int dy = CarteRegion__PanneauDecalage();
    const int terrain = Region__Terrain(o->x, o->y);
    static constexpr int ORDRE[4] = {0, 3, 1, 2};   // plaine, riviere, foret, montagne
    for (int k = 0; k < 4; ++k) {
        const int x = x0 + 47 * k;
        Sprite__Affiche(1032, x, 10 + dy, 0);
        bool clignote = false;
        if (ORDRE[k] == terrain) {
            if (Region__CoutTerrain(*r, terrain) >= 0) {
                Sprite__AfficheEclaire(1360, static_cast<int16_t>(x), static_cast<int16_t>(10 + dy), 0, 5, 25, 5);
            } else {
                Sprite__AfficheEclaire(1360, static_cast<int16_t>(x), static_cast<int16_t>(10 + dy), 0, 2 * std::abs(CompteurCycle32 - 15), 0, 0);
                clignote = true;
            }
        }
        // The icon of a terrain closed to the regiment blinks red with its slot, a little apart.
        if (clignote)
            Sprite__AfficheEclaire(1033, static_cast<int16_t>(x + 3), static_cast<int16_t>(13 + dy), static_cast<int16_t>(k),
                                   2 * std::abs((22 - CompteurCycle32) % 31), 0, 0);
        else
            Sprite__Affiche(1033, x + 3, 13 + dy, k);
        Chiffres(x + 26, 14 + dy, Region__CoutTerrain(*r, ORDRE[k]));
    }
    Sprite__Affiche(1365, x0 + 188, 10 + dy, 9);
    // The three orders (attack, ambush, forced march) with their values on the terrain under the
    // regiment: two digits, then the sign of points (1035 frame 0) or turns (frame 1) on its plate.
    static constexpr int ORDRES[3] = {MODE_ATTAQUER, MODE_EMBUSCADE, MODE_MARCHE_FORCEE};
    for (int k = 0; k < 3; ++k) {
        const int x = x0 + 194 + 47 * k;
        if (k == 2) Sprite__Affiche(1365, x, 10 + dy, 3);
        Sprite__Affiche(1031, x + 2, 13 + dy, ORDRES[k]);
        const RegionValeurOrdre v = Region__ValeurOrdre(*r, ORDRES[k], terrain);
        Chiffres(x + 19, 14 + dy, v.valeur);
        if (v.signe >= 0) {
            Sprite__Affiche(1365, x + 36, 14 + dy, 1);
            Sprite__Affiche(1035, x + 36, 14 + dy, v.signe);
        }
    }
    Sprite__Affiche(1365, x0, 30 + dy, 6);
    char nom[64];
    std::snprintf(nom, sizeof nom, "%s", r->nom);
    Texte__Majuscules(nom);
    // In the panels' font, which holds a name of the sample's length inside the plate's 200 pixels;
    // its top at y 34, level with the pips, so that it stands inside the plate (y 30 to 51) rather
    // than over the first row's slots (y 10 to 29); centred by its width in that font, with a
    // black shadow. Texte__Affiche draws 11 pixels above the y it is given.
    if (EcranDC != nullptr) {
        const int HAUT = 34 + 11 + dy;
        PoliceSysteme* avant = ContexteTexte_ChoisirPolice(EcranDC, Police14);
        int largeur = 0;
        Texte_Mesurer(EcranDC, nom, -1, &largeur, nullptr);
        const int x = x0 + 3 + std::max(0, (200 - largeur) / 2);
        const uint32_t couleur = ContexteTexte_Couleur(EcranDC, 0);
        Texte__Affiche(x + 1, HAUT + 2, "%s", nom);
        ContexteTexte_Couleur(EcranDC, couleur);
        Texte__Affiche(x, HAUT, "%s", nom);
        ContexteTexte_ChoisirPolice(EcranDC, avant);
    }
    const int points = std::clamp(r->pointsCourants, 0, 13);
    for (int i = 0; i < 13; ++i) Sprite__Affiche(1032, x0 + 211 + 11 * i, 35 + dy, i < points ? 3 : 2);
    // A camp or a forced march, said under the plate: why the regiment stays or has no points.
    if (!etat.empty() && EcranDC != nullptr) {
        PoliceSysteme* avant = ContexteTexte_ChoisirPolice(EcranDC, Police14);
        const uint32_t couleur = ContexteTexte_Couleur(EcranDC, 0);
        Texte__Affiche(x0 + 212, ETAT_Y + 11 + 1 + dy, "%s", etat.c_str());
        ContexteTexte_Couleur(EcranDC, 0xA0E6FF);
        Texte__Affiche(x0 + 211, ETAT_Y + 11 + dy, "%s", etat.c_str());
        ContexteTexte_Couleur(EcranDC, couleur);
        ContexteTexte_ChoisirPolice(EcranDC, avant);
    }
}

void CarteRegion__Boutons() {
    const int d = DecalagePanneauBoutons;
    if (PlacementRegimentsOuvert) {
        Regiments__Affichage();
        return;
    }
    if (FormationRegionOuverte) {
        Formation__afficher();
        if (Formation__deplacerSection()) Formation__fermerRegion();
        return;
    }
    Sprite__Affiche(GFX_BOUTONS, 591 + d, 439 + d, 0);
    Sprite__Affiche(GFX_BOUTONS, 591 + d, 439 + d, AnimBoutonFinTour + 1);
    if (CampagneCourante == 0 && AnimBoutonChateau < 10)
        Sprite__AfficheEclaire(GFX_BOUTONS, static_cast<int16_t>(591 + d), static_cast<int16_t>(439 + d),
                               static_cast<int16_t>(AnimBoutonChateau + 12), 20 - 2 * AnimBoutonChateau, 0, 0);
    else
        Sprite__Affiche(GFX_BOUTONS, 591 + d, 439 + d, AnimBoutonChateau + 12);
    if (JetonSelectionne()) {
        Sprite__Affiche(GFX_BOUTONS, 591 + d, 439 + d, AnimBoutonOrdre1 + 23);
        Sprite__Affiche(GFX_BOUTONS, 591 + d, 439 + d, AnimBoutonOrdre2 + 34);
    }
    Sprite__Affiche(GFX_BOUTONS, 591 + d, 439 + d, AnimBoutonOrdre3 + 45);
    CarteRegion__BulleBouton();
}

const char* CarteRegion__TexteBouton() {
    if (PlacementRegimentsOuvert || FormationRegionOuverte || RegimentsEnMouvement != 0) return nullptr;
    if (Dans(BOUTON_FIN_TOUR)) return FinTourEnCours ? nullptr : "Fin du tour";
    if (Dans(BOUTON_CHATEAU))
        return CampagneCourante == 0 ? "Château (pas dans le didacticiel)" : "Château";
    const RegimentRegion* r = RegimentDe(JetonSelectionne());
    if (r != nullptr && Dans(BOUTON_CAMPER)) return "Camper";
    if (r != nullptr && Dans(BOUTON_MARCHE)) return "Marche forcée";
    if (Dans(BOUTON_ORDRE3)) {
        if (r == nullptr) return "Menu du jeu";
        return r->etat == 1 || r->campe ? "Annuler l'ordre" : "Désélectionner";
    }
    return nullptr;
}

void CarteRegion__BulleBouton() {
    const char* texte = CarteRegion__TexteBouton();
    if (texte == nullptr) return;
    // Above the pointer, clear of the emblem, the panels and the pointer itself.
    std::vector<CarteRegion__Obstacle> obstacles = CarteRegion__Obstacles(false, 0, 0);
    Cadre pointeur = CadreSprite(GFX_POINTEUR, 0, SourisX, SourisY);
    if (pointeur.droite > pointeur.gauche)
        obstacles.push_back({pointeur.gauche, pointeur.haut, pointeur.droite + OMBRE_CURSEUR_X, pointeur.bas + OMBRE_CURSEUR_Y});
    const CarteRegion__Place p = CarteRegion__PlaceBulle(SourisX, SourisY - 12, texte, obstacles);
    InfoBulle(p.x, p.y, texte);
}

namespace {

// The placement screen's slots, one per entry side, row by row: sides 3, 4, 5, then 2, 8, 6, then
// 1, 0, 7; the centre (side 8) has no hover.
constexpr int COTES_CASES[9] = {3, 4, 5, 2, 8, 6, 1, 0, 7};
constexpr int CASES_PLACEMENT[9][2] = {{160, 321}, {10, 321}, {10, 163}, {10, 5},  {160, 5},
                                       {310, 5},   {310, 163}, {310, 321}, {160, 163}};   // by side
constexpr int FLECHES_PLACEMENT[8][2] = {{216, 305}, {110, 305}, {115, 223}, {110, 125},
                                         {216, 125}, {295, 125}, {290, 223}, {295, 305}};   // by side
constexpr int GFX_CASE_PLACEMENT = 644, GFX_FLECHE_PLACEMENT = 643;

// A region regiment shown on the placement screen.
bool EnPlacement(const RegimentRegion& r) {
    return r.reserve == 0 && r.engagement >= 1 && r.mort == 0 && r.directionEntree >= 0 && r.directionEntree < 9;
}

// The side whose slot is under the mouse, -1 none (the centre slot has no hover).
int CoteSousSouris() {
    const auto bande = [](int v, int a0, int a1, int b0, int b1, int c0, int c1) {
        return v > a0 && v < a1 ? 0 : v > b0 && v < b1 ? 1 : v > c0 && v < c1 ? 2 : -1;
    };
    const int colonne = bande(SourisX, 6, 143, 156, 293, 306, 444);
    const int ligne = bande(SourisY, 6, 153, 165, 311, 322, 469);
    if (colonne < 0 || ligne < 0 || (colonne == 1 && ligne == 1)) return -1;
    return COTES_CASES[3 * ligne + colonne];
}

void FermerPlacement() {
    PlacementRegimentsOuvert = 0;
    PlacementConfirme = 1;
    DemandeChateauRegion = !DemandeChateauRegion;
}

}  // namespace

void Regiments__OuvrirPlacement() {
    for (int k = 0; k < 9; ++k) {
        int32_t& id = IdsFormation[static_cast<size_t>(k / 3)][static_cast<size_t>(k % 3)];
        id = -1;
        for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION && id < 0; ++i) {
            const RegimentRegion& r = RegimentsRegion[static_cast<size_t>(i)];
            if (EnPlacement(r) && r.directionEntree == COTES_CASES[k]) id = i;
        }
    }
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        if (n->valeur < 1 || n->valeur >= NOMBRE_OBJETS) continue;
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (o.noeudListe == nullptr || o.famille != FAMILLE_REGIMENT || !Groupe__Actif(o.groupe)) continue;
        Groupe& g = TableGroupes[static_cast<size_t>(o.groupe)];
        g.nbPointsTrajet = g.pointCourant = 0;
    }
    Formation__initRegion(0);
    PlacementRegimentsOuvert = 1;
}

void Regiments__BasculerCote(int cote) {
    for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION; ++i) {
        RegimentRegion& r = RegimentsRegion[static_cast<size_t>(i)];
        if (!EnPlacement(r) || r.directionEntree != cote) continue;
        if (r.engagement == 1) r.engagement = 2;
        else if (r.engagement == 2) r.engagement = 1;
    }
}

void Regiment__AfficherNom(int cote) {
    // Several regiments of one side are listed one under the other.
    int y = 40;
    for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION; ++i) {
        const RegimentRegion& r = RegimentsRegion[static_cast<size_t>(i)];
        if (!EnPlacement(r) || r.directionEntree != cote) continue;
        Texte__Affiche(480, y, "Régiment %s", r.nom);
        y += 16;
    }
}

void Regiments__Saisie() {
    if (BoutonGauche == 1) {
        BoutonGauche = 0;
        if (SourisX > 177 && SourisX < 204 && SourisY > 241 && SourisY < 269) {
            FermerPlacement();
            return;
        }
        if (const int cote = CoteSousSouris(); cote >= 0) Regiments__BasculerCote(cote);
    }
    if (ToucheEchap) {
        ToucheEchap = 0;
        PlacementRegimentsOuvert = 0;
        if (!RegionRegimentRompre()) {
            PlacementConfirme = 1;
            DemandeChateauRegion = !DemandeChateauRegion;
        }
    }
}

void Regiments__Affichage() {
    for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION; ++i) {
        const RegimentRegion& r = RegimentsRegion[static_cast<size_t>(i)];
        if (!EnPlacement(r)) continue;
        const int cote = r.directionEntree;
        const int x = CASES_PLACEMENT[cote][0], y = CASES_PLACEMENT[cote][1];
        if (r.engagement == 1) Sprite__AfficheTrs50(GFX_CASE_PLACEMENT, x, y, 0);
        else Sprite__Affiche(GFX_CASE_PLACEMENT, x, y, 0);
        int k = 0;
        while (COTES_CASES[k] != cote) ++k;
        Formation__afficherRegiment(k / 3, k % 3, x, y, 0);
        if (r.engagement >= 2 && cote < 8)
            Sprite__Affiche(GFX_FLECHE_PLACEMENT, FLECHES_PLACEMENT[cote][0], FLECHES_PLACEMENT[cote][1], cote);
    }
    if (const int cote = CoteSousSouris(); cote >= 0) Regiment__AfficherNom(cote);
}
