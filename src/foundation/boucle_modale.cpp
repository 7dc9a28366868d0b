#include "foundation/boucle_modale.h"

#include "foundation/entrees.h"
#include "platform/plateforme.h"

bool BoucleModale__Messages(int* codeQuitter) {
    Message m;
    while (Message_Attente(&m)) {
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
    for (;;) {
        if (!BoucleModale__Messages(codeQuitter)) return false;
        if (tour()) return true;
    }
}
