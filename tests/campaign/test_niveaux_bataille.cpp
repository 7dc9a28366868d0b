// The sample battle levels of the region battles: every level the hand-over can name exists and
// loads without a report, with its conditions; each terrain has its own layout; the forts stand
// with their walls, towers and gate.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "campaign/campagne.h"
#include "shell/missions.h"
#include "shell/requetes.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "world/gestion_objets.h"
#include "world/niveau.h"
#include "world/objets.h"
#include "world/scene_fixture.h"

namespace {

namespace fs = std::filesystem;

class NiveauxBataille : public Scene {
  protected:
    void AvantChargement() override {
        // The levels the asset maker wrote into the sample game, over the copied data.
        const fs::path jeu = fs::path(MORVANE_JEU_DIR);
        fs::copy(jeu / "niveau", arbre.Racine() / "niveau",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(arbre.Racine() / "Campagnes" / "Tutorial");
        fs::copy(jeu / "Campagnes" / "Tutorial" / "Region9", arbre.Racine() / "Campagnes" / "Tutorial" / "Region9",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    struct Mesure {
        int arbres = 0, eau = 0, murs = 0, hauteurs = 0;
        int pieces = 0, armeePieces = -1, grille = 0;   // the fort: its pieces, their army, its portcullis
        int catapultes = 0, balistes = 0, armeeEngins = -1;   // the besiegers' engines and their army
        bool porte = false, zone = false;
    };
    // Loads the level and measures what sets its layout apart.
    Mesure Charger(const std::string& niveau) {
        Mesure m;
        EXPECT_TRUE(Creer(niveau.c_str())) << niveau << "\n" << Rapport();
        Scene__InitialisationVariables();   // the scan of the scene start: the gate and the walls' box
        for (const Objet& o : TableObjets) {
            if (o.noeudListe == nullptr) continue;
            if (o.typeMaitre == 131) ++m.arbres;
            if (o.famille == 1 && o.classe == 25) {
                ++m.pieces;
                m.armeePieces = o.armee;
            }
            if (o.typeMaitre == 433) ++m.grille;
            if (o.typeMaitre == 141 || o.typeMaitre == 139) {
                ++(o.typeMaitre == 141 ? m.catapultes : m.balistes);
                m.armeeEngins = o.armee;
            }
        }
        m.porte = PorteTrouvee == 1 && ObjetPorte > 0 && TableObjets[ObjetPorte].typeMaitre == 433;
        m.zone = ZoneBatimentsPresente == 1 && ZoneBatimentsX < 64 && ZoneBatimentsX + ZoneBatimentsLargeur > 64 &&
                 ZoneBatimentsY < 64 && ZoneBatimentsY + ZoneBatimentsHauteur > 64;
        for (uint8_t c : GrilleMatieres) {
            m.eau += c == 'E';
            m.murs += c == 'I';
        }
        for (int i = 0; i < COTE_ALTITUDE * COTE_ALTITUDE; ++i) m.hauteurs += GrilleAltitude[i] > 0;
        // The teardown leads to the next scene: the next level is a battle again.
        Region__Quitte();
        ModeSceneCourant = 2;
        MorvaneCode = 3;
        return m;
    }
};

}  // namespace

TEST_F(NiveauxBataille, ChaqueNiveauNommeSeCharge) {
    const char* const terrains[4] = {"plaine", "foret", "montagne", "riviere"};
    std::vector<std::string> niveaux = {"niveau\\niveau1.mv"};
    for (int t = 0; t < 4; ++t) {
        for (int n = 1; n <= 9; ++n)
            niveaux.push_back(std::string("niveau\\") + terrains[t] + "\\" + terrains[t] + "00" + std::to_string(n) + ".mv");
        for (int n = 1; n <= (t == 0 ? 3 : 1); ++n)
            niveaux.push_back(std::string("niveau\\fort\\") + terrains[t] + "\\" + terrains[t] + "00" + std::to_string(n) + ".mv");
    }
    for (const char* lieu : {"Ferme", "Village", "Cimetiere"})
        niveaux.push_back(std::string("Campagnes\\Tutorial\\Region9\\") + lieu + ".mv");
    std::set<std::string> textes;
    for (const std::string& niveau : niveaux) {
        SCOPED_TRACE(niveau);
        std::string relatif = niveau;
        for (char& c : relatif)
            if (c == '\\') c = '/';
        ASSERT_TRUE(arbre.Existe(relatif));
        EXPECT_TRUE(arbre.Existe(relatif.substr(0, relatif.size() - 3) + ".VBat"));
        textes.insert(arbre.Lire(relatif));
        const Mesure m = Charger("..\\" + niveau);
        const bool fort = niveau.find("fort") != std::string::npos;
        // A fort is buildings round the middle, the player's, its gate closed by its portcullis, with
        // the attackers' catapult and ballista before it.
        EXPECT_EQ(m.murs, 0);
        EXPECT_EQ(m.pieces, fort ? 40 : 0);   // four towers, 35 walls, the gatehouse
        EXPECT_EQ(m.porte, fort);
        EXPECT_EQ(m.zone, fort);
        EXPECT_EQ(m.grille, fort ? 1 : 0);
        EXPECT_EQ(m.catapultes, fort ? 1 : 0);
        EXPECT_EQ(m.balistes, fort ? 1 : 0);
        if (fort) {
            EXPECT_EQ(m.armeePieces, 0);
            EXPECT_EQ(m.armeeEngins, 1);
        }
        if (niveau.find("riviere") != std::string::npos) {
            EXPECT_GT(m.eau, 500);
        } else if (niveau.find("Village") == std::string::npos) {
            EXPECT_EQ(m.eau, 0);
        }
        if (niveau.find("\\foret\\") != std::string::npos || niveau.find("Cimetiere") != std::string::npos) {
            EXPECT_GT(m.arbres, 150);
        } else {
            EXPECT_LT(m.arbres, 40);
        }
        if (niveau.find("montagne") != std::string::npos) {
            EXPECT_GT(m.hauteurs, 100);
        } else {
            EXPECT_EQ(m.hauteurs, 0);
        }
    }
    // No two levels alike.
    EXPECT_EQ(textes.size(), niveaux.size());
    EXPECT_TRUE(arbre.Existe("niveau/Generique.Vbat"));
    EXPECT_EQ(Rapport(), "");
}

namespace {

// Counts, on the world just loaded, the fort's pieces, the army they all belong to (-1 mixed), and
// the live objects of a master per army.
struct Fort {
    int pieces = 0, armee = -2;
    int Compte(int maitre, int armee) const {
        int n = 0;
        for (const Objet& o : TableObjets)
            if (o.noeudListe != nullptr && o.typeMaitre == maitre && o.armee == armee) ++n;
        return n;
    }
    Fort() {
        for (const Objet& o : TableObjets) {
            if (o.noeudListe == nullptr || o.famille != 1 || o.classe != 25) continue;
            ++pieces;
            armee = armee == -2 || armee == o.armee ? o.armee : -1;
        }
    }
};

}  // namespace

// The forts that are the enemy's: the castle site of a faction's first region and the skirmish
// map Siege (under the skirmish's conditions) give their buildings and portcullis to army 1; both
// have the player's siege train before them, the skirmish map its garrison of archers on the walkway.
TEST_F(NiveauxBataille, LesFortsDeLAdversaire) {
    fs::create_directories(arbre.Racine() / "Campagnes" / "Empire");
    fs::copy(fs::path(MORVANE_JEU_DIR) / "Campagnes" / "Empire" / "Region5", arbre.Racine() / "Campagnes" / "Empire" / "Region5",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(fs::path(MORVANE_JEU_DIR) / "Skirmish" / "Siege.mv", arbre.Racine() / "Skirmish" / "Siege.mv",
             fs::copy_options::overwrite_existing);
    for (const char* niveau : {"..\\Campagnes\\Empire\\Region5\\Chateau.mv", "..\\Skirmish\\Siege.mv"}) {
        SCOPED_TRACE(niveau);
        const bool escarmouche = std::string(niveau).find("Skirmish") != std::string::npos;
        EscarmoucheEnCours = escarmouche ? 3 : -1;
        ASSERT_TRUE(Creer(niveau)) << Rapport();
        EXPECT_EQ(JoueurBatiments, 1);
        Batiments__AttributionJoueur();   // as the scene start does
        const Fort f;
        EXPECT_EQ(f.pieces, 40);
        EXPECT_EQ(f.armee, 1);
        EXPECT_EQ(f.Compte(433, 1), 1);
        EXPECT_EQ(f.Compte(141, 0), 2);
        EXPECT_EQ(f.Compte(139, 0), 1);
        if (escarmouche) {
            EXPECT_EQ(f.Compte(13, 1), 6);
        }
        Region__Quitte();
        ModeSceneCourant = 2;
        MorvaneCode = 3;
    }
    EscarmoucheEnCours = -1;
    EXPECT_EQ(Rapport(), "");
}

// A farm's battle carries the messenger: the event its victory runs is his requester, whose
// events grant a company of soldiers (section 20, level 3).
TEST_F(NiveauxBataille, LaFermePorteLeMessager) {
    ASSERT_TRUE(Creer("..\\Campagnes\\Tutorial\\Region9\\Ferme.mv")) << Rapport();
    const EvenementBataille& e = TableEvenementsBataille[0];
    EXPECT_EQ(e.genre, 0);
    ASSERT_NE(e.fichier, nullptr);
    EXPECT_STREQ(e.fichier, "..\\Texte\\Generiques\\MessagerFerme.txt");
    InitEvennements(e.fichier);
    const Evennement& gain = TableEvennements[0][0];
    EXPECT_EQ(gain.genre, EV_GAINS_UNITES);
    EXPECT_EQ(gain.nombres[1], 20);   // the section
    EXPECT_EQ(gain.nombres[0], 1);    // once
    EXPECT_EQ(gain.nombres[2], 3);    // its level
    Evenements__Liberation();
    EXPECT_EQ(Rapport(), "");
}

// A farm is held by the campaign's enemy, the faction of its enemy regiments: its defenders are
// that faction's archers, in that faction's colours, never the player's (the Empire's player meets
// the Lumiere's archers, the Lumiere's player the Justice's).
TEST_F(NiveauxBataille, LaFermeEstDefendueParLeCampQuiLaTient) {
    const char* const dossiers[5] = {"Tutorial", "Morvane", "Justice", "Empire", "Lumiere"};
    // The archers' master of each faction (0 Empire, 1 Justice, 2 Lumiere, 3 Morvane), each
    // campaign's faction and the faction that holds its farm.
    constexpr int ARCHERS[4] = {13, 21, 28, 43};
    constexpr int CAMPS[5] = {1, 3, 1, 0, 2}, TENANTS[5] = {2, 2, 2, 2, 1};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(dossiers[c]);
        const std::string region = "Region" + std::to_string(Campagne__Region(c, 0));
        fs::create_directories(arbre.Racine() / "Campagnes" / dossiers[c]);
        fs::copy(fs::path(MORVANE_JEU_DIR) / "Campagnes" / dossiers[c] / region, arbre.Racine() / "Campagnes" / dossiers[c] / region,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_TRUE(Creer(("..\\Campagnes\\" + std::string(dossiers[c]) + "\\" + region + "\\Ferme.mv").c_str())) << Rapport();
        std::set<int> maitres;
        for (const Objet& o : TableObjets)
            if (o.noeudListe != nullptr && o.armee == 1) maitres.insert(o.typeMaitre);
        EXPECT_EQ(maitres, std::set<int>{ARCHERS[TENANTS[c]]});
        const Objet& tenant = TableMaitres[static_cast<size_t>(ARCHERS[TENANTS[c]])];
        const Objet& joueur = TableMaitres[static_cast<size_t>(ARCHERS[CAMPS[c]])];
        EXPECT_NE(std::string(tenant.couleur, 3), std::string(joueur.couleur, 3));
        Region__Quitte();
        ModeSceneCourant = 2;
        MorvaneCode = 3;
    }
    EXPECT_EQ(Rapport(), "");
}
