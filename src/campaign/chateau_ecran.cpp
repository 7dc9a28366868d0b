// The castle's building clicks: the army buildings open the army screen, the keep raises the
// castle, the other catalogue buildings open the upgrade screen.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/chateau.h"
#include "campaign/gestion_armee.h"
#include "campaign/region.h"
#include "campaign/variables.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/texte.h"
#include "platform/fichiers.h"
#include "platform/texte.h"
#include "scene/survol.h"
#include "shell/curseur.h"
#include "shell/routeur.h"
#include "world/objets.h"

namespace {

constexpr int OBJET_FENETRE = 953;
constexpr int OBJET_PIECE = 954;
constexpr int OBJET_CURSEUR = 19;
constexpr int LIGNES_VISIBLES = 6;
// The description box under the list: its text from its left edge to the close box, one line
// every 20 pixels, as many as the box holds.
constexpr int DESCRIPTION_X = -232, DESCRIPTION_LARGEUR = 392, DESCRIPTION_Y = 100, DESCRIPTION_PAS = 20,
              DESCRIPTION_LIGNES = 3;
const char* const OU_TASSER = "ChargeRegion()";

bool BatimentArmee(int m) {
    static const int ARMEE[] = {52, 53, 54, 68, 69, 83, 87, 88, 89, 104, 105, 118};
    return std::find(std::begin(ARMEE), std::end(ARMEE), m) != std::end(ARMEE);
}

Batiment* BatimentDe(int maitre) {
    int32_t type = 0, niveau = 0;
    if (!Batiment__chercher(maitre, &type, &niveau)) return nullptr;
    return CatalogueBatiments[static_cast<size_t>(niveau)][static_cast<size_t>(type)].get();
}

// A row of the list: 32 pixels high from h/2 - 131, its text from w/2 - 232 to the coin's box
// (graphic object 954, 104 pixels wide) at w/2 + 170; the box is a part of the row.
constexpr int LIGNE_HAUTEUR = 32, PIECE_X = 170, PIECE_LARGEUR = 104;
int LigneHaut(int ligne) { return HauteurEcran / 2 - 131 + LIGNE_HAUTEUR * ligne; }

// Inside the row of a drawn line, from its left to the right of its coin's box.
bool DansLigne(int ligne) {
    const int w = LargeurEcran;
    return ligne >= 0 && ligne < LIGNES_VISIBLES && SourisY >= LigneHaut(ligne) && SourisY < LigneHaut(ligne + 1) &&
           SourisX > w / 2 - 250 && SourisX < w / 2 + PIECE_X + PIECE_LARGEUR;
}

// The height of a line of the rows' font: their text stands in the middle of its row.
int HauteurTexte() {
    if (EcranDC == nullptr || PoliceBase == nullptr) return 0;
    PoliceSysteme* avant = ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);
    int hauteur = 0;
    Texte_Mesurer(EcranDC, "Ag", -1, nullptr, &hauteur);
    ContexteTexte_ChoisirPolice(EcranDC, avant);
    return hauteur;
}

bool SurFermer() {
    const int w = LargeurEcran, h = HauteurEcran;
    return SourisX > w / 2 + 168 && SourisX < w / 2 + 209 && SourisY > h / 2 + 120 && SourisY < h / 2 + 161;
}

// The visible line under the mouse, -1 when none.
int LigneSurvolee(int lignes) {
    for (int i = 0; i < lignes; ++i)
        if (DansLigne(i)) return i;
    return -1;
}

}  // namespace

void InterfaceUpgradeChateau__dessiner(const Batiment& b, int survolee) {
    const std::vector<LigneUpgrade> lignes = InterfaceUpgradeChateau__lignes(b);
    const int w = LargeurEcran, h = HauteurEcran;
    Sprite__Affiche(OBJET_FENETRE, w / 2 - 284, h / 2 - 202, 0);
    Sprite__Affiche(OBJET_FENETRE, w / 2 + 168, h / 2 + 120, SurFermer() ? 3 : 6);
    char texte[1200];
    std::snprintf(texte, sizeof texte, "- %s -", b.nom.c_str());
    Texte__AfficheAligne(w / 2, h / 2 - 150, 255, 230, 160, 1, texte);
    const int n = std::min(static_cast<int>(lignes.size()), LIGNES_VISIBLES);
    // The text's top in its row; the left-aligned text is drawn 11 pixels above the y given, the
    // right-aligned 16 (Texte__AfficheAligne).
    const int marge = std::max(0, (LIGNE_HAUTEUR - HauteurTexte()) / 2);
    for (int i = 0; i < n; ++i) {
        const LigneUpgrade& l = lignes[static_cast<size_t>(i)];
        const std::string& nom = l.developpement ? l.developpement->nom : l.construction->nom;
        const int prix = l.developpement ? l.developpement->prix : l.construction->prix;
        const int y = LigneHaut(i);
        int r = 170, g = 165, bl = 145;
        if (i == survolee) r = 228, g = 221, bl = 190;
        if (i == b.ligneChoisie) r = 255, g = 255, bl = 255;
        if (i == b.ligneChoisie) {
            Ecran__RemplitLigne(w / 2 - 240, y + 1, 440, 200);
            Ecran__RemplitLigne(w / 2 - 240, y + 30, 440, 200);
        }
        Texte__AfficheAligne(w / 2 - 232, y + marge + 11, r, g, bl, 2, nom.c_str());
        std::snprintf(texte, sizeof texte, "%d", prix);
        Texte__AfficheAligne(w / 2 + PIECE_X - 6, y + marge + 16, r, g, bl, 0, texte);
        Sprite__Affiche(OBJET_PIECE, w / 2 + PIECE_X, y + 6, 0);
    }
    if (lignes.empty()) {
        // Nothing left to buy here: said, with what comes next.
        Texte__AfficheAligne(w / 2 - 232, LigneHaut(0) + marge + 11, 228, 221, 190, 2, "Tout est acheté ici.");
        const char* suite = b.niveau + 1 < NiveauChateau ? "Le château a grandi : la suite à la prochaine visite."
                            : NiveauChateau >= BATIMENTS_NIVEAUX ? "Le château est à son plus haut niveau."
                                                                 : "Le niveau suivant du château offrira la suite.";
        Texte__AfficheAligne(w / 2 + DESCRIPTION_X, h / 2 + DESCRIPTION_Y, 228, 221, 190, 2, suite);
    }
    if (b.ligneChoisie >= 0 && b.ligneChoisie < static_cast<int>(lignes.size())) {
        const LigneUpgrade& l = lignes[static_cast<size_t>(b.ligneChoisie)];
        const auto& d = l.developpement ? l.developpement->description : l.construction->description;
        // Ended by the text drawer's end mark, which is not drawn.
        std::snprintf(texte, sizeof texte, "%s %s %s %s %s //", d[0].c_str(), d[1].c_str(), d[2].c_str(),
                      d[3].c_str(), d[4].c_str());
        const std::vector<std::string> description = InterfaceUpgradeChateau__lignesDescription(texte, DESCRIPTION_LARGEUR);
        for (size_t i = 0; i < description.size() && i < DESCRIPTION_LIGNES; ++i)
            Texte__AfficheAligne(w / 2 + DESCRIPTION_X, h / 2 + DESCRIPTION_Y + DESCRIPTION_PAS * static_cast<int>(i), 228,
                                 221, 190, 2, description[i].c_str());
    }
    Curseur__Ombre(OBJET_CURSEUR, 0);
}

void Chateau__tasserArmee() {
    int n = 0;
    if (!RegionArmee__lireEntete("..\\armees\\Joueur0\\entete_armee.txt", &n))
        Erreur_Fatale(OU_TASSER, "%s", Armee__fauteEntete("..\\armees\\Joueur0\\entete_armee.txt").c_str());
    if (n < 0 || n > REGIMENTS_REGION) {
        Erreur_Question(OU_TASSER, "%s", Armee__fauteEntete("..\\armees\\Joueur0\\entete_armee.txt").c_str());
        return;
    }
    std::vector<std::pair<int, std::string>> vivants;
    std::string illisible;
    if (!RegionArmee__lireVivants("..\\armees\\Joueur0\\", n, &vivants, &illisible)) {
        // The army stays as it was.
        Erreur_Question(OU_TASSER, "Fichier régiment illisible : %s", illisible.c_str());
        return;
    }
    RegionArmee__ecrireVivants(vivants);
}

std::vector<LigneUpgrade> InterfaceUpgradeChateau__lignes(const Batiment& b) {
    std::vector<LigneUpgrade> lignes;
    for (const Developpement& d : b.developpements)
        if (!Developpement__acquis(d)) lignes.push_back({&d, nullptr});
    for (const Construction& c : b.constructions)
        if (!Construction__acquise(c)) lignes.push_back({nullptr, &c});
    return lignes;
}

bool InterfaceUpgradeChateau__acheter(Batiment* b, int n) {
    if (b == nullptr) return false;
    const std::vector<LigneUpgrade> lignes = InterfaceUpgradeChateau__lignes(*b);
    if (n < 0 || n >= static_cast<int>(lignes.size())) return false;
    const LigneUpgrade& l = lignes[static_cast<size_t>(n)];
    bool achete = false;
    if (l.developpement) {
        achete = Developpement__acheter(*l.developpement);
        if (achete && Batiments__toutAcquis(NiveauChateau)) {
            Batiments__preparerNiveauSuivant();
            ++NiveauChateauSuivant;
            Variables__appliquer();
            Variables__sauvegarder();
        }
    } else {
        achete = Construction__acheter(*l.construction);
    }
    if (achete) ListeReserves__sauvegarderOr();
    const int reste = static_cast<int>(InterfaceUpgradeChateau__lignes(*b).size());
    b->ligneChoisie = reste == 0 ? 0 : std::min(b->ligneChoisie, reste - 1);
    return achete;
}

std::vector<std::string> InterfaceUpgradeChateau__lignesDescription(const std::string& tout, int largeur) {
    // The text ends at its end mark "//", as the paragraph drawer's texts do.
    const std::string texte = tout.substr(0, tout.find("//"));
    // Mode 3 draws nothing and gives the width.
    const auto tient = [largeur](const std::string& t) { return Texte__AfficheAligne(0, 0, 0, 0, 0, 3, t.c_str()) <= largeur; };
    // The pieces no line breaks inside: words kept together by the blanks a line may not break
    // at (a colon, a short value with the word before it), one blank between them.
    std::vector<std::vector<std::string>> pieces;
    bool lie = false;
    for (size_t i = 0; i < texte.size();) {
        if (texte[i] == ' ') {
            lie = !Texte__CoupureAutorisee(texte.c_str(), static_cast<int>(i));
            while (i < texte.size() && texte[i] == ' ') ++i;
            continue;
        }
        const size_t fin = std::min(texte.find(' ', i), texte.size());
        if (!lie || pieces.empty()) pieces.emplace_back();
        pieces.back().push_back(texte.substr(i, fin - i));
        lie = false;
        i = fin;
    }
    const auto joindre = [](const std::vector<std::string>& mots) {
        std::string t;
        for (const std::string& m : mots) t += (t.empty() ? "" : " ") + m;
        return t;
    };
    std::vector<std::string> lignes;
    std::string ligne;
    const auto placer = [&](std::string mot) {
        const std::string essai = ligne.empty() ? mot : ligne + ' ' + mot;
        if (tient(essai)) {
            ligne = essai;
            return;
        }
        if (!ligne.empty()) lignes.push_back(ligne);
        ligne.clear();
        // A word too wide for a whole line goes on in pieces.
        while (mot.size() > 1 && !tient(mot)) {
            size_t n = mot.size() - 1;
            while (n > 1 && !tient(mot.substr(0, n))) --n;
            lignes.push_back(mot.substr(0, n));
            mot.erase(0, n);
        }
        ligne = mot;
    };
    for (const std::vector<std::string>& piece : pieces) {
        // A piece too wide for a whole line breaks at its blanks after all.
        if (tient(joindre(piece))) placer(joindre(piece));
        else
            for (const std::string& mot : piece) placer(mot);
    }
    if (!ligne.empty()) lignes.push_back(ligne);
    return lignes;
}

int InterfaceUpgradeChateau__entrees(Batiment* b) {
    if (b == nullptr) return 1;
    const int n = static_cast<int>(InterfaceUpgradeChateau__lignes(*b).size());
    const bool clic = ClicGauche != 0;
    ClicGauche = 0;
    if (ToucheEchap || (clic && SurFermer())) return 1;
    if (ToucheBas) {
        ToucheBas = 0;
        if (n > 0) b->ligneChoisie = (b->ligneChoisie + 1) % n;
    }
    if (ToucheHaut) {
        ToucheHaut = 0;
        if (n > 0) b->ligneChoisie = (b->ligneChoisie + n - 1) % n;
    }
    // A press in the selected row buys it; a press in another row only selects that one, so that
    // its description is read before anything is paid.
    bool acheter = ToucheEntree != 0;
    ToucheEntree = 0;
    if (clic && DansLigne(b->ligneChoisie)) {
        acheter = true;
    } else if (clic) {
        const int survolee = LigneSurvolee(n);
        if (survolee >= 0) b->ligneChoisie = survolee;
    }
    if (acheter) InterfaceUpgradeChateau__acheter(b, b->ligneChoisie);
    return 0;
}

int InterfaceUpgradeChateau__boucle(Batiment* b) {
    if (b == nullptr) return 1;
    Entrees_RAZ();
    {
        const int n = static_cast<int>(InterfaceUpgradeChateau__lignes(*b).size());
        b->ligneChoisie = n == 0 ? 0 : ((b->ligneChoisie % n) + n) % n;
    }
    // The castle as it was when the screen opened, put back under the window each turn: nothing
    // the pointer or the window drew stays behind.
    const int largeur = LargeurEcran, hauteur = HauteurEcran;
    const size_t pixels = EcranTampon ? static_cast<size_t>(largeur) * hauteur : 0;
    const std::vector<uint16_t> dessous(EcranTampon, EcranTampon + pixels);
    const auto restaurer = [&] {
        if (pixels && EcranTampon && LargeurEcran == largeur && HauteurEcran == hauteur)
            std::memcpy(EcranTampon, dessous.data(), pixels * 2);
    };
    static int compteurA = 0, compteurB = 0;
    int resultat = 1;
    for (;;) {
        compteurA = (compteurA + 1) % 25;
        compteurB = (compteurB + 1) % 43;
        const std::vector<LigneUpgrade> lignes = InterfaceUpgradeChateau__lignes(*b);
        restaurer();
        // The gold as it is now, easing towards what is left after a purchase.
        PanneauInfo__Affichage();
        InterfaceUpgradeChateau__dessiner(*b, LigneSurvolee(static_cast<int>(lignes.size())));
        if (InterfaceUpgradeChateau__entrees(b)) break;
        int code = 0;
        if (EcranModal__Message(&code) < 0) {
            resultat = code;
            break;
        }
        Ecran_Affichage();
    }
    restaurer();
    Entrees_RAZ();
    return resultat;
}

int InterfaceUpgradeChateau__ouvrir(int maitre) {
    Batiment* b = BatimentDe(maitre);
    if (b == nullptr) return 0;
    InterfaceUpgradeChateau__boucle(b);
    return 1;
}

int InterfaceUpgradeChateau(int maitre) {
    if (NiveauChateau >= 4) {
        Avertissement("InterfaceUpgradeChateau()", "NiveauChateau incorrect%d", NiveauChateau);
        return 0;
    }
    if (NiveauChateau >= BATIMENTS_NIVEAUX) return 0;   // the last level: nothing to raise it to
    int32_t type = 0, niveau = 0;
    // Only the keep of the castle's own level raises it.
    if (!Batiment__chercher(maitre, &type, &niveau)) return 0;
    if (type != 0 || niveau != NiveauChateau - 1) return 0;
    Entrees_RAZ();
    Batiments__preparerNiveauSuivant();
    ++NiveauChateauSuivant;
    AmeliorationChateauPossible = 0;
    return 1;
}

int InterfaceUpgradeChateau__init(int niveau) { return Batiments__toutAcquis(niveau); }

const char* ChateauBatimentNom(int maitre) {
    if (maitre == 147 || maitre == 154) return nullptr;
    const Batiment* b = BatimentDe(maitre);
    return b != nullptr ? b->nom.c_str() : nullptr;
}

int ChateauBatimentSelection() {
    if (ObjetCourant == nullptr) return 0;
    const int m = ObjetCourant->typeMaitre;
    if (BatimentArmee(m)) {
        InterfaceArmee(0);
        Chateau__tasserArmee();
        return 1;
    }
    if (m == 147) return 0;
    if (m == 154) return 1;
    if (AmeliorationChateauPossible == 1 && InterfaceUpgradeChateau(m) == 1) {
        Variables__sauvegarder();
        return 1;
    }
    if (InterfaceUpgradeChateau__ouvrir(m)) {
        Variables__sauvegarder();
        return 1;
    }
    return 0;
}
