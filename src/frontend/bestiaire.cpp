#include "frontend/bestiaire.h"

#include <cctype>
#include <cstring>
#include <string>

#include "campaign/armee_fichiers.h"
#include "campaign/gestion_armee.h"
#include "campaign/victoire_region.h"
#include "foundation/boucle_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"
#include "foundation/texte_rapport.h"
#include "frontend/localisation.h"
#include "platform/fichiers.h"
#include "platform/plateforme.h"
#include "platform/temps.h"
#include "scene/panneau.h"
#include "shell/curseur.h"
#include "world/jetons.h"
#include "world/maitres.h"
#include "world/objets.h"

// Tab i shows the entries whose camp string equals name i exactly, over background FOND_PREMIER +
// i.
const char* const BestiaireCamps[BESTIAIRE_ONGLETS] = {"Empire",      "Justice", "Lumiere", "Morvane", "Nains",
                                                       "Elfes",       "Mort_vivant", "Demons", "Neutres", "Orv"};

// Entries of one camp must lie next to each other. Next and previous move only through the run
// around the current entry.
std::vector<EntreeBestiaire> TableBestiaire;
int32_t NbEntreesBestiaire = 0;
// -1 when no entry is shown: a camp with no entry, or an empty table.
int32_t BestiaireEntreeCourante = 0;
int32_t BestiaireOnglet = 0;
int32_t BestiaireFond = 682;
// The selected tab slides out by 3 pixels a frame from 0 and stops at 21, the first value past 20.
int32_t BestiaireDecalageOnglet = 0;
// Pixels the page is scrolled up, subtracted from every y of the page.
int32_t BestiaireDefilement = 0;
// The page's unscrolled height, or 0 when it ends above PAGE_BAS. With 0 the page never scrolls
// down.
int32_t BestiaireHauteurPage = 0;

int32_t BestiaireClipSauve[4] = {};
// Set when BestiaireClipSauve holds a clip to restore, so that BestiaireLiberer restores only one
// actually saved.
int32_t BestiaireClipSauvegarde = 0;

namespace {

constexpr int FOND_PREMIER = 682;
constexpr int OBJET_ONGLETS = 655;
constexpr int OBJET_PROGRESSION = 694;
constexpr int OBJET_QUITTER = 1366;
constexpr int OBJET_FLECHES = 643;
constexpr int OBJET_POINTEUR = 19;
constexpr uint32_t COULEUR_MENU = 0x91A5AA;
constexpr uint32_t COULEUR_TITRE = 0xFFFFFF;
constexpr uint32_t COULEUR_VALEUR = 0xBEDDE4;
constexpr int PAGE_X = 326, VALEUR_X = 336, PAGE_BAS = 450;
constexpr int LIGNE_CAMP_VIDE = 79;   // the page of a tab whose camp has no entry
constexpr const char* BESTIAIRE = "..\\ini\\Bestiaire.txt";
constexpr const char* BESTIAIRE_INIT = "..\\ini\\Bestiaire_Init.txt";

// A word of at most 127 characters (longer ones are cut); false at the end of the file.
bool Mot(FILE* f, char (&mot)[128]) {
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    size_t n = 0;
    while (c != EOF && !std::isspace(c)) {
        // Characters past the 127th are read and dropped, so the next word still starts after this
        // one.
        if (n + 1 < sizeof mot) mot[n++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    mot[n] = 0;
    // The blank that ended the word goes back: a line end tells where the line stops.
    if (c != EOF) std::ungetc(c, f);
    // Any non-blank character makes n at least 1, so false means only the end of the file.
    return n > 0;
}

void SauterLigne(FILE* f) {
    // Reads through the newline, which is consumed with the line.
    int c;
    do c = std::fgetc(f);
    while (c != EOF && c != '\n');
}

// The text of a quoted word: after its opening quote, up to the next quote.
void Guillemets(const char* mot, char* sortie, size_t taille) {
    // Mot stops at blanks, so the quoted text never holds a blank. A word with no closing quote is
    // taken to its end, and one with no opening quote whole.
    const char* p = mot[0] == '"' ? mot + 1 : mot;
    size_t n = 0;
    while (p[n] && p[n] != '"' && n + 1 < taille) {
        sortie[n] = p[n];
        ++n;
    }
    sortie[n] = 0;
}

template <size_t N>
void Copier(char (&champ)[N], const char* texte) {
    std::snprintf(champ, N, "%.*s", static_cast<int>(N - 1), texte);   // cut to the field
}

// A master keyword: the region's keyword table, then the master list's own names.
// Unknown, it ends the program as RegionDonneMaitre does, lieu() (its place in the file, looked up
// for that report only) ending the report.
int32_t MaitreDuMotCle(const char* motCle, const auto& lieu) {
    // The keyword table is tried first. Only then are underscores read as blanks against
    // NomsMaitres, whose index is the master's number.
    int32_t n = RegionDonneMaitre__Chercher(motCle);
    if (n >= 0) return n;
    std::string nom = motCle;
    for (char& c : nom)
        if (c == '_') c = ' ';
    for (int32_t i = 0; i < NombreMaitres && i < NOMBRE_TYPES_MAITRES; ++i)
        if (NomsMaitres[static_cast<size_t>(i)] && nom == NomsMaitres[static_cast<size_t>(i)]) return i;
    Erreur_Fatale("Erreur", "Il faut ajouter ce label : %s dans la fonction RegionDonneMaitre()%s", motCle ? motCle : "",
                  lieu().texte);
}

// Reads words until one equals the key, skipping the rest of the line after each other word.
bool Chercher(FILE* f, const char* cle) {
    // A word that is not the key skips its line, so the key is found only as the first word of a
    // line. The search goes forward only. A key absent or earlier in the file reads to the end,
    // and every later key searched in the same stream is then missed too.
    char mot[128];
    while (Mot(f, mot)) {
        if (std::strcmp(mot, cle) == 0) return true;
        SauterLigne(f);
    }
    return false;
}

template <size_t N>
void LitChaine(FILE* f, const char* cle, char (&champ)[N]) {
    char mot[128];
    // The field is left as it was when the key or its word is missing.
    if (Chercher(f, cle) && Mot(f, mot)) Copier(champ, mot);
}

void LitEntier(FILE* f, const char* cle, int32_t* valeur) {
    char mot[128];
    // "-" reads as -1. Text that is not a number reads as 0 through strtol.
    if (!Chercher(f, cle) || !Mot(f, mot)) return;
    *valeur = std::strcmp(mot, "-") == 0 ? -1 : static_cast<int32_t>(std::strtol(mot, nullptr, 10));
}

// After the one character that follows the key, the rest of the line (cut to the field).
template <size_t N>
void LitTexte(FILE* f, const char* cle, char (&champ)[N]) {
    if (!Chercher(f, cle)) return;
    // The blank that Mot put back after the key. When it is the line end, the field is emptied.
    int c = std::fgetc(f);
    size_t n = 0;
    if (c != '\n' && c != EOF) {
        while ((c = std::fgetc(f)) != EOF && c != '\n')
            if (n + 1 < N) champ[n++] = static_cast<char>(c);
    }
    while (n > 0 && champ[n - 1] == '\r') --n;
    champ[n] = 0;
}

// A frame number from the time since an origin at `cadence` frames a second, wrapped at `periode`.
int32_t Minuterie(uint32_t origine, int32_t cadence, int32_t periode) {
    // The 32-bit difference stays right across a wrap of the tick counter. For example, 2500 ms at
    // 12 frames a second with a period of 13 gives 30 % 13 = 4.
    const uint64_t ecoule = static_cast<uint32_t>(Temps_Ticks() - origine);
    return static_cast<int32_t>((ecoule * static_cast<uint64_t>(cadence) / 1000u) % static_cast<uint64_t>(periode));
}

uint32_t MinuterieImages = 0;       // the tabs
uint32_t MinuterieImagesPage = 0;   // the unit's picture
uint64_t ChronoImage = 0;           // the performance counter at the last frame
// The durations of the last 8 frames in counter units, written in turn at IndiceDuree.
uint64_t DureesImages[8] = {};
int32_t IndiceDuree = 0;

void Ligne(int x, int32_t y, uint32_t couleur, const char* texte) {
    // Lines scrolled above the top, or down into the strip of buttons from PAGE_BAS, are not
    // drawn.
    if (y < 1 || y >= PAGE_BAS) return;
    Texte__Couleur(couleur);
    Texte__Affiche(x, y, "%s", texte);
}

// The text wrapped between x 326 and 640 at 8 pixels a character, 16 pixels a line.
void AfficheTexte(int32_t* y, const char* texte) {
    for (const std::string& ligne : BestiaireLignesTexte(texte)) {
        Ligne(PAGE_X, *y, COULEUR_VALEUR, ligne.c_str());
        *y += 16;
    }
}

// Only for a valid current entry; callers check EntreeValide first.
EntreeBestiaire& Courante() { return TableBestiaire[static_cast<size_t>(BestiaireEntreeCourante)]; }

bool EntreeValide(int32_t i) { return i >= 0 && i < NbEntreesBestiaire; }

// An index off either end of the table counts as another camp. This makes the first and last
// entries of the table ends of their camps.
bool MemeCamp(int32_t a, int32_t b) {
    return EntreeValide(a) && EntreeValide(b) &&
           std::strcmp(TableBestiaire[static_cast<size_t>(a)].camp, TableBestiaire[static_cast<size_t>(b)].camp) == 0;
}

// The unit's picture at (250, 420): its walking animation in its team colour, by family.
void AffichageImage(const EntreeBestiaire& e) {
    const int32_t m = e.maitre;
    if (m < 0 || m >= NOMBRE_TYPES_MAITRES) return;
    const int objet = ObjetGfx_ANIM__DPL[static_cast<size_t>(m)];
    if (objet < 0 || objet >= NbObjetsGfx) return;
    // The sprite calls read ObjetCourant, so it points at the master's object while they draw and
    // is put back after.
    Objet* const avant = ObjetCourant;
    ObjetCourant = &TableMaitres[static_cast<size_t>(m)];
    const int famille = ObjetCourant->famille;
    ObjetGfx_CouleurJoueur(objet, m);
    // Frames 60 to 71, one every twelfth of a second, counted from MinuterieImagesPage.
    int32_t image = Minuterie(MinuterieImagesPage, 12, 12) + 60;
    if (famille == 5) {
        if (m >= 139 && m <= 141) image = Minuterie(MinuterieImagesPage, 12, 6) + 60;
        if (m == 142) image = 0;
        Sprite__Affiche(objet, 250, 420, image);
    } else if (famille == 6 || famille == 21) {
        Sprite__AfficheOmbre(static_cast<int16_t>(objet), 326, 488, static_cast<int16_t>(image));
        Sprite__Affiche(objet, 250, 420, image);
        if (m == 374) Sprite__Affiche(736, 250, 420, image);
        if (m == 133) Sprite__AfficheEclaire(919, 250, 420, static_cast<int16_t>(image), 28, 0, 0);
    } else {
        if (m == 136 || m == 137) Sprite__AfficheTrs(objet, 250, 420, image, m == 136 ? 20 : 23);
        else Sprite__Affiche(objet, 250, 420, image);
        // Masters drawn with object 888 lit in a colour of their own, given here as r, g, b.
        static const struct {
            int32_t maitre, r, g, b;
        } AURAS[] = {{7, 18, 23, 7}, {14, 31, 0, 0}, {22, 8, 17, 25}, {29, 31, 31, 31}};
        for (const auto& a : AURAS)
            if (m == a.maitre) Sprite__AfficheEclaire(888, 250, 420, static_cast<int16_t>(image), a.r, a.g, a.b);
        if (m == 109) Sprite__AfficheOmbre(static_cast<int16_t>(objet), 288, 454, static_cast<int16_t>(image));
        if (m == 47) Sprite__Affiche(objet + 1, 250, 420, image);
        if (m == 16) Sprite__Affiche(315, 250, 420, image);
    }
    ObjetCourant = avant;
}

// Half-open: x0 and y0 are inside, x1 and y1 are not.
bool Dans(int x0, int x1, int y0, int y1) { return SourisX >= x0 && SourisX < x1 && SourisY >= y0 && SourisY < y1; }

void AffichageOnglets() {
    Sprite__Affiche(BestiaireFond, 0, 0, 0);
    const int32_t image = Minuterie(MinuterieImages, 12, 13);
    // Every tab is drawn, tab i with its 13 frames from 13 * i. The selected one is drawn again on
    // top, moved right by the slide.
    for (int i = 0; i < BESTIAIRE_ONGLETS; ++i) Sprite__Affiche(OBJET_ONGLETS, -40, 7 + 47 * i, 13 * i + image);
    Sprite__Affiche(OBJET_ONGLETS, BestiaireDecalageOnglet - 40, 7 + 47 * BestiaireOnglet, 13 * BestiaireOnglet + image);
    if (BestiaireDecalageOnglet < 20) BestiaireDecalageOnglet += 3;
    if (EntreeValide(BestiaireEntreeCourante)) {
        const int32_t m = Courante().maitre;
        if (m >= 0 && m < NOMBRE_TYPES_MAITRES) {
            Objet* const avant = ObjetCourant;
            ObjetCourant = &TableMaitres[static_cast<size_t>(m)];
            FicheUnite__Affichage(242, 12);
            ObjetCourant = avant;
        }
    }
}

// Each tab's background and a frame of the progress object are drawn and shown once. Sprites load
// at their first drawing, so they are all loaded before the loop starts.
void Prechargement() {
    for (int i = 0; i < BESTIAIRE_ONGLETS; ++i) {
        Sprite__Affiche(FOND_PREMIER + i, 0, 0, 0);
        Sprite__Affiche(OBJET_PROGRESSION, 325, 420, i);
        TailleTexte t;
        Texte__Taille(TexteInterface(21), &t);
        Texte__Couleur(COULEUR_MENU);
        Texte__Affiche(319 - t.largeur / 2, 380, "%s", TexteInterface(21));
        Ecran_Affichage();
    }
}

}  // namespace

std::vector<std::string> BestiaireLignesTexte(const char* texte) {
    // (640 - 326) / 8 - 1 = 38 characters a line.
    constexpr size_t PAR_LIGNE = (640 - PAGE_X) / 8 - 1;
    std::vector<std::string> lignes;
    const char* p = texte;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == 0) break;
        size_t n = std::strlen(p);
        if (n > PAR_LIGNE) {
            // At the last blank where a line may break, else at the last blank.
            size_t coupure = 0, blanc = 0;
            // Going down from 38, the first blank met is the last of the line and is kept in
            // `blanc`. The search stops at the first blank where a break is allowed. A line is k
            // characters long, and its blank is skipped at the start of the next. With no blank,
            // the line is cut at 38.
            for (size_t k = PAR_LIGNE; k > 0 && coupure == 0; --k) {
                if (p[k] != ' ') continue;
                if (blanc == 0) blanc = k;
                if (Texte__CoupureAutorisee(p, static_cast<int>(k))) coupure = k;
            }
            n = coupure != 0 ? coupure : blanc != 0 ? blanc : PAR_LIGNE;
        }
        lignes.emplace_back(p, n);
        p += n;
    }
    return lignes;
}

void BestiaireSauverClip() {
    // Saved before BestiaireInitialisation sets the clip to the whole 640 x 480 screen, and
    // restored in BestiaireLiberer.
    BestiaireClipSauve[0] = EcranDestination.clipHaut;
    BestiaireClipSauve[1] = EcranDestination.clipBas;
    BestiaireClipSauve[2] = EcranDestination.clipGauche;
    BestiaireClipSauve[3] = EcranDestination.clipDroite;
    BestiaireClipSauvegarde = 1;
}

void BestiaireLectureFichierBestiaire(FILE* f, std::vector<EntreeBestiaire>* entrees) {
    static const char* const OU = "BestiaireLectureFichierBestiaire()";
    char mot[128];
    // The place of the word read last, the file's end when none was left.
    const auto lieu = [&](bool lu) { return Fichier_LieuFlux(f, BESTIAIRE, !lu); };
    // A list cut short: said once, the entries read so far kept.
    const auto coupe = [&](const char* camp) {
        Fichier_QuestionUnique(BESTIAIRE, OU, "\"}\" attendu pour fermer %s%s%s, les entrées suivantes absentes%s",
                               camp ? "le camp \"" : "la liste", camp ? camp : "", camp ? "\"" : "", lieu(false).texte);
    };
    bool lu = Mot(f, mot);
    // The list must start with the words "Unités" and "{"; anything else ends the program.
    if (!lu || std::strcmp(mot, "\"Unités\"") != 0)
        Erreur_Fatale(OU, "Format non respecté : \"Unités\" attendu%s", lieu(lu).texte);
    lu = Mot(f, mot);
    if (!lu || std::strcmp(mot, "{") != 0)
        Erreur_Fatale(OU, "Format non respecté : \"{\" attendu après \"Unités\"%s", lieu(lu).texte);
    for (;;) {
        if (!Mot(f, mot)) {
            coupe(nullptr);
            return;
        }
        if (std::strcmp(mot, "}") == 0) return;
        // Between camps, words without a quote are skipped.
        if (mot[0] != '"') continue;
        char camp[128];
        Guillemets(mot, camp, sizeof camp);
        lu = Mot(f, mot);
        if (!lu || std::strcmp(mot, "{") != 0)
            Erreur_Fatale("BestiaireChargementCamp()", "Format non respecté : \"{\" attendu après le camp \"%s\"%s", camp,
                          lieu(lu).texte);
        for (;;) {
            if (!Mot(f, mot)) {
                coupe(camp);
                return;
            }
            // Inside a camp, each word up to "}" is a file name, quoted or not. The word after it
            // is the master keyword.
            if (std::strcmp(mot, "}") == 0) break;
            EntreeBestiaire e{};
            Copier(e.camp, camp);
            Guillemets(mot, e.fichier, sizeof e.fichier);
            // The line of the file name, so that a mismatch in Bestiaire_Init.txt can name the
            // entry's place in Bestiaire.txt.
            e.ligne = Fichier_Ligne(f);
            char cle[128];
            if (!Mot(f, mot)) {
                coupe(camp);
                return;
            }
            Guillemets(mot, cle, sizeof cle);
            // The place is looked up only if the keyword is unknown and the program ends.
            e.maitre = MaitreDuMotCle(cle, [&] { return lieu(true); });
            entrees->push_back(e);
        }
    }
}

void BestiaireLectureFichierPageVisible(FILE* f, std::vector<EntreeBestiaire>* entrees) {
    static const char* const OU = "BestiaireLectureFichierPageVisible()";
    for (size_t i = 0; i < entrees->size(); ++i) {
        EntreeBestiaire& e = (*entrees)[i];
        char mot[128];
        if (!Mot(f, mot)) {
            // The entries not listed stay hidden: said.
            Fichier_QuestionUnique(BESTIAIRE_INIT, OU, "%zu entrée(s) sur %zu, les suivantes cachées (%s la première)%s", i,
                                   entrees->size(), e.fichier, Fichier_LieuFlux(f, BESTIAIRE_INIT, true).texte);
            return;
        }
        // Each name in the order of the entry list, whose line is named too: either file may be
        // the one changed.
        if (std::strcmp(mot, e.fichier) != 0) {
            const int ligne = Fichier_Ligne(f);
            Erreur_Fatale(OU, "%s non trouvé : %s lu à sa place, ligne %d de %s%s", e.fichier, Fichier_Mot(mot).texte, ligne,
                          BESTIAIRE_INIT, Fichier_Lieu(BESTIAIRE, e.ligne).texte);
        }
        int v = 0;
        // The number is read as an int after the name, across any blanks.
        if (std::fscanf(f, "%d", &v) != 1) {
            // The entry stays hidden; the next name is read after the word at fault.
            const bool lu = Mot(f, mot);
            Fichier_QuestionUnique(BESTIAIRE_INIT, OU, "Nombre attendu pour %s%s%s, l'entrée cachée%s", e.fichier,
                                   lu ? " : " : "", lu ? Fichier_Mot(mot).texte : "",
                                   Fichier_LieuFlux(f, BESTIAIRE_INIT, !lu).texte);
            // With no word left there is no further name to match; otherwise the wrong word is
            // consumed and the next entry is read.
            if (!lu) return;
            continue;
        }
        // Only 1 shows the entry's details on its page.
        e.visible = v;
    }
}

void BestiaireLectureDescription(FILE* f, EntreeBestiaire* e) {
    e->nom[0] = e->moral[0] = e->description[0] = e->armes[0] = 0;
    // -1 stands for a number not given; a PA of -1 hides the whole orders part of the page.
    e->energie = e->energieParNiveau = e->force = e->forceParNiveau = e->pa = -1;
    for (char* t : {e->dplPlaine, e->dplForet, e->dplMontagne, e->dplRiviere, e->attaque, e->rompre, e->embuscade,
                    e->marcheForcee, e->fortification})
        t[0] = 0;
    // "-" is the value of an unused special, which the page skips.
    for (char* t : {e->speciale1, e->speciale2, e->speciale3}) std::strcpy(t, "-");
    // Chercher goes forward only, so the file must give these keys in this order. A missing or
    // misplaced key loses it and every key after it.
    LitChaine(f, "NOM", e->nom);
    LitChaine(f, "MORAL", e->moral);
    LitEntier(f, "ENERGIE", &e->energie);
    LitEntier(f, "FORCE", &e->force);
    LitEntier(f, "ENERGIE_PAR_NIV", &e->energieParNiveau);
    LitEntier(f, "FORCE_PAR_NIV", &e->forceParNiveau);
    LitTexte(f, "DESCRIPTION", e->description);
    LitTexte(f, "ARMES", e->armes);
    LitEntier(f, "PA", &e->pa);
    LitTexte(f, "DPL_PLAINE", e->dplPlaine);
    LitTexte(f, "DPL_FORET", e->dplForet);
    LitTexte(f, "DPL_MONTAGNE", e->dplMontagne);
    LitTexte(f, "DPL_RIVIERE", e->dplRiviere);
    LitTexte(f, "ATTAQUE", e->attaque);
    LitTexte(f, "ROMPRE", e->rompre);
    LitTexte(f, "EMBUSCADE", e->embuscade);
    LitTexte(f, "MARCHE_FORCEE", e->marcheForcee);
    LitTexte(f, "FORTIFICATION", e->fortification);
    LitTexte(f, "SPECIALE1", e->speciale1);
    LitTexte(f, "SPECIALE2", e->speciale2);
    LitTexte(f, "SPECIALE3", e->speciale3);
    e->chargee = 1;
}

void BestiaireInitialisation() {
    BestiaireSauverClip();
    EcranDestination.clipHaut = 0;
    EcranDestination.clipBas = 480;
    EcranDestination.clipGauche = 0;
    EcranDestination.clipDroite = 640;
    if (EcranTampon) std::memset(EcranTampon, 0, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
    // Swapping with an empty vector frees the old table's memory, not just its entries.
    std::vector<EntreeBestiaire>().swap(TableBestiaire);
    {
        FichiersRefuses__Fatal("BestiaireLectureFichierBestiaire()", BESTIAIRE);
        FILE* f = Fichier_Ouvrir(BESTIAIRE, "rt");
        if (f == nullptr) Erreur_Fatale("BestiaireLectureFichierBestiaire()", "Fichier Bestiaire.txt non trouvé");
        FermetureFlux fermeture{f};
        // FermetureFlux closes the stream when the block ends, even after a report that does not
        // end the program.
        BestiaireLectureFichierBestiaire(f, &TableBestiaire);
    }
    NbEntreesBestiaire = static_cast<int32_t>(TableBestiaire.size());
    // The visibility file is optional. Without it, entries keep the visibility they were built
    // with.
    if (FILE* v = Fichier_Ouvrir(BESTIAIRE_INIT, "rt")) {
        FermetureFlux fermeture{v};
        BestiaireLectureFichierPageVisible(v, &TableBestiaire);
    }
    BestiaireEntreeCourante = NbEntreesBestiaire > 0 ? 0 : -1;
    BestiaireDefilement = 0;
    BestiaireHauteurPage = 0;
    BestiaireFond = FOND_PREMIER;
}

void BestiaireChargementPageCourante() {
    if (!EntreeValide(BestiaireEntreeCourante)) return;
    EntreeBestiaire& e = Courante();
    // Each entry is read at most once, and kept until the table is freed.
    if (e.chargee) return;
    // The path is cut to 159 characters.
    char chemin[160];
    std::snprintf(chemin, sizeof chemin, "..\\maitres\\%s.txt", e.fichier);
    FichiersRefuses__Fatal("BestiaireChargementPageCourante()", chemin);
    FILE* f = Fichier_Ouvrir(chemin, "rt");
    if (f == nullptr) Erreur_Fatale("BestiaireChargementPageCourante()", "Fichier non trouvé : %s", chemin);
    FermetureFlux fermeture{f};
    BestiaireLectureDescription(f, &e);
}

void BestiaireLiberer() {
    std::vector<EntreeBestiaire>().swap(TableBestiaire);
    NbEntreesBestiaire = 0;
    // The next drawing of each object loads its sprite again.
    ObjetsGfx_LiberationSprites();
    // Only a saved clip is restored, and once.
    if (BestiaireClipSauvegarde) {
        EcranDestination.clipHaut = BestiaireClipSauve[0];
        EcranDestination.clipBas = BestiaireClipSauve[1];
        EcranDestination.clipGauche = BestiaireClipSauve[2];
        EcranDestination.clipDroite = BestiaireClipSauve[3];
        BestiaireClipSauvegarde = 0;
    }
}

void BestiaireRendreVisible(int32_t maitre, int32_t visible) {
    // Every entry of that master changes, in any camp.
    for (EntreeBestiaire& e : TableBestiaire)
        if (e.maitre == maitre) e.visible = visible;
}

void BestiaireSauverPageVisible() {
    // In the player's folder, written beside and put in place: a failed write leaves the old file whole.
    EcritureSure ecriture(BESTIAIRE_INIT);
    FILE* f = ecriture.Flux();
    if (f == nullptr) return;
    // One line per entry in table order, as the name, two tabs and the visibility, the layout
    // BestiaireLectureFichierPageVisible reads back.
    for (const EntreeBestiaire& e : TableBestiaire) std::fprintf(f, "%s\t\t%d\n", e.fichier, e.visible);
    ecriture.Valider();
}

void BestiaireListeDebug() {
    int32_t y = 16;
    for (const EntreeBestiaire& e : TableBestiaire) {
        // A line every 16 pixels from y 16; an entry past the screen's bottom is clipped, not
        // moved.
        Texte__Affiche(0, y, "%s : %s %d", e.camp, e.fichier, e.maitre);
        y += 16;
    }
}

void BestiaireSelectionCamp(const char* camp) {
    // The first entry of the camp, or -1 when none has it or camp is null. The page then says the
    // camp is empty.
    int32_t trouvee = -1;
    for (int32_t i = 0; i < NbEntreesBestiaire; ++i)
        if (camp && std::strcmp(TableBestiaire[static_cast<size_t>(i)].camp, camp) == 0) {
            trouvee = i;
            break;
        }
    BestiaireEntreeCourante = trouvee;
    BestiaireDefilement = 0;
}

void BestiaireOngletParNumero(int32_t onglet) {
    // Tabs outside 0..9 are clamped to the nearest end.
    if (onglet < 0) onglet = 0;
    if (onglet > BESTIAIRE_ONGLETS - 1) onglet = BESTIAIRE_ONGLETS - 1;
    BestiaireOnglet = onglet;
    BestiaireFond = FOND_PREMIER + onglet;
    BestiaireDecalageOnglet = 0;
    BestiaireSelectionCamp(BestiaireCamps[onglet]);
}

// Also true with no current entry: MemeCamp fails on -1. This hides both arrows and makes both
// moves do nothing.
bool BestiairePremiereDuCamp() { return !MemeCamp(BestiaireEntreeCourante - 1, BestiaireEntreeCourante); }
bool BestiaireDerniereDuCamp() { return !MemeCamp(BestiaireEntreeCourante + 1, BestiaireEntreeCourante); }

void BestiaireEntreeSuivante() {
    if (!BestiaireDerniereDuCamp()) ++BestiaireEntreeCourante;
    // The scroll resets even when the entry does not change.
    BestiaireDefilement = 0;
}

void BestiaireEntreePrecedente() {
    if (!BestiairePremiereDuCamp()) --BestiaireEntreeCourante;
    BestiaireDefilement = 0;
}

void BestiaireAffichagePage() {
    if (!EntreeValide(BestiaireEntreeCourante)) {
        // A camp with no entry: its page says so.
        const int policeAvant = Texte__LitFonte();
        Texte__ChoixFonte(0);
        TailleTexte t;
        Texte__Taille(TexteInterface(LIGNE_CAMP_VIDE), &t);
        Ligne(PAGE_X + (640 - PAGE_X - t.largeur) / 2, 42, COULEUR_VALEUR, TexteInterface(LIGNE_CAMP_VIDE));
        Texte__ChoixFonte(policeAvant);
        BestiaireHauteurPage = 0;
        return;
    }
    BestiaireChargementPageCourante();
    const EntreeBestiaire& e = Courante();
    char ligne[1024];
    // The title sits at y 10 of the unscrolled page.
    int32_t y = 10 - BestiaireDefilement;
    // The small fonts, whatever the screen before left chosen: the title bold, the rest plain.
    const int policeAvant = Texte__LitFonte();
    Texte__ChoixFonte(1);

    std::string nom = e.nom;
    for (char& c : nom)
        if (c == '_') c = ' ';
    std::snprintf(ligne, sizeof ligne, "- %s -", nom.c_str());
    TailleTexte t;
    Texte__Taille(ligne, &t);
    Ligne(PAGE_X + (640 - PAGE_X - t.largeur) / 2, y, COULEUR_TITRE, ligne);
    Texte__ChoixFonte(0);

    const auto valeur = [&](const char* format, auto... arguments) {
        std::snprintf(ligne, sizeof ligne, format, arguments...);
        Ligne(VALEUR_X, y, COULEUR_VALEUR, ligne);
        y += 16;
    };
    // An entry not set to 1 shows only its title and picture.
    if (e.visible == 1) {
        y += 32;
        AfficheTexte(&y, e.description);
        y += 32;
        Ligne(PAGE_X, y, COULEUR_TITRE, TexteInterface(22));
        y += 16;
        valeur("%s%s", TexteInterface(23), BestiaireOnglet == 6 ? TexteInterface(114) : e.moral);
        // The per-level gain is shown after a slash only when it is nonzero.
        if (e.energieParNiveau != 0) valeur("%s %d / %d", TexteInterface(24), e.energie, e.energieParNiveau);
        else valeur("%s %d", TexteInterface(24), e.energie);
        if (e.forceParNiveau != 0) valeur("%s %d / %d", TexteInterface(25), e.force, e.forceParNiveau);
        else valeur("%s %d", TexteInterface(25), e.force);
        valeur("%s %s", TexteInterface(26), e.armes);
        y += 32;
        const char* const speciales[3] = {e.speciale1, e.speciale2, e.speciale3};
        for (int i = 0; i < 3; ++i)
            if (std::strcmp(speciales[i], "-") != 0) valeur("%s %s", TexteInterface(27 + i), speciales[i]);
        y += 32;
        // Movement and orders, shown only when the file gave PA.
        if (e.pa != -1) {
            Ligne(PAGE_X, y, COULEUR_TITRE, TexteInterface(30));
            y += 16;
            valeur("%s %d", TexteInterface(31), e.pa);
            const struct {
                int ligne;
                const char* texte;
            } ordres[] = {{32, e.dplPlaine}, {33, e.dplForet}, {34, e.dplMontagne}, {35, e.dplRiviere},
                          {36, e.attaque},   {38, e.embuscade}, {39, e.marcheForcee}};
            for (const auto& o : ordres) valeur("%s %s", TexteInterface(o.ligne), o.texte);
        }
    }
    Texte__ChoixFonte(policeAvant);
    y += 32;
    AffichageImage(e);
    // The content's end without scrolling. For example, an end at 700 lets the page scroll down to
    // 250, 5 pixels at a time.
    BestiaireHauteurPage = y + BestiaireDefilement;
    if (BestiaireHauteurPage < PAGE_BAS) BestiaireHauteurPage = 0;
}

bool BestiaireAEntrees() { return NbEntreesBestiaire > 0; }

void BestiaireOuverture() {
    BestiaireOnglet = 0;
    BestiaireDecalageOnglet = 0;
    Texte__Couleur(COULEUR_MENU);
    BestiaireInitialisation();
    // With no entry, nothing is preloaded and BestiaireEcran skips the loop.
    if (!BestiaireAEntrees()) return;
    Prechargement();
    // Both animations start at frame 0 now.
    MinuterieImages = MinuterieImagesPage = Temps_Ticks();
    ChronoImage = Temps_Compteur();
}

int BestiaireTour() {
    // The frame rate over the last 8 frames.
    const uint64_t maintenant = Temps_Compteur();
    DureesImages[IndiceDuree] = maintenant - ChronoImage;
    IndiceDuree = (IndiceDuree + 1) % 8;
    ChronoImage = maintenant;

    // A negative answer ends the screen at once, before anything is drawn.
    if (EcranModal__Message(nullptr) < 0) return 1;
    AffichageOnglets();
    BestiaireAffichagePage();

    // The buttons along the bottom.
    const bool bas = SourisY >= 450 && SourisY < 480;
    const bool surQuitter = bas && SourisX >= 288 && SourisX < 320;
    const bool surPrecedent = bas && SourisX >= 220 && SourisX < 275;
    const bool surSuivant = bas && SourisX >= 330 && SourisX < 395;
    Sprite__Affiche(OBJET_QUITTER, 288, 450, surQuitter ? 1 : 0);
    // An arrow is drawn only when the move is possible: opaque under the mouse, half transparent
    // otherwise.
    if (!BestiairePremiereDuCamp()) {
        if (surPrecedent) Sprite__Affiche(OBJET_FLECHES, 220, 450, 6);
        else Sprite__AfficheTrs50(OBJET_FLECHES, 220, 450, 6);
    }
    if (!BestiaireDerniereDuCamp()) {
        if (surSuivant) Sprite__Affiche(OBJET_FLECHES, 330, 450, 2);
        else Sprite__AfficheTrs50(OBJET_FLECHES, 330, 450, 2);
    }
    int sortie = 0;
    // The bottom buttons read the click before it is cleared at the tab test below.
    if (ClicGauche) {
        if (surQuitter) sortie = 1;
        else if (surPrecedent) BestiaireEntreePrecedente();
        else if (surSuivant) BestiaireEntreeSuivante();
    }

    Sprite__Affiche(OBJET_POINTEUR, SourisX, SourisY, 0);
    Curseur__Ombre(OBJET_POINTEUR, 0);
    Ecran_Affichage();

    if (ToucheEchap) {
        ToucheEchap = 0;
        sortie = 1;
    }
    if (ToucheDroite) {
        ToucheDroite = 0;
        BestiaireEntreeSuivante();
    }
    if (ToucheGauche) {
        ToucheGauche = 0;
        BestiaireEntreePrecedente();
    }
    if (ToucheHaut) {
        ToucheHaut = 0;
        // Up and down wrap around the ten tabs.
        BestiaireOngletParNumero(BestiaireOnglet == 0 ? BESTIAIRE_ONGLETS - 1 : BestiaireOnglet - 1);
    }
    if (ToucheBas) {
        ToucheBas = 0;
        BestiaireOngletParNumero(BestiaireOnglet == BESTIAIRE_ONGLETS - 1 ? 0 : BestiaireOnglet + 1);
    }
    if (ClicGauche) {
        for (int i = 0; i < BESTIAIRE_ONGLETS; ++i)
            if (Dans(0, 50, 7 + 47 * i, 47 + 47 * i)) BestiaireOngletParNumero(i);
        ClicGauche = 0;
    }
    // Hovering the top strip scrolls up and the bottom strip scrolls down, 5 pixels a frame. This
    // one stops at 0, and the one below at the page height minus 450.
    if (Dans(311, 640, 0, 20) && BestiaireDefilement >= 1) BestiaireDefilement -= 5;
    if (Dans(311, 640, 420, 450) && BestiaireDefilement < BestiaireHauteurPage - 450) BestiaireDefilement += 5;
    // A scroll of 1 to 4 would go below 0 after a step up; it is set back to 0.
    if (BestiaireDefilement < 0) BestiaireDefilement = 0;
    return sortie;
}

void BestiaireFermeture() {
    BestiaireLiberer();
    Texte__Couleur(COULEUR_MENU);
}

void BestiaireEcran() {
    // Opened over a scene, it keeps the keys typed in it (S does not pause the battle afterwards).
    const BoucleModale__EntreesGardees gardees;
    // Over a battle of a larger resolution, drawn at 640 x 480 and shown scaled to the whole screen.
    const Ecran__Ecran640 ecran;
    BestiaireOuverture();
    if (BestiaireAEntrees()) {
        // About 25 frames a second.
        while (BestiaireTour() == 0) Temps_Dormir(40);
    }
    BestiaireFermeture();
}
