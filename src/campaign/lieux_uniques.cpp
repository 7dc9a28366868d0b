/*
 * Reads and writes a region's unique-sites file and applies the visit and unlock states to the
 * current region. LieuxUniques__Lire parses the fields in a fixed order with Mot, Ligne, Valeur
 * and Litteral, and each of these records in DebutChamp where its field began so a fault can name
 * the file line. InitLieuxUniques reads the whole file into a FichierLieux before replacing the
 * current region's sites and taking the view origin. RegionSauverLieuxUniques writes them back
 * through LieuxUniques__Ecrire in the same layout. After a battle, the visit functions settle the
 * site marked 2, and RegionDeverrouillerLieuxUniques recomputes locks and terrain cells from those
 * states.
 */
#include "campaign/lieux_uniques.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "campaign/armee_fichiers.h"
#include "campaign/origines.h"
#include "campaign/zone_region.h"
#include "foundation/bornes.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/objetsgfx.h"
#include "platform/fichiers.h"
#include "shell/trame.h"

namespace {

const char* const OU_LIRE = "InitLieuxUniques()";

// One word into a buffer of `taille`; false when there is none or it does not fit.
bool Mot(FILE* f, char* tampon, size_t taille) {
    char format[16];
    // The width keeps the word inside the buffer: a taille of 32 builds "%31s".
    std::snprintf(format, sizeof format, "%%%zus", taille - 1);
    if (std::fscanf(f, format, tampon) != 1) return false;
    // A word that stops short of a blank or the end was cut by the width, so it is refused rather
    // than split across two fields.
    const int c = std::fgetc(f);
    if (c == EOF) return true;
    std::ungetc(c, f);
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Where the field being read begins, for a report naming its line.
long DebutChamp = -1;

// The rest of the line (without its end), cut to taille - 1 characters; false at the end of file.
bool Ligne(FILE* f, char* tampon, size_t taille) {
    DebutChamp = std::ftell(f);
    size_t n = 0;
    int c = std::fgetc(f);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        // Carriage returns are dropped so CRLF files read like LF ones; characters beyond the
        // buffer are skipped, but the whole line is still consumed.
        if (c != '\r' && n + 1 < taille) tampon[n++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    tampon[n] = 0;
    return true;
}

bool Valeur(FILE* f, const char* format, int32_t* v) {
    DebutChamp = std::ftell(f);
    // The position is taken before the format's leading blanks, so a report starts from the end of
    // the previous field.
    return std::fscanf(f, format, v) == 1;
}

// A literal label (blanks in it match any blanks); false when the file says something else.
bool Litteral(FILE* f, const char* label) {
    DebutChamp = std::ftell(f);
    std::string format = std::string(label) + "%n";
    int lu = -1;
    // %n is stored only if every character of the label matched; otherwise lu keeps -1.
    std::fscanf(f, format.c_str(), &lu);
    return lu >= 0;
}

// The numbers of a site and their ranges (its cell is the region's, its unlock list names sites of
// the file). The view origin of "Rep" is brought onto the map as before: the game writes it.
constexpr Borne B_ENTREE{"Entree", -1, 8};   // a side of the battle map, or -1: each regiment its own
constexpr Borne B_OBJET{"Objet Graphique", -1, NOMBRE_OBJETS_GFX - 1};
constexpr Borne B_NBR_FRAME{"Nbr Frame", 0, 256};   // 0: a still picture, one frame
constexpr Borne B_LOCK{"Lock", 0, 2};
constexpr Borne B_VISITE{"Visite", 0, 3};
constexpr Borne B_NOUVEL_ETAT{"Nouvel Etat", 0, 3};
constexpr Borne B_MESSAGER{"Messager", 827, 928};   // a speaker's portrait, or -1: no message

}  // namespace

void Region__BornerRepere(int32_t* x, int32_t* y) {
    *x = std::clamp(*x, 0, REGION_LARGEUR - 26) & ~1;
    *y = std::clamp(*y, 0, REGION_HAUTEUR - 20) & ~1;
}

bool LieuxUniques__Lire(FILE* f, FichierLieux* sortie, std::string* erreur) {
    // The line of the field at fault: its first word from where it began (the file's end when none
    // is left).
    DebutChamp = -1;
    const auto place = [&]() {
        // Seeks back to the field's start and skips to its first word, so the line reported is
        // where the bad value sits rather than where the scan stopped.
        if (DebutChamp < 0 || std::fseek(f, DebutChamp, SEEK_SET) != 0) return std::string();
        const bool fin = !Fichier_AuMotSuivant(f);
        return std::string(", ") + Fichier_Place(Fichier_Ligne(f), fin).texte;
    };
    const auto faute = [&](const char* quoi) {
        *erreur = std::string("Format non respecté : ") + quoi + place();
        return false;
    };
    const auto horsLimites = [&](const Borne& b, int32_t v) {
        *erreur = Borne__Texte(b, v).texte + place();
        return false;
    };
    sortie->lieux.clear();
    sortie->repere = false;
    int32_t nombre = 0;
    // A count outside 0..MAX_LIEUX_UNIQUES is a fault before any site is read.
    if (!Valeur(f, "Nombre de lieux uniques : %d\n", &nombre) || nombre < 0 || nombre > MAX_LIEUX_UNIQUES)
        return faute("Nombre de lieux uniques : ...");
    const auto lireRepere = [&]() {
        int32_t x = 0, y = 0;
        // Tried after each site; a "Rep" line is kept only if no site follows it, because the next
        // site's failed try resets the defaults.
        if (std::fscanf(f, "Rep :%d %d\n", &x, &y) == 2) {
            sortie->repere = true;
            sortie->repereX = x;
            sortie->repereY = y;
        } else {
            sortie->repere = false;
            sortie->repereX = 0;
            sortie->repereY = 20;
        }
    };
    for (int i = 0; i < nombre; ++i) {
        LieuUnique l{};
        if (!Litteral(f, " Nom : ") || !Mot(f, l.nom, sizeof l.nom)) return faute("nom du lieu unique ...");
        // Skips the blanks, line end included, between the name and the text line.
        std::fscanf(f, " ");
        if (!Ligne(f, l.texte, sizeof l.texte)) return faute("TEXTE du lieu unique ...");
        if (!Valeur(f, " Entree : %d", &l.entree)) return faute("Entree ...");
        if (!B_ENTREE.Contient(l.entree)) return horsLimites(B_ENTREE, l.entree);
        if (!Valeur(f, " x : %d", &l.x) || l.x < 0 || l.x >= REGION_LARGEUR) return faute("x : ...");
        if (!Valeur(f, " y : %d", &l.y) || l.y < 0 || l.y >= REGION_HAUTEUR) return faute("y : ...");
        if (!Valeur(f, " Objet Graphique : %d", &l.objetGraphique)) return faute("Objet Graphique : ...");
        if (!B_OBJET.Contient(l.objetGraphique)) return horsLimites(B_OBJET, l.objetGraphique);
        if (!Valeur(f, " Nbr Frame : %d", &l.nbrFrame)) return faute("Nbr Frame : ...");
        if (!B_NBR_FRAME.Contient(l.nbrFrame)) return horsLimites(B_NBR_FRAME, l.nbrFrame);
        // A frame count of 0 is stored as 1, so that a still picture is drawn as a one-frame
        // animation.
        if (l.nbrFrame < 1) l.nbrFrame = 1;
        if (!Valeur(f, " Lock : %d", &l.lock)) return faute("Lock : ...");
        if (!B_LOCK.Contient(l.lock)) return horsLimites(B_LOCK, l.lock);
        if (!Valeur(f, " Visite : %d", &l.visite)) return faute("Visite : ...");
        if (!B_VISITE.Contient(l.visite)) return horsLimites(B_VISITE, l.visite);
        if (!Valeur(f, " Nouvel Etat : %d", &l.nouvelEtat)) return faute("Nouvel Etat : ...");
        if (!B_NOUVEL_ETAT.Contient(l.nouvelEtat)) return horsLimites(B_NOUVEL_ETAT, l.nouvelEtat);
        if (!Valeur(f, " NbUnlock : %d\n", &l.nbUnlock) || l.nbUnlock < 0 || l.nbUnlock > MAX_UNLOCK)
            return faute("NbUnlock : ...");
        // Without unlocks the file has no Message or Messager lines, so the speaker is -1 in that
        // case.
        l.messager = -1;
        if (l.nbUnlock != 0) {
            for (int k = 0; k < l.nbUnlock; ++k)
                if (!Valeur(f, "%d ", &l.unlock[k])) return faute("TabUnlock : ...");
            if (!Litteral(f, " Message : ") || !Mot(f, l.message, sizeof l.message)) return faute("Message : ...");
            if (!Valeur(f, " Messager : %d\n", &l.messager)) return faute("Messager : ...");
            if (l.messager != -1 && !B_MESSAGER.Contient(l.messager)) return horsLimites(B_MESSAGER, l.messager);
        }
        sortie->lieux.push_back(l);
        lireRepere();
    }
    if (nombre == 0) {
        int32_t x = 0, y = 0;
        if (std::fscanf(f, "Rep :%d %d", &x, &y) == 2) {
            sortie->repere = true;
            sortie->repereX = x;
            sortie->repereY = y;
        }
    }
    // The unlock lists name sites of this file.
    DebutChamp = -1;
    // Unlock indices are checked only once every site is read, because they may point at later
    // sites: with 3 sites, an index of 3 fails with "de 0 à 2 attendu". DebutChamp is -1 so no
    // line is added.
    for (const LieuUnique& l : sortie->lieux)
        for (int k = 0; k < l.nbUnlock; ++k)
            if (l.unlock[k] < 0 || l.unlock[k] >= nombre) {
                const std::string quoi = "TabUnlock : ... (lieu " + std::string(l.nom) + " : " + std::to_string(l.unlock[k]) +
                                         ", de 0 à " + std::to_string(nombre - 1) + " attendu)";
                return faute(quoi.c_str());
            }
    return true;
}

void LieuxUniques__Ecrire(FILE* f, const LieuUnique* lieux, int32_t nombre, int32_t repereX, int32_t repereY) {
    std::fprintf(f, "Nombre de lieux uniques : %d\n", nombre);
    for (int i = 0; i < nombre; ++i) {
        const LieuUnique& l = lieux[i];
        std::fprintf(f, "Nom : %s\n%s\n", l.nom, l.texte);
        std::fprintf(f, "Entree : %d\nx : %d\ny : %d\nObjet Graphique : %d\nNbr Frame : %d\n", l.entree, l.x, l.y,
                     l.objetGraphique, l.nbrFrame);
        std::fprintf(f, "Lock : %d\nVisite : %d\nNouvel Etat : %d\nNbUnlock : %d\n", l.lock, l.visite, l.nouvelEtat,
                     l.nbUnlock);
        if (l.nbUnlock != 0) {
            // The MAX_UNLOCK bound keeps the write inside the unlock array, whatever nbUnlock
            // holds.
            for (int k = 0; k < l.nbUnlock && k < MAX_UNLOCK; ++k) std::fprintf(f, "%d ", l.unlock[k]);
            std::fprintf(f, "\nMessage : %s\nMessager : %d\n", l.message, l.messager);
        }
    }
    // The "Rep" line is always written, so a written file read back sets repere.
    std::fprintf(f, "Rep :%d %d\n", repereX, repereY);
}

std::string LieuUnique__Nom(const LieuUnique& l) {
    // strnlen bounds the text by its buffer even when the text fills it without a terminator.
    std::string nom(l.texte, strnlen(l.texte, sizeof l.texte));
    // With no comma, find gives npos and substr keeps the whole text.
    nom = nom.substr(0, nom.find(','));
    if (!nom.empty() && nom.back() == '.') nom.pop_back();
    while (!nom.empty() && nom.back() == ' ') nom.pop_back();
    // An empty or all-blank text falls back to the site's "Nom" field.
    if (nom.find_first_not_of(' ') == std::string::npos) return std::string(l.nom, strnlen(l.nom, sizeof l.nom));
    return nom;
}

void InitLieuxUniques(const char* fichier) {
    FILE* f = Fichier_Ouvrir(fichier, "rt");
    if (f == nullptr) Erreur_Fatale(OU_LIRE, "ou est : %s", fichier);
    FichierLieux lu;
    std::string erreur;
    // The file is parsed completely before the region is touched.
    const bool ok = LieuxUniques__Lire(f, &lu, &erreur);
    std::fclose(f);
    if (!ok) Erreur_Fatale(OU_LIRE, "%s (%s)", erreur.c_str(), Origine__Fichier(fichier).c_str());
    CarteRegion* c = CarteRegionCourante;
    if (c == nullptr) return;
    // The previous sites are released; with an empty file the region is left with a null array and
    // a count of 0.
    delete[] c->lieuxUniques;
    c->lieuxUniques = nullptr;
    c->nbLieuxUniques = static_cast<int32_t>(lu.lieux.size());
    if (!lu.lieux.empty()) {
        c->lieuxUniques = new LieuUnique[lu.lieux.size()];
        std::copy(lu.lieux.begin(), lu.lieux.end(), c->lieuxUniques);
    }
    // The view origin changes only when the file has sites or a "Rep" line; it is then clamped,
    // for example an x of 13 becomes 12.
    if (!lu.lieux.empty() || lu.repere) {
        RepereX = lu.repereX;
        RepereY = lu.repereY;
        Region__BornerRepere(&RepereX, &RepereY);
    }
}

void RegionSauverLieuxUniques(const char* fichier) {
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || fichier == nullptr) return;
    EcritureSure ecriture(fichier);
    if (ecriture.Flux() == nullptr) Erreur_Fatale("RegionSauverLieuxUniques()", "Impossible de créer le fichier %s", fichier);
    // A null site array is written as zero sites, whatever the count says.
    LieuxUniques__Ecrire(ecriture.Flux(), c->lieuxUniques, c->lieuxUniques ? c->nbLieuxUniques : 0, RepereX, RepereY);
    if (!ecriture.Valider()) Erreur_Fatale("RegionSauverLieuxUniques()", "Impossible de créer le fichier %s", fichier);
}

void RegionMettreLieuUniqueEnVisite() {
    CarteRegion* c = CarteRegionCourante;
    if (c == nullptr) return;
    if (c->nbLieuxUniques < 0) {
        Erreur_Question("RegionMettreLieuUniqueEnVisite()", "NbrLieuUnique<0 !");
        return;
    }
    for (int i = 0; i < c->nbLieuxUniques && c->lieuxUniques; ++i)
        if (c->lieuxUniques[i].visite == 2) c->lieuxUniques[i].visite = c->lieuxUniques[i].nouvelEtat;
}

void RegionAnnulerVisiteLieuUnique() {
    CarteRegion* c = CarteRegionCourante;
    if (c == nullptr) return;
    for (int i = 0; i < c->nbLieuxUniques && c->lieuxUniques; ++i)
        if (c->lieuxUniques[i].visite == 2) c->lieuxUniques[i].visite = 0;
}

void RegionDeverrouillerLieuxUniques() {
    CarteRegion* c = CarteRegionCourante;
    if (c == nullptr || c->lieuxUniques == nullptr) return;
    const int n = c->nbLieuxUniques;
    for (int i = 0; i < n; ++i) {
        LieuUnique& l = c->lieuxUniques[i];
        // Only a locked site opens: lock 2 marks a site without a battle of its own, for good.
        if (l.lock != 1) continue;
        int visites = 0;
        for (int k = 0; k < l.nbUnlock && k < MAX_UNLOCK; ++k) {
            const int j = l.unlock[k];
            if (j < 0 || j >= n) continue;   // not a site of the region: never visited
            // Only states 1 and 3 count as visited. For unlock {2, 5}, with site 2 in state 1 and
            // site 5 in state 3, the count is 2 and the site opens. A locked site with no unlocks
            // opens at once, since 0 equals 0.
            if (c->lieuxUniques[j].visite == 1 || c->lieuxUniques[j].visite == 3) ++visites;
        }
        if (visites == l.nbUnlock) l.lock = 0;
    }
    for (int i = 0; i < n; ++i) {
        const LieuUnique& l = c->lieuxUniques[i];
        if (l.x < 0 || l.x >= REGION_LARGEUR || l.y < 0 || l.y >= REGION_HAUTEUR) continue;
        // Terrain cells are stored column by column, REGION_HAUTEUR per column; a lock 2 site also
        // gets 0.
        c->terrain[static_cast<size_t>(l.x * REGION_HAUTEUR + l.y)] = l.lock == 1 ? 4 : 0;
    }
}
