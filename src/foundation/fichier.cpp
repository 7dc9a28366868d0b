#include "foundation/fichier.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <set>
#include <string>

#include "foundation/erreurs.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/texte_rapport.h"
#include "platform/fichiers.h"
#include "platform/son.h"

uint32_t LectureOctets = 0;

HandleFichier Fichier_Ouverture(const char* nom) {
    // The name copied before anything can show a box: a box loads sprites, whose path may be the
    // buffer the caller named the file in.
    const std::string chemin = nom ? nom : "";
    FichiersRefuses__Fatal("Fichier_Ouverture()", chemin.c_str());
    FILE* f = Fichier_Ouvrir(chemin.c_str(), "rb");
    if (f == nullptr) Erreur_Fatale("Fichier_Ouverture()", "fichier non trouvé : %s", chemin.c_str());
    return f;
}

uint32_t Fichier_Taille(HandleFichier fichier) {
    if (fichier == nullptr) return 0;
    struct stat st{};
    if (::fstat(::fileno(fichier), &st) != 0) return 0;
    return static_cast<uint32_t>(st.st_size);
}

void Fichier_Lecture(HandleFichier fichier, void* tampon, uint32_t n) {
    LectureOctets = (fichier && tampon) ? static_cast<uint32_t>(std::fread(tampon, 1, n, fichier)) : 0;
}

void Fichier_Fermeture(HandleFichier fichier) {
    if (fichier) std::fclose(fichier);
}

uint32_t Fichier_TailleNom(const char* nom) {
    HandleFichier f = Fichier_Ouverture(nom);
    uint32_t taille = Fichier_Taille(f);
    Fichier_Fermeture(f);
    return taille;
}

namespace {

// Reads one whitespace-separated token into at most 1023 characters. A longer token is
// reported, with its file and line, and the rest of it skipped. False at the end of the stream.
bool LireMot(FILE* f, char (&mot)[1024], const char* nomFichier) {
    // The stream is this reader's alone: read without taking its lock for each byte.
    int c;
    do {
        c = getc_unlocked(f);
    } while (c != EOF && Fichier_Blanc(c));
    if (c == EOF) return false;
    size_t n = 0;
    bool long_ = false;
    while (c != EOF && !Fichier_Blanc(c)) {
        if (n < sizeof mot - 1) mot[n++] = static_cast<char>(c);
        else long_ = true;
        c = getc_unlocked(f);
    }
    mot[n] = 0;
    if (long_)
        Erreur_Question("Configuration_Position()", "Mot trop long : plus de 1023 caractères%s",
                        Fichier_LieuFlux(f, nomFichier).texte);
    return true;
}

// The word equal to the marker (none: the empty word). The first letters compared first: the
// words before the marker are many and most differ there.
bool Egal(const char* mot, const char* marque) {
    if (marque == nullptr) marque = "";
    return mot[0] == marque[0] && std::strcmp(mot, marque) == 0;
}

}  // namespace

void Configuration_PositionFlux(FILE* flux, const char* nomFichier, const char* marque) {
    std::rewind(flux);
    char mot[1024];
    while (LireMot(flux, mot, nomFichier)) {
        if (Egal(mot, marque)) return;
    }
    Erreur_Fatale("Configuration_Position()", "%s non trouvé%s", marque ? marque : "",
                  Fichier_LieuFlux(flux, nomFichier, true).texte);
}

void Configuration_Position(const char* nomFichier, const char* marque, FILE** flux) {
    if (flux) *flux = nullptr;
    const std::string nom = nomFichier ? nomFichier : "";
    FichiersRefuses__Fatal("Configuration_Position()", nom.c_str());
    FILE* f = Fichier_Ouvrir(nom.c_str(), "rt");
    if (flux) *flux = f;
    if (f == nullptr) Erreur_Fatale("Configuration_Position()", "fichier non trouvé : %s", nom.c_str());
    // A stream not handed over is closed here, also when a report ends the program meanwhile: the
    // caller is left with none (a fuzz run or a test goes on after such an end).
    auto fermer = [&] {
        std::fclose(f);
        if (flux) *flux = nullptr;
    };
    char mot[1024];
    try {
        while (LireMot(f, mot, nom.c_str())) {
            if (Egal(mot, marque)) return;
        }
    } catch (...) {
        fermer();
        throw;
    }
    // The file ends without the marker.
    const LieuFichier lieu = Fichier_LieuFlux(f, nom.c_str(), true);
    fermer();
    Erreur_Fatale("Configuration_Position()", "%s non trouvé%s", marque ? marque : "", lieu.texte);
}

int Fichier_Ligne(FILE* flux) {
    if (flux == nullptr) return 0;
    const long position = std::ftell(flux);
    if (position <= 0) return 0;
    std::rewind(flux);
    int ligne = 1, ligneMot = 0;
    long lus = 0;
    char bloc[4096];
    while (lus < position) {
        const size_t n = std::fread(bloc, 1, static_cast<size_t>(std::min<long>(position - lus, sizeof bloc)), flux);
        if (n == 0) break;
        for (size_t i = 0; i < n; ++i) {
            if (bloc[i] == '\n') ++ligne;
            else if (!Fichier_Blanc(static_cast<unsigned char>(bloc[i]))) ligneMot = ligne;
        }
        lus += static_cast<long>(n);
    }
    std::fseek(flux, position, SEEK_SET);
    return ligneMot;
}

bool Fichier_AuMotSuivant(FILE* flux) {
    if (flux == nullptr) return false;
    int c;
    do c = std::fgetc(flux);
    while (c != EOF && Fichier_Blanc(c));
    return c != EOF;
}

int Texte_Ligne(std::string_view texte, size_t position) {
    position = std::min(position, texte.size());
    int ligne = 1, ligneMot = 0;
    for (size_t i = 0; i < position; ++i) {
        if (texte[i] == '\n') ++ligne;
        else if (!Fichier_Blanc(static_cast<unsigned char>(texte[i]))) ligneMot = ligne;
    }
    return ligneMot;
}

LieuFichier Fichier_Place(int ligne, bool finDeFichier) {
    LieuFichier lieu{};
    if (finDeFichier && ligne <= 0) std::snprintf(lieu.texte, sizeof lieu.texte, "fichier vide");
    else std::snprintf(lieu.texte, sizeof lieu.texte, finDeFichier ? "fin du fichier après la ligne %d" : "ligne %d", ligne);
    return lieu;
}

LieuFichier Fichier_Lieu(const char* fichier, int ligne, bool finDeFichier, int colonne) {
    LieuFichier lieu{};
    if (fichier == nullptr) fichier = "";
    char colonneTexte[32] = "";
    if (colonne > 0) std::snprintf(colonneTexte, sizeof colonneTexte, ", colonne %d", colonne);
    if (finDeFichier && ligne <= 0) std::snprintf(lieu.texte, sizeof lieu.texte, ", fichier vide (%.1000s)", fichier);
    else if (finDeFichier)
        std::snprintf(lieu.texte, sizeof lieu.texte, ", fin du fichier après la ligne %d (%.1000s)", ligne, fichier);
    else if (ligne > 0)
        std::snprintf(lieu.texte, sizeof lieu.texte, ", ligne %d%s (%.1000s)", ligne, colonneTexte, fichier);
    else
        std::snprintf(lieu.texte, sizeof lieu.texte, " (%.1000s)", fichier);
    return lieu;
}

MotFichier Fichier_Mot(const char* mot) {
    constexpr size_t LONGUEUR = 40;
    MotFichier m{};
    if (mot == nullptr) return m;
    const size_t n = std::strlen(mot);
    if (n <= LONGUEUR) std::memcpy(m.texte, mot, n);
    else std::snprintf(m.texte, sizeof m.texte, "%.*s…", static_cast<int>(LONGUEUR - 1), mot);
    return m;
}

void Fichier_QuestionUnique(const char* fichier, const char* ou, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string texte = Erreur_Texte(format, args);
    va_end(args);
    std::string cle = std::string(ou ? ou : "") + ": " + texte;
    struct stat st{};
    if (fichier && ::stat(Chemin_Resoudre(fichier).c_str(), &st) == 0)
        cle += "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    static auto* poses = new std::set<std::string>;   // kept to the program's end
    if (!poses->insert(cle).second) return;
    // In the trace too: a run's log shows each question asked, and how often.
    Trace_Debogueur((std::string("Question ") + (ou ? ou : "") + ": " + texte).c_str());
    Erreur_Question(ou, "%s", texte.c_str());
}
