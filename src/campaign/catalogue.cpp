/*
 * Loads one faction's catalogue from text files into the global Catalogue. The master list
 * (mv.ini) turns names into master numbers. The faction file then gives an optional [UNITES] block
 * and a required [SECTIONS] block, and each section type names a .sct file holding its layouts per
 * castle level. A Lecteur walks the whitespace-separated words and the quoted names. Every format
 * fault ends the program through Erreur_Fatale, naming the expected item, the word found and its
 * line. Units are read before sections because each layout cell resolves its name through
 * Catalogue__typeDepuisMaitre, which searches the unit table already filled.
 */
#include "campaign/catalogue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "campaign/campagne.h"
#include "campaign/origines.h"
#include "campaign/variables.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"

// Replaced by each load and emptied by Catalogue__liberer; the lookups below answer -1 or null
// while it is empty.
std::unique_ptr<CatalogueDonnees> Catalogue;
int32_t NumeroJoueur = 0;
// Camp code from CampParJoueur, set by each load; it selects the variables looked up and, through
// & 3, the faction file's word.
int32_t CampCatalogue = 1;

namespace {

constexpr const char* FICHIER_MAITRES = "..\\ini\\mv.ini";
// Indexed by CampCatalogue & 3 to name the faction file, e.g. camp 2 gives "Lumiere.txt".
const char* const MOTS_CAMPS[4] = {"Empire", "Justice", "Lumiere", "Morvane"};

// Form feed and vertical tab also end a word (see Separateur) but are not skipped before a quoted
// name.
bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Words of a whole text file, and the quoted names of the catalogue. Each read notes where the word
// it looked at begins, for the reports.
class Lecteur {
  public:
    // pos_ is the next letter to read; debut_ is where the last word looked at begins, which the
    // fault reports use.
    explicit Lecteur(std::string texte) : texte_(std::move(texte)) {}

    // The next word, empty at the end of the text.
    std::string Mot() {
        while (pos_ < texte_.size() && (Blanc(texte_[pos_]) || texte_[pos_] == '\f' || texte_[pos_] == '\v')) ++pos_;
        // At the end of the text debut equals the size, so the word is empty and Fin() turns true.
        const size_t debut = pos_;
        debut_ = debut;
        while (pos_ < texte_.size() && !Blanc(texte_[pos_]) && texte_[pos_] != '\f' && texte_[pos_] != '\v') ++pos_;
        return texte_.substr(debut, pos_ - debut);
    }
    // Where the word the last read looked at stands: its line, and the word itself (cut to 40
    // letters; empty at the end of the text).
    int Ligne() const { return Texte_Ligne(texte_, Fin() ? texte_.size() : debut_ + 1); }
    // True once a read found nothing left; the reports then name the file's end instead of a word.
    bool Fin() const { return debut_ >= texte_.size(); }
    // Stops at a separator or after 40 letters, so a long glued word is shown cut.
    std::string MotLu() const {
        size_t fin = debut_;
        while (fin < texte_.size() && fin - debut_ < 40 && !Separateur(texte_[fin])) ++fin;
        return Fin() ? std::string() : texte_.substr(debut_, fin - debut_);
    }
    // From the start of the text, places the reader after the first word equal to `mot`. The
    // words before it are compared where they lie, none of them copied.
    bool Chercher(const char* mot) {
        // Starting from zero lets [UNITES] and [SECTIONS] be found wherever they stand, whatever
        // was read before.
        pos_ = 0;
        const size_t n = std::strlen(mot);
        for (;;) {
            while (pos_ < texte_.size() && Separateur(texte_[pos_])) ++pos_;
            const size_t debut = pos_;
            while (pos_ < texte_.size() && !Separateur(texte_[pos_])) ++pos_;
            // An empty word means the end of the text: the marker is absent.
            if (pos_ == debut) return false;
            // Length and letters must both match, so "[UNITES]x" is not taken for "[UNITES]".
            if (pos_ - debut == n && texte_.compare(debut, n, mot) == 0) return true;
        }
    }
    // A name between double quotes, only blanks before it.
    bool Nom(std::string* nom) {
        while (pos_ < texte_.size() && Blanc(texte_[pos_])) ++pos_;
        // debut_ is set on the quote itself, so a fault here points at it.
        debut_ = pos_;
        if (pos_ >= texte_.size() || texte_[pos_] != '"') return false;
        const size_t fin = texte_.find('"', pos_ + 1);
        // A missing closing quote or a name over 127 letters is refused; the name may hold spaces
        // and line breaks.
        if (fin == std::string::npos || fin - pos_ - 1 > 127) return false;
        *nom = texte_.substr(pos_ + 1, fin - pos_ - 1);
        pos_ = fin + 1;
        return true;
    }
    bool Entier(int32_t* valeur) { return EntierDe(Mot(), valeur); }

    // The whole word must be the number: "12PA" fails because strtol stops before "P". errno
    // catches an overflow of long, and the bounds check catches values that fit a 64-bit long but
    // not int32.
    static bool EntierDe(const std::string& mot, int32_t* valeur) {
        if (mot.empty()) return false;
        errno = 0;
        char* fin = nullptr;
        const long v = std::strtol(mot.c_str(), &fin, 10);
        if (*fin != 0 || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
        *valeur = static_cast<int32_t>(v);
        return true;
    }

  private:
    static bool Separateur(char c) { return Blanc(c) || c == '\f' || c == '\v'; }

    std::string texte_;
    size_t pos_ = 0;
    size_t debut_ = 0;
};

// The text is returned only when the file could be read; otherwise the program ends, so callers
// never see a missing file.
std::string LireFichier(const std::string& chemin) {
    std::string texte;
    FichiersRefuses__Fatal("Erreur", chemin.c_str());
    if (!Fichier_LireTexte(chemin.c_str(), &texte)) Erreur_Fatale("Erreur", "Fichier non trouvé : %s", chemin.c_str());
    return texte;
}

// A fault of a file with no line to name (a whole-file check).
[[noreturn]] void Fautif(const std::string& fichier, const char* attendu) {
    Erreur_Fatale("Erreur", "Erreur dans le fichier : %s%s", attendu, Fichier_Lieu(Origine__Fichier(fichier).c_str(), 0).texte);
}

// A fault at the word the reader last looked at: what was expected there, the word found (or the
// file's end) and its line.
[[noreturn]] void Fautif(const Lecteur& l, const std::string& fichier, const std::string& attendu) {
    // The word found is named only before the end, e.g. "nombre d'unités : un nombre attendu, abc
    // lu".
    const std::string lu = l.Fin() ? std::string() : ", " + l.MotLu() + " lu";
    Erreur_Fatale("Erreur", "Erreur dans le fichier : %s attendu%s%s", attendu.c_str(), lu.c_str(),
                  Fichier_Lieu(Origine__Fichier(fichier).c_str(), l.Ligne(), l.Fin()).texte);
}

// A fault of a word read earlier on line `ligne`.
[[noreturn]] void Fautif(const std::string& fichier, const std::string& quoi, int ligne) {
    Erreur_Fatale("Erreur", "Erreur dans le fichier : %s%s", quoi.c_str(),
                  Fichier_Lieu(Origine__Fichier(fichier).c_str(), ligne).texte);
}

// A non-number or a value outside [min, max] ends the program; the bounds default to the whole
// int32 range.
void LireEntier(Lecteur& l, const std::string& fichier, const char* attendu, int32_t* valeur, int32_t min = INT32_MIN,
                int32_t max = INT32_MAX) {
    if (!l.Entier(valeur)) Fautif(l, fichier, std::string(attendu) + " : un nombre");
    if (*valeur < min || *valeur > max) {
        // Only the bounds actually given are named: (0, 90) gives "de 0 à 90", and a max alone
        // gives "au plus 255".
        const std::string bornes = min == INT32_MIN ? "au plus " + std::to_string(max)
                                   : max == INT32_MAX ? "au moins " + std::to_string(min)
                                                      : "de " + std::to_string(min) + " à " + std::to_string(max);
        Fautif(l, fichier, std::string(attendu) + " : " + bornes);
    }
}

// A cost word: "-", "<n>PA" or "<n>T".
PaireCout LireCout(Lecteur& l, const std::string& fichier, int rangPaire) {
    const std::string mot = l.Mot();
    const std::string attendu = "coût (-, <n>PA ou <n>T, n de 1 à " + std::to_string(COUT_CATALOGUE_MAXIMUM) + ")";
    if (mot.empty()) Fautif(l, fichier, attendu);
    // "-" gives {-1, -1}, the pair meaning not possible.
    if (mot == "-") return {-1, -1};
    size_t i = 0;
    // The sign is kept so EntierDe sees it: "-3PA" reads -3 and fails n < 1, while "+3PA" reads 3.
    if (mot[0] == '-' || mot[0] == '+') ++i;
    while (i < mot.size() && mot[i] >= '0' && mot[i] <= '9') ++i;
    int32_t n = 0;
    if (!Lecteur::EntierDe(mot.substr(0, i), &n) || n < 1 || n > COUT_CATALOGUE_MAXIMUM) Fautif(l, fichier, attendu);
    const std::string unite = mot.substr(i);
    // Fields are {T, PA}: "5PA" gives {0, 5} and "2T" gives {2, 0}.
    if (unite == "PA") return {0, n};
    if (unite == "T") return {n, 0};
    // The fault text is chosen by the pair index: index 0 or 1 names "plaine", index 2 "montagne".
    if (rangPaire < 2) Fautif(l, fichier, "unité PA ou T dans déplacement en plaine");
    Fautif(l, fichier, "unité PA ou T dans déplacement en montagne");
}

void LireUnites(Lecteur& l, const std::string& fichier, const ListeObjetsMaitres& maitres) {
    CatalogueDonnees& c = *Catalogue;
    // Without the block there are no unit types; the count stays 0 from the fresh catalogue.
    if (!l.Chercher("[UNITES]")) return;
    LireEntier(l, fichier, "nombre d'unités", &c.nombreTypesUnites, 0, CATALOGUE_MAX_TYPES);
    for (int i = 0; i < c.nombreTypesUnites; ++i) {
        TypeUnite& t = c.typesUnites[i];
        std::string maitre, variable;
        if (!l.Nom(&t.nom)) Fautif(l, fichier, "nom de l'unité entre guillemets");
        if (!l.Nom(&maitre)) Fautif(l, fichier, "nom de l'objet maître entre guillemets");
        if (!l.Nom(&variable)) Fautif(l, fichier, "nom de la variable entre guillemets");
        // Taken right after the variable's name, so an unknown variable, found only after the five
        // numbers, is reported at its own line.
        const int ligneVariable = l.Ligne();
        LireEntier(l, fichier, "numero de frame", &t.frame, 0, 255);
        LireEntier(l, fichier, "numero de symbole", &t.symbole, 0, 255);
        int32_t typeSection = -1, drapeau = 0;
        LireEntier(l, fichier, "type de section", &typeSection, -1, CATALOGUE_MAX_TYPES - 1);
        LireEntier(l, fichier, "catégorie", &t.categorie);
        LireEntier(l, fichier, "flag section", &drapeau);
        t.variable = Variables__chercher(variable.c_str(), CampCatalogue);
        if (t.variable == nullptr) Fautif(fichier, "variable inconnue : " + variable, ligneVariable);
        // A unit whose variable holds 0 becomes unavailable (category 0); a leader (2) keeps its
        // category.
        if (t.categorie != 2 && *t.variable->valeur == 0) t.categorie = 0;
        // -1 when the master name is not defined in the list.
        t.numeroMaitre = ObjetsMaitres__numero(&maitres, maitre.c_str());
        // The section type stays -1 unless the flag is nonzero; its range against the section
        // count is checked after the sections are read.
        if (drapeau != 0) t.typeSection = typeSection;
    }
}

void LireDisposition(const std::string& chemin, int s, const ListeObjetsMaitres& maitres) {
    CatalogueDonnees& c = *Catalogue;
    // Named by every level of the section, a block missing from it included.
    for (auto& niveau : c.dispositions) niveau[s].fichier = chemin;
    Lecteur l(LireFichier(chemin));
    std::string mot = l.Mot();
    // Words other than NIVEAU are skipped; a later block of the same level overwrites an earlier
    // one.
    while (!mot.empty()) {
        if (mot != "NIVEAU") {
            mot = l.Mot();
            continue;
        }
        int32_t niveau = 0;
        // The upper bound 4 keeps niveau - 1 inside the four tables: levels 2..4 fill indexes
        // 1..3.
        LireEntier(l, chemin, "niveau du chateau", &niveau, INT32_MIN, 4);
        // A block of level 1 or less serves no castle level: it is read and checked as the others
        // are, then dropped.
        DispositionSection inutilisee;
        DispositionSection& d = niveau <= 1 ? inutilisee : c.dispositions[niveau - 1][s];
        // Each block starts from zero counts, with every cell set to -1 (empty) by the next line.
        d = DispositionSection{};
        for (auto& ligne : d.disposition) ligne.fill(-1);
        d.fichier = chemin;
        if (l.Mot() != "LARGEURHAUTEUR") Fautif(l, chemin, "LARGEURHAUTEUR");
        LireEntier(l, chemin, "largeur", &d.largeur, 1, CATALOGUE_MAX_COTE);
        LireEntier(l, chemin, "hauteur", &d.hauteur, 1, CATALOGUE_MAX_COTE);
        if (l.Mot() != "COMPOSITION") Fautif(l, chemin, "COMPOSITION");
        // Cells are read row by row, hauteur × largeur words: a 3 by 2 block reads six.
        for (int ligne = 0; ligne < d.hauteur; ++ligne)
            for (int colonne = 0; colonne < d.largeur; ++colonne) {
                const std::string cas = l.Mot();
                if (cas.empty()) Fautif(l, chemin, "case (- ou une unité)");
                if (cas == "-") continue;
                const int32_t numero = ObjetsMaitres__numero(&maitres, cas.c_str());
                // A cell resolves only when its name is a defined master and some unit type uses
                // that master.
                const int32_t u = numero < 0 ? -1 : Catalogue__typeDepuisMaitre(numero);
                if (u < 0) {
                    // A unit the faction lacks is reported (once in a run: the catalogue is read
                    // at every look) and its cell left empty; the rest of the section stands.
                    Fichier_QuestionUnique(chemin.c_str(), "ImportationSectionEditeur()",
                                           "Il faut ajouter %.200s, niveau %d, ligne %d : case laissée vide (%s)",
                                           cas.c_str(), niveau, l.Ligne(), Origine__Fichier(chemin).c_str());
                    continue;
                }
                // Composition counts are bytes, hence the 255 limit per type.
                if (d.composition[u] == 255) Fautif(l, chemin, "au plus 255 unités d'un type (composition)");
                d.disposition[ligne][colonne] = static_cast<int16_t>(u);
                ++d.composition[u];
                ++d.nombreUnites;
            }
        mot = l.Mot();
    }
}

// Each entry holds two quoted names, frame, symbol, gain, a siege word, then the cost words.
void LireSections(Lecteur& l, const std::string& fichier, const ListeObjetsMaitres& maitres) {
    CatalogueDonnees& c = *Catalogue;
    // A catalogue without sections (a file emptied) is said here, not by the army that needs them.
    if (!l.Chercher("[SECTIONS]")) Fautif(fichier, "[SECTIONS] non trouvé");
    LireEntier(l, fichier, "nombre de sections", &c.nombreTypesSections, 0, CATALOGUE_MAX_TYPES);
    for (int s = 0; s < c.nombreTypesSections; ++s) {
        TypeSection& t = c.typesSections[s];
        std::string maitre, variable;
        if (!l.Nom(&t.nom)) Fautif(l, fichier, "nom de la section entre guillemets");
        if (!l.Nom(&maitre)) Fautif(l, fichier, "nom de l'objet maître entre guillemets");
        const int ligneMaitre = l.Ligne();
        if (!l.Nom(&variable)) Fautif(l, fichier, "nom de la variable entre guillemets");
        const int ligneVariable = l.Ligne();
        int32_t frame = 0, symbole = 0;
        LireEntier(l, fichier, "numero de frame", &frame, 0, 255);
        LireEntier(l, fichier, "numero de symbole", &symbole, 0, 255);
        t.frame = static_cast<uint8_t>(frame);
        t.symbole = static_cast<uint8_t>(symbole);
        LireEntier(l, fichier, "gain en points d'action", &t.gainPointsAction, 1, COUT_CATALOGUE_MAXIMUM);
        const std::string siege = l.Mot();
        if (siege.empty()) Fautif(l, fichier, "flag siege (- ou un nombre)");
        // "-" stands for 0.
        if (siege == "-")
            t.siegeSeul = 0;
        else if (!Lecteur::EntierDe(siege, &t.siegeSeul))
            Fautif(l, fichier, "flag siege seul (- ou un nombre)");
        for (int rang = 0; rang < NOMBRE_RANGS_COUT; ++rang) {
            // Rows before COUT_ATTAQUER (the four terrains) hold one pair and the five others
            // three, so 19 cost words per section.
            const int paires = rang < COUT_ATTAQUER ? 1 : 3;
            for (int p = 0; p < paires; ++p) t.couts[rang][p] = LireCout(l, fichier, p);
        }
        t.variable = Variables__chercher(variable.c_str(), CampCatalogue);
        if (t.variable == nullptr) Fautif(fichier, "variable inconnue : " + variable, ligneVariable);
        t.numeroMaitre = ObjetsMaitres__numero(&maitres, maitre.c_str());
        // The master must be defined and carry a file name, since that name gives the .sct path.
        if (t.numeroMaitre < 0 || maitres.entrees[t.numeroMaitre].commentaire.empty())
            Erreur_Fatale("Erreur", "Erreur dans le fichier : %s sans fichier maître%s", maitre.c_str(),
                          Fichier_Lieu(Origine__Fichier(fichier).c_str(), ligneMaitre).texte);
        // A master whose file word is X reads "..\sections\X.sct" into the layouts of section type
        // s.
        LireDisposition("..\\sections\\" + maitres.entrees[t.numeroMaitre].commentaire + ".sct", s, maitres);
    }
}

}  // namespace

ListeObjetsMaitres* ObjetsMaitres__charger() {
    Lecteur l(LireFichier(FICHIER_MAITRES));
    // Everything before this marker is ignored.
    if (!l.Chercher("//liste_des_objets_maîtres."))
        Erreur_Fatale("Erreur", "Erreur dans le fichier : //liste_des_objets_maîtres. non trouvé%s",
                      Fichier_Lieu(FICHIER_MAITRES, l.Ligne(), true).texte);
    auto liste = std::make_unique<ListeObjetsMaitres>();
    // Reads up to "//." or the end; only "#define" words start an entry, and other words are
    // skipped.
    for (std::string mot = l.Mot(); !mot.empty() && mot != "//."; mot = l.Mot()) {
        if (mot != "#define") continue;
        const std::string nom = l.Mot();
        int32_t numero = 0;
        if (nom.empty() || !l.Entier(&numero) || l.Mot() != "//") Fautif(l, FICHIER_MAITRES, "#define <nom> <numéro> // <fichier>");
        const std::string commentaire = l.Mot();
        if (commentaire.empty()) Fautif(l, FICHIER_MAITRES, "#define <nom> <numéro> // <fichier>");
        // Numbers run 0..599; a duplicate number overwrites the earlier entry.
        if (numero < 0 || numero >= NOMBRE_MAITRES_LISTE)
            Erreur_Fatale("Erreur", "Erreur dans le fichier : numéro %d, de 0 à %d attendu%s", numero, NOMBRE_MAITRES_LISTE - 1,
                          Fichier_Lieu(FICHIER_MAITRES, l.Ligne()).texte);
        ObjetMaitreNom& e = liste->entrees[numero];
        e.nom = nom;
        // A file word of "-" leaves the comment empty, which a section's master is refused for at
        // its check.
        e.commentaire = commentaire == "-" ? std::string() : commentaire;
        e.defini = true;
    }
    // The caller owns the list and frees it with ObjetsMaitres__liberer.
    return liste.release();
}

int32_t ObjetsMaitres__numero(const ListeObjetsMaitres* liste, const char* nom) {
    // A null list or name gives -1 like an unknown name; otherwise the first defined entry with
    // that name wins.
    if (liste == nullptr || nom == nullptr) return -1;
    for (int i = 0; i < NOMBRE_MAITRES_LISTE; ++i)
        if (liste->entrees[i].defini && liste->entrees[i].nom == nom) return i;
    return -1;
}

void ObjetsMaitres__liberer(ListeObjetsMaitres* liste) { delete liste; }

void Catalogue__charger(int32_t numeroJoueur) {
    // The master list is freed as soon as the catalogue is built; only the numbers drawn from it
    // are kept.
    std::unique_ptr<ListeObjetsMaitres, void (*)(ListeObjetsMaitres*)> maitres(ObjetsMaitres__charger(),
                                                                             ObjetsMaitres__liberer);
    Catalogue__chargerAvecMaitres(numeroJoueur, *maitres);
}

void Catalogue__chargerAvecMaitres(int32_t numeroJoueur, const ListeObjetsMaitres& maitres, const char* dossier) {
    NumeroJoueur = numeroJoueur;
    // Player numbers beyond the table (the skirmish's all-factions choice) read the all-factions catalogue.
    const bool tous = numeroJoueur < 0 || numeroJoueur >= 4;
    // Index 4 of CampParJoueur is the all-factions camp.
    CampCatalogue = CampParJoueur[tous ? 4 : numeroJoueur];
    // Any earlier catalogue is dropped here.
    Catalogue = std::make_unique<CatalogueDonnees>();
    // Every cell of every layout empty (-1, each byte 0xFF), each layout in one pass.
    for (auto& niveau : Catalogue->dispositions)
        for (auto& d : niveau) std::memset(d.disposition.data(), 0xFF, sizeof d.disposition);
    std::string fichier = "..\\sections\\All.txt";
    // With the default folder and camp 2 the file is "..\sections\Lumiere.txt".
    if (!tous) fichier = std::string(dossier) + MOTS_CAMPS[CampCatalogue & 3] + ".txt";
    Catalogue->fichier = fichier;
    Lecteur l(LireFichier(fichier));
    LireUnites(l, fichier, maitres);
    // Sections come after units: their layouts look unit types up.
    LireSections(l, fichier, maitres);
    // A unit type's section must be one of the file's section types.
    for (int i = 0; i < Catalogue->nombreTypesUnites; ++i)
        if (Catalogue->typesUnites[i].typeSection >= Catalogue->nombreTypesSections) {
            const std::string attendu = "type de section de l'unité " + Catalogue->typesUnites[i].nom + " : " +
                                        std::to_string(Catalogue->typesUnites[i].typeSection) + ", de -1 à " +
                                        std::to_string(Catalogue->nombreTypesSections - 1) + " attendu";
            // Reported without a line, as a fault of the whole file.
            Fautif(fichier, attendu.c_str());
        }
}

void Catalogue__liberer() { Catalogue.reset(); }

int32_t Catalogue__typeDepuisMaitre(int32_t numeroMaitre) {
    // First unit type using that master, or -1 when none matches or no catalogue is loaded.
    if (!Catalogue) return -1;
    for (int i = 0; i < Catalogue->nombreTypesUnites; ++i)
        if (Catalogue->typesUnites[i].numeroMaitre == numeroMaitre) return i;
    return -1;
}

int32_t Catalogue__sectionDepuisMaitre(int32_t numeroMaitre) {
    // Same search over the section types.
    if (!Catalogue) return -1;
    for (int i = 0; i < Catalogue->nombreTypesSections; ++i)
        if (Catalogue->typesSections[i].numeroMaitre == numeroMaitre) return i;
    return -1;
}

const DispositionSection* Catalogue__disposition(int32_t niveauChateau, int32_t typeSection) {
    // Only levels 1..3 and read section types are served; the level indexes the table directly.
    if (!Catalogue || niveauChateau < 1 || niveauChateau > 3 || typeSection < 0 ||
        typeSection >= Catalogue->nombreTypesSections)
        return nullptr;
    return &Catalogue->dispositions[niveauChateau][typeSection];
}
