#include "editors/saisie_modale.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "campaign/gestion_armee.h"
#include "foundation/boucle_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/texte.h"
#include "world/descriptions.h"

namespace {

// What an entry takes: any text, or a number (its digits from the number row whatever the layout,
// and a leading minus where the value may be negative).
enum class Genre { Texte, Entier, EntierSigne };

// Whether a number entry takes the character after what it holds.
bool CaractereDuNombre(const char* texte, int32_t c, Genre genre) {
    if (c >= '0' && c <= '9') return true;
    return c == '-' && genre == Genre::EntierSigne && texte[0] == 0;
}

// A number entry is ended by Return only once it holds a digit.
bool NombreComplet(const char* texte) {
    for (const char* c = texte; *c; ++c)
        if (*c >= '0' && *c <= '9') return true;
    return false;
}

int Saisie(int inviteX, int inviteY, const char* invite, int texteX, int texteY, char* texte, int maximum, Genre genre) {
    if (texte == nullptr) return 1;
    if (maximum > TAILLE_SAISIE || maximum < 1) maximum = TAILLE_SAISIE;
    const bool nombre = genre != Genre::Texte;
    const SaisieTexteOuverte saisie(nombre);   // the keys typed go to the text only
    // Neither a key nor a click given to the entry acts on the page once it closes.
    const BoucleModale__EntreesGardees gardees;
    SaisieValidee = 0;
    texte[0] = 0;
    // Escape and the right button cancel: only those given to the entry. An Escape raised before
    // it stays the page's.
    const int32_t echapAvant = ToucheEchap;
    ToucheEchap = 0;
    ClicDroitEtat = 0;
    // The screen under the entry, drawn again each turn so that a character rubbed out goes.
    const int largeur = LargeurEcran, hauteur = HauteurEcran;
    const size_t pixels = EcranTampon ? static_cast<size_t>(largeur) * static_cast<size_t>(hauteur) : 0;
    const std::vector<uint16_t> dessous(EcranTampon, EcranTampon + pixels);
    auto restaurer = [&] {
        if (pixels && EcranTampon && LargeurEcran == largeur && HauteurEcran == hauteur)
            std::memcpy(EcranTampon, dessous.data(), pixels * 2);
    };
    for (;;) {
        if (ToucheEchap || ClicDroitEtat) {
            texte[0] = 0;
            Entrees_RAZ();
            ToucheEchap = echapAvant;
            restaurer();
            return SAISIE_ANNULEE;
        }
        if (SaisieValidee) {
            SaisieValidee = 0;
            if (!nombre || NombreComplet(texte)) {
                Entrees_RAZ();
                ToucheEchap = echapAvant;
                restaurer();
                return 1;
            }
            Saisie_Refuser();   // a number without a digit is no number: the entry stays open
        }
        restaurer();
        if (EcranTampon) {
            // A key refused shows the text in red a moment; a number's prompt too, so that a
            // refusal shows on an empty entry.
            const uint32_t couleur = Texte__LitCouleur();
            const bool refus = Saisie_Refus();
            if (refus && nombre) Texte__Couleur(0x0000FF);
            Texte__AfficheOmbre(inviteX, inviteY, "%s", invite ? invite : "");
            if (refus) Texte__Couleur(0x0000FF);
            Texte__AfficheOmbre(texteX, texteY, "%s", texte);
            Texte__Couleur(couleur);
        }
        for (int32_t c; (c = Saisie_Caractere()) != 0;) {
            if (nombre && c != 8 && !CaractereDuNombre(texte, c, genre)) {
                Saisie_Refuser();
                continue;
            }
            Saisie_Appliquer(texte, static_cast<size_t>(maximum) - 1, c);
        }
        int code = 0;
        if (EcranModal__Message(&code) < 0) {
            restaurer();
            return code;
        }
        Ecran_Affichage();
    }
}

}  // namespace

int Saisie__Modale(int inviteX, int inviteY, const char* invite, int texteX, int texteY, char* texte, int maximum) {
    return Saisie(inviteX, inviteY, invite, texteX, texteY, texte, maximum, Genre::Texte);
}

int Saisie__Texte(int inviteX, int inviteY, const char* invite, int texteX, int texteY, char* texte) {
    return Saisie__Modale(inviteX, inviteY, invite, texteX, texteY, texte, TAILLE_SAISIE);
}

bool Saisie__Entier(const char* invite, int32_t* valeur, int32_t minimum, int32_t maximum) {
    if (valeur == nullptr) return false;
    if (maximum < minimum) maximum = minimum;
    const Genre genre = minimum < 0 ? Genre::EntierSigne : Genre::Entier;
    for (;;) {
        char question[TAILLE_SAISIE];
        std::snprintf(question, sizeof question, "%s", invite ? invite : "");
        // The value typed right of its prompt, at 350 or past a longer prompt.
        const int x = std::max(350, 130 + Texte__LargeurOmbre(question) + 16);
        char texte[TAILLE_SAISIE];
        if (Saisie(130, 200, question, x, 200, texte, LONGUEUR_ENTIER + 1, genre) == SAISIE_ANNULEE) return false;
        // What the entry holds: a minus, then digits (none after the end of the program).
        const long long v = std::strtoll(texte, nullptr, 10);
        if (QuitterJeu) {
            *valeur = static_cast<int32_t>(std::clamp<long long>(v, minimum, maximum));
            return false;
        }
        if (v >= minimum && v <= maximum) {
            *valeur = static_cast<int32_t>(v);
            return true;
        }
        // The value as it was typed.
        Avertissement("Erreur", "L'entier lu (%s) n'appartient pas à l'intervalle [%d,%d]", texte, minimum, maximum);
        if (QuitterJeu) {
            *valeur = v < minimum ? minimum : maximum;
            return false;
        }
    }
}

bool Saisie__ColonneLigne(const char* libelle, int32_t* colonne, int32_t* ligne) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || colonne == nullptr || ligne == nullptr) return false;
    char invite[TAILLE_SAISIE];
    std::snprintf(invite, sizeof invite, "%s Colonne", libelle ? libelle : "");
    int32_t c = *colonne, l = *ligne;
    if (!Saisie__Entier(invite, &c, 0, d->largeur - 1)) {
        if (QuitterJeu) *colonne = c;
        return false;
    }
    std::snprintf(invite, sizeof invite, "%s Ligne", libelle ? libelle : "");
    if (!Saisie__Entier(invite, &l, 0, d->hauteur - 1)) {
        if (QuitterJeu) {
            *colonne = c;
            *ligne = l;
        }
        return false;
    }
    *colonne = c;
    *ligne = l;
    return true;
}
