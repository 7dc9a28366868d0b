#include "campaign/chargement_armees.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "foundation/fichiers_refuses.h"
#include "shell/chefs.h"
#include "campaign/catalogue.h"
#include "campaign/deploiement.h"
#include "campaign/origines.h"
#include "campaign/variables.h"
#include "foundation/erreurs.h"
#include "platform/fichiers.h"

int32_t RegimentsCharges[MAX_REGIMENTS_CHARGES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t NombreRegimentsCharges = 0;

namespace {

using Flux = std::unique_ptr<FILE, int (*)(FILE*)>;

// The sections of each regiment (by its number) that found no place on the map: they sit out the
// battle and are written back with the survivors.
std::map<int32_t, std::unique_ptr<ListeExtensible<Section>>> SectionsNonPosees;

std::string CheminRegimentJoueur(int32_t numeroJoueur, int32_t numero) {
    char chemin[128];
    if (numeroJoueur == 0)
        std::snprintf(chemin, sizeof chemin, "..\\tmp\\Joueur0\\regiment%d.txt", numero);
    else
        std::snprintf(chemin, sizeof chemin, "..\\Armees\\Joueur%d\\regiment%d.txt", numeroJoueur, numero);
    return chemin;
}

void ViderNonPosees(int32_t numero) { SectionsNonPosees.erase(numero); }

// Reads and deploys one regiment file; the catalogue of the player number is read for it.
int32_t ChargerEtPoser(int32_t numeroJoueur, const std::string& chemin, const char* messageAbsent, int32_t direction,
                       int32_t camp, int32_t numero) {
    Catalogue__charger(numeroJoueur);
    Flux f(Fichier_Ouvrir(chemin.c_str(), "rt"), std::fclose);
    if (f == nullptr) Erreur_Fatale("Erreur", messageAbsent, chemin.c_str());
    std::unique_ptr<Regiment> r;
    {
        const LectureArmee lecture(chemin);
        r.reset(chargerRegiment(f.get()));
    }
    f.reset();
    int32_t resultat = -1;
    if (r && r->sections.nombre > 0) {
        if (numero >= 0) r->id = numero;
        int32_t posees = 0;
        resultat = Regiment__poserSurCarte(r.get(), direction, camp, &posees);
        ViderNonPosees(r->id);
        auto gardees = std::make_unique<ListeExtensible<Section>>();
        // The units a placed section could not set down (no master) sit out the battle as a section of their own.
        for (int32_t i = 0; i < posees; ++i) {
            Section* s = r->sections[i];
            const std::vector<int32_t> hors = Section__horsDisposition(s);
            if (hors.empty()) continue;
            std::vector<Unite*> unites;
            for (auto k = hors.rbegin(); k != hors.rend(); ++k) unites.insert(unites.begin(), s->unites.retirer(*k));
            Section* reste = creerSection(s->nom, s->typeSection, s->niveauChateau, nullptr);
            for (Unite* u : unites) Section__ajouterUnite(reste, u);
            gardees->ajouter(reste);
        }
        if (posees < r->sections.nombre)
            Avertissement("Déploiement", "Régiment %s : %d section(s) sans place sur la carte, gardée(s) hors de la bataille",
                          r->nom.c_str(), r->sections.nombre - posees);
        while (r->sections.nombre > posees) gardees->ajouter(Regiment__retirerSection(r.get(), posees));
        if (gardees->nombre > 0) SectionsNonPosees[r->id] = std::move(gardees);
    }
    r.reset();
    Catalogue__liberer();
    return resultat;
}

// Written beside the target and renamed over it; a failure leaves the target as it was.
bool CopierSur(const std::string& source, const std::string& destination) {
    std::string contenu;
    bool ok = Fichier_LireTout(source.c_str(), &contenu);
    if (ok) {
        EcritureSure ecriture(destination);
        ok = ecriture.Flux() != nullptr;
        if (ok) std::fwrite(contenu.data(), 1, contenu.size(), ecriture.Flux());
        ok = ok && ecriture.Valider();
    }
    if (ok) Origine__Noter(source, destination);
    return ok;
}

// The same, a failure reported.
void CopierOuSignaler(const std::string& source, const std::string& destination) {
    if (!CopierSur(source, destination))
        Avertissement("Campagne__CopieFichiers()", "Copie impossible : %s vers %s", source.c_str(), destination.c_str());
}

void CopierCatalogues(int32_t campagne) {
    const std::string source = campagne == 5 ? std::string("..\\Skirmish\\sections\\")
                                             : std::string("..\\Campagnes\\") + Campagne__Dossier(campagne) + "\\sections\\";
    for (const char* camp : {"Morvane", "Empire", "Justice", "Lumiere"})
        CopierOuSignaler(source + camp + ".txt", std::string("..\\sections\\") + camp + ".txt");
}

}  // namespace

void Armee__viderRegimentsCharges() {
    for (int32_t& n : RegimentsCharges) n = -1;
    NombreRegimentsCharges = 0;
    SectionsNonPosees.clear();
}

void Armee__reprendreSectionsNonPosees(Regiment* regiment) {
    auto it = SectionsNonPosees.find(regiment->id);
    if (it == SectionsNonPosees.end()) return;
    ListeExtensible<Section>& l = *it->second;
    while (l.nombre > 0) Regiment__ajouterSection(regiment, l.retirer(0));
    SectionsNonPosees.erase(it);
}

int32_t Armee__regimentDejaCharge(int32_t numero) {
    for (int32_t i = 0; i < NombreRegimentsCharges && i < MAX_REGIMENTS_CHARGES; ++i)
        if (RegimentsCharges[i] == numero) return 1;
    return 0;
}

int32_t Armee__chargerEnnemi(int32_t camp, const char* fichier, int32_t direction, int32_t numeroJoueur) {
    RestrictionsCatalogue = 0;
    const int32_t r = ChargerEtPoser(numeroJoueur, fichier ? fichier : "", "fichier nmi %s non trouvé", direction,
                                     camp, -1);
    RestrictionsCatalogue = 1;
    return r;
}

int32_t Armee__chargerRegimentJoueur(int32_t numeroJoueur, int32_t numero, int32_t direction) {
    if (NombreRegimentsCharges < MAX_REGIMENTS_CHARGES && !Armee__regimentDejaCharge(numero))
        RegimentsCharges[NombreRegimentsCharges++] = numero;
    DeploiementEnCours = 1;
    const int32_t r = ChargerEtPoser(numeroJoueur, CheminRegimentJoueur(numeroJoueur, numero), "fichier %s non trouvé",
                                     direction, numeroJoueur, numero);
    DeploiementEnCours = 0;
    return r;
}

int32_t Armee__chargerFichier(int32_t numeroJoueur, const char* fichier, int32_t direction, int32_t camp) {
    return ChargerEtPoser(numeroJoueur, fichier ? fichier : "", "fichier %s non trouvé", direction, camp, -1);
}

void Armee__copierRegimentTmp(int32_t numeroJoueur, const int32_t* survivants) {
    if (NombreRegimentsCharges == 0) return;   // a battle of no regiment of the player
    Catalogue__charger(numeroJoueur);
    // The regiments of the battle are written back as one set: all of them, or none.
    EcritureGroupee ecriture;
    std::string echec, premier;
    for (int32_t i = 0; i < MAX_REGIMENTS && echec.empty(); ++i) {
        if (!Armee__regimentDejaCharge(i)) continue;
        const std::string chemin = CheminRegimentJoueur(numeroJoueur, i);
        const bool vivant = survivants && survivants[i];
        const bool gardees = SectionsNonPosees.count(i) > 0;
        std::unique_ptr<Regiment> r;
        if (vivant || gardees) {
            FichiersRefuses__Fatal("Erreur", chemin.c_str());
            Flux f(Fichier_Ouvrir(chemin.c_str(), "rt"), std::fclose);
            if (f == nullptr) Erreur_Fatale("Erreur", "fichier %s non trouvé", chemin.c_str());
            const LectureArmee lecture(chemin);
            const std::string nom = Regiment__lireNom(f.get());
            f.reset();
            if (vivant)
                r.reset(Regiment__depuisCarte(nom, numeroJoueur, i));
            else
                r.reset(creerRegiment(nom, i, nullptr));
            Armee__reprendreSectionsNonPosees(r.get());
        }
        if (premier.empty()) premier = chemin;
        FILE* f = ecriture.Ouvrir(chemin);
        if (f == nullptr) echec = chemin;
        else Regiment__sauvegarder(r.get(), f);
    }
    if (echec.empty() && !ecriture.Valider()) echec = premier;
    if (!echec.empty()) Avertissement("Erreur", "Impossible de créer le fichier %s", echec.c_str());
    Catalogue__liberer();
}

void Campagne__CopieFichiers(int32_t campagne) {
    if (campagne < 0 || campagne > 5) return;
    // The start values are checked before anything of the player's is changed: the campaign's own,
    // and every faction's, which a campaign won leads to (a fault found only then would end the
    // program with the play since the last save lost).
    if (campagne != 5) {
        std::string texte, erreur;
        std::vector<ValeurLue> valeurs;
        if (!Variables__lireDebut(Campagne__FichierVariablesDebut(campagne), &texte, &valeurs, &erreur) ||
            !Variables__verifierDebuts(&erreur))
            Erreur_Fatale("Chargement", "%s", erreur.c_str());
    }
    OrAffiche = 0;
    CopierCatalogues(campagne);
    if (campagne != 5) {
        // Both working folders start again from the campaign's army alone: nothing of an earlier
        // campaign or of a write cut short stays in them. The army is copied first, and only then
        // the rest goes: a copy that fails ends the run there, no file of the earlier game removed.
        for (const char* dossier : {"..\\armees", "..\\armees\\Joueur0", "..\\tmp", "..\\tmp\\Joueur0"})
            Repertoire_Creer(dossier);
        const std::string armee = std::string("..\\Campagnes\\") + Campagne__Dossier(campagne) + "\\armee\\";
        // The header and every regiment it counts (the first alone when it cannot be read: the
        // region's reader then reports the header).
        std::vector<std::string> copies = {"entete_armee.txt", "regiment0.txt"};
        std::string entete;
        int32_t nombre = 0;
        if (Fichier_LireTexte((armee + copies[0]).c_str(), &entete) && Armee__lireNombreRegiments(entete, &nombre))
            for (int32_t i = 1; i < nombre && i < MAX_REGIMENTS; ++i) copies.push_back("regiment" + std::to_string(i) + ".txt");
        // Written as one set into both folders: a start army that cannot be copied whole (a file
        // missing, a write refused) leaves both folders as they were.
        std::vector<std::string> contenus(copies.size());
        std::string source, destination;
        for (size_t i = 0; i < copies.size() && source.empty(); ++i)
            if (!Fichier_LireTout((armee + copies[i]).c_str(), &contenus[i]))
                source = armee + copies[i], destination = "..\\armees\\Joueur0\\" + copies[i];
        {
            EcritureGroupee ecriture;
            for (size_t i = 0; i < copies.size() && source.empty(); ++i)
                for (const char* dossier : {"..\\armees\\Joueur0\\", "..\\tmp\\Joueur0\\"}) {
                    FILE* f = ecriture.Ouvrir(dossier + copies[i]);
                    if (f == nullptr) {
                        source = armee + copies[i], destination = dossier + copies[i];
                        break;
                    }
                    std::fwrite(contenus[i].data(), 1, contenus[i].size(), f);
                }
            if (source.empty() && !ecriture.Valider())
                source = armee + copies[0], destination = "..\\armees\\Joueur0\\" + copies[0];
        }
        if (!source.empty())
            Erreur_Fatale("Campagne__CopieFichiers()", "Copie impossible : %s vers %s", source.c_str(), destination.c_str());
        for (const std::string& fichier : copies)
            for (const char* dossier : {"..\\armees\\Joueur0\\", "..\\tmp\\Joueur0\\"})
                Origine__Noter(armee + fichier, dossier + fichier);
        Dossier__Vider("..\\armees\\Joueur0\\", copies);
        Dossier__Vider("..\\tmp\\Joueur0\\", copies);
        if (campagne >= 1) {
            CopierOuSignaler(armee + "reserve.txt", "..\\armees\\reserve.txt");
            TableChefs[1].maitre = 120;
        }
        Variables__copierDebut(Campagne__FichierVariablesDebut(campagne));
        OrJoueur = campagne == 0 ? 0 : 2500;
        return;
    }
    Variables__charger();
}

std::string Campagne__FichierVariablesDebut(int32_t campagne) {
    static const char* const DEBUTS[5] = {"Morvane", "Morvane", "Justice", "Empire", "Lumiere"};
    // Spelled as the game tree spells it, for the reports.
    return std::string("..\\ini\\variablesDebut") + DEBUTS[campagne >= 0 && campagne < 5 ? campagne : 0] + ".txt";
}

const char* Campagne__Dossier(int32_t campagne) {
    static const char* const DOSSIERS[5] = {"Tutorial", "Morvane", "Justice", "Empire", "Lumiere"};
    return campagne >= 0 && campagne < 5 ? DOSSIERS[campagne] : "";
}

void Campagne__CopieSections(int32_t campagne) {
    if (campagne < 0 || campagne > 5) return;
    CopierCatalogues(campagne);
    if (campagne >= 1 && campagne <= 4) TableChefs[1].maitre = 120;
}
