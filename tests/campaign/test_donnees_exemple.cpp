#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/catalogue.h"
#include "campaign/variables.h"
#include "foundation/ecran_fixture.h"

namespace fs = std::filesystem;

namespace {

// The sample tree's catalogues, armies and variables, copied into a temporary tree.
class DonneesExemple : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        const fs::path source = fs::path(MORVANE_SOURCE_DIR) / "data";
        for (const char* d : {"ini", "sections", "Armees", "Campagnes", "Skirmish", "tmp"})
            fs::copy(source / d, arbre.Racine() / d, fs::copy_options::recursive);
        Variables__charger();
    }
    void TearDown() override {
        Catalogue__liberer();
        for (int i = 0; i < 5; ++i) CampParJoueur[i] = i == 2 ? 0 : i == 3 ? 2 : 1;
        Plateforme_Fermer();
    }
};

}  // namespace

// Each faction's catalogue; the four factions field soldiers, archers and mages of their own (the
// hero is shared). From castle level 2 no section needs the leader, whom a skirmish army never has
// in its reserves. A skirmish copies its catalogues over these: they are the same.
TEST_F(DonneesExemple, CatalogueDeChaqueFaction) {
    std::set<int32_t> maitres;
    for (int camp = 0; camp < 5; ++camp) {
        CampParJoueur[1] = camp % 4;
        Catalogue__charger(camp == 4 ? 4 : 1);
        ASSERT_EQ(Catalogue->nombreTypesUnites, 4) << camp;
        ASSERT_EQ(Catalogue->nombreTypesSections, 3) << camp;
        for (int u = 0; u < 4; ++u) EXPECT_GE(Catalogue->typesUnites[u].numeroMaitre, 0);
        EXPECT_EQ(Catalogue->typesUnites[0].categorie, 2);
        EXPECT_EQ(Catalogue->typesUnites[0].numeroMaitre, 5);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(Catalogue->typesSections[s].numeroMaitre, Catalogue->typesUnites[s + 1].numeroMaitre);
            if (camp < 4) maitres.insert(Catalogue->typesSections[s].numeroMaitre);
        }
        for (int niveau = 1; niveau <= 3; ++niveau)
            for (int s = 0; s < 3; ++s) {
                EXPECT_GT(Catalogue__disposition(niveau, s)->nombreUnites, 0);
                if (niveau >= 2) EXPECT_EQ(Catalogue__disposition(niveau, s)->composition[0], 0) << camp << " " << niveau;
            }
        Catalogue__liberer();
    }
    EXPECT_EQ(maitres.size(), 12u);
    for (const char* camp : {"Empire", "Justice", "Lumiere", "Morvane"})
        EXPECT_EQ(arbre.Lire(std::string("Skirmish/sections/") + camp + ".txt"),
                  arbre.Lire(std::string("sections/") + camp + ".txt"))
            << camp;
}

// Every section the army screen offers (that of a unit type the reserves sell) is formed from the
// reserves at every castle level, in every catalogue of the tree (the faction catalogues, each
// campaign's, the skirmish's, the all-factions one): everything unlocked and gold enough, it can be
// bought, and the section made holds every man of its layout but a leader's place, which no
// reserve sells.
TEST_F(DonneesExemple, ChaqueSectionOfferteSeFormeAChaqueNiveau) {
    std::unique_ptr<ListeObjetsMaitres, void (*)(ListeObjetsMaitres*)> maitres(ObjetsMaitres__charger(),
                                                                             ObjetsMaitres__liberer);
    for (const Variable& v : TableVariables) *v.valeur = 1;
    RestrictionsCatalogue = 1;
    std::vector<std::string> dossiers = {"..\\Sections\\", "..\\Skirmish\\sections\\"};
    for (const char* c : {"Tutorial", "Empire", "Justice", "Lumiere", "Morvane"})
        dossiers.push_back(std::string("..\\Campagnes\\") + c + "\\sections\\");
    int formees = 0;
    for (const std::string& dossier : dossiers)
        for (int camp = 0; camp < 5; ++camp) {
            if (camp == 4 && dossier != dossiers[0]) continue;   // one all-factions catalogue
            if (camp < 4) CampParJoueur[1] = camp;
            Catalogue__chargerAvecMaitres(camp == 4 ? 4 : 1, *maitres, dossier.c_str());
            for (int niveau = 1; niveau <= 3; ++niveau)
                for (int u = 0; u < Catalogue->nombreTypesUnites; ++u) {
                    const TypeUnite& t = Catalogue->typesUnites[u];
                    if (t.categorie != 1 || t.typeSection < 0) continue;
                    SCOPED_TRACE(dossier + " " + std::to_string(camp) + " niveau " + std::to_string(niveau) + " " + t.nom);
                    EspaceLibreReserves = 100000;
                    ListeReserves__creer();
                    ListeReserves__ameliorer();
                    OrJoueur = 1000000;
                    int32_t prix = 0;
                    EXPECT_EQ(Section__coutCreation(t.typeSection, niveau, &prix), 1);
                    const DispositionSection* d = Catalogue__disposition(niveau, t.typeSection);
                    int32_t hommes = 0;
                    for (int v = 0; v < Catalogue->nombreTypesUnites; ++v)
                        if (Catalogue->typesUnites[v].categorie != 2) hommes += d->composition[v];
                    EXPECT_GT(hommes, 0);
                    std::unique_ptr<Section> s(creerSectionNeuve(t.typeSection, niveau, 1, 0, false));
                    EXPECT_EQ(s->unites.nombre, hommes);
                    ListeReserves__liberer();
                    ++formees;
                }
            Catalogue__liberer();
        }
    EXPECT_EQ(formees, (7 * 4 + 1) * 3 * 3);
}

// A faction campaign's own faction is given its own catalogue (the one the skirmish uses), which its
// start army and reserves field (their files are read below with that catalogue).
TEST_F(DonneesExemple, CampagnesDeFactionAvecLeursUnites) {
    for (const char* camp : {"Empire", "Justice", "Lumiere", "Morvane"}) {
        const std::string dossier = std::string("Campagnes/") + camp;
        EXPECT_EQ(arbre.Lire(dossier + "/sections/" + camp + ".txt"), arbre.Lire(std::string("Skirmish/sections/") + camp + ".txt"))
            << camp;
        if (std::string(camp) != "Empire")
            EXPECT_EQ(arbre.Lire(dossier + "/armee/reserve.txt").find("\t\t20 "), std::string::npos) << camp;
    }
    EXPECT_NE(arbre.Lire("Campagnes/Morvane/armee/regiment0.txt").find("Section__numeroObjetMaitre 10\n"), std::string::npos);
    EXPECT_NE(arbre.Lire("Campagnes/Justice/armee/regiment0.txt").find("Section__numeroObjetMaitre 23\n"), std::string::npos);
    EXPECT_NE(arbre.Lire("Campagnes/Lumiere/armee/regiment0.txt").find("Section__numeroObjetMaitre 34\n"), std::string::npos);
}

// Each campaign's start values and the skirmish's name every variable of the table once, so that
// reading them leaves nothing of an earlier game: the castle at a level 1..3, every other level
// 0..3, the next value the value.
TEST_F(DonneesExemple, ValeursDeDepartDeToutesLesVariables) {
    for (const char* fichier : {"ini/variablesDebutEmpire.txt", "ini/variablesDebutJustice.txt", "ini/variablesDebutLumiere.txt",
                                "ini/variablesDebutMorvane.txt", "ini/VariablesEscarmouche.txt"}) {
        SCOPED_TRACE(fichier);
        std::map<std::string, int> vues;
        std::istringstream lignes(arbre.Lire(fichier));
        std::string nom;
        int valeur = 0, suivante = 0;
        while (lignes >> nom >> valeur >> suivante) {
            ++vues[nom];
            EXPECT_EQ(valeur, suivante) << nom;
            EXPECT_GE(valeur, nom == "NiveauChateau" ? 1 : 0) << nom;
            EXPECT_LE(valeur, 3) << nom;
        }
        EXPECT_TRUE(lignes.eof());
        EXPECT_EQ(vues.size(), TableVariables.size());
        for (const Variable& v : TableVariables) EXPECT_EQ(vues[v.nom], 1) << v.nom;
    }
}

namespace {

// A skirmish army's faction by its folder (4 for all factions), a faction campaign's start army by
// its campaign, the tutorial's is the Justice's; any other army file is the Empire's.
int CampDuFichier(const fs::path& chemin) {
    static const char* const CAMPS[5] = {"Empire", "Justice", "Lumiere", "Morvane", "All"};
    if (chemin.generic_string().find("/Campagnes/Tutorial/") != std::string::npos) return 1;
    for (int camp = 0; camp < 5; ++camp)
        for (const char* dossier : {"/Escarmouche/", "/Campagnes/"})
            if (chemin.generic_string().find(std::string(dossier) + CAMPS[camp] + "/") != std::string::npos) return camp;
    return 0;
}

}  // namespace

// Each file is read with its own faction's catalogue (a master the catalogue does not know would
// come back as -1) and its units fit their sections' layouts.
TEST_F(DonneesExemple, ArmeesLuesEtReecritesALIdentique) {
    int fichiers = 0;
    for (const auto& e : fs::recursive_directory_iterator(arbre.Racine())) {
        const std::string nom = e.path().filename().string();
        if (nom.rfind("regiment", 0) != 0) continue;
        const int camp = CampDuFichier(e.path());
        if (camp < 4) CampParJoueur[camp] = camp;
        Catalogue__charger(camp);
        FILE* f = std::fopen(e.path().c_str(), "r");
        std::unique_ptr<Regiment> r(chargerRegiment(f));
        std::fclose(f);
        ASSERT_TRUE(r) << e.path();
        EXPECT_GT(r->sections.nombre, 0);
        // Every unit has its cell in its section's layout: none sits a battle out.
        for (const Section* s : r->sections) {
            const DispositionSection* d = Catalogue__disposition(s->niveauChateau, s->typeSection);
            ASSERT_NE(d, nullptr) << e.path();
            std::map<int32_t, int> nombres;
            for (const Unite* u : s->unites) ++nombres[u->typeUnite];
            for (const auto& [type, n] : nombres) EXPECT_LE(n, d->composition[type]) << e.path() << " type " << type;
        }
        std::string ecrit;
        {
            char* tampon = nullptr;
            size_t taille = 0;
            FILE* m = open_memstream(&tampon, &taille);
            Regiment__sauvegarder(r.get(), m);
            std::fclose(m);
            ecrit.assign(tampon, taille);
            std::free(tampon);
        }
        EXPECT_EQ(arbre.Lire(fs::relative(e.path(), arbre.Racine()).string()), ecrit) << e.path();
        Catalogue__liberer();
        ++fichiers;
    }
    EXPECT_GE(fichiers, 14);
    CampParJoueur[0] = 0;
    Catalogue__charger(0);
    // The reserves' gold line is the campaign's starting gold.
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt").rfind("or 2500\n", 0), 0u);
    ListeReserves__charger();
    EXPECT_EQ(ListeReservesJoueur->nombre, 3);
    ListeReserves__liberer();
}
