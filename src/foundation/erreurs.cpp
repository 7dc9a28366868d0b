#include "foundation/erreurs.h"
#include "foundation/rapports_muets.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editors/editeurs.h"
#include "foundation/boucle_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/texte_rapport.h"
#include "platform/fichiers.h"
#include "scene/affichage.h"
#include "shell/requetes.h"

int32_t BoiteMessageFermee = 1;

namespace {

constexpr int OBJET_BOITE = 791;
constexpr int OBJET_BOUTON_OK = 792;
constexpr int OBJET_BOITE_QUESTION = 793;
constexpr int OBJET_BOUTONS_OUI_NON = 794;
constexpr int OBJET_CURSEUR = 19;

// Messages of at most 511 characters: longer ones are shortened (Erreur_Texte).
using TamponMessage = char[512];

void Formater(TamponMessage& tampon, const char* format, va_list args) {
    const std::string texte = Erreur_Texte(format, args);
    const size_t n = std::min(texte.size(), sizeof tampon - 1);
    std::memcpy(tampon, texte.data(), n);
    tampon[n] = 0;
}

bool RapportsMuets = false;

void EcrireRapport(const char* ou, const char* message) {
    if (RapportsMuets) return;
    if (FILE* f = Fichier_Ouvrir("..\\Erreur.txt", "wt")) {
        std::fprintf(f, "%s: %s", ou ? ou : "", message);
        std::fclose(f);
    }
}

void LigneErreurStandard(const char* ou, const char* message) {
    if (RapportsMuets) return;
    std::string o = Texte_Cp1252VersUtf8(ou ? ou : ""), m = Texte_Cp1252VersUtf8(message ? message : "");
    std::fprintf(stderr, "%s: %s\n", o.c_str(), m.c_str());
    std::fflush(stderr);
}

// A box drawing its sprites or text: a report raised meanwhile (a box sprite that cannot be
// loaded) cannot show a box of its own without raising itself again. It ends the program with
// the exit code of the report whose box was being drawn.
int dessinEnCours = 0;
int codeSortieDessin = 1;
// The exit code of the report being shown: 1 for a fatal report or a box of its own, 0 for a question.
int codeSortieRapport = 1;

[[noreturn]] void RapportPendantDessin(const char* ou, const char* message) {
    LigneErreurStandard(ou, message);
    Plateforme_Terminer(codeSortieDessin);
}

class DessinBoite {
  public:
    explicit DessinBoite(int code) : ancienCode_(codeSortieDessin) {
        ++dessinEnCours;
        codeSortieDessin = code;
    }
    ~DessinBoite() {
        --dessinEnCours;
        codeSortieDessin = ancienCode_;
    }
    DessinBoite(const DessinBoite&) = delete;
    DessinBoite& operator=(const DessinBoite&) = delete;

  private:
    int ancienCode_;
};

// The box needs the window, the back buffer with its text context and the box's graphic objects.
bool BoitePossible() {
    return Fenetre_Valide(FenetrePrincipale) && EcranTampon != nullptr && EcranDC != nullptr &&
           NbObjetsGfx > OBJET_BOUTONS_OUI_NON;
}

bool DansZone(int x, int y) { return SourisX >= x && SourisX < x + 36 && SourisY >= y && SourisY < y + 36; }

// The box's picture is 448 x 166 with a text rectangle of 280 x 45 (three lines). A longer text
// makes the box taller: the picture's band of rows BANDE_HAUT..BANDE_BAS, between the text's top
// and the rule above the buttons, is repeated below itself, and the rest (the buttons with it)
// moves down by as much.
constexpr int LARGEUR_BOITE = 448, HAUTEUR_BOITE = 166;
constexpr int TEXTE_GAUCHE = 110, TEXTE_HAUT = 30, TEXTE_DROITE = 390, TEXTE_BAS = 75;
constexpr int BANDE_HAUT = 50, BANDE_BAS = 90;

// The rows the box grows by for the text to show whole: 0 when it fits in the three lines.
int Agrandissement(const char* texte, int hauteurEcran) {
    int ligne = 0;
    Texte_Mesurer(EcranDC, "A", 1, nullptr, &ligne);
    if (ligne <= 0) return 0;
    const int largeur = TEXTE_DROITE - TEXTE_GAUCHE, hauteur = TEXTE_BAS - TEXTE_HAUT;
    const int possible = std::max(0, hauteurEcran - HAUTEUR_BOITE);
    int extra = 0;
    while (Texte__Paragraphe(texte, 0, 0, largeur, hauteur + extra, 0) >= 0 && extra + ligne <= possible) extra += ligne;
    return extra;
}

// The box's picture drawn `extra` rows taller.
void DessinerBoite(int objet, int x0, int y0, int extra) {
    if (extra <= 0) {
        Sprite__Affiche(objet, x0, y0, 0);
        return;
    }
    const EcranSprite garde = EcranDestination;
    const auto bandes = [&](int haut, int bas, int y) {
        EcranDestination.clipHaut = std::max(garde.clipHaut, haut);
        EcranDestination.clipBas = std::min(garde.clipBas, bas);
        if (EcranDestination.clipHaut < EcranDestination.clipBas) Sprite__Affiche(objet, x0, y, 0);
    };
    bandes(y0, y0 + BANDE_BAS, y0);
    for (int fait = 0; fait < extra; fait += BANDE_BAS - BANDE_HAUT) {
        const int haut = y0 + BANDE_BAS + fait;
        bandes(haut, std::min(haut + BANDE_BAS - BANDE_HAUT, y0 + BANDE_BAS + extra), haut - BANDE_HAUT);
    }
    bandes(y0 + BANDE_BAS + extra, y0 + HAUTEUR_BOITE + extra, y0 + extra);
    EcranDestination = garde;
}

// The answer Escape gives a question.
enum class Echap { Non, Oui };

// Both boxes: one-button (question = false) or yes and no. Returns the answer (1 yes, 0 no),
// or the quit message's wParam when the quit message arrives.
int Boite(const char* texte, bool question, Echap echap) {
    const int code = codeSortieRapport;
    const BoucleModale__EntreesGardees gardees;   // no click of the box acts on the screen below
    PoliceSysteme* policeAvant = ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);
    // Each box keeps its own copies, so that a box opened over another leaves the first intact.
    const size_t longueur = std::strlen(texte);
    std::vector<char> TexteBoite(longueur + 5, 0);
    std::memcpy(TexteBoite.data(), texte, longueur);
    std::memcpy(TexteBoite.data() + longueur, "//", 2);
    BoiteMessageFermee = 0;
    const int largeur = LargeurEcran, hauteur = HauteurEcran;
    // A message too long for the box's three lines makes it taller, so none is cut short.
    const int extra = Agrandissement(TexteBoite.data(), hauteur);
    const int x0 = (largeur - LARGEUR_BOITE) / 2, y0 = (hauteur - HAUTEUR_BOITE - extra) / 2;
    const int yBoutons = y0 + 108 + extra;
    // The box's pictures by the numbers the list gives them, so that a list put out of step by a
    // line lost before them (its question is one of these boxes) still shows its frame and buttons.
    const int objetBoite = ObjetGfx_NumeroListe(question ? OBJET_BOITE_QUESTION : OBJET_BOITE);
    const int objetOuiNon = ObjetGfx_NumeroListe(OBJET_BOUTONS_OUI_NON), objetOk = ObjetGfx_NumeroListe(OBJET_BOUTON_OK);
    const int objetCurseur = ObjetGfx_NumeroListe(OBJET_CURSEUR);
    // Over a scene, the scene's pointer is taken out of the picture kept: the box draws its own.
    Scene__RetirerPointeur();
    std::vector<uint16_t> EcranSauvegarde(EcranTampon, EcranTampon + static_cast<size_t>(largeur) * hauteur);
    auto restaurer = [&] {
        if (EcranTampon != nullptr && LargeurEcran == largeur && HauteurEcran == hauteur)
            std::memcpy(EcranTampon, EcranSauvegarde.data(), EcranSauvegarde.size() * 2);
    };
    SaisieValidee = 0;
    // A Return, an Escape or a press made before the box is not one of its own.
    ToucheEntree = ToucheEchap = ClicGauche = 0;
    int reponse = 1;
    int codeQuitter = 0;
    const bool repondue = BoucleModale([&] {
        if (question && SaisieValidee) return true;
        if (EcranTampon == nullptr || LargeurEcran != largeur || HauteurEcran != hauteur) return true;
        // A press since the last turn counts, however short (pressed and released between two).
        const bool clic = BoutonGauche != 0 || ClicGauche != 0;
        ClicGauche = 0;
        DessinBoite dessin(code);
        restaurer();
        DessinerBoite(objetBoite, x0, y0, extra);
        if (question) {
            if (DansZone(x0 + 189, yBoutons)) {
                Sprite__Affiche(objetOuiNon, x0 + 189, yBoutons, 1);
                if (clic) {
                    BoutonGauche = 0;
                    SaisieValidee = 1;
                    reponse = 1;
                }
            }
            if (DansZone(x0 + 226, yBoutons)) {
                Sprite__Affiche(objetOuiNon, x0 + 226, yBoutons, 0);
                if (clic) {
                    BoutonGauche = 0;
                    SaisieValidee = 1;
                    reponse = 0;
                }
            }
        } else if (DansZone(x0 + 207, yBoutons)) {
            Sprite__Affiche(objetOk, x0 + 207, yBoutons, 0);
            if (clic) {
                BoutonGauche = 0;
                SaisieValidee = 1;
                return true;
            }
        }
        Texte__Paragraphe(TexteBoite.data(), x0 + TEXTE_GAUCHE, y0 + TEXTE_HAUT, x0 + TEXTE_DROITE, y0 + TEXTE_BAS + extra, 1);
        Sprite__Affiche(objetCurseur, SourisX, SourisY, 0);
        Ecran_Affichage();
        // Escape answers a question as the question says, and Return yes, or the one button,
        // where a click did not.
        if (question && ToucheEchap && !SaisieValidee) {
            ToucheEchap = 0;
            SaisieValidee = 1;
            reponse = echap == Echap::Oui ? 1 : 0;
        }
        if (ToucheEntree) {
            ToucheEntree = 0;
            SaisieValidee = 1;
            if (!question) return true;
        }
        return question && SaisieValidee;
    }, &codeQuitter);

    // Closing, also when the quit message ended the box: the screen, the input and the font come
    // back, and the quit goes on to the loops outside.
    SaisieValidee = 0;
    restaurer();
    Ecran_Affichage();
    Entrees_RAZ();
    BoiteMessageFermee = 1;
    ContexteTexte_ChoisirPolice(EcranDC, policeAvant);
    return repondue ? reponse : codeQuitter;
}

// The report being shown, for the exit code of a report raised while its box is drawn.
class Rapport {
  public:
    explicit Rapport(int code) : ancien_(codeSortieRapport) { codeSortieRapport = code; }
    ~Rapport() { codeSortieRapport = ancien_; }
    Rapport(const Rapport&) = delete;
    Rapport& operator=(const Rapport&) = delete;

  private:
    int ancien_;
};

}  // namespace

void Erreur_RapportsMuets(bool muets) { RapportsMuets = muets; }

std::string Erreur_Texte(const char* format, va_list args) {
    if (format == nullptr) return {};
    va_list copie;
    va_copy(copie, args);
    const int n = std::vsnprintf(nullptr, 0, format, copie);
    va_end(copie);
    if (n <= 0) return {};
    std::string brut(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(brut.data(), brut.size(), format, args);
    brut.pop_back();
    // Bytes with no letter in the game's code page, written as \xNN; line ends stay, a tab is a
    // blank.
    std::string texte;
    texte.reserve(brut.size());
    for (const char c : brut) {
        const auto o = static_cast<unsigned char>(c);
        if (o == '\t') {
            texte += ' ';
        } else if ((o < 0x20 && o != '\n') || o == 0x7F || o == 0x81 || o == 0x8D || o == 0x8F || o == 0x90 || o == 0x9D) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", o);
            texte += code;
        } else {
            texte += c;
        }
    }
    if (texte.size() <= TAILLE_MESSAGE) return texte;
    // Too long: the place the message ends with (the line and the file) is kept whole, and what
    // comes before it (a word as the file gives it) shortened, "…" where it is cut.
    size_t lieu = std::string::npos;
    for (const char* marque : {", ligne ", ", fin du fichier", ", fichier vide"}) {
        const size_t p = texte.rfind(marque);
        if (p != std::string::npos && (lieu == std::string::npos || p > lieu)) lieu = p;
    }
    constexpr size_t FIN_MAXIMUM = 320, FIN_SANS_LIEU = 120;
    if (lieu == std::string::npos || texte.size() - lieu > FIN_MAXIMUM) lieu = texte.size() - FIN_SANS_LIEU;
    const std::string fin = texte.substr(lieu);
    // "…" is one byte in the game's code page, three in UTF-8 (the fuzz builds): its own length.
    static const char COUPE[] = "…";
    return texte.substr(0, TAILLE_MESSAGE - std::strlen(COUPE) - fin.size()) + COUPE + fin;
}

void Message_Afficher(const char* ou, const char* texte) {
    if (texte == nullptr) texte = "";
    if (dessinEnCours) RapportPendantDessin(ou, texte);
    if (!BoitePossible()) {
        LigneErreurStandard(ou, texte);
        return;
    }
    Boite(texte, false, Echap::Non);
}

int Message_Question(const char* ou, const char* texte) {
    if (texte == nullptr) texte = "";
    if (dessinEnCours) RapportPendantDessin(ou, texte);
    // Without a box nobody can answer: the answer stays the one a box starts with, yes.
    if (!BoitePossible()) {
        LigneErreurStandard(ou, texte);
        return 1;
    }
    return Boite(texte, true, Echap::Non);
}

void Erreur_Fatale(const char* ou, const char* format, ...) {
    TamponMessage message;
    va_list args;
    va_start(args, format);
    Formater(message, format, args);
    va_end(args);
    // Raised while a box draws: the file keeps the report whose box it is.
    if (dessinEnCours) RapportPendantDessin(ou, message);
    EcrireRapport(ou, message);
    {
        Rapport rapport(1);
        Message_Afficher(ou, message);
    }
    if (FenetrePrincipale) Message_Envoyer(FenetrePrincipale, MSG_DETRUIRE, 0, 0);
    Plateforme_Terminer(1);
}

// Its "no" ends the program with code 0, unless an editor holds an edit not saved and the player,
// asked, stays: the caller then goes on as after "yes".
void Erreur_Question(const char* ou, const char* format, ...) {
    TamponMessage message;
    va_list args;
    va_start(args, format);
    Formater(message, format, args);
    va_end(args);
    if (dessinEnCours) RapportPendantDessin(ou, message);
    EcrireRapport(ou, message);
    // Without a box nobody can answer: the program goes on, as with yes.
    if (!BoitePossible()) {
        LigneErreurStandard(ou, message);
        return;
    }
    // The box says what its buttons do; Escape (the editors' way back) goes on, never ends the
    // program.
    std::string texte = message;
    if (!texte.empty() && texte.back() != '\n') texte += '\n';
    texte += QUESTION_CONTINUER;
    int reponse;
    {
        Rapport rapport(0);
        reponse = Boite(texte.c_str(), true, Echap::Oui);
    }
    // An editor's edit not saved is left only when the player says so; else the caller goes on,
    // as after yes.
    if (reponse == 0 && Editeurs__QuitterAccepte(ou)) Plateforme_Terminer(0);
}

void Avertissement(const char* ou, const char* format, ...) {
    TamponMessage message;
    va_list args;
    va_start(args, format);
    Formater(message, format, args);
    va_end(args);
    Rapport rapport(1);
    Message_Afficher(ou, message);
}

int Question_Formatee(const char* ou, const char* format, ...) {
    TamponMessage message;
    va_list args;
    va_start(args, format);
    Formater(message, format, args);
    va_end(args);
    Rapport rapport(1);
    return Message_Question(ou, message);
}
