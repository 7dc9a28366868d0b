// The readers of a campaign's files name the file a player can mend: the campaign's own file when
// the fault came with its copy into the working folders, the working copy when that is what was
// damaged.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/chargement_armees.h"
#include "campaign/region.h"
#include "catalogue_fixture.h"
#include "foundation/entrees.h"
#include "shell/demarrage.h"
#include "shell/scenario.h"
#include "shell/victoire.h"

namespace {

const char* const REGIMENT =
    "Regiment__mort 0\nRegiment__nom =Premi\xE8re compagnie\nRegiment__pointsAction 4\nRegiment__siegeSeul 0\n"
    "Regiment__plaine 1 0\nRegiment__foret 1 0\nRegiment__montagne 2 0\nRegiment__riviere 2 0\n"
    "Regiment__attaquer 1 0 2 0 3 0\nRegiment__rompre 1 0 1 0 1 0\nRegiment__embuscade 2 0 2 0 2 0\n"
    "Regiment__marcheForcee 0 1 2 0 2 0\nRegiment__defense 1 0 1 0 1 0\nRegiment__leader 5\nRegiment__id 0\n"
    "Regiment__nbSections 1\n\tSection__nom =Soldats\n\tSection__numeroObjetMaitre 400\n\tSection__niveauChateau 1\n"
    "\tSection__nbUnites 2\n\t\t5 0 500 500 100 100 10 0 0\n\t\t20 0 500 500 100 100 10 0 0\n";

const char* const RESERVE = "or 2500\nnbReserves 1\nReserve__typeUnite 1\nReserve__prix 10\nReserve__nbUnites 1\n"
                            "\t\t20 0 500 500 100 100 10 0 0\n";

const char* const ENNEMIS = "REGIMENTSNMI\nNombre de regiments ennemi : 1\nFichier : nmi104.txt\nId : 104\n"
                            "Coordonnees : 30 20\nJoueur : 1\nComportement : 0\nNbPA : 2\nDistVue : 5\nObjetMaitre : 339\n"
                            "Camp : 1\nVbat : ..\\niveau\\Generique.Vbat\n";

const char* const SITES = "Nombre de lieux uniques : 1\nNom : Ferme\nUne ferme\nEntree : 8\nx : 4\ny : 4\n"
                          "Objet Graphique : 705\nNbr Frame : 1\nLock : 0\nVisite : 0\nNouvel Etat : 1\nNbUnlock : 0\n"
                          "Rep :0 20\n";

std::string Grille(int valeur) {
    std::string s;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 52; ++x) s += std::to_string(valeur) + " ";
        s += "\n";
    }
    return s + "\n";
}

// The Empire's campaign whose last region (2) asks for nothing: the step that begins it copies its
// sites, its enemies and their regiment files into the working folder, and the region is won.
class RapportsCampagne : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        CampParJoueur[1] = 0;   // the enemies' files are the Empire's too
        NumeroJoueur = 0;
        const std::string d = "Campagnes/Empire/";
        for (const char* camp : {"Morvane", "Empire", "Justice", "Lumiere"})
            arbre.Ecrire(d + "sections/" + camp + ".txt", CATALOGUE_EMPIRE);
        arbre.Ecrire(d + "armee/entete_armee.txt", "nbRegiments 1\n");
        arbre.Ecrire(d + "armee/regiment0.txt", REGIMENT);
        arbre.Ecrire(d + "armee/reserve.txt", RESERVE);
        // Every faction's start values: a campaign's beginning checks them all.
        for (const char* camp : {"Empire", "Justice", "Lumiere", "Morvane"})
            arbre.Ecrire(std::string("ini/variablesDebut") + camp + ".txt",
                         LireFichier(std::string(MORVANE_SOURCE_DIR) + "/data/ini/variablesDebut" + camp + ".txt"));
        arbre.Ecrire(d + "Region2/Region.txt", Grille(0) + Grille(1));
        arbre.Ecrire(d + "Region2/Region.VBat", LireFichier(std::string(MORVANE_SOURCE_DIR) + "/data/niveau/essai.VBat"));
        arbre.Ecrire(d + "Region2/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
        arbre.Ecrire(d + "Region2/Ennemis.txt", ENNEMIS);
        arbre.Ecrire("Texte/Empire/Region2/Uniques.txt", SITES);
        std::string nmi = REGIMENT;
        nmi.replace(nmi.find("Regiment__id 0"), 14, "Regiment__id 104");
        arbre.Ecrire("Armees/Regimentsnmi/nmi104.txt", nmi);
    }
    void TearDown() override {
        Armee__liberer();
        ListeReserves__liberer();
        Region__liberer();
        Conditions_Liberation();
        CampParJoueur[1] = 1;
        CatalogueFixture::TearDown();
    }
    // The region's step of a new game of the campaign (its files copied before).
    int Etape() {
        CampagneCourante = 3;
        EtapeCampagne = 4;
        EtatPassageBataille = 0;
        ChargementSauvegarde = 0;
        ResultatBatailleCourant = -1;
        QuitterJeu = 0;
        NbRegimentsNmi = 0;
        return Campagne__etapeRegion();
    }
    // The text `avant` of a file (named in any case, as the game's paths name it) made `apres`.
    void Remplacer(std::string fichier, const std::string& avant, const std::string& apres) {
        const auto minuscules = [](std::string t) {
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return t;
        };
        for (const auto& e : std::filesystem::recursive_directory_iterator(arbre.Racine())) {
            const std::string relatif = std::filesystem::relative(e.path(), arbre.Racine()).string();
            if (minuscules(relatif) == minuscules(fichier)) fichier = relatif;
        }
        std::string texte = arbre.Lire(fichier);
        const size_t i = texte.find(avant);
        ASSERT_NE(i, std::string::npos) << fichier << ": " << avant;
        arbre.Ecrire(fichier, texte.replace(i, avant.size(), apres));
    }
};

}  // namespace

// A damaged file of the campaign, read through its working copy by the army's readers on the
// region map, in battle and in the castle, and by the enemies' reader: the report names the
// campaign's file. Once the working copy itself is damaged, the working copy is named.
TEST_F(RapportsCampagne, LesLecteursNommentLeFichierDeLaCampagne) {
    enum Lecteur { ARMEE, REGION, BATAILLE, RESERVE_, ETAPE, ENNEMI };
    struct Cas {
        const char* fichier;   // damaged in the tree before the game begins
        const char* avant;
        const char* apres;
        Lecteur lecteur;
        const char* rapport;
    };
    const Cas cas[] = {
        {"Campagnes/Empire/armee/regiment0.txt", "Regiment__nom =Premi\xE8re compagnie\n", "", ARMEE,
         "Chargement: Regiment__nom non d\xE9" "fini : Regiment__pointsAction 4 trouv\xE9, ligne 2 (..\\Campagnes\\Empire\\armee\\regiment0.txt)"},
        {"Campagnes/Empire/armee/regiment0.txt", "Objet", "", ARMEE,
         "Chargement: Section__numeroObjetMaitre non d\xE9" "fini : Section__numeroMaitre 400 trouv\xE9, ligne 18 (..\\Campagnes\\Empire\\armee\\regiment0.txt)"},
        {"Campagnes/Empire/armee/regiment0.txt", "Maitre 400", "Maitre 999", BATAILLE,
         "Chargement: La section d'objet ma\xEEtre n\xB0" "999 n'est pas dans le camp du joueur, ligne 18 "
         "(..\\Campagnes\\Empire\\armee\\regiment0.txt, catalogue ..\\Campagnes\\Empire\\sections\\Empire.txt)"},
        // An emptied catalogue is named itself, not the army that needs it.
        {"Campagnes/Empire/sections/Empire.txt", CATALOGUE_EMPIRE, "", BATAILLE,
         "Erreur: Erreur dans le fichier : [SECTIONS] non trouv\xE9 (..\\Campagnes\\Empire\\sections\\Empire.txt)"},
        {"Campagnes/Empire/armee/regiment0.txt", "Regiment__nom =", "Regiment__nom ", REGION,
         "RegionInitialisation(): Format non respect\xE9 (Regiment__nom =), ligne 2 (..\\Campagnes\\Empire\\armee\\regiment0.txt)"},
        {"Campagnes/Empire/armee/entete_armee.txt", "1", "x", ARMEE,
         "Chargement: nbRegiments non d\xE9" "fini : nbRegiments x trouv\xE9, ligne 1 (..\\Campagnes\\Empire\\armee\\entete_armee.txt)"},
        {"Campagnes/Empire/armee/entete_armee.txt", "1", "x", ETAPE,
         "ChargeRegion(): Nombre de r\xE9giments incorrect : nbRegiments x, nbRegiments de 0 \xE0 12 attendu, ligne 1 (..\\Campagnes\\Empire\\armee\\entete_armee.txt)"},
        {"Campagnes/Empire/armee/reserve.txt", "or 2500", "or", RESERVE_,
         "Chargement: or non d\xE9" "fini : or trouv\xE9, ligne 1 (..\\Campagnes\\Empire\\armee\\reserve.txt)"},
        {"Campagnes/Empire/Region2/Ennemis.txt", "Id : 104", "Id : x", ETAPE,
         "RegimentNmi_Chargement(): erreur id regiment n\xB0 0, ligne 4 (..\\Campagnes\\Empire\\Region2\\Ennemis.txt)"},
        {"Texte/Empire/Region2/Uniques.txt", "x : 4", "x : ", ETAPE, nullptr},
        {"Armees/Regimentsnmi/nmi104.txt", "\t\t20 0", "\t\t20 x", ENNEMI,
         "Chargement: Unite__sante non d\xE9" "fini : 20 x 500 500 100 100 10 0 0 trouv\xE9, ligne 22 (..\\Armees\\Regimentsnmi\\nmi104.txt)"},
        // The working copies damaged once the game began, the campaign's files whole.
        {"Armees/joueur0/regiment0.txt", "Regiment__nom =Premi\xE8re compagnie\n", "", ARMEE,
         "Chargement: Regiment__nom non d\xE9" "fini : Regiment__pointsAction 4 trouv\xE9, ligne 2 (..\\Armees\\joueur0\\regiment0.txt)"},
        {"tmp/Joueur0/regiment0.txt", "Regiment__nom =Premi\xE8re compagnie\n", "", BATAILLE,
         "Chargement: Regiment__nom non d\xE9" "fini : Regiment__pointsAction 4 trouv\xE9, ligne 2 (..\\tmp\\Joueur0\\regiment0.txt)"},
        {"tmp/joueur0/nmi104.txt", "\t\t20 0", "\t\t20 x", ENNEMI,
         "Chargement: Unite__sante non d\xE9" "fini : 20 x 500 500 100 100 10 0 0 trouv\xE9, ligne 22 (..\\tmp\\joueur0\\nmi104.txt)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + " " + c.avant);
        if (&c != cas) {
            TearDown();
            SetUp();
        }
        const std::string f = c.fichier;
        const bool modele = f.rfind("Campagnes", 0) == 0 || f.rfind("Texte", 0) == 0 || f.rfind("Armees/Regimentsnmi", 0) == 0;
        if (modele) Remplacer(f, c.avant, c.apres);
        Campagne__CopieFichiers(3);
        if (c.lecteur == ENNEMI) {
            EXPECT_EQ(Etape(), 2);
        }
        if (!modele) Remplacer(f, c.avant, c.apres);
        const std::string rapport = Fatale([&] {
            switch (c.lecteur) {
                case ARMEE: Armee__charger(); break;
                case REGION: RegionInitialisationArmee(); break;
                case BATAILLE: Armee__chargerRegimentJoueur(0, 0, 0); break;
                case RESERVE_: ListeReserves__charger(); break;
                case ETAPE: Etape(); break;
                case ENNEMI: Armee__chargerEnnemi(1, "..\\tmp\\joueur0\\nmi104.txt", 0, 1); break;
            }
        });
        if (c.rapport) EXPECT_EQ(rapport, c.rapport);
        else EXPECT_NE(rapport.find("(..\\Texte\\Empire\\Region2\\Uniques.txt)"), std::string::npos) << rapport;
    }
}
