#include "frontend/localisation.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"

char TextesInterface[NB_TEXTES_INTERFACE + 1][TAILLE_TEXTE_INTERFACE];

// clang-format off
const unsigned char TaillesTextesInterface[NB_TEXTES_INTERFACE + 1] = {
    0,
    16, 16, 128, 128, 128, 128, 128, 32, 128, 32,            // 1-10
    32, 32, 32, 64, 64, 32, 32, 64, 64, 32,                  // 11-20
    64, 64, 32, 32, 32, 32, 32, 32, 32, 64,                  // 21-30
    64, 64, 64, 64, 64, 32, 64, 32, 32, 32,                  // 31-40
    64, 64, 32, 64, 64, 128, 32, 48, 48, 48,                 // 41-50
    48, 64, 64, 64, 64, 64, 64, 64, 64, 64,                  // 51-60
    64, 64, 64, 64, 64, 64, 64, 64, 64, 32,                  // 61-70
    32, 32, 64, 128, 128, 128, 128, 128, 128, 64,            // 71-80
    16, 16, 16, 64, 64, 64, 64, 64, 128, 64,                 // 81-90
    64, 64, 64, 64, 64, 128, 64, 64, 128, 128,               // 91-100
    128, 128, 64, 128, 128, 128, 128, 128, 128, 128,         // 101-110
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128,        // 111-120
    128, 128, 128, 128, 32, 64, 32, 32, 255, 255,            // 121-130
    64, 128, 128, 64, 64, 255, 30, 40, 60, 40,               // 131-140
    30, 20, 10, 10, 10, 10, 10,                              // 141-147
};
// clang-format on

char TextesCriMort[4][256] = {"%s : Aaargh !", "%s : Je meurs...", "%s : Vengez-moi !", "%s : Adieu..."};
char TextePanique[256] = "%s : Sauve qui peut !";
char TextesNiveau[3][256] = {"%s passe au niveau %d.", "%s gagne en expérience : niveau %d.",
                             "%s atteint le niveau %d !"};
char TexteRalliement[256] = "%s : Ralliez-vous !";
char TextesDestruction[3][256] = {"%s s'effondre.", "%s est détruit.", "%s est en ruine : la brèche est ouverte !"};

namespace {

const char* const CHEMIN_MENUS = "..\\localisation\\menus.txt";
const char* const LIEU = "LocalisationInitialisation()";

// The lines used as printf formats and the arguments they are given.
struct LigneFormat {
    int ligne;
    const char* conversions;
};
constexpr LigneFormat FORMATS[] = {
    {74, "d"},     {76, "d"},     {89, "d"},     {109, "s"},    {110, "s"},        {111, "s"},
    {112, "s"},    {113, "s"},    {115, "d"},    {118, "d"},    {121, "sd"},       {122, "sd"},
    {123, "sd"},   {129, "sddddd"}, {130, "sddd"}, {133, "s"},  {137, "d"},        {138, "d"},
    {139, "d"},    {140, "d"},    {141, "d"},    {142, "ddd"},
};

// The conversions of `texte` in order, one letter per argument; false for a conversion printf
// would take an argument of another kind for, or one that writes ("%n") or takes a width ("*").
bool LireConversions(const char* texte, std::string* lettres) {
    // Flags, width and precision are skipped before the letter is read. "%-5.2d" gives "d", and
    // "%%" gives nothing. A length modifier such as "%ld" falls through to the refusal.
    lettres->clear();
    for (const char* p = texte; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        // This catches a '%' at the very end, or flags and width that run to the end. Without this
        // check, the loop's ++p would step past the terminator.
        if (*p == 0) return false;   // a lone '%' at the end
        if (*p == 's') lettres->push_back('s');
        else if (std::strchr("diuxXoc", *p)) lettres->push_back('d');
        else return false;
    }
    return true;
}

bool FormatAccepte(int ligne, const char* texte) {
    const char* attendu = ConversionsTexteInterface(ligne);
    // nullptr only comes for an out-of-range line. A "" entry accepts any text, '%' signs
    // included.
    if (attendu == nullptr || *attendu == 0) return true;   // a text, never a format
    std::string lettres;
    return LireConversions(texte, &lettres) && lettres == attendu;
}

}  // namespace

const char* TexteInterface(int ligne) {
    if (ligne < 1 || ligne > NB_TEXTES_INTERFACE) return "";
    return TextesInterface[ligne];
}

const char* ConversionsTexteInterface(int ligne) {
    if (ligne < 1 || ligne > NB_TEXTES_INTERFACE) return nullptr;
    for (const LigneFormat& f : FORMATS)
        if (f.ligne == ligne) return f.conversions;
    return "";
}

int Localisation__LireLigne(char* tampon, size_t taille, FILE* fichier, bool* coupee) {
    if (coupee) *coupee = false;
    if (fichier == nullptr || tampon == nullptr || taille == 0) return 1;
    // The first character is read before the loop, so only a real end of file returns 1. An empty
    // line still returns 0 and writes "".
    int c = std::fgetc(fichier);
    if (c == EOF) return 1;
    size_t n = 0;
    for (; c != EOF && c != '\n'; c = std::fgetc(fichier)) {
        // Characters past taille - 1 are still consumed up to the line feed. The next call
        // therefore starts on the following line.
        if (n + 1 < taille) tampon[n++] = static_cast<char>(c);
        else if (coupee) *coupee = true;
    }
    tampon[n] = 0;
    return 0;
}

void LocalisationInitialisation() {
    FichiersRefuses__Fatal(LIEU, CHEMIN_MENUS);
    FILE* f = Fichier_Ouvrir(CHEMIN_MENUS, "rt");
    if (f == nullptr) Erreur_Fatale(LIEU, "Impossible d'ouvrir le fichier %s", CHEMIN_MENUS);
    std::vector<int> tropLongues, refusees;
    int premiereAbsente = 0;   // the file ends before this line
    for (int ligne = 1; ligne <= NB_TEXTES_INTERFACE; ++ligne) {
        char* texte = TextesInterface[ligne];
        // The row is blanked first, so a line past the end of the file stays "".
        texte[0] = 0;
        bool coupee = false;
        // The size minus one is passed as the buffer size. For a size of 16, that allows 14
        // characters and the 0.
        if (Localisation__LireLigne(texte, TaillesTextesInterface[ligne] - 1u, f, &coupee) != 0) {
            if (premiereAbsente == 0) premiereAbsente = ligne;
            // Reading goes on past the end of the file. Every later read also returns 1, but only
            // the first absent line is recorded.
            continue;
        }
        if (coupee) tropLongues.push_back(ligne);
        if (!FormatAccepte(ligne, texte)) {
            refusees.push_back(ligne);
            // A refused format is emptied, so no caller ever gets a conversion it does not pass.
            texte[0] = 0;
        }
    }
    std::fclose(f);

    // The copy goes through "%s", so the text is not interpreted. An empty or refused line
    // replaces the default with "".
    for (int i = 0; i < 4; ++i) std::snprintf(TextesCriMort[i], sizeof TextesCriMort[i], "%s", TextesInterface[109 + i]);
    std::snprintf(TextePanique, sizeof TextePanique, "%s", TextesInterface[113]);
    for (int i = 0; i < 3; ++i) std::snprintf(TextesNiveau[i], sizeof TextesNiveau[i], "%s", TextesInterface[121 + i]);

    // The texts are known by their line alone: a line lost anywhere moves every later text up one,
    // so a short file is told by its count of lines, not as if only its last ones were missing.
    if (premiereAbsente > 0)
        Avertissement(LIEU,
                      "Fichier incomplet : %d lignes au lieu de %d (une ligne perdue décale tous les textes qui la suivent)%s",
                      premiereAbsente - 1, NB_TEXTES_INTERFACE, Fichier_Lieu(CHEMIN_MENUS, premiereAbsente - 1, true).texte);
    // Each fault at its first line, the others listed.
    const auto dire = [](const std::vector<int>& lignes, const char* un, const char* plusieurs) {
        if (lignes.empty()) return;
        std::string liste;
        for (const int l : lignes) liste += (liste.empty() ? "" : ", ") + std::to_string(l);
        if (lignes.size() == 1) Avertissement(LIEU, "%s%s", un, Fichier_Lieu(CHEMIN_MENUS, lignes[0]).texte);
        else
            Avertissement(LIEU, "%zu %s (lignes %s)%s", lignes.size(), plusieurs, liste.c_str(),
                          Fichier_Lieu(CHEMIN_MENUS, lignes[0]).texte);
    };
    dire(tropLongues, "Texte trop long, coupé", "textes trop longs, coupés");
    dire(refusees, "Format incorrect, texte ignoré", "textes au format incorrect, ignorés");
}

void Localisation__Texte(char* sortie, size_t taille, const char* modele, const char* nom, int nombre) {
    if (sortie == nullptr || taille == 0) return;
    size_t n = 0;
    auto ajouter = [&](const char* texte) {
        // Copying stops at n + 1 < taille, so the closing 0 always fits. With taille 5, a "%s"
        // given the name "Abcdef" yields "Abcd".
        for (; texte && *texte && n + 1 < taille; ++texte) sortie[n++] = *texte;
    };
    for (const char* p = modele ? modele : ""; *p && n + 1 < taille; ++p) {
        // Reading p[1] stays in bounds, because p[0] is not 0 here.
        if (p[0] == '%' && p[1] == 's') {
            ajouter(nom);
            // This skips the conversion letter; the loop's own ++p then moves on. For example, "%s
            // : niveau %d" with the name "X" and the number 3 gives "X : niveau 3".
            ++p;
        } else if (p[0] == '%' && p[1] == 'd') {
            char chiffres[16];
            std::snprintf(chiffres, sizeof chiffres, "%d", nombre);
            ajouter(chiffres);
            ++p;
        } else {
            sortie[n++] = *p;
            // "%%" writes a single '%' and skips the second one. Any other '%' is copied as it
            // stands.
            if (p[0] == '%' && p[1] == '%') ++p;
        }
    }
    sortie[n] = 0;
}
