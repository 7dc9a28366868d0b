#include "foundation/fichiers_refuses.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "platform/fichiers_marques.h"
#include "platform/son.h"

namespace {

const char* const OU = "Fichier_Ouvrir()";

std::mutex verrou;
std::set<std::string> dits;                                // told, waiting or taken by their reader
std::vector<std::pair<std::string, std::string>> enAttente;   // file (as Cle gives it), words
bool immediat = false;
std::thread::id principal;

// A file however its path is spelled: the separators and the case do not matter.
std::string Cle(const char* cheminJeu) {
    std::string cle = cheminJeu;
    for (char& c : cle) c = c == '\\' ? '/' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return cle;
}

// Told once for the key: at once on the main thread once boxes can show, else kept for the next
// FichiersRefuses__Rapport.
void Dire(const std::string& cle, const std::string& texte) {
    {
        std::lock_guard<std::mutex> garde(verrou);
        if (!dits.insert(cle).second) return;
        Trace_Debogueur((std::string(OU) + ": " + texte).c_str());
        if (!immediat || std::this_thread::get_id() != principal) {
            enAttente.emplace_back(cle, texte);
            return;
        }
    }
    Avertissement(OU, "%s", texte.c_str());
}

void Rappel(const char* cheminJeu, RefusFichier raison) {
    Dire(Cle(cheminJeu), FichiersRefuses__Texte(cheminJeu, raison));
}

// A byte-order mark inside a text: left out by the read, told once for the file.
void RappelMarque(const char* cheminJeu, int ligne) {
    Dire("marque|" + Cle(cheminJeu), std::string("Marque d'ordre des octets (BOM) au début d'une ligne, ignorée") +
                                         Fichier_Lieu(cheminJeu, ligne).texte);
}

}  // namespace

std::string FichiersRefuses__Texte(const char* cheminJeu, RefusFichier raison) {
    std::string texte = std::string(cheminJeu ? cheminJeu : "") + " : ";
    if (raison != RefusFichier::TropGrand) return texte + "lien ou fichier spécial";
    return texte + "fichier trop grand (plus de " + std::to_string(Fichier_TailleMaximum(cheminJeu) >> 20) + " Mo)";
}

void FichiersRefuses__Installer() {
    {
        std::lock_guard<std::mutex> garde(verrou);
        principal = std::this_thread::get_id();
    }
    Fichier_RappelRefus(Rappel);
    Fichier_RappelMarqueOrdre(RappelMarque);
}

void FichiersRefuses__Rapport() {
    std::vector<std::pair<std::string, std::string>> textes;
    {
        std::lock_guard<std::mutex> garde(verrou);
        immediat = true;
        principal = std::this_thread::get_id();
        textes.swap(enAttente);
    }
    for (const auto& [chemin, texte] : textes) Avertissement(OU, "%s", texte.c_str());
}

void FichiersRefuses__Pris(const char* cheminJeu) {
    if (cheminJeu == nullptr) return;
    std::lock_guard<std::mutex> garde(verrou);
    const std::string cle = Cle(cheminJeu);
    dits.insert(cle);
    std::erase_if(enAttente, [&](const auto& e) { return e.first == cle; });
}

std::string FichiersRefuses__Prendre(const char* cheminJeu) {
    RefusFichier raison{};
    if (cheminJeu == nullptr || !Fichier_Refuse(cheminJeu, &raison)) return {};
    FichiersRefuses__Pris(cheminJeu);
    return FichiersRefuses__Texte(cheminJeu, raison);
}

void FichiersRefuses__Fatal(const char* ou, const char* cheminJeu) {
    const std::string refus = FichiersRefuses__Prendre(cheminJeu);
    if (!refus.empty()) Erreur_Fatale(ou, "%s", refus.c_str());
}
