/*
 * Loads the faction's building catalogue from its localisation text file into a table by level and
 * kind, then places built buildings on the castle map and carries out purchases. Lecteur splits
 * the file into words and quoted texts, and LireBatiment reads one entry with its possibilities,
 * developments and constructions, ending the load with a fatal error on any malformed field. Once
 * every entry is read, each construction is checked against the table, shared masters are warned
 * about, the table replaces CatalogueBatiments and the base buildings of NiveauChateau are
 * applied. A level's "[BATIMENTS]" block then gives positions, and Batiment__poser creates the
 * object and raises the variables' next values. Purchases take from OrJoueur and write through the
 * variables' valeur and valeurSuivante pointers.
 */
#include "campaign/chateau.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/catalogue.h"
#include "campaign/gestion_armee.h"
#include "campaign/region.h"
#include "campaign/variables.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/objetsgfx.h"
#include "foundation/son.h"
#include "foundation/texte.h"
#include "platform/fichiers.h"
#include "shell/curseur.h"
#include "shell/routeur.h"
#include "world/groupes.h"
#include "world/objets.h"

// Replaced as a whole by each catalogue load, so a Batiment pointer taken from it is only good
// until the next load.
TableBatiments CatalogueBatiments;

namespace {

constexpr int32_t SON_OR = 2019;
const char* const OU_CHARGEMENT = "Chargement";
// Beyond this a price is a typing slip, and the gold could not be shown in its box.
constexpr int32_t PRIX_MAXIMUM = 999999;

// Indexed by CampFichiers 0..3 to build the localisation file's name.
const char* const CAMPS[4] = {"Empire", "Justice", "Lumiere", "Morvane"};
// The index within a row is the kind stored in Batiment::type; row 1 serves camp 3 only and
// differs from row 0 at kinds 7 and 8.
const char* const TYPES[2][BATIMENTS_TYPES] = {
    {"Donjon", "Baraquement", "Forge", "Scierie", "Ecurie", "SalleArmes", "Ambassade", "TourMagiciens", "LieuCulte"},
    {"Donjon", "Baraquement", "Forge", "Scierie", "Ecurie", "SalleArmes", "Ambassade", "LieuCulte",
     "RepaireTenebres"},
};

// The catalogue file read word by word, as the formatted reads do. Each read notes where the word it
// looked at begins, so that a report names that word and its line.
class Lecteur {
  public:
    Lecteur(std::string texte, const char* fichier) : texte_(std::move(texte)), fichier_(fichier) {}

    // A word of 256 characters or more fails partway, with pos_ left inside it; at the end of the
    // file the word is empty and the read fails.
    bool Mot(std::string* mot) {
        Blancs();
        debut_ = pos_;
        mot->clear();
        while (pos_ < texte_.size() && !std::isspace(static_cast<unsigned char>(texte_[pos_]))) {
            if (mot->size() >= 255) return false;
            mot->push_back(texte_[pos_++]);
        }
        return !mot->empty();
    }
    // cleLue_ tells Manque whether the key itself was missing or only the value after it was bad.
    bool Cle(const char* cle) {
        std::string mot;
        cleLue_ = Mot(&mot) && mot == cle;
        return cleLue_;
    }
    // The last key asked for was there (a fault after it is its value's).
    bool CleLue() const { return cleLue_; }
    // Takes an optional sign, then digits, and stops at the first non-digit: "12ab" gives 12 and
    // leaves "ab" to the next read. pos_ moves only on success, so a report points at the refused
    // word.
    bool Entier(int32_t* valeur) {
        Blancs();
        debut_ = pos_;
        size_t p = pos_;
        bool negatif = false;
        if (p < texte_.size() && (texte_[p] == '-' || texte_[p] == '+')) negatif = texte_[p++] == '-';
        int64_t v = 0;
        const size_t debut = p;
        while (p < texte_.size() && std::isdigit(static_cast<unsigned char>(texte_[p]))) {
            v = v * 10 + (texte_[p++] - '0');
            // Checked after each digit, so the magnitude never exceeds INT32_MAX; "-2147483648" is
            // refused, since 2147483648 is above it.
            if (v > INT32_MAX) return false;
        }
        if (p == debut) return false;
        pos_ = p;
        *valeur = static_cast<int32_t>(negatif ? -v : v);
        return true;
    }
    // A text between double quotes, before which only blanks, tabs and line ends may stand.
    bool Texte(std::string* texte) {
        // Only these four characters are skipped; any other blank before the quote fails the read,
        // unlike Blancs.
        while (pos_ < texte_.size() &&
               (texte_[pos_] == ' ' || texte_[pos_] == '\t' || texte_[pos_] == '\n' || texte_[pos_] == '\r'))
            ++pos_;
        debut_ = pos_;
        if (pos_ >= texte_.size() || texte_[pos_] != '"') return false;
        const size_t fin = texte_.find('"', pos_ + 1);
        // No escapes: the next quote ends the text, which may span lines and holds at most 1023
        // characters.
        if (fin == std::string::npos || fin - pos_ - 1 > 1023) return false;
        *texte = texte_.substr(pos_ + 1, fin - pos_ - 1);
        texte->erase(std::remove(texte->begin(), texte->end(), '\r'), texte->end());
        pos_ = fin + 1;
        return true;
    }

    // The place of the word the last read looked at (the end of the file when none was left).
    LieuFichier Lieu() const {
        // With debut_ at or past the end, the end-of-file flag is passed, so the report is about
        // the file's end.
        if (debut_ >= texte_.size()) return Fichier_Lieu(fichier_, Texte_Ligne(texte_, texte_.size()), true);
        return Fichier_Lieu(fichier_, Texte_Ligne(texte_, debut_ + 1));
    }
    // That word, cut to 40 letters ("" at the end of the file).
    std::string MotFautif() const {
        // Scanning stops at the first blank or after 40 characters.
        size_t fin = debut_;
        while (fin < texte_.size() && fin - debut_ < 40 && !std::isspace(static_cast<unsigned char>(texte_[fin]))) ++fin;
        return texte_.substr(std::min(debut_, texte_.size()), fin - std::min(debut_, texte_.size()));
    }
    // Where the next word begins, for a report about the entry that starts there.
    size_t Suivant() {
        Blancs();
        return pos_;
    }
    LieuFichier LieuDe(size_t position) const { return Fichier_Lieu(fichier_, Texte_Ligne(texte_, position + 1)); }

  private:
    void Blancs() {
        while (pos_ < texte_.size() && std::isspace(static_cast<unsigned char>(texte_[pos_]))) ++pos_;
    }
    std::string texte_;
    const char* fichier_;
    size_t pos_ = 0;
    size_t debut_ = 0;
    bool cleLue_ = false;
};

// A key or its value missing: the word found in its place is named.
[[noreturn]] void Manque(const Lecteur& l, const char* cle) {
    const std::string mot = l.MotFautif();
    if (l.CleLue())
        Erreur_Fatale(OU_CHARGEMENT, "Valeur de %s incorrecte%s%s%s", cle, mot.empty() ? "" : " : ", mot.c_str(), l.Lieu().texte);
    if (mot.empty()) Erreur_Fatale(OU_CHARGEMENT, "%s non défini%s", cle, l.Lieu().texte);
    Erreur_Fatale(OU_CHARGEMENT, "%s non défini : %s trouvé%s", cle, mot.c_str(), l.Lieu().texte);
}

// A price must lie in 0..PRIX_MAXIMUM: 1000000 is refused, and so is -5.
int32_t LirePrix(Lecteur& l, const char* cle, const std::string& nom) {
    int32_t prix = 0;
    if (!l.Cle(cle) || !l.Entier(&prix)) Manque(l, cle);
    if (prix < 0 || prix > PRIX_MAXIMUM)
        Erreur_Fatale(OU_CHARGEMENT, "%s %d incorrect pour %s (de 0 à %d)%s", cle, prix, nom.c_str(), PRIX_MAXIMUM,
                      l.Lieu().texte);
    return prix;
}

// A variable that holds a next value; the always-available one has none and names nothing here.
const Variable* VariableConnue(const Lecteur& l, const std::string& nom) {
    const Variable* v = Variables__chercher(nom.c_str(), CampFichiers);
    if (v == nullptr || v->valeurSuivante == nullptr)
        Erreur_Fatale(OU_CHARGEMENT, "La variable %s est inconnue%s", nom.c_str(), l.Lieu().texte);
    return v;
}

// The level a possibility or a development gives its variable, within the variable's range (the
// variables files hold it afterwards, and are read with the same bounds).
int32_t LireNiveau(Lecteur& l, const char* cle, const Variable& v) {
    int32_t valeur = 0;
    if (!l.Cle(cle) || !l.Entier(&valeur)) Manque(l, cle);
    // The level is checked against the bounds Variables__borne gives for that variable.
    const Borne b = Variables__borne(v);
    if (!b.Contient(valeur)) Erreur_Fatale(OU_CHARGEMENT, "%s : %s%s", cle, Borne__Texte(b, valeur).texte, l.Lieu().texte);
    return valeur;
}

int32_t TypeConnu(const Lecteur& l, int32_t camp, const std::string& nom) {
    const int t = Batiment__typeDepuisNom(camp, nom.c_str());
    if (t < 0) Erreur_Fatale(OU_CHARGEMENT, "Le type de batiment %s est inconnu%s", nom.c_str(), l.Lieu().texte);
    return t;
}

// Five quoted texts must follow the key. Development descriptions get their own message, naming
// the value passed as `nom`, which for developments is the variable's name.
void LireDescription(Lecteur& l, std::array<std::string, 5>* description, const char* cle, const std::string& nom) {
    const bool developpement = std::strcmp(cle, "Developpement__description") == 0;
    const auto manque = [&] {
        if (developpement)
            Erreur_Fatale(OU_CHARGEMENT, " %s Developpement__description non défini : cinq textes entre guillemets attendus%s",
                          nom.c_str(), l.Lieu().texte);
        Manque(l, cle);
    };
    if (!l.Cle(cle)) manque();
    for (std::string& texte : *description)
        if (!l.Texte(&texte)) manque();
}

// Fields come in a fixed order: type, level, master, name, variable, base flag, then three counted
// lists. Levels 1..3 are stored as 0..2.
std::unique_ptr<Batiment> LireBatiment(Lecteur& l, int32_t camp, const ListeObjetsMaitres* maitres) {
    auto b = std::make_unique<Batiment>();
    std::string texte;
    int32_t n = 0;
    if (!l.Cle("Batiment__type") || !l.Texte(&texte)) Manque(l, "Batiment__type");
    b->type = TypeConnu(l, camp, texte);
    if (!l.Cle("Batiment__niveau") || !l.Entier(&n)) Manque(l, "Batiment__niveau");
    if (n < 1) Erreur_Fatale(OU_CHARGEMENT, "Batiment__niveau < 0 : %d, de 1 à 3 attendu%s", n, l.Lieu().texte);
    if (n > BATIMENTS_NIVEAUX) Erreur_Fatale(OU_CHARGEMENT, "Batiment__niveau > 3 : %d, de 1 à 3 attendu%s", n, l.Lieu().texte);
    b->niveau = n - 1;
    if (!l.Cle("Batiment__nomObjetMaitre") || !l.Texte(&texte)) Manque(l, "Batiment__nomObjetMaitre");
    // With no master list given, numeroMaitre stays -1.
    b->numeroMaitre = maitres ? ObjetsMaitres__numero(maitres, texte.c_str()) : -1;
    if (!l.Cle("Batiment__nom") || !l.Texte(&b->nom)) Manque(l, "Batiment_nom");
    if (!l.Cle("Batiment__nomVariable") || !l.Texte(&texte)) Manque(l, "Batiment__nomVariable");
    b->variable = VariableConnue(l, texte);
    if (!l.Cle("Batiment__estDeBase") || !l.Entier(&b->estDeBase)) Manque(l, "Batiment__estDeBase");

    // A negative count is reported as a bad value, since the key was read.
    if (!l.Cle("Batiment__nbPossibilites") || !l.Entier(&n) || n < 0) Manque(l, "Batiment__nbPossibilites");
    for (int32_t i = 0; i < n; ++i) {
        Possibilite p;
        if (!l.Cle("Possibilite__nomVariable") || !l.Texte(&texte)) Manque(l, "Possibilite__nomVariable");
        p.variable = VariableConnue(l, texte);
        p.valeur = LireNiveau(l, "Possibilite__valeur", *p.variable);
        b->possibilites.push_back(p);
    }

    if (!l.Cle("Batiment__nbDeveloppements") || !l.Entier(&n) || n < 0) Manque(l, "Batiment__nbDeveloppements");
    for (int32_t i = 0; i < n; ++i) {
        Developpement d;
        if (!l.Cle("Developpement__nom") || !l.Texte(&d.nom)) Manque(l, "Developpement__nom");
        d.prix = LirePrix(l, "Developpement__prix", d.nom);
        if (!l.Cle("Developpement__nomVariable") || !l.Texte(&texte)) Manque(l, "Developpement__nomVariable");
        d.variable = VariableConnue(l, texte);
        d.valeur = LireNiveau(l, "Developpement__valeur", *d.variable);
        // The variable's name, not the development's, is what the description report names.
        LireDescription(l, &d.description, "Developpement__description", texte);
        b->developpements.push_back(std::move(d));
    }

    if (!l.Cle("Batiment__nbConstructions") || !l.Entier(&n) || n < 0) Manque(l, "Batiment__nbConstructions");
    for (int32_t i = 0; i < n; ++i) {
        Construction c;
        if (!l.Cle("Construction__nom") || !l.Texte(&c.nom)) Manque(l, "Construction__nom");
        c.prix = LirePrix(l, "Construction__prix", c.nom);
        if (!l.Cle("Construction__typeBatiment") || !l.Texte(&texte)) Manque(l, "Construction__typeBatiment");
        c.typeBatiment = TypeConnu(l, camp, texte);
        int32_t niveau = 0;
        // A level outside 1..3 goes through Manque as a bad value of this key.
        if (!l.Cle("Construction__niveauBatiment") || !l.Entier(&niveau) || niveau < 1 ||
            niveau > BATIMENTS_NIVEAUX)
            Manque(l, "Construction__niveauBatiment");
        c.niveauBatiment = niveau - 1;
        LireDescription(l, &c.description, "Construction__description", c.nom);
        b->constructions.push_back(std::move(c));
    }
    return b;
}

// Frees the master list read here when the load function returns; it holds null when the caller
// supplied its own list.
struct LiberationMaitres {
    ListeObjetsMaitres* liste;
    ~LiberationMaitres() { ObjetsMaitres__liberer(liste); }
};

// The catalogue building a construction orders; none outside the table.
Batiment* Cible(const Construction& c) {
    if (c.niveauBatiment < 0 || c.niveauBatiment >= BATIMENTS_NIVEAUX || c.typeBatiment < 0 ||
        c.typeBatiment >= BATIMENTS_TYPES)
        return nullptr;
    return CatalogueBatiments[static_cast<size_t>(c.niveauBatiment)][static_cast<size_t>(c.typeBatiment)].get();
}

// Only ever raises: Elever(&v, 2) leaves v at 3 when it held 3.
void Elever(int32_t* valeur, int32_t auMoins) { *valeur = std::max(*valeur, auMoins); }

// Ordered: its next value and its possibilities' next values, never lowering what a construction
// already ordered.
void Commander(const Batiment& b) {
    Elever(b.variable->valeurSuivante, b.niveau + 1);
    for (const Possibilite& p : b.possibilites) Elever(p.variable->valeurSuivante, p.valeur);
}

// Pays a price from the gold; false, and nothing paid, when it does not suffice.
bool Payer(int32_t prix) {
    if (prix < 0 || OrJoueur < prix) return false;
    OrJoueur -= prix;
    return true;
}

// Built when the current value, not the next one, reaches the level: index 2 needs a value of at
// least 3.
bool Construit(const Batiment& b) { return *b.variable->valeur >= b.niveau + 1; }

// The castle level's base buildings are built, at least: a building ordered higher and paid for
// keeps its level.
void AppliquerBatimentsDeBase() {
    if (NiveauChateau < 1 || NiveauChateau > BATIMENTS_NIVEAUX) return;
    for (auto& b : CatalogueBatiments[static_cast<size_t>(NiveauChateau - 1)]) {
        if (!b || !b->estDeBase) continue;
        Elever(b->variable->valeur, NiveauChateau);
        Elever(b->variable->valeurSuivante, NiveauChateau);
        for (const Possibilite& p : b->possibilites) {
            Elever(p.variable->valeur, p.valeur);
            Elever(p.variable->valeurSuivante, p.valeur);
        }
    }
}

// Each building must have a master of its own: the click on a shared one always finds the first
// entry, and the others could never be opened.
void SignalerMaitresPartages(const TableBatiments& table) {
    std::vector<const Batiment*> vus;
    for (const auto& niveau : table)
        for (const auto& b : niveau) {
            if (!b || b->numeroMaitre < 0) continue;
            for (const Batiment* autre : vus)
                if (autre->numeroMaitre == b->numeroMaitre)
                    Avertissement("Attention", "Objet maître partagé : %s (niveau %d) et %s (niveau %d)", autre->nom.c_str(),
                                  autre->niveau + 1, b->nom.c_str(), b->niveau + 1);
            vus.push_back(b.get());
        }
}

}  // namespace

// Any camp other than 3 uses the first list of names.
int Batiment__typeDepuisNom(int32_t camp, const char* nom) {
    if (nom == nullptr) return -1;
    const auto& liste = TYPES[camp == 3 ? 1 : 0];
    for (int t = 0; t < BATIMENTS_TYPES; ++t)
        if (std::strcmp(liste[t], nom) == 0) return t;
    return -1;
}

void Batiments__chargerCatalogue() { Batiments__chargerCatalogueAvecMaitres(nullptr); }

// The catalogue is emptied first, so an unknown camp leaves it with no buildings at all.
void Batiments__chargerCatalogueAvecMaitres(const ListeObjetsMaitres* donnee) {
    for (auto& niveau : CatalogueBatiments)
        for (auto& b : niveau) b.reset();
    const int32_t camp = CampFichiers;
    if (camp < 0 || camp > 3) {
        Avertissement(OU_CHARGEMENT, "Camp inconnu pour les batiments : %d", camp);
        return;
    }
    char chemin[256];
    // Spelled as the game tree spells it, for the reports.
    std::snprintf(chemin, sizeof chemin, "%s\\%s.txt", "..\\localisation", CAMPS[camp]);
    std::string contenu;
    FichiersRefuses__Fatal(OU_CHARGEMENT, chemin);
    if (!Fichier_LireTexte(chemin, &contenu)) Erreur_Fatale(OU_CHARGEMENT, "%s non trouvé", chemin);
    Lecteur l(std::move(contenu), chemin);
    int32_t nombre = 0;
    if (!l.Cle("nbBatiments") || !l.Entier(&nombre) || nombre < 0) Manque(l, "nbBatiments");

    // A list is read here only when the caller gave none.
    LiberationMaitres lue{donnee ? nullptr : ObjetsMaitres__charger()};
    const ListeObjetsMaitres* maitres = donnee ? donnee : lue.liste;
    TableBatiments table;
    for (int32_t i = 0; i < nombre; ++i) {
        const size_t debut = l.Suivant();
        std::unique_ptr<Batiment> b = LireBatiment(l, camp, maitres);
        // LireBatiment has already bounded the level to 0..2 and the kind to 0..8, so these
        // indexes stay in range.
        auto& place = table[static_cast<size_t>(b->niveau)][static_cast<size_t>(b->type)];
        if (place) {
            // The first definition stays.
            Avertissement("Attention", "Définition multiple du batiment %s (niveau %d)%s", b->nom.c_str(), b->niveau + 1,
                          l.LieuDe(debut).texte);
            continue;
        }
        place = std::move(b);
    }
    // A construction must order a building of the catalogue.
    for (const auto& niveau : table)
        for (const auto& b : niveau) {
            if (!b) continue;
            for (const Construction& c : b->constructions)
                if (!table[static_cast<size_t>(c.niveauBatiment)][static_cast<size_t>(c.typeBatiment)])
                    Erreur_Fatale(OU_CHARGEMENT, "La construction %s désigne un batiment absent du catalogue (%s niveau %d) (%s)",
                                  c.nom.c_str(), TYPES[camp == 3 ? 1 : 0][c.typeBatiment], c.niveauBatiment + 1, chemin);
        }
    SignalerMaitresPartages(table);
    // The new table is installed before the base buildings are applied, because
    // AppliquerBatimentsDeBase reads CatalogueBatiments and NiveauChateau.
    CatalogueBatiments = std::move(table);
    AppliquerBatimentsDeBase();
}

// On success the stream stands just past the one blank that ended the found word. getc_unlocked is
// the POSIX unlocked read.
int PositionnementFichier(FILE* f, const char* mot) {
    if (f == nullptr || mot == nullptr) return 0;
    constexpr size_t LIMITE = 2048;
    const size_t longueurMot = std::strlen(mot);
    char lu[LIMITE];
    int c;
    // The stream is this reader's alone: read without taking its lock for each byte.
    for (;;) {
        while ((c = getc_unlocked(f)) != EOF && std::isspace(c)) {}
        if (c == EOF) return 0;
        size_t n = 0;
        while (c != EOF && !std::isspace(c)) {
            // A word this long is no word sought here: the file is not what it should be.
            if (n + 1 >= LIMITE) return 0;
            lu[n++] = static_cast<char>(c);
            c = getc_unlocked(f);
        }
        // Length and bytes must both match, so "[BATIMENTS]x" is not found.
        if (n == longueurMot && std::memcmp(lu, mot, n) == 0) return 1;
        if (c == EOF) return 0;
    }
}

// The block holds a count, then five numbers per building, the first four being master, x, y and
// direction.
void Batiments__chargerPlacement(const char* fichierNiveau) {
    if (fichierNiveau == nullptr) return;
    FILE* f = Fichier_Ouvrir(fichierNiveau, "rt");
    // A missing level is reported by the level loader, which reads it next.
    if (f == nullptr) return;
    struct Fermeture {
        FILE* f;
        ~Fermeture() { std::fclose(f); }
    } fermeture{f};
    if (!PositionnementFichier(f, "[BATIMENTS]")) return;
    // The place of the word a read stopped at.
    const auto lieu = [&](bool lu) {
        const bool fin = !lu && !Fichier_AuMotSuivant(f);
        return Fichier_LieuFlux(f, fichierNiveau, fin);
    };
    int n = 0;
    if (const int lus = std::fscanf(f, "%d", &n); lus != 1 || n < 0)
        Erreur_Fatale("Erreur", "Erreur dans le fichier : nombre de batiments%s", lieu(lus == 1).texte);
    for (int i = 0; i < n; ++i) {
        int m = 0, x = 0, y = 0, d = 0, a = 0;
        if (std::fscanf(f, "%d %d %d %d %d", &m, &x, &y, &d, &a) != 5)
            Erreur_Fatale("Erreur", "Erreur dans le fichier : batiment, cinq nombres attendus%s", lieu(false).texte);
        int32_t type = 0, niveau = 0;
        // A master that no catalogue building has is skipped without a report.
        if (!Batiment__chercher(m, &type, &niveau)) continue;
        // Batiment__chercher gives the lowest level with that master, and the position is copied
        // to it and every higher level of that kind, so upgrades stand on the same spot.
        for (int32_t v = niveau; v < BATIMENTS_NIVEAUX; ++v) {
            Batiment* b = CatalogueBatiments[static_cast<size_t>(v)][static_cast<size_t>(type)].get();
            if (!b) continue;
            b->x = x;
            b->y = y;
            b->direction = d;
            b->place = 1;
        }
    }
}

// Nothing happens until the level file has given a position; with no master, the building still
// gets ordered after the warning.
void Batiment__poser(Batiment* b) {
    if (b == nullptr || !b->place) return;
    if (b->numeroMaitre >= 0) {
        Groupe___Creation(b->numeroMaitre, 0, b->x, b->y, 1, 1, b->direction);
    } else {
        Avertissement("Batiment__poser", "L'objet maître pour le batiment %s n'a pas été défini", b->nom.c_str());
    }
    Commander(*b);
}

// Search goes by level, then kind, so the first match is at the lowest level.
bool Batiment__chercher(int32_t numeroMaitre, int32_t* type, int32_t* niveau) {
    for (int32_t v = 0; v < BATIMENTS_NIVEAUX; ++v)
        for (int32_t t = 0; t < BATIMENTS_TYPES; ++t) {
            const Batiment* b = CatalogueBatiments[static_cast<size_t>(v)][static_cast<size_t>(t)].get();
            if (b && b->numeroMaitre == numeroMaitre) {
                if (type) *type = t;
                if (niveau) *niveau = v;
                return true;
            }
        }
    return false;
}

// niveauChateau 2 tries level index 1, then 0, and places the first one built. When none is built,
// or niveauChateau is below 1, nothing is placed and the answer is still 0.
int Batiment__poserParId(int maitre, int niveauChateau) {
    int32_t type = 0;
    if (!Batiment__chercher(maitre, &type, nullptr)) return 1;
    for (int v = std::min(niveauChateau, BATIMENTS_NIVEAUX) - 1; v >= 0; --v) {
        Batiment* b = CatalogueBatiments[static_cast<size_t>(v)][static_cast<size_t>(type)].get();
        if (b && Construit(*b)) {
            Batiment__poser(b);
            break;
        }
    }
    return 0;
}

bool Developpement__acquis(const Developpement& d) { return *d.variable->valeur >= d.valeur; }

// A construction pointing outside the table counts as acquired, so it never blocks the castle
// level.
bool Construction__acquise(const Construction& c) {
    const Batiment* b = Cible(c);
    return b == nullptr || *b->variable->valeurSuivante >= c.niveauBatiment + 1;
}

// Answers 0 for a castle level outside 1..3.
int Batiments__toutAcquis(int32_t niveauChateau) {
    if (niveauChateau < 1 || niveauChateau > BATIMENTS_NIVEAUX) return 0;
    for (const auto& b : CatalogueBatiments[static_cast<size_t>(niveauChateau - 1)]) {
        if (!b) continue;
        for (const Developpement& d : b->developpements)
            if (!Developpement__acquis(d)) return 0;
        for (const Construction& c : b->constructions)
            if (!Construction__acquise(c)) return 0;
    }
    return 1;
}

// For each kind, takes the highest level present up to NiveauChateau. When the next level's
// building is a base one, its variable's next value is set outright to that level + 1: with
// NiveauChateau 1, a base level index 1 building's next value becomes 2.
void Batiments__preparerNiveauSuivant() {
    const int32_t haut = std::clamp(NiveauChateau, 1, BATIMENTS_NIVEAUX) - 1;
    for (int32_t t = 0; t < BATIMENTS_TYPES; ++t) {
        int32_t v = haut;
        while (v >= 0 && !CatalogueBatiments[static_cast<size_t>(v)][static_cast<size_t>(t)]) --v;
        if (v < 0 || v + 1 >= BATIMENTS_NIVEAUX) continue;
        const Batiment* suivant = CatalogueBatiments[static_cast<size_t>(v + 1)][static_cast<size_t>(t)].get();
        if (suivant && suivant->estDeBase) *suivant->variable->valeurSuivante = suivant->niveau + 1;
    }
}

// Value and next value are both set, so the development counts as acquired at once.
bool Developpement__acheter(const Developpement& d) {
    if (!Payer(d.prix)) return false;
    *d.variable->valeurSuivante = *d.variable->valeur = d.valeur;
    Son__Joue(SON_OR);
    return true;
}

// Only next values move here; Construit reads the current value, which this function leaves
// untouched.
bool Construction__acheter(const Construction& c) {
    const Batiment* b = Cible(c);
    if (b == nullptr || !Payer(c.prix)) return false;
    Commander(*b);
    Son__Joue(SON_OR);
    return true;
}
