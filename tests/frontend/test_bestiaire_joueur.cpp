// The bestiary's unlocked pages saved with the player's folder apart from the game tree (on
// another file system where the machine has one): the file is written in the player's folder
// only, and the next opening reads it from there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arbre_temporaire.h"
#include "foundation/ecran_fixture.h"
#include "foundation/objetsgfx.h"
#include "frontend/bestiaire.h"
#include "world/maitres.h"

namespace {

TEST(BestiaireJoueur, AnUnlockedPageIsSavedInThePlayersFolder) {
    ArbreTemporaire arbre;
    namespace fs = std::filesystem;
    fs::copy(fs::path(MORVANE_SOURCE_DIR) / "data", arbre.Racine(), fs::copy_options::recursive);
    ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
    Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
    CreationDeLalIsteDesObjetsGfx();
    ASSERT_GT(Maitres__Liste__Creation(), 0);
    const auto avant = ContenuDossier(arbre.Racine());
    DossierTemporaire joueur(PrefixeJoueur());
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);

    BestiaireInitialisation();
    int dragon = -1;
    for (int i = 0; i < NbEntreesBestiaire; ++i)
        if (std::string(TableBestiaire[static_cast<size_t>(i)].fichier) == "fiche_dragon") dragon = i;
    ASSERT_GE(dragon, 0);
    ASSERT_EQ(TableBestiaire[static_cast<size_t>(dragon)].visible, 0);
    BestiaireRendreVisible(TableBestiaire[static_cast<size_t>(dragon)].maitre, 1);
    BestiaireSauverPageVisible();
    BestiaireLiberer();
    BestiaireInitialisation();
    EXPECT_EQ(TableBestiaire[static_cast<size_t>(dragon)].visible, 1);
    BestiaireLiberer();
    ::setenv("MORVANE_UTILISATEUR", "", 1);

    EXPECT_TRUE(ContenuDossier(arbre.Racine()) == avant) << "the game tree changed";
    const std::string sauve = joueur.Lire("ini/Bestiaire_Init.txt");
    EXPECT_EQ(sauve.rfind("fiche_soldat\t\t1\n", 0), 0u) << sauve;
    EXPECT_NE(sauve.find("\nfiche_dragon\t\t1\n"), std::string::npos) << sauve;
    EXPECT_FALSE(joueur.Existe("ini/Bestiaire_Init.txt.tmp"));
    ObjetsGfx_Liberation();
    Plateforme_Fermer();
}

}  // namespace
