#include "shell/requetes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/armee.h"
#include "foundation/bornes.h"
#include "foundation/boucle_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/son.h"
#include "foundation/texte.h"
#include "foundation/texte_rapport.h"
#include "frontend/localisation.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/temps.h"
#include "scene/affichage.h"
#include "scene/plans.h"
#include "scene/survol.h"
#include "shell/chefs.h"
#include "shell/curseur.h"
#include "shell/images.h"
#include "shell/missions.h"
#include "shell/orateurs.h"
#include "shell/routeur.h"
#include "shell/trame.h"
#include "shell/victoire.h"
#include "world/maitres.h"

namespace {

bool FinTexte(const char* p) { return *p == 0 || (p[0] == '/' && p[1] == '/'); }

int Largeur(const char* texte, int longueur) {
    int l = 0;
    Texte_Mesurer(EcranDC, texte, longueur, &l, nullptr);
    return l;
}

void Ligne(int x, int y, const char* texte, int longueur, int dessin) {
    if (!dessin || longueur <= 0) return;
    uint32_t couleur = ContexteTexte_Couleur(EcranDC, 0);
    Texte_Dessiner(EcranDC, x + 1, y + 1, texte, longueur);
    ContexteTexte_Couleur(EcranDC, couleur);
    Texte_Dessiner(EcranDC, x, y, texte, longueur);
}

}  // namespace

int Texte__Paragraphe(const char* texte, int gauche, int haut, int droite, int bas, int dessin) {
    if (texte == nullptr || EcranDC == nullptr) return -1;
    int hauteurLigne = 0;
    Texte_Mesurer(EcranDC, "A", 1, nullptr, &hauteurLigne);
    if (hauteurLigne <= 0) return -1;
    const int largeurBoite = droite - gauche, hauteurBoite = bas - haut;
    int position = 0;
    for (int y = haut; y - haut < hauteurBoite; y += hauteurLigne) {
        const char* debut = texte + position;
        if (FinTexte(debut)) return -1;
        // The characters that fit, up to a line break or the end.
        int limite = 0;
        while (!FinTexte(debut + limite) && debut[limite] != '\n') ++limite;
        int n = limite;
        if (Largeur(debut, limite) > largeurBoite) {
            // The longest prefix that fits (widths grow with the prefix).
            int tient = 0, deborde = limite - 1;
            while (tient < deborde) {
                int milieu = (tient + deborde + 1) / 2;
                if (Largeur(debut, milieu) <= largeurBoite) tient = milieu;
                else deborde = milieu - 1;
            }
            n = tient;
        }
        const char* fin = debut + n;
        if (FinTexte(fin)) {
            Ligne(gauche, y, debut, n, dessin);
            return -1;
        }
        if (*fin == '\n') {
            int longueur = n > 0 && debut[n - 1] == '\r' ? n - 1 : n;
            Ligne(gauche, y, debut, longueur, dessin);
            position += n + 1;
            continue;
        }
        // Too wide: cut after the last blank where a line may break, else after the last blank; a
        // line without one keeps what fits (at least a character).
        int blanc = n;
        while (blanc >= 0 && !Texte__CoupureAutorisee(debut, blanc)) --blanc;
        if (blanc < 0)
            for (blanc = n; blanc >= 0 && debut[blanc] != ' ';) --blanc;
        if (blanc >= 0) {
            Ligne(gauche, y, debut, blanc, dessin);
            position += blanc + 1;
        } else {
            // A word longer than the line, a path most often: cut after its last folder separator
            // that fits, so that no folder's name is split.
            for (int i = n - 1; i > 0; --i)
                if (debut[i] == '\\' || debut[i] == '/') {
                    n = i + 1;
                    break;
                }
            if (n == 0) n = 1;
            Ligne(gauche, y, debut, n, dessin);
            position += n;
        }
    }
    return FinTexte(texte + position) ? -1 : position;
}

int Requester__FinDePage(const char* texte, int coupure) {
    if (texte == nullptr || coupure <= 0) return coupure;
    // The start of the line of the text the cut falls in: the page ends before it, unless it is
    // the page's first.
    int ligne = coupure;
    while (ligne > 0 && texte[ligne - 1] != '\n') --ligne;
    if (ligne > 0) return ligne;
    // One line longer than the page: after its last sentence that ends on the page.
    for (int i = coupure - 1; i > 0; --i)
        if (texte[i] == ' ' && (texte[i - 1] == '.' || texte[i - 1] == '!' || texte[i - 1] == '?')) {
            while (texte[i] == ' ') ++i;
            return i;
        }
    return coupure;   // one sentence longer than the page
}

int32_t RequesterOuvert = 0;
std::array<std::array<Evennement, EVENNEMENTS_PAR_GROUPE>, GROUPES_EVENNEMENTS> TableEvennements = [] {
    std::array<std::array<Evennement, EVENNEMENTS_PAR_GROUPE>, GROUPES_EVENNEMENTS> t{};
    for (auto& groupe : t)
        for (Evennement& e : groupe) e = Evennement{-1, nullptr, -1, {-1, -1, -1}};
    return t;
}();

namespace {

const char* const OU_REQUESTER = "RequesterFichier()";
const char* const OU_EVENNEMENTS = "InitEvennements()";
constexpr uint32_t COULEUR_TEXTE = 145u << 16 | 166u << 8 | 170u;
constexpr uint32_t COULEUR_SURVOL = 0xFFFFFF;
constexpr int OBJET_BOITE = 826, OBJET_CURSEUR = 19;
constexpr int REPONSES_MAXI = 4;

// The requester file whose text is shown, named in the reports about it (none for a text given
// as it is).
const char* FichierAffiche = nullptr;
struct FichierEnCours {
    const char* avant = FichierAffiche;
    explicit FichierEnCours(const char* fichier) { FichierAffiche = fichier; }
    ~FichierEnCours() { FichierAffiche = avant; }
    FichierEnCours(const FichierEnCours&) = delete;
    FichierEnCours& operator=(const FichierEnCours&) = delete;
};

// The next box shown is a help text (RequesterAide): Escape closes it at any page, and its last
// page's word says that it goes back to the game.
bool ProchaineBoiteAide = false;

// The message and the answers of a requester text.
struct Decoupage {
    int d = 0;
    const char* message = "";
    std::array<const char*, REPONSES_MAXI> reponses{};
};

bool Fin(const char* p) { return *p == 0 || (p[0] == '/' && p[1] == '/'); }

// Past the next "//" (or at the end of the text).
const char* ApresFin(const char* p) {
    while (!Fin(p)) ++p;
    return *p ? p + 2 : p;
}

const char* SauteLignes(const char* p) {
    while (*p == '\n' || *p == '\r') ++p;
    return p;
}

bool Evenements(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return std::strncmp(p, "[EVENEMENTS]", 12) == 0;
}

// The count of answers is the whole leading number, and must be the number of answers the text
// holds after its message: texts each ended by "//", up to the events part or the end. A count
// that is missing, above what the box holds or not the text's is reported, and the box is a plain
// message, which a key always closes.
Decoupage Decouper(const char* texte) {
    Decoupage r;
    const char* p = texte;
    int64_t d = 0;
    while (*p >= '0' && *p <= '9') {
        if (d <= REPONSES_MAXI) d = d * 10 + (*p - '0');
        ++p;
    }
    const int chiffres = static_cast<int>(p - texte);
    if (*p == '\n' || *p == '\r') ++p;
    r.message = SauteLignes(p);
    int presentes = 0;
    p = r.message;
    while (presentes <= REPONSES_MAXI) {
        p = ApresFin(p);
        if (*p) ++p;   // the character after "//"
        p = SauteLignes(p);
        if (*p == 0 || Evenements(p)) break;
        const char* fin = p;
        while (!Fin(fin)) ++fin;
        if (*fin == 0) break;   // a text not ended by "//" is not an answer
        if (presentes < REPONSES_MAXI) r.reponses[static_cast<size_t>(presentes)] = p;
        ++presentes;
    }
    if (chiffres == 0 || d > REPONSES_MAXI || d != presentes) {
        // The count is the text's first word, on its first line.
        const LieuFichier lieu = FichierAffiche ? Fichier_Lieu(FichierAffiche, *texte ? 1 : 0, *texte == 0) : LieuFichier{};
        int mot = 0;
        while (texte[mot] && mot < 40 && !Fichier_Blanc(static_cast<unsigned char>(texte[mot])) && !Fin(texte + mot)) ++mot;
        if (chiffres == 0)
            Erreur_Question(OU_REQUESTER, "Nombre de réponses incorrect : \"%.*s\", un nombre de 0 à %d attendu%s", mot,
                            texte, REPONSES_MAXI, lieu.texte);
        else
            Erreur_Question(OU_REQUESTER, "Nombre de réponses incorrect : %.*s (%d réponse(s) dans le texte)%s", mot, texte,
                            presentes, lieu.texte);
        r.d = 0;
        return r;
    }
    r.d = static_cast<int>(d);
    return r;
}

// A requester file's text checked as it is read, each fault asked about once for the file: a
// message that does not end with "//" (a file cut short) is said; a word longer than a line of
// the box, which would fill pages letter by letter, is said and cut, "…" where it is cut.
void VerifierTexte(const char* fichier, std::string* texte) {
    size_t debut = 0;
    while (debut < texte->size() && (*texte)[debut] >= '0' && (*texte)[debut] <= '9') ++debut;
    if (texte->find("//", debut) == std::string::npos)
        Fichier_QuestionUnique(fichier, OU_REQUESTER, "Texte sans sa fin \"//\" : fichier coupé%s",
                               Fichier_Lieu(fichier, Texte_Ligne(*texte, texte->size()), true).texte);
    constexpr size_t MOT_MAXIMUM = 40;
    static const char COUPE[] = "…";
    // The events part is no text of the box: the files its events name may be long paths.
    const auto finBoite = [texte](size_t depuis) { return std::min(texte->find("[EVENEMENTS]", depuis), texte->size()); };
    size_t finTexte = finBoite(debut);
    for (size_t i = debut; i < finTexte;) {
        if (Fichier_Blanc(static_cast<unsigned char>((*texte)[i])) || texte->compare(i, 2, "//") == 0) {
            i += (*texte)[i] == '/' ? 2 : 1;
            continue;
        }
        size_t fin = i;
        while (fin < finTexte && !Fichier_Blanc(static_cast<unsigned char>((*texte)[fin])) &&
               texte->compare(fin, 2, "//") != 0)
            ++fin;
        if (fin - i > MOT_MAXIMUM) {
            Fichier_QuestionUnique(fichier, OU_REQUESTER, "Mot trop long pour la boîte : %s (%zu lettres), coupé%s",
                                   Fichier_Mot(texte->substr(i, MOT_MAXIMUM + 1).c_str()).texte, fin - i,
                                   Fichier_Lieu(fichier, Texte_Ligne(*texte, i + 1)).texte);
            texte->replace(i + MOT_MAXIMUM - 1, fin - i - (MOT_MAXIMUM - 1), COUPE);
            fin = i + MOT_MAXIMUM - 1 + std::strlen(COUPE);
            finTexte = finBoite(fin);
        }
        i = fin;
    }
}

int HauteurLigne() {
    int h = 0;
    if (EcranDC) Texte_Mesurer(EcranDC, "A", 1, nullptr, &h);
    return h > 0 ? h : 14;
}

int LargeurTexte(const char* t) {
    int l = 0;
    if (EcranDC) Texte_Mesurer(EcranDC, t, static_cast<int>(std::strlen(t)), &l, nullptr);
    return l;
}

bool Dans(int x, int y, int largeur, int hauteur) {
    return SourisX >= x && SourisX < x + largeur && SourisY >= y && SourisY < y + hauteur;
}

// A word of the box: drawn white under the mouse; true when clicked.
bool Mot(const char* mot, int x, int y, int h) {
    const int l = LargeurTexte(mot);
    const bool survol = Dans(x, y, l, h);
    Texte__Couleur(survol ? COULEUR_SURVOL : COULEUR_TEXTE);
    if (EcranDC) Texte_Dessiner(EcranDC, x, y, mot, -1);
    Texte__Couleur(COULEUR_TEXTE);
    if (survol && ClicGauche) {
        ClicGauche = 0;
        return true;
    }
    return false;
}

struct Orateur {
    int genre, maitre;
};
constexpr Orateur Orateurs[] = {
    {827, 121}, {850, 340}, {851, 36}, {852, 376}, {853, 374}, {854, 8},   {855, 120}, {856, 41},
    {857, 24},  {858, 125}, {859, 45}, {860, 122}, {861, 202}, {862, 123}, {863, 20},  {864, 267},
    {865, 5},   {866, 30},  {867, 132}, {868, 15}, {869, 124}, {870, 263}, {871, 9},   {872, 10},
    {873, 23},  {874, 34},  {875, 262}, {876, 12}, {924, 17},  {925, 11},  {926, 26},  {927, 33},
    {928, 135},
};

// The speaker's name centred on the plate, as "- name -" where that fits its width, else bare,
// and in the smaller font when even that does not fit.
void Plaque(const std::string& nom, int centre, int y) {
    if (nom.empty() || EcranDC == nullptr) return;
    constexpr int LARGEUR_PLAQUE = 146;
    std::string titre = "- " + nom + " -";
    if (LargeurTexte(titre.c_str()) > LARGEUR_PLAQUE) titre = nom;
    PoliceSysteme* avant = nullptr;
    if (LargeurTexte(titre.c_str()) > LARGEUR_PLAQUE) avant = ContexteTexte_ChoisirPolice(EcranDC, Police12);
    Texte__Couleur(COULEUR_TEXTE);
    Texte_Dessiner(EcranDC, centre - LargeurTexte(titre.c_str()) / 2, y, titre.c_str(), -1);
    if (avant) ContexteTexte_ChoisirPolice(EcranDC, avant);
}

// The box's own loop; the background is what the screen holds when it is called.
int Boite(int genre, const char* texte, bool bataille) {
    const uint32_t debut = Temps_Ticks();
    const bool aide = ProchaineBoiteAide;
    ProchaineBoiteAide = false;   // the boxes its events may chain are no help
    ToucheEntree = ToucheEchap = 0;
    BoutonGauche = ClicGauche = 0;
    const BoucleModale__EntreesGardees gardees;
    const int32_t survol[3] = {SourisSurvol, SourisSurvolAir, SourisSurvolUnite};
    SourisSurvol = SourisSurvolAir = SourisSurvolUnite = 0;
    PoliceSysteme* policeAvant = EcranDC ? ContexteTexte_ChoisirPolice(EcranDC, Police14) : nullptr;
    const uint32_t couleurAvant = Texte__LitCouleur();
    RequesterOuvert = 1;

    const Decoupage decoupe = Decouper(texte ? texte : "");
    const int d = decoupe.d;
    const int h = HauteurLigne();
    const int cx = (LargeurEcran - 453) / 2 + 229, cy = (HauteurEcran - 314) / 2 + 157;
    const int gauche = cx - 56, haut = cy - 123, largeur = 250, hauteur = 200 - d * 3 * h;

    // The speaker's portrait, his name on the plate below it, and his voice.
    const int orateur = Orateur__Genre(genre);
    const int maitre = Requester__MaitreOrateur(orateur);
    Sprite__Affiche(OBJET_BOITE, cx, cy, 0);
    Sprite__Affiche(static_cast<int16_t>(orateur), cx - 130, cy - 18, 0);
    if (maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES) {
        Plaque(Orateur__Nom(maitre), gauche - 138 + 64, cy + 87);
        const int32_t voix = VoixSelection[static_cast<size_t>(maitre)][static_cast<size_t>(Hasard_Visuel() % 4)];
        if (voix > 0) Son__Joue(voix);
    }
    std::vector<uint16_t> fond;
    if (EcranTampon) fond.assign(EcranTampon, EcranTampon + static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran));
    const int largeurFond = LargeurEcran, hauteurFond = HauteurEcran;

    std::vector<int> pages{0};   // the starts of the pages shown so far
    int reponse = -1;
    const bool repondue = BoucleModale([&] {
        if (EcranTampon && LargeurEcran == largeurFond && HauteurEcran == hauteurFond && !fond.empty())
            std::copy(fond.begin(), fond.end(), EcranTampon);
        const int page = pages.back();
        Texte__Couleur(COULEUR_TEXTE);
        // A page holds the lines that fit whole above the words under it: a line starts only when
        // it ends by the area's bottom. It ends between two lines of the text, or two sentences.
        const char* texte = decoupe.message + page;
        const int basTexte = haut + std::max(hauteur - h + 1, 1);
        int suite = Texte__Paragraphe(texte, gauche, haut, gauche + largeur, basTexte, 0);
        if (suite >= 0) {
            suite = Requester__FinDePage(texte, suite);
            const std::string morceau(texte, static_cast<size_t>(suite));
            Texte__Paragraphe(morceau.c_str(), gauche, haut, gauche + largeur, basTexte, 1);
        } else {
            Texte__Paragraphe(texte, gauche, haut, gauche + largeur, basTexte, 1);
        }
        const bool dernierePage = suite < 0;
        const int yMots = haut + hauteur;
        bool pageSuivante = false, pagePrecedente = false;
        if (d == 0 && dernierePage) {
            const char* mot = TexteInterface(aide ? 19 : 81);
            if (Mot(mot, gauche + largeur - LargeurTexte(mot), yMots, h)) reponse = 0;
        }
        if (pages.size() > 1 && Mot(TexteInterface(82), gauche, yMots, h)) pagePrecedente = true;
        if (!dernierePage) {
            const char* mot = TexteInterface(83);
            if (Mot(mot, gauche + largeur - LargeurTexte(mot), yMots, h)) pageSuivante = true;
        }
        for (int i = 0; i < d; ++i) {
            const int y = haut + hauteur + 3 * h + 3 * h * i;
            const bool survole = Dans(gauche, y, largeur, 3 * h);
            Texte__Couleur(survole ? COULEUR_SURVOL : COULEUR_TEXTE);
            Texte__Paragraphe(decoupe.reponses[static_cast<size_t>(i)], gauche, y, gauche + largeur, y + 3 * h, 1);
            if (survole && ClicGauche) {
                ClicGauche = 0;
                reponse = i;
            }
        }
        Texte__Couleur(COULEUR_TEXTE);
        ClicGauche = 0;   // a click elsewhere does nothing
        if (d == 0 && (ToucheEntree || ToucheEspace || ToucheEchap)) {
            const bool ferme = dernierePage || (aide && ToucheEchap);
            ToucheEntree = ToucheEspace = ToucheEchap = 0;
            if (ferme) reponse = 0;
            else pageSuivante = true;
        }
        if (pageSuivante && !dernierePage) pages.push_back(page + suite);
        else if (pagePrecedente && pages.size() > 1) pages.pop_back();
        Curseur__Ombre(OBJET_CURSEUR, 0);
        Sprite__Affiche(OBJET_CURSEUR, SourisX, SourisY, 0);
        Ecran_Affichage();
        Message_Patienter(10);   // nothing moves: a still box keeps the still screen's rest
        return reponse >= 0;
    }, nullptr);

    RequesterOuvert = 0;
    if (policeAvant) ContexteTexte_ChoisirPolice(EcranDC, policeAvant);
    Texte__Couleur(couleurAvant);
    SourisSurvol = survol[0];
    SourisSurvolAir = survol[1];
    SourisSurvolUnite = survol[2];
    Conditions_DecalageTemps(Temps_Ticks() - debut);
    BoutonGauche = ClicGauche = 0;
    if (bataille) Glissement = 0;
    // On the quit message no event of the box runs; the quit goes on to the loops outside.
    return repondue ? reponse : -1;
}

// The words of an events part, with numbers read one at a time.
class Mots {
  public:
    explicit Mots(const std::string& texte) : texte_(texte) {}
    bool Suivant(std::string* mot) {
        while (i_ < texte_.size() && std::isspace(static_cast<unsigned char>(texte_[i_]))) ++i_;
        fin_ = i_ >= texte_.size();
        if (fin_) return false;
        debut_ = i_;
        while (i_ < texte_.size() && !std::isspace(static_cast<unsigned char>(texte_[i_]))) ++i_;
        *mot = texte_.substr(debut_, i_ - debut_);
        return true;
    }
    bool Nombre(int32_t* n) {
        std::string mot;
        if (!Suivant(&mot)) return false;
        char* fin = nullptr;
        const long v = std::strtol(mot.c_str(), &fin, 10);
        if (fin == mot.c_str() || *fin != 0) return false;
        *n = static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
        return true;
    }
    // The word read last ("" at the end of the text).
    std::string Dernier() const { return fin_ ? std::string() : texte_.substr(debut_, i_ - debut_); }
    // The place of the word read last (the file's end when a word was wanted past it).
    LieuFichier Lieu(const char* fichier) const { return Fichier_Lieu(fichier, Texte_Ligne(texte_, i_), fin_); }

  private:
    const std::string& texte_;
    size_t i_ = 0, debut_ = 0;
    bool fin_ = false;
};

char* Copie(const std::string& texte) {
    char* c = new char[texte.size() + 1];
    std::memcpy(c, texte.c_str(), texte.size() + 1);
    return c;
}

// The numbers of an events part and their ranges: the total is at most what the table holds, a
// requester kind is a portrait, gold a sum a battle may bring, an army one the computer plays, a
// section a master number, its copies at most what a reinforcement imports.
constexpr Borne B_TOTAL{"[EVENEMENTS]", 0, GROUPES_EVENNEMENTS * EVENNEMENTS_PAR_GROUPE};
constexpr Borne B_REQUESTER{"REQUESTER", 827, 928};
constexpr Borne B_GAINS_OR{"GAINS_OR", 0, 100000};
constexpr Borne B_PERTES_OR{"PERTES_OR", 0, 100000};
constexpr Borne B_ALLIANCE{"ALLIANCE", 1, 4};
constexpr Borne B_DEFECTION{"DEFECTION", 1, 4};
constexpr Borne B_SECTION{"GAINS_UNITES (section)", 0, NOMBRE_TYPES_MAITRES - 1};
constexpr Borne B_COPIES{"GAINS_UNITES (copies)", 1, 100};
constexpr Borne B_NIVEAU{"GAINS_UNITES (niveau)", 0, 99};

const char* const MotsEvennements[] = {"REQUESTER",    "IMAGE",        "GAINS_OR",      "ALLIANCE",    "DEFECTION",
                                       "PERTES_OR",    "GAINS_UNITES", "GAIN_DRALMOG",  "GAIN_BELVOR", "GAIN_SUCCUBE",
                                       "GAIN_GALVARRE", "GAIN_SORNET", "GAIN_QUIVETH",  "GAIN_BARON",  "GAIN_EMPEREUR"};
bool MotEvennement(const std::string& mot) {
    return std::find(std::begin(MotsEvennements), std::end(MotsEvennements), mot) != std::end(MotsEvennements);
}

// One event's keyword and values; false at the end of the text, a missing value or a value out of
// its range (then with the report's words in *hors).
bool LireEvennement(Mots& mots, const std::string& mot, Evennement* e, bool* connu, TexteBorne* hors) {
    *e = Evennement{-1, nullptr, -1, {-1, -1, -1}};
    *connu = true;
    const auto nombre = [&](const Borne& b, int32_t* v) {
        if (!mots.Nombre(v)) return false;
        if (b.Contient(*v)) return true;
        *hors = Borne__Texte(b, *v);
        return false;
    };
    static const char* const Gains[] = {"GAIN_DRALMOG", "GAIN_BELVOR", "GAIN_SUCCUBE", "GAIN_GALVARRE",
                                        "GAIN_SORNET", "GAIN_QUIVETH", "GAIN_BARON", "GAIN_EMPEREUR"};
    for (int i = 0; i < 8; ++i)
        if (mot == Gains[i]) {
            e->genre = EV_GAIN_DRALMOG + i;
            return true;
        }
    std::string nom;
    if (mot == "REQUESTER" || mot == "IMAGE") {
        if (!mots.Suivant(&nom)) return false;
        if (mot == "REQUESTER" && !nombre(B_REQUESTER, &e->valeur)) return false;
        e->genre = mot == "IMAGE" ? EV_IMAGE : EV_REQUESTER;
        e->fichier = Copie(nom);
        return true;
    }
    const struct {
        const Borne& borne;
        int32_t genre;
    } Valeurs[] = {{B_GAINS_OR, EV_GAINS_OR}, {B_ALLIANCE, EV_ALLIANCE}, {B_DEFECTION, EV_DEFECTION},
                   {B_PERTES_OR, EV_PERTES_OR}};
    for (const auto& v : Valeurs)
        if (mot == v.borne.champ) {
            if (!nombre(v.borne, &e->valeur)) return false;
            e->genre = v.genre;
            return true;
        }
    if (mot == "GAINS_UNITES") {
        int32_t code = 0, copies = 0, niveau = 0;
        if (!nombre(B_SECTION, &code) || !nombre(B_COPIES, &copies) || !nombre(B_NIVEAU, &niveau)) return false;
        e->genre = EV_GAINS_UNITES;
        e->nombres[0] = copies;
        e->nombres[1] = code;
        e->nombres[2] = niveau;
        return true;
    }
    *connu = false;
    return true;
}

// A copy of one event, safe once the table is emptied.
struct EvennementCopie {
    int32_t genre, valeur;
    std::string fichier;
    int32_t nombres[3];
};

std::vector<EvennementCopie> CopieGroupe(int groupe) {
    std::vector<EvennementCopie> v;
    if (groupe < 0 || groupe >= GROUPES_EVENNEMENTS) return v;
    for (const Evennement& e : TableEvennements[static_cast<size_t>(groupe)]) {
        if (e.genre == -1) continue;
        v.push_back({e.genre, e.valeur, e.fichier ? e.fichier : "", {e.nombres[0], e.nombres[1], e.nombres[2]}});
    }
    return v;
}

bool ArmeeIA(int a) { return a >= 1 && a <= 4; }

}  // namespace

int Requester__MaitreOrateur(int genre) {
    for (const Orateur& o : Orateurs)
        if (o.genre == genre) return o.maitre;
    return -1;
}

int Requester__GenreDuCamp(int32_t camp) {
    // The Empire's mage (master 17), the Justice's (24), the Lumiere's soldier (34), the Morvane's
    // priest (11).
    static constexpr int GENRES[4] = {924, 857, 874, 925};
    return camp >= 0 && camp < 4 ? GENRES[camp] : 857;
}

int Requester__Affichage(int genre, const char* texte) {
    // Opened over a scene's frame (a leader lost, found by the victory test), the box keeps that
    // picture without the scene's pointer: it draws its own.
    Scene__RetirerPointeur();
    return Boite(genre, texte, false);
}

int Requester__AffichageBataille(int genre, const char* texte) {
    Entrees_RAZ();
    const int32_t tremblement = TremblementAmplitude, fondu = FonduNiveau;
    TremblementAmplitude = 0;
    FonduNiveau = 0;
    // The box is open from here on: the battlefield drawn behind it runs none of the battle's
    // one-time texts (they follow from the next frame), and shows no pointer of its own (the box
    // draws the pointer on every turn).
    RequesterOuvert = 1;
    const int32_t fermee = BoiteMessageFermee;
    BoiteMessageFermee = 0;
    Or__Rattrapage();
    PlanObjet__RazAffiche();
    Scene__Affichage();
    BoiteMessageFermee = fermee;
    const int r = Boite(genre, texte, true);
    TremblementAmplitude = tremblement;
    FonduNiveau = fondu;
    return r;
}

bool RequesterFichier__Lecture(const char* fichier, std::string* texte) {
    texte->clear();
    if (const std::string refus = FichiersRefuses__Prendre(fichier); !refus.empty()) {
        Erreur_Question(OU_REQUESTER, "%s", refus.c_str());
        return false;
    }
    if (fichier == nullptr || !Fichier_LireTexte(fichier, texte)) {
        Erreur_Question(OU_REQUESTER, "Le fichier %s n'existe pas", fichier ? fichier : "");
        return false;
    }
    // Read as text: line ends are single line feeds.
    texte->erase(std::remove(texte->begin(), texte->end(), '\r'), texte->end());
    // The text ends at its first NUL as a C string would.
    texte->resize(std::strlen(texte->c_str()));
    VerifierTexte(fichier, texte);
    return true;
}

void RequesterFichier(int genre, const char* fichier) {
    FichierEnCours enCours(fichier);
    std::string texte;
    if (!RequesterFichier__Lecture(fichier, &texte)) return;
    const int reponse = Requester__AffichageBataille(genre, texte.c_str());
    if (reponse < 0) return;
    InitEvennements(fichier);
    RequesterFichier__Evenements(reponse);
}

void RequesterAide(int genre, const char* fichier) {
    ProchaineBoiteAide = true;
    RequesterFichier(genre, fichier);
    ProchaineBoiteAide = false;   // a file that could not be read showed no box
}

void RequesterFichierSimple(int genre, const char* fichier) {
    FichierEnCours enCours(fichier);
    std::string texte;
    if (!RequesterFichier__Lecture(fichier, &texte)) return;
    const int reponse = Requester__Affichage(genre, texte.c_str());
    if (reponse < 0) return;
    InitEvennements(fichier);
    RequesterFichier__Evenements(reponse);
}

int RequesterFichierMission(int genre, const char* fichier) {
    FichierEnCours enCours(fichier);
    std::string texte;
    if (!RequesterFichier__Lecture(fichier, &texte)) return -1;
    const int reponse = Requester__Affichage(genre, texte.c_str());
    if (reponse < 0) return -1;
    InitEvennements(fichier);
    RequesterFichier__EvenementsMission(reponse);
    return reponse;
}

void Evenements__Liberation() {
    for (auto& groupe : TableEvennements)
        for (Evennement& e : groupe) {
            delete[] e.fichier;
            e = Evennement{-1, nullptr, -1, {-1, -1, -1}};
        }
}

void InitEvennements(const char* fichier) {
    Evenements__Liberation();
    std::string texte;
    if (fichier == nullptr || !Fichier_LireTexte(fichier, &texte)) return;
    Mots mots(texte);
    std::string mot;
    do {
        if (!mots.Suivant(&mot)) return;   // no events part
    } while (mot != "[EVENEMENTS]");
    // The groups an answer runs: one per answer, group 0 for a plain message (a count the box
    // refuses makes one).
    int reponses = 0;
    for (size_t i = 0; i < texte.size() && texte[i] >= '0' && texte[i] <= '9' && reponses <= REPONSES_MAXI; ++i)
        reponses = reponses * 10 + (texte[i] - '0');
    if (reponses > REPONSES_MAXI) reponses = 0;
    const int groupesLances = std::max(reponses, 1);
    // The total: a word that is no number is said, and the events are then read to the file's end.
    int32_t total = 0;
    bool totalLu = true;
    bool motEnAttente = false;
    if (!mots.Nombre(&total)) {
        totalLu = false;
        const std::string lu = mots.Dernier();
        const std::string cite = lu.empty() ? std::string() : std::string(" : \"") + Fichier_Mot(lu.c_str()).texte + "\"";
        Fichier_QuestionUnique(fichier, OU_EVENNEMENTS,
                               "Nombre d'événements attendu après [EVENEMENTS]%s, les événements lus jusqu'à la fin du fichier%s",
                               cite.c_str(), mots.Lieu(fichier).texte);
        // A keyword or a group's end in the total's place is read as such.
        motEnAttente = lu == "//" || MotEvennement(lu);
        mot = lu;
        total = B_TOTAL.max;
    } else if (!B_TOTAL.Contient(total)) {
        Erreur_Question(OU_EVENNEMENTS, "%s%s", Borne__Texte(B_TOTAL, total).texte, mots.Lieu(fichier).texte);
        return;
    }
    int groupe = 0, place = 0, lus = 0;
    bool tropSignale = false, sansReponseSignale = false;
    while (lus < total) {
        if (motEnAttente) {
            motEnAttente = false;
        } else if (!mots.Suivant(&mot)) {
            if (totalLu)
                Erreur_Question(OU_EVENNEMENTS, "Fin du fichier dans les événements : %d attendu(s), %d lu(s)%s", total, lus,
                                mots.Lieu(fichier).texte);
            return;
        }
        if (mot == "//") {
            ++groupe;
            place = 0;
            tropSignale = false;
            if (groupe >= GROUPES_EVENNEMENTS) {
                // The "//" closing the last group of a file read to its end is no new group.
                if (!totalLu && !mots.Suivant(&mot)) return;
                Erreur_Question(OU_EVENNEMENTS, "Trop de groupes d'événements : %d au plus%s", GROUPES_EVENNEMENTS,
                                mots.Lieu(fichier).texte);
                return;
            }
            continue;
        }
        Evennement e;
        bool connu = true;
        TexteBorne hors{};
        if (!LireEvennement(mots, mot, &e, &connu, &hors)) {
            delete[] e.fichier;
            if (hors.texte[0]) Erreur_Question(OU_EVENNEMENTS, "%s%s", hors.texte, mots.Lieu(fichier).texte);
            else
                Erreur_Question(OU_EVENNEMENTS, "Valeur manquante ou incorrecte pour %s%s", Fichier_Mot(mot.c_str()).texte,
                                mots.Lieu(fichier).texte);
            return;
        }
        if (!connu) {
            // Not an event: said, and passed over.
            Fichier_QuestionUnique(fichier, OU_EVENNEMENTS, "Événement inconnu : %s, ignoré%s", Fichier_Mot(mot.c_str()).texte,
                                   mots.Lieu(fichier).texte);
            continue;
        }
        ++lus;
        if (groupe >= groupesLances && !sansReponseSignale) {
            sansReponseSignale = true;
            const std::string lances = groupesLances > 1 ? "les " + std::to_string(reponses) + " réponses lancent les groupes 0 à " +
                                                               std::to_string(groupesLances - 1)
                                                         : std::string("un message sans réponse lance le groupe 0");
            Fichier_QuestionUnique(fichier, OU_EVENNEMENTS, "Événement du groupe %d, qu'aucune réponse ne lance : %s%s", groupe,
                                   lances.c_str(), mots.Lieu(fichier).texte);
        }
        // A text or a picture that is missing is asked about here, where the file names it, and
        // its event left out.
        if ((e.genre == EV_REQUESTER || e.genre == EV_IMAGE) && !Fichier_Existe(e.fichier)) {
            Erreur_Question(OU_EVENNEMENTS, "Le fichier %s n'existe pas%s", e.fichier, mots.Lieu(fichier).texte);
            delete[] e.fichier;
            continue;
        }
        if (place >= EVENNEMENTS_PAR_GROUPE) {
            // The extra events are skipped; the table holds ten per group.
            if (!tropSignale)
                Erreur_Question(OU_EVENNEMENTS, "Trop d'événements dans un groupe : %d au plus, la suite du groupe ignorée%s",
                                EVENNEMENTS_PAR_GROUPE, mots.Lieu(fichier).texte);
            tropSignale = true;
            delete[] e.fichier;
            continue;
        }
        TableEvennements[static_cast<size_t>(groupe)][static_cast<size_t>(place++)] = e;
    }
    // Events past the total are not read: said.
    while (mots.Suivant(&mot)) {
        if (mot == "//") continue;
        Fichier_QuestionUnique(fichier, OU_EVENNEMENTS,
                               "Plus d'événements que les %d annoncés après [EVENEMENTS] : %s et la suite ignorés%s", total,
                               Fichier_Mot(mot.c_str()).texte, mots.Lieu(fichier).texte);
        break;
    }
}

void RequesterFichier__Evenements(int groupe) {
    const std::vector<EvennementCopie> evenements = CopieGroupe(groupe);
    Evenements__Liberation();
    for (const EvennementCopie& e : evenements) {
        switch (e.genre) {
            case EV_REQUESTER:
                // The chained file's answer runs its own group; the rest of this one does not.
                RequesterFichier(e.valeur, e.fichier.c_str());
                return;
            case EV_GAINS_OR:
                OrJoueur += e.valeur;
                Son__Joue(2019);
                break;
            case EV_PERTES_OR:
                // A loss takes what gold there is, never more.
                OrJoueur = OrJoueur > e.valeur ? OrJoueur - e.valeur : 0;
                Son__Joue(2019);
                break;
            case EV_ALLIANCE:
                if (!ArmeeIA(e.valeur)) break;
                Joueur_Alliance(e.valeur);
                AlliancesEnAttente[static_cast<size_t>(e.valeur)] = 1;
                Unites_Comptage();
                break;
            case EV_DEFECTION:
                if (!ArmeeIA(e.valeur)) break;
                Joueur_Defection(e.valeur);
                DefectionsEnAttente[static_cast<size_t>(e.valeur)] = 1;
                Unites_Comptage();
                break;
            case EV_GAINS_UNITES: Renforts_Demande(e.nombres[1], e.nombres[0], e.nombres[2]); break;
            case EV_IMAGE: Image__AffichageFondu(e.fichier.c_str(), 500); break;
            default:
                if (e.genre >= EV_GAIN_DRALMOG && e.genre <= EV_GAIN_EMPEREUR) {
                    static constexpr int32_t Maitres[] = {120, 121, 376, 122, 123, 124, 125, 374};
                    Chef& chef = TableChefs[static_cast<size_t>(e.genre - 4)];
                    chef.present = 1;
                    chef.maitre = Maitres[e.genre - EV_GAIN_DRALMOG];
                }
                break;
        }
    }
}

void RequesterFichier__EvenementsMission(int groupe) {
    const std::vector<EvennementCopie> evenements = CopieGroupe(groupe);
    Evenements__Liberation();
    if (groupe == 0 && NbMissionsSpeciales > 0)
        MissionSpecialeChoisie = (MissionSpecialeChoisie + 1) % NbMissionsSpeciales;
    for (const EvennementCopie& e : evenements)
        if (e.genre == EV_REQUESTER) RequesterFichierMission(e.valeur, e.fichier.c_str());
}
