#include "editors/editeurs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editors/editeur_batiment.h"
#include "editors/editeur_evenements.h"
#include "editors/editeur_particules.h"
#include "editors/information.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/texte.h"
#include "scene/particules.h"
#include "scene/particules_effets.h"

bool Editeurs__OptionDeveloppeur() {
    const char* editeur = std::getenv("MORVANE_EDITEUR");
    if (editeur == nullptr || editeur[0] == 0) return false;
    const bool particules = std::strcmp(editeur, "particules") == 0, evenements = std::strcmp(editeur, "evenements") == 0;
    const bool batiment = std::strcmp(editeur, "batiment") == 0;
    if (!particules && !evenements && !batiment) {
        std::fprintf(stderr, "morvane: MORVANE_EDITEUR=%s inconnu (particules, evenements ou batiment)\n", editeur);
        return false;
    }
    Ecran_ModeVideo(640, 480);
    Particules_Initialisation();
    if (ListeSprites == nullptr) ChargementSprite();
    if (batiment) {
        EditeurBatiment(1);
    } else if (particules) {
        EditeurParticules__Boucle();
    } else {
        // Leaving the event editor leaves the program: the events changed on a page left without
        // saving them are asked about, "no" goes back to the editor.
        do EdEvenementBoucle();
        while (!QuitterJeu && !Editeurs__QuitterAccepte("EdEvenementBoucle()"));
    }
    return true;
}

void Editeurs__LigneMenu(int x, int y, bool survolee, const char* texte) {
    if (texte == nullptr) texte = "";
    // The sprite font draws from y down; the other fonts take y as the baseline of a cell that
    // starts 11 pixels above it.
    if (survolee) Texte__AfficheSprite(x, y, "%s", texte);
    else Texte__Affiche(x, y + 11, "%s", texte);
}

bool Editeurs__AbandonnerModifications(const char* ou, const char* quoi) {
    return Question_Formatee(ou, "Modifications non sauvegardées : %s\nLes abandonner ? (non : les garder)", quoi ? quoi : "") == 1;
}

bool Editeurs__QuitterSansSauvegarder(const char* ou, const char* quoi) {
    return Question_Formatee(ou, "Modifications non sauvegardées : %s\nQuitter sans sauvegarder ? (non : rester)", quoi ? quoi : "") == 1;
}

std::string Editeurs__NonSauvegarde() {
    std::string quoi;
    for (const std::string& partie : {EditeurBatiment__NonSauvegarde(), EditeurParticules__NonSauvegarde(),
                                      EdEvenement__NonSauvegarde(), InformationRegion__NonSauvegarde()})
        if (!partie.empty()) quoi += (quoi.empty() ? "" : ", ") + partie;
    return quoi;
}

bool Editeurs__QuitterAccepte(const char* ou) {
    static bool ouverte = false;
    if (ouverte) return false;
    if (QuitterJeu) return true;
    const std::string quoi = Editeurs__NonSauvegarde();
    if (quoi.empty()) return true;
    ouverte = true;
    const bool quitter = Editeurs__QuitterSansSauvegarder(ou, quoi.c_str());
    ouverte = false;
    // The quit message that came while the question was open ends the program all the same.
    return quitter || QuitterJeu;
}
