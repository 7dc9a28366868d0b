/*
 * Tests the saving and loading of a player's army and reserve files on the fixture's Empire
 * catalogue. It covers round trips through Armee__sauvegarder/Armee__charger and
 * ListeReserves__sauvegarder/charger, the reading of one regiment file with chargerRegiment, and
 * the exact report written to Erreur.txt for each faulty file. It also checks that unit values are
 * clamped on reading and that a combined save replaces every file or none. Regiments built with
 * Nouveau are also added to ArmeeJoueur, so the next save writes them. One test sets the
 * EcritureSure__avantRenommage hook to make renames fail, and TearDown clears it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "frontend/localisation.h"
#include "catalogue_fixture.h"

namespace {

class FichiersArmee : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // Player 1 is put in the Empire's camp, like player 0, before its catalogue is loaded, so
        // the Empire files above are the ones read.
        CampParJoueur[1] = 0;
        Catalogue__charger(1);
        OrJoueur = 0;
        EspaceLibreReserves = 10000;
        ListeReserves__creer();
        Armee__creer();
        // The army files are written under Armees/joueur1, and this directory must exist before
        // any save.
        std::filesystem::create_directories(arbre.Racine() / "Armees/joueur1");
    }
    void TearDown() override {
        // Cleared first, so a failing-rename hook set by one test cannot reach later tests.
        EcritureSure__avantRenommage = nullptr;
        Armee__liberer();
        ListeReserves__liberer();
        CampParJoueur[1] = 1;
        CatalogueFixture::TearDown();
    }
    // Section i has type i % 2 and castle level 2. An even section holds a type-0 unit with
    // experience 2500 + i plus a new type-1 unit; an odd one holds two type-2 units. For example,
    // Nouveau(..., 2) makes a type-0 section and then a type-1 section.
    Regiment* Nouveau(const char* nom, int id, int sections) {
        ListeExtensible<Section> l;
        for (int i = 0; i < sections; ++i) {
            Section* s = creerSection("Section " + std::to_string(i), i % 2, 2, nullptr);
            Section__ajouterUnite(s, creerUnite(i % 2 ? 2 : 0, 2500 + i, 400, 500, 90, 100, 8, 7, 9));
            Section__ajouterUnite(s, creerUniteNeuve(i % 2 ? 2 : 1));
            l.ajouter(s);
        }
        Regiment* r = creerRegiment(nom, id, &l);
        ArmeeJoueur->ajouter(r);
        return r;
    }
};

// A regiment file giving every key, with action points, siege flag and costs set to 9s that
// reading must not keep. Each unit line gives the master-object number of its type, then
// experience, health, maximum health, mana, maximum mana, morale and two further values.
const char* const REGIMENT_COMPLET =
    "Regiment__mort 0\nRegiment__nom =La Garde\nRegiment__pointsAction 99\nRegiment__siegeSeul 1\n"
    "Regiment__plaine 9 9\nRegiment__foret 9 9\nRegiment__montagne 9 9\nRegiment__riviere 9 9\n"
    "Regiment__attaquer 9 9 9 9 9 9\nRegiment__rompre 9 9 9 9 9 9\nRegiment__embuscade 9 9 9 9 9 9\n"
    "Regiment__marcheForcee 9 9 9 9 9 9\nRegiment__defense 9 9 9 9 9 9\nRegiment__leader 5\nRegiment__id 7\n"
    "Regiment__nbSections 1\n\tSection__nom =Soldats\n\tSection__numeroObjetMaitre 400\n"
    "\tSection__niveauChateau 1\n\tSection__nbUnites 2\n\t\t5 10 20 30 40 50 6 0 0\n\t\t20 0 500 500 100 100 10 0 0\n";

}  // namespace

TEST_F(FichiersArmee, AllerRetourAvecIdsEtRegimentVide) {
    Nouveau("Premier régiment de la Garde", 1, 2);
    Nouveau("Second", 2, 1);
    Nouveau("Vide", 4, 0);
    Armee__sauvegarder();
    // The count is the highest id plus one. The missing ids 0 and 3 and the empty regiment with id
    // 4 are all written as dead, so only two regiments come back on loading.
    EXPECT_EQ(arbre.Lire("Armees/joueur1/entete_armee.txt"), "nbRegiments 5\n");
    EXPECT_EQ(arbre.Lire("Armees/joueur1/regiment0.txt"), "Regiment__mort 1\n");
    EXPECT_EQ(arbre.Lire("Armees/joueur1/regiment4.txt"), "Regiment__mort 1\n");
    const std::string texte = arbre.Lire("Armees/joueur1/regiment1.txt");
    EXPECT_NE(texte.find("Regiment__nom =Premier régiment de la Garde\n"), std::string::npos);
    // The unit line starts with the master number 5 of unit type 0, not with the type index 0.
    EXPECT_NE(texte.find("\t\t5 2500 400 500 90 100 8 7 9\n"), std::string::npos);
    EXPECT_NE(texte.find("Regiment__leader 5\n"), std::string::npos);

    Armee__liberer();
    Armee__charger();
    ASSERT_EQ(ArmeeJoueur->nombre, 2);
    const Regiment* r = (*ArmeeJoueur)[0];
    EXPECT_EQ(r->id, 1);
    EXPECT_EQ((*ArmeeJoueur)[1]->id, 2);
    EXPECT_EQ(r->nom, "Premier régiment de la Garde");
    ASSERT_EQ(r->sections.nombre, 2);
    EXPECT_EQ(r->sections[1]->nom, "Section 1");
    EXPECT_EQ(r->sections[1]->typeSection, 1);
    EXPECT_EQ(r->sections[0]->niveauChateau, 2);
    EXPECT_EQ(r->nbUnites, 4);
    const Unite* u = r->sections[0]->unites[0];
    EXPECT_EQ(u->typeUnite, 0);
    EXPECT_EQ(u->valeur7, 7);
    EXPECT_EQ(u->valeur8, 9);
    // The sums are rebuilt on loading. Only the two units made with creerUnite carry experience,
    // 2500 and 2501.
    EXPECT_EQ(r->sommes.experience, 2500 + 2501);
    // Written again, the files are the same.
    const std::string avant = arbre.Lire("Armees/joueur1/regiment1.txt");
    Armee__sauvegarder();
    // Writing the same army a second time gives the same bytes.
    EXPECT_EQ(arbre.Lire("Armees/joueur1/regiment1.txt"), avant);
}

TEST_F(FichiersArmee, LesCoutsEcritsSontIgnoresEtCRLFAccepte) {
    std::string crlf;
    // Every \n becomes \r\n, so the same regiment is also read with Windows line ends.
    for (char c : std::string(REGIMENT_COMPLET)) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    for (const std::string& contenu : {std::string(REGIMENT_COMPLET), crlf}) {
        arbre.Ecrire("r.txt", contenu);
        FILE* f = std::fopen((arbre.Racine() / "r.txt").c_str(), "r");
        Regiment* r = chargerRegiment(f);
        std::fclose(f);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->nom, "La Garde");
        EXPECT_EQ(r->id, 7);
        // Action points 3, siege flag 0 and plains cost {0, 1} come from the catalogue, not from
        // the 99, 1 and 9 9 in the file.
        EXPECT_EQ(r->pointsAction, 3);
        EXPECT_EQ(r->siegeSeul, 0);
        EXPECT_EQ(r->couts[COUT_PLAINE][0], (PaireCout{0, 1}));
        EXPECT_EQ(r->sections[0]->nom, "Soldats");
        EXPECT_EQ(r->sections[0]->unites[0]->moral, 6);
        delete r;
    }
}

TEST_F(FichiersArmee, FichiersFautifs) {
    struct Cas {
        const char* avant;
        const char* apres;
        const char* rapport;
    } cas[] = {
        // What stands in the key's place and its line, or the file's end.
        {"Regiment__siegeSeul 1\n", "",
         "Chargement: Regiment__siegeSeul non défini : Regiment__plaine 9 9 trouvé, ligne 4"},
        {"Regiment__rompre 9 9 9 9 9 9", "Regiment__rompre 9 9 9",
         "Chargement: Regiment__rompre non défini : Regiment__rompre 9 9 9 trouvé, ligne 10"},
        {"Regiment__nbSections 1", "Regiment__nbSections -1",
         "Chargement: Regiment__nbSections non défini : Regiment__nbSections -1 trouvé, ligne 16"},
        {"Regiment__nom =", "Regiment__nom ", "Chargement: Regiment__nom non défini : Regiment__nom La Garde trouvé, ligne 2"},
        {"\tSection__numeroObjetMaitre 400", "\tSection__numeroObjetMaitre 20",
         "Chargement: La section d'objet maître n°20 n'est pas dans le camp du joueur, ligne 18 (catalogue "
         "..\\sections\\Empire.txt)"},
        {"\t\t5 10 20", "\t\t6 10 20",
         "Chargement: L'unité d'objet maître n°6 n'est pas dans le camp du joueur, ligne 21 (catalogue ..\\sections\\Empire.txt)"},
        {"\t\t5 10 20 30 40 50 6 0 0", "\t\t5 10 20 30", "Chargement: Unite__sante non défini : 5 10 20 30 trouvé, ligne 21"},
        {"\tSection__nbUnites 2", "\tSection__nbUnites 3", "Chargement: Unite__sante non défini, fin du fichier après la ligne 22"},
        {"\tSection__niveauChateau 1", "\tSection__niveauChateau 4",
         "Chargement: Section__niveauChateau non défini : Section__niveauChateau 4 trouvé, ligne 19"},
        {"\tSection__nbUnites 2", "\tSection__nbUnites 1025",
         "Chargement: Section__nbUnites non défini : Section__nbUnites 1025 trouvé, ligne 20"},
    };
    for (const Cas& c : cas) {
        std::string texte = REGIMENT_COMPLET;
        texte.replace(texte.find(c.avant), std::string(c.avant).size(), c.apres);
        arbre.Ecrire("r.txt", texte);
        EXPECT_EQ(Fatale([&] {
                      // The unique_ptr closes the file even when chargerRegiment ends the program
                      // by throwing.
                      std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen((arbre.Racine() / "r.txt").c_str(), "r"),
                                                              std::fclose);
                      delete chargerRegiment(f.get());
                  }),
                  c.rapport)
            << c.apres;
    }
    // A header count of 13 is refused. These reports name their file with a "..\" prefix and
    // backslashes.
    arbre.Ecrire("Armees/joueur1/entete_armee.txt", "nbRegiments 13\n");
    EXPECT_EQ(Fatale([] { Armee__charger(); }),
              "Chargement: nbRegiments non défini : nbRegiments 13 trouvé, ligne 1 (..\\Armees\\joueur1\\entete_armee.txt)");
    // A regiment file listed in the header but absent is fatal, unlike an absent header (see
    // EnteteAbsentLaisseLArmeeVide).
    arbre.Ecrire("Armees/joueur1/entete_armee.txt", "nbRegiments 2\n");
    arbre.Ecrire("Armees/joueur1/regiment0.txt", "Regiment__mort 1\n");
    EXPECT_EQ(Fatale([] { Armee__charger(); }), "chargement: fichier ..\\Armees\\joueur1\\regiment1.txt non trouvé");
}

// Unit values outside 0..20000 are brought within on reading: no negative level or hit points,
// and a regiment's sums of many huge values stay exact.
TEST_F(FichiersArmee, LesValeursDesUnitesSontBornees) {
    std::string texte = REGIMENT_COMPLET;
    std::string unites;
    for (int i = 0; i < 200; ++i) unites += "\t\t20 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 3 4\n";
    // Everything from the section's unit count to the end is replaced, giving 201 units: 200 at
    // the largest int32 value and a last one with negative values.
    texte.replace(texte.find("\tSection__nbUnites 2"), std::string::npos, "\tSection__nbUnites 201\n" + unites +
                  "\t\t20 -5000 -1 -2 -3 -4 -5 -6 -7\n");
    arbre.Ecrire("r.txt", texte);
    FILE* f = std::fopen((arbre.Racine() / "r.txt").c_str(), "r");
    std::unique_ptr<Regiment> r(chargerRegiment(f));
    std::fclose(f);
    ASSERT_TRUE(r);
    const Unite* u = r->sections[0]->unites[0];
    EXPECT_EQ(std::vector<int32_t>({u->experience, u->sante, u->santeMaximum, u->mana, u->manaMaximum, u->moral,
                                    u->valeur7, u->valeur8}),
              std::vector<int32_t>({20000, 20000, 20000, 20000, 20000, 20000, 3, 4}));
    const Unite* v = r->sections[0]->unites[200];
    EXPECT_EQ(std::vector<int32_t>({v->experience, v->sante, v->santeMaximum, v->mana, v->manaMaximum, v->moral}),
              std::vector<int32_t>(6, 0));
    // 200 × 20000 = 4,000,000 fits in an int32, whereas 200 × 2147483647 would not. The clamped
    // negative unit adds nothing.
    EXPECT_EQ(r->sommes.sante, 200 * 20000);
    EXPECT_EQ(r->sommes.experience, 200 * 20000);
}

TEST_F(FichiersArmee, EnteteAbsentLaisseLArmeeVide) {
    testing::internal::CaptureStderr();
    // With no header file, loading only prints a message and leaves the army empty; no report is
    // written.
    Armee__charger();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("chargement des r"), std::string::npos);
    EXPECT_EQ(ArmeeJoueur->nombre, 0);
}

TEST_F(FichiersArmee, ReservesAllerRetour) {
    ListeReserves__charger();   // no file: nothing, no message
    EXPECT_EQ(ListeReservesJoueur->nombre, 0);
    OrJoueur = 2500;
    ListeExtensible<Unite> unites;
    unites.ajouter(creerUnite(1, 12, 400, 500, 0, 0, 10, 0, 0));
    ListeReserves__ajouter(creerReserve(1, 35, &unites));
    ListeReserves__ajouter(creerReserve(2, 40, nullptr));
    // Each reserve is written as its type, price and unit count, followed by one line per unit in
    // the regiment's unit format.
    ListeReserves__sauvegarder();
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt"),
              "or 2500\nnbReserves 2\nReserve__typeUnite 1\nReserve__prix 35\nReserve__nbUnites 1\n"
              "\t\t20 12 400 500 0 0 10 0 0\nReserve__typeUnite 2\nReserve__prix 40\nReserve__nbUnites 0\n");
    ListeReserves__liberer();
    // The live gold is kept: turns and battles changed it since the file was written.
    OrJoueur = 2520;
    ListeReserves__charger();
    EXPECT_EQ(OrJoueur, 2520);
    ASSERT_EQ(ListeReservesJoueur->nombre, 2);
    EXPECT_EQ((*ListeReservesJoueur)[0]->sommes.sante, 400);
    EXPECT_EQ((*ListeReservesJoueur)[1]->prix, 40);
    // Type 3 lies past the catalogue's three unit types, 0 to 2, so loading reports it.
    arbre.Ecrire("Armees/reserve.txt", "or 5\nnbReserves 1\nReserve__typeUnite 3\n");
    EXPECT_EQ(Fatale([] { ListeReserves__charger(); }), "Chargement: Reserve__typeUnite non défini : Reserve__typeUnite 3 trouvé, ligne 3 (..\\Armees\\reserve.txt)");
    arbre.Ecrire("Armees/reserve.txt", "nbReserves 0\n");
    EXPECT_EQ(Fatale([] { ListeReserves__charger(); }), "Chargement: or non défini : nbReserves 0 trouvé, ligne 1 (..\\Armees\\reserve.txt)");

    // The same reader as a check (a saved game's reserve before a load): a whole file passes and
    // nothing is kept; a faulty one is refused with the fault's words and the program goes on.
    const std::string entier = arbre.Lire("Armees/reserve.txt");
    ListeReserves__liberer();
    ListeReserves__creer();
    OrJoueur = 9;
    // fmemopen reads the string in memory as a FILE, so the check never touches the files in the
    // tree.
    const auto verifier = [](std::string texte, std::string* raison) {
        FILE* f = fmemopen(texte.data(), texte.size(), "r");
        const bool ok = f != nullptr && ListeReserves__verifier(f, raison);
        if (f) std::fclose(f);
        return ok;
    };
    std::string raison;
    EXPECT_TRUE(verifier("or 2500\nnbReserves 1\nReserve__typeUnite 1\nReserve__prix 35\nReserve__nbUnites 1\n"
                         "\t\t20 12 400 500 0 0 10 0 0\n",
                         &raison))
        << raison;
    // These reasons carry neither the "Chargement:" prefix nor a file name, unlike the reports.
    const struct {
        std::string texte;
        const char* raison;
    } fautifs[] = {
        {"", "or non défini, fichier vide"},
        {"or 2500\nnbReserves 2\nReserve__typeUnite 1\nReserve__prix 35\n",
         "Reserve__nbUnites non défini, fin du fichier après la ligne 4"},
        {"or 2500\nnbReserves 1\nReserve__typeUnite 1\nReserve__prix 35\nReserve__nbUnites 2\n"
         "\t\t20 12 400 500 0 0 10 0 0\n",
         "Unite__sante non défini, fin du fichier après la ligne 6"},
        {"or 5\nnbReserves 1\nReserve__typeUnite 99\nReserve__prix 1\nReserve__nbUnites 0\n",
         "Reserve__typeUnite non défini : Reserve__typeUnite 99 trouvé, ligne 3"},
        {"or 5\nnbReserves 1\nReserve__typeUnite 1\nReserve__prix 1\nReserve__nbUnites 1\n"
         "\t\t9999 0 500 500 0 0 10 0 0\n",
         "unité d'objet maître n°9999 hors du camp, ligne 6"},
    };
    for (const auto& c : fautifs) {
        raison.clear();
        EXPECT_FALSE(verifier(c.texte, &raison)) << c.texte;
        EXPECT_EQ(raison, c.raison) << c.texte;
    }
    // The check kept nothing: no reserve was added, the gold stayed at 9 and the file on disk is
    // unchanged.
    EXPECT_EQ(ListeReservesJoueur->nombre, 0);
    EXPECT_EQ(OrJoueur, 9);
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt"), entier);
}

// The reserve file's gold line follows the live gold, the reserves left as they are; without a
// file, one with no reserve; a file that does not start with its gold is reported and kept.
TEST_F(FichiersArmee, LOrDeLaReserveSuitLOrVivant) {
    const std::string reserves = "nbReserves 1\nReserve__typeUnite 2\nReserve__prix 40\nReserve__nbUnites 0\n";
    arbre.Ecrire("Armees/reserve.txt", "or 2500\n" + reserves);
    OrJoueur = 2720;
    // Only the gold line is rewritten; the reserve lines after it stay as they were.
    ListeReserves__sauvegarderOr();
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt"), "or 2720\n" + reserves);
    std::filesystem::remove(arbre.Racine() / "Armees/reserve.txt");
    // With no file, a file holding the gold and zero reserves is created.
    ListeReserves__sauvegarderOr();
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt"), "or 2720\nnbReserves 0\n");
    arbre.Ecrire("Armees/reserve.txt", reserves);
    testing::internal::CaptureStderr();
    // A file that does not start with its gold is reported on stderr and left as it was.
    ListeReserves__sauvegarderOr();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sauvegarde de la r"), std::string::npos);
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt"), reserves);
}

// Every file under "Armees", by its path in the tree.
std::map<std::string, std::string> Fichiers(const ArbreTemporaire& arbre) {
    // Keys are paths relative to the tree root, such as "Armees/reserve.txt", so the maps from two
    // saves compare file by file.
    std::map<std::string, std::string> fichiers;
    for (const auto& e : std::filesystem::recursive_directory_iterator(arbre.Racine() / "Armees"))
        if (e.is_regular_file()) {
            const std::string chemin = std::filesystem::relative(e.path(), arbre.Racine()).string();
            fichiers[chemin] = arbre.Lire(chemin);
        }
    return fichiers;
}

// Counted down by the rename hook; the rename fails when it reaches zero.
int RenommagesAvantEchec = 0;

// An army and its reserves saved over an older one, a rename failing at each file in turn: the
// files on disk are then exactly the old ones (no new file, no temporary), and without a failure
// exactly the new ones.
TEST_F(FichiersArmee, UneSauvegardeRemplaceTousLesFichiersOuAucun) {
    Nouveau("Ancien", 0, 1);
    Nouveau("Ancien aussi", 1, 2);
    OrJoueur = 100;
    ASSERT_TRUE(Armee__sauvegarderAvecReserves());
    const auto anciens = Fichiers(arbre);
    ASSERT_EQ(anciens.size(), 4u);   // two regiments, the header, the reserves

    Armee__liberer();
    Armee__creer();
    // Four regiments with ids 0 to 3 and one or two sections each, plus one reserve: six files in
    // all.
    for (int id = 0; id < 4; ++id) Nouveau("Nouveau", id, 1 + id % 2);
    Reserve* r = creerReserve(2, 40, nullptr);
    Reserve__ajouterUnite(r, creerUniteNeuve(2));
    ListeReserves__ajouter(r);
    OrJoueur = 2500;
    // The counter is decremented before each rename. With echec = 3, renames 1 and 2 pass and
    // rename 3 fails, after which the disk must still hold exactly the old four files.
    EcritureSure__avantRenommage = [](const char*) { return --RenommagesAvantEchec != 0; };
    for (int echec = 1; echec <= 6; ++echec) {
        RenommagesAvantEchec = echec;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Armee__sauvegarderAvecReserves()) << echec;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("sauvegarde des r"), std::string::npos);
        EXPECT_EQ(Fichiers(arbre), anciens) << "rename " << echec << " failed";
    }
    RenommagesAvantEchec = 7;
    ASSERT_TRUE(Armee__sauvegarderAvecReserves());
    const auto nouveaux = Fichiers(arbre);
    EXPECT_EQ(nouveaux.size(), 6u);
    EXPECT_EQ(nouveaux.at("Armees/joueur1/entete_armee.txt"), "nbRegiments 4\n");
    // rfind with position 0 checks only that the file starts with this text.
    EXPECT_EQ(nouveaux.at("Armees/reserve.txt").rfind("or 2500\nnbReserves 1\n", 0), 0u);
    EXPECT_EQ(RenommagesAvantEchec, 1);   // six renames

    // And the army read back is the new one.
    Armee__liberer();
    NumeroJoueur = 1;
    Armee__charger();
    ASSERT_EQ(ArmeeJoueur->nombre, 4);
    EXPECT_EQ((*ArmeeJoueur)[3]->nom, "Nouveau");
}
