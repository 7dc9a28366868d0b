/*
 * Runs the message loop of a modal screen and keeps that screen's input apart from the scene
 * below. BoucleModale alternates between BoucleModale__Messages, which empties the message queue,
 * and the caller's turn. It stops when the turn returns true or the quit message arrives, and
 * always ends with Message_BoucleTerminee. The guard's destructor compares the keys raised now
 * with the mask taken when it was built.
 */
#include "foundation/boucle_modale.h"

#include <iterator>

#include "foundation/entrees.h"
#include "platform/plateforme.h"

namespace {

bool MessageBouton(uint32_t message) {
    return message >= MSG_GAUCHE_ENFONCE && message <= MSG_DROIT_DOUBLE;
}

}  // namespace

bool BoucleModale__Messages(int* codeQuitter) {
    // Presses that were held back behind an unread key of the same kind are released first, so
    // this turn sees them.
    Entrees_TourSuivant();
    Message m;
    bool bouton = false;
    while (Message_Attente(&m)) {
        // The pointer's motion after a press or a release waits for the next turn, so that a
        // click acts where it was made, not where the pointer went next.
        if (bouton && m.message == MSG_SOURIS_DEPLACEMENT) break;
        bouton = bouton || MessageBouton(m.message);
        if (Message_Lire(&m) == 0) {
            QuitterJeu = 1;
            Message_PosterQuitter(static_cast<int>(m.wParam));
            if (codeQuitter) *codeQuitter = static_cast<int>(m.wParam);
            return false;
        }
        Message_Traduire(&m);
        Message_Distribuer(&m);
    }
    return true;
}

bool BoucleModale(const std::function<bool()>& tour, int* codeQuitter) {
    bool fini = false;
    while (BoucleModale__Messages(codeQuitter)) {
        fini = tour();
        if (fini) break;
    }
    Message_BoucleTerminee();
    return fini;
}

BoucleModale__EntreesGardees::~BoucleModale__EntreesGardees() {
    TouchesLevees nouvelles = Entrees_TouchesLevees();
    bool touche = false;
    for (size_t i = 0; i < std::size(nouvelles.masque); ++i) {
        // Only keys raised since the guard opened are forgotten: with A raised before it and A and
        // B raised now, only B is cleared and A stays for the scene.
        nouvelles.masque[i] &= ~avant_.masque[i];
        touche = touche || nouvelles.masque[i] != 0;
    }
    Entrees_OublierTouches(nouvelles);
    Entrees_ChangementEcran();
    if (touche) ToucheCaractere = 0;
    BoutonGauche = ClicGauche = 0;
    BoutonDroit = ClicDroitEtat = 0;
}
