/*
 * Reads and judges a region's victory file, which lists the region's unique sites to visit and the
 * enemy regiment ids to destroy. Each list's count may be -1 for "all". An optional "Visu" display
 * follows, with its file and, for display 3, a messenger value. InitVReg reads into a local
 * CarteRegion and checks that every target exists in CarteRegionCourante and its enemy template.
 * It asks about a missing picture or text file, then copies only the victory fields into the
 * current region. RegionVictoireAtteinte counts listed sites still unvisited and listed regiments
 * still present. The keyword table that battle victory files use to name master types is also
 * here.
 */
#include "campaign/victoire_region.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <algorithm>
#include <vector>

#include "campaign/ennemis.h"
#include "campaign/lieux_uniques.h"
#include "foundation/bornes.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"

namespace {

struct MotCleMaitre {
    const char* mot;
    int maitre;
};
// Maps each exact keyword to a master index. The lookup is linear and uses strcmp, so keywords
// such as PAYSAN and PAYSANNE do not shadow each other.
constexpr MotCleMaitre MOTS_CLES[] = {
    {"EMPEREUR", 374}, {"GALVARRE", 122}, {"JUSTICE___CAVALERIE", 22}, {"JUSTICE___ARCHANGE", 340},
    {"LUMIERE___CAVALERIE", 29}, {"SORNET", 123}, {"MORVANE___CAVALERIE", 7}, {"MORVANE___PRETRE", 11},
    {"ELFE___HAUT_ELFE", 41}, {"ELFE___ARCHER", 39}, {"ELEMENTAIRE___AIR", 135}, {"MACHINE___TOUR", 142},
    {"MACHINE___BELIER", 140}, {"PAYSANNE", 375}, {"PAYSAN", 202}, {"MORT_VIVANT___VAMPIRE", 262},
    {"MORT_VIVANT___LEVIATHAN", 264}, {"SUCCUBE", 376}, {"COCHON", 300}, {"POINT_TRACE_REGION", 618},
    {"CURSEUR_ATTENTE", 619}, {"ORV", 5}, {"MORVANE___SNEG", 6}, {"MORVANE___GEANT", 8},
    {"MORVANE___NECROMANT", 9}, {"MORVANE___ORC", 10}, {"MORVANE___TROLL", 12}, {"EMPIRE___ARCHER", 13},
    {"EMPIRE___CAVALERIE", 14}, {"EMPIRE___CHEVALIER", 15}, {"EMPIRE___LEVIATHAN", 16}, {"EMPIRE___MAGICIEN", 17},
    {"EMPIRE___PRETRE", 19}, {"EMPIRE___SOLDAT", 20}, {"JUSTICE___ARCHER", 21}, {"JUSTICE___PALADIN", 23},
    {"JUSTICE___MAGICIEN", 24}, {"JUSTICE___PHALANGE", 25}, {"JUSTICE___PRETRE", 26}, {"LEVIATHAN", 27},
    {"LUMIERE___ARCHER", 28}, {"LUMIERE___CHEVALIER", 30}, {"LUMIERE___MAGICIEN", 31}, {"LUMIERE___PHALANGE", 32},
    {"LUMIERE___PRETRE", 33}, {"LUMIERE___SOLDAT", 34}, {"DRALMOG", 120}, {"BELVOR", 121}, {"QUIVETH", 124},
    {"BARON", 125}, {"DEMON___BALGATOR", 36}, {"DEMON___PETIT_DEMON", 37}, {"DEMON___SUCCUBE", 38},
    {"DRAGON", 132}, {"ELEMENTAIRE___EAU", 136}, {"ELEMENTAIRE___FEU", 137}, {"ELEMENTAIRE___TERRE", 138},
    {"ELFE___ARBRE_GUERRIER", 143}, {"ELFE___WARDANCER", 43}, {"EMPIRE___DRAGON", 133}, {"MACHINE___BALISTE", 139},
    {"MACHINE___CATAPULTE", 141}, {"MORT_VIVANT___ARCHER", 265}, {"MORT_VIVANT___LICHE", 263},
    {"MORT_VIVANT___SOLDAT", 267}, {"MORT_VIVANT___ZOMBIE", 341}, {"NAIN___ARBALETRIER", 44},
    {"NAIN___HACHEUR", 45}, {"NAIN___TORTUE", 47}, {"TORTUE_COMMUNE", 373}, {"REGION_LU_FERME", 705},
    {"REGION_LU_CHATEAU_NIVEAU1", 706}, {"REGION_LU_CHATEAU_NIVEAU2", 707}, {"REGION_LU_CHATEAU_NIVEAU3", 708},
    {"REGION_LU_CIMETIERE", 709}, {"REGION_LU_VILLE_FORTIFIEE", 710}, {"REGION_LU_VILLAGE", 843},
    {"REGION_LU_DRALMOG", 844}, {"REGION_DRAPEAU_NAIN", 702}, {"REGION_DRAPEAU_NEUTRE", 703},
    {"REGION_DRAPEAU_LUMIERE", 699},
};
// Pins the table's length: adding or removing a keyword also means changing this count.
static_assert(std::size(MOTS_CLES) == 81);

// A count of a victory list: -1 (all) or 0..max.
bool Compte(FILE* f, const char* format, int32_t* n, int max) {
    // Unlike the battle reader's counts, -1 is accepted here and means every site or every enemy.
    return std::fscanf(f, format, n) == 1 && *n >= -1 && *n <= max;
}

// The targets of a victory file: a site index of the region's sites, an enemy regiment's id.
constexpr Borne B_LIEU{"lieu unique à visiter", 0, MAX_LIEUX_UNIQUES - 1};
// Only ranges are checked at read time: enemy ids in 100 .. 99 + REGIMENTS_NMI and site indexes in
// 0 .. MAX_LIEUX_UNIQUES - 1. Existence is checked later by CiblesExistantes.
constexpr Borne B_NMI{"ennemi à tuer", 100, 100 + REGIMENTS_NMI - 1};

// A victory target that exists nowhere would count as reached at once: every site named must be
// one of the region's sites, every enemy one of the records of its enemy template (the working
// copy loses those already beaten). A template that cannot be read is reported by its own reader.
bool CiblesExistantes(const CarteRegion& lu, const CarteRegion& region, std::string* erreur) {
    char tampon[160];
    for (int k = 0; k < lu.nbLieuxAVisiter; ++k)
        if (lu.lieuxAVisiter[k] >= (region.lieuxUniques ? region.nbLieuxUniques : 0)) {
            std::snprintf(tampon, sizeof tampon, "Lieu unique à visiter inexistant : %d", lu.lieuxAVisiter[k]);
            *erreur = tampon;
            return false;
        }
    // Zero or -1 names no particular regiment, so the enemy template need not be opened.
    if (lu.nbNmiATuer <= 0) return true;
    FILE* f = Fichier_Ouvrir((std::string(Chemin__Ennemis()) + ".txt").c_str(), "rt");
    if (f == nullptr) return true;
    // The template is read into a buffer of REGIMENTS_NMI records, and only its first `nombre`
    // records are searched.
    std::vector<RegimentNmi> modele(REGIMENTS_NMI);
    int32_t nombre = 0;
    std::string faute;
    const bool lisible = RegimentsNmi__Lire(f, modele.data(), &nombre, &faute);
    std::fclose(f);
    if (!lisible) return true;
    for (int k = 0; k < lu.nbNmiATuer; ++k) {
        const int32_t id = lu.nmiATuer[k];
        if (std::none_of(modele.begin(), modele.begin() + nombre, [id](const RegimentNmi& r) { return r.id == id; })) {
            std::snprintf(tampon, sizeof tampon, "Régiment ennemi à tuer inexistant : %d", id);
            *erreur = tampon;
            return false;
        }
    }
    return true;
}

}  // namespace

bool VictoireRegion__Lire(FILE* f, CarteRegion* c, std::string* erreur) {
    // What is wrong and the line of the word the read stopped at (the file's end named as such).
    const auto faute = [&](const char* quoi) {
        const bool fin = !Fichier_AuMotSuivant(f);
        *erreur = std::string(quoi) + ", " + Fichier_Place(Fichier_Ligne(f), fin).texte;
        return false;
    };
    // The display fields are reset first because a file may end before its Visu line, and the read
    // then still succeeds.
    c->visu = 0;
    c->fichierVisu[0] = 0;
    c->messager = 0;
    if (!Compte(f, "Nb lieux uniques a visiter : %d\n", &c->nbLieuxAVisiter, MAX_LIEUX_A_VISITER))
        return faute("Format non respecté : Nb lieux uniques a visiter : ...");
    const auto horsLimites = [&](const Borne& b, int32_t v) {
        *erreur = std::string(Borne__Texte(b, v).texte) + ", ligne " + std::to_string(Fichier_Ligne(f));
        return false;
    };
    for (int i = 0; i < c->nbLieuxAVisiter; ++i) {
        // The trailing space in "%d " swallows the blanks and newline after each number, so the
        // next heading can start its own line.
        if (std::fscanf(f, "%d ", &c->lieuxAVisiter[i]) != 1)
            return faute("Format non respecté : numéros des lieux uniques à visiter : ...");
        // Each number is range-checked as it is read. The report gives the bound's text and the
        // line the read has reached.
        if (!B_LIEU.Contient(c->lieuxAVisiter[i])) return horsLimites(B_LIEU, c->lieuxAVisiter[i]);
    }
    if (!Compte(f, " Nb Nmi a tuer : %d\n", &c->nbNmiATuer, MAX_NMI_A_TUER))
        return faute("Format non respecté : Nb Nmi a tuer :  ...");
    for (int i = 0; i < c->nbNmiATuer; ++i) {
        if (std::fscanf(f, "%d ", &c->nmiATuer[i]) != 1)
            return faute("Format non respecté : numéros des ennemis à tuer : ...");
        if (!B_NMI.Contient(c->nmiATuer[i])) return horsLimites(B_NMI, c->nmiATuer[i]);
    }
    // The Visu line is optional: when it is absent or unreadable, the file is accepted with no
    // display.
    if (std::fscanf(f, " Visu :%d", &c->visu) != 1) {
        c->visu = 0;
        return true;
    }
    if (c->visu != 0) {
        // The whole rest of the line: a file name may hold blanks.
        int ch;
        do ch = std::fgetc(f);
        while (ch != EOF && std::isspace(ch));
        size_t n = 0;
        // Carriage returns are dropped, so a file with CRLF line ends yields the same name.
        while (ch != EOF && ch != '\n') {
            if (ch != '\r') {
                // At most sizeof fichierVisu - 1 characters fit; a longer name is reported as a
                // missing one.
                if (n + 1 >= sizeof c->fichierVisu) return faute("Manque nom de fichier visu");
                c->fichierVisu[n++] = static_cast<char>(ch);
            }
            ch = std::fgetc(f);
        }
        while (n > 0 && std::isspace(static_cast<unsigned char>(c->fichierVisu[n - 1]))) --n;
        c->fichierVisu[n] = 0;
        if (n == 0) return faute("Manque nom de fichier visu");
        // The line is kept so that InitVReg can name it if the file turns out not to exist.
        c->ligneVisu = Fichier_Ligne(f);
    }
    // Only display 3 carries a Messager value, and for it that value is required.
    if (c->visu == 3 && std::fscanf(f, " Messager :%d", &c->messager) != 1) return faute("Messager : ?");
    return true;
}

void InitVReg(const char* fichier) {
    FichiersRefuses__Fatal("InitVReg()", fichier);
    FILE* f = Fichier_Ouvrir(fichier, "rt");
    if (f == nullptr) Erreur_Fatale("InitVReg()", "Fichier non trouvé : %s", fichier);
    std::string erreur;
    CarteRegion lu{};
    const bool ok = VictoireRegion__Lire(f, &lu, &erreur);
    std::fclose(f);
    if (!ok) Erreur_Fatale("InitVReg()", "%s (%s)", erreur.c_str(), fichier);
    CarteRegion* c = CarteRegionCourante;
    // Without a current region, the file is still read and its format checked, but nothing is
    // stored.
    if (c == nullptr) return;
    if (!CiblesExistantes(lu, *c, &erreur)) Erreur_Fatale("InitVReg()", "%s (%s)", erreur.c_str(), fichier);
    // A picture or a text shown at the region's victory that is missing is asked about here, at the
    // line that names it, rather than when the region is won; then nothing is shown. (A movie is
    // looked for beside the game and on the drives when it plays.)
    if ((lu.visu == 2 || lu.visu == 3) && !Fichier_Existe(lu.fichierVisu)) {
        Erreur_Question("InitVReg()", "Le fichier %s n'existe pas%s", lu.fichierVisu, Fichier_Lieu(fichier, lu.ligneVisu).texte);
        lu.visu = 0;
        lu.fichierVisu[0] = 0;
    }
    // Only the victory fields are copied; the rest of the current region, including its sites'
    // visited flags, is left as it was.
    c->nbLieuxAVisiter = lu.nbLieuxAVisiter;
    c->nbNmiATuer = lu.nbNmiATuer;
    std::memcpy(c->lieuxAVisiter, lu.lieuxAVisiter, sizeof c->lieuxAVisiter);
    std::memcpy(c->nmiATuer, lu.nmiATuer, sizeof c->nmiATuer);
    c->visu = lu.visu;
    std::memcpy(c->fichierVisu, lu.fichierVisu, sizeof c->fichierVisu);
    c->messager = lu.messager;
}

int RegionVictoireAtteinte() {
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr) return 0;
    int lieux = 0;
    const int n = c->lieuxUniques ? c->nbLieuxUniques : 0;
    // With -1, every unvisited site of the region blocks victory.
    if (c->nbLieuxAVisiter == -1) {
        for (int i = 0; i < n; ++i) lieux += c->lieuxUniques[i].visite == 0;
    } else {
        for (int k = 0; k < c->nbLieuxAVisiter && k < MAX_LIEUX_A_VISITER; ++k)
            for (int i = 0; i < n; ++i) lieux += i == c->lieuxAVisiter[k] && c->lieuxUniques[i].visite == 0;
    }
    int ennemis = 0;
    // The regiment count is capped at the array size, so RegimentsNmi is never read past its end.
    const int nmi = std::min(NbRegimentsNmi, static_cast<int32_t>(REGIMENTS_NMI));
    if (c->nbNmiATuer == -1) {
        // With -1, any regiment still present blocks victory; std::max turns a negative count into
        // none.
        ennemis = std::max(nmi, 0);
    } else {
        for (int k = 0; k < c->nbNmiATuer && k < MAX_NMI_A_TUER; ++k)
            for (int i = 0; i < nmi; ++i) ennemis += RegimentsNmi[static_cast<size_t>(i)].id == c->nmiATuer[k];
    }
    // Returns 1 only when nothing listed remains, and 0 when there is no current region.
    return lieux == 0 && ennemis == 0;
}

// Returns -1 for a null or unknown keyword; RegionDonneMaitre is the variant that makes an unknown
// keyword fatal.
int RegionDonneMaitre__Chercher(const char* motCle) {
    if (motCle == nullptr) return -1;
    for (const MotCleMaitre& m : MOTS_CLES)
        if (std::strcmp(m.mot, motCle) == 0) return m.maitre;
    return -1;
}

int RegionDonneMaitre(const char* motCle) {
    const int n = RegionDonneMaitre__Chercher(motCle);
    if (n < 0) Erreur_Fatale("Erreur", "Il faut ajouter ce label : %s dans la fonction RegionDonneMaitre()", motCle ? motCle : "");
    return n;
}
