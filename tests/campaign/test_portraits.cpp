#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "campaign/catalogue.h"
#include "campaign/variables.h"
#include "foundation/ecran.h"
#include "foundation/ecran_fixture.h"
#include "foundation/objetsgfx.h"
#include "foundation/sprites.h"
#include "frontend/menu_fixture.h"
#include "platform/blitter.h"
#include "scene/panneau.h"
#include "sprite_essai.h"
#include "world/maitres.h"
#include "world/objets.h"
#include "world/univers.h"

namespace {

using Portraits = FenetreJeu;

int Longueur(int x, int y, uint16_t couleur) {
    int n = 0;
    while (x + n < LargeurEcran && EcranTampon[y * LargeurEcran + x + n] == couleur) ++n;
    return n;
}

}  // namespace

TEST_F(Portraits, BarresDeLaSection) {
    Section s;
    s.nom = "Gardes";
    s.typeSection = -1;
    Section__ajouterUnite(&s, creerUnite(0, 0, 250, 500, 100, 100, 5, 0, 0));
    Section__ajouterUnite(&s, creerUnite(0, 0, 250, 500, 0, 100, 5, 0, 0));
    std::fill(EcranTampon, EcranTampon + LargeurEcran * HauteurEcran, 0);
    Section__afficher(&s, 100, 50);
    EXPECT_EQ(Longueur(136, 54, 0x7C00), 12);   // health 500 / 1000
    EXPECT_EQ(Longueur(136, 57, 0x03E0), 12);   // mana 100 / 200
    EXPECT_EQ(Longueur(136, 60, 0x001F), 12);   // morale 10 / 20
    EXPECT_EQ(Pixel(135, 54), 0);
}

TEST_F(Portraits, RegimentVideEtLignesHorsEcran) {
    Regiment r;
    std::fill(EcranTampon, EcranTampon + LargeurEcran * HauteurEcran, 0);
    Regiment__afficher(&r, 10, 10);
    TracerLigneHorizontale(LargeurEcran - 3, 5, 10, 0xFFFF);
    TracerLigneHorizontale(-5, 6, 8, 0xFFFF);
    TracerLigneHorizontale(0, HauteurEcran, 8, 0xFFFF);
    TracerLigneHorizontale(0, 7, 0, 0xFFFF);
    int allumes = 0;
    for (int i = 0; i < LargeurEcran * HauteurEcran; ++i) allumes += EcranTampon[i] != 0;
    EXPECT_EQ(allumes, 3 + 3);
    EXPECT_EQ(Longueur(0, 6, 0xFFFF), 3);
}

namespace {

// The digits as a one-frame sprite: only the digit 0 shows, as a 2 x 2 blue square at its place.
class Chiffres : public FenetreJeu {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        FenetreJeu::SetUp();
        std::string liste = "//liste_des_objets.\n";
        for (int n = 0; n <= 645; ++n) liste += "#define OBJ_" + std::to_string(n) + " " + std::to_string(n) + " // bleu\n";
        arbre.Ecrire("ini/mv.ini", liste + "//.\n");
        arbre.Ecrire("sprite/bleu.spr", essai::FichierDirect(2, 2, BLEU));
        ASSERT_EQ(SprDll_Init(12, BLITTER_FORMAT_555, nullptr), 0);
        ASSERT_EQ(CreationDeLalIsteDesObjetsGfx(), 646);
        Ecran__Geometrie(LargeurEcran, HauteurEcran);
        std::fill(EcranTampon, EcranTampon + LargeurEcran * HauteurEcran, 0);
    }
    void TearDown() override {
        ObjetsGfx_Liberation();
        FenetreJeu::TearDown();
    }
    static constexpr uint16_t BLEU = essai::Rvb(0, 0, 31);
    // The columns of row y where a square starts.
    static std::vector<int> Carres(int y) {
        std::vector<int> x;
        for (int i = 0; i + 1 < LargeurEcran; ++i)
            if (Pixel(i, y) == BLEU && (i == 0 || Pixel(i - 1, y) != BLEU)) x.push_back(i);
        return x;
    }
};

}  // namespace

TEST_F(Chiffres, DepuisLaDroiteEtDepuisLaGauche) {
    AfficherNombre(100, 10, 0);          // one digit even for 0
    AfficherNombre(100, 20, 100);        // 0 at 95, 0 at 91, 1 at 87
    AfficherNombreGauche(100, 30, 100);  // three digits: ends at 112
    AfficherNombreGauche(100, 40, 0);    // one digit: ends at 104
    EXPECT_EQ(Carres(10), std::vector<int>{95});
    EXPECT_EQ(Carres(20), (std::vector<int>{91, 95}));
    EXPECT_EQ(Carres(30), (std::vector<int>{103, 107}));
    EXPECT_EQ(Carres(40), std::vector<int>{99});
}

// A row's experience stands inside the row, clear of the class sign and its frame: one digit beside
// the sign, at (x + 63, y + 14) right-aligned; a longer number ("3000") under them, on the count's
// row (y + 24), to the same right edge. (Only the zeros show here.)
TEST_F(Chiffres, LExperienceLongueSeRangeSousLeSigne) {
    Section neuve, aguerrie;
    Section__ajouterUnite(&neuve, creerUnite(0, 0, 10, 10, 0, 0, 5, 0, 0));
    Section__ajouterUnite(&aguerrie, creerUnite(0, 3000, 10, 10, 0, 0, 5, 0, 0));
    neuve.typeSection = aguerrie.typeSection = -1;
    Section__afficherPortrait(&neuve, 100, 10);
    Section__afficherPortrait(&aguerrie, 100, 60);
    EXPECT_EQ(Carres(24), std::vector<int>{158});
    EXPECT_EQ(Carres(34), std::vector<int>{});
    EXPECT_EQ(Carres(74), std::vector<int>{});
    EXPECT_EQ(Carres(84), (std::vector<int>{150, 154, 158}));
}

namespace {

// The sample game's catalogues, master list and sprites, in a 640 x 480 window.
class PortraitsExemple : public MenuEcran {
  protected:
    void SetUp() override {
        MenuEcran::SetUp();
        if (HasFatalFailure()) return;
        Variables__charger();
        ASSERT_GT(Maitres__Liste__Creation(), 0);
    }
    void TearDown() override {
        Catalogue__liberer();
        for (int i = 0; i < 5; ++i) CampParJoueur[i] = i == 2 ? 0 : i == 3 ? 2 : 1;
        MenuEcran::TearDown();
    }
    // The 32 x 32 pixels a drawing leaves from (0, 0) on a cleared screen.
    static std::vector<uint16_t> Carre(const std::function<void()>& dessin) {
        std::fill(EcranTampon, EcranTampon + LargeurEcran * HauteurEcran, uint16_t{0});
        dessin();
        std::vector<uint16_t> p;
        for (int y = 0; y < 32; ++y) p.insert(p.end(), EcranTampon + y * LargeurEcran, EcranTampon + y * LargeurEcran + 32);
        return p;
    }
};

}  // namespace

// Mended: the army screen's rows (and the formation screen's sections) showed grey placeholders
// for portraits, and the catalogues gave the soldier the fire sign, the archer the catapult's
// waves and the mage a sword. Every faction's units and sections show the bust of their own
// battle icon and the class sign the battle's portrait gives their master.
TEST_F(PortraitsExemple, ChaqueUniteMontreSonBusteEtSonSigne) {
    std::map<int32_t, int32_t> frames;   // master -> portrait frame, one frame each
    const auto verifier = [&](const std::string& quoi, int32_t maitre, int32_t frame, int32_t symbole) {
        SCOPED_TRACE(quoi);
        ASSERT_GE(maitre, 0);
        EXPECT_GT(frame, 0);
        const auto [i, nouveau] = frames.emplace(maitre, frame);
        EXPECT_EQ(i->second, frame);
        if (nouveau)
            for (const auto& [m, f] : frames) EXPECT_TRUE(m == maitre || f != frame) << m;
        const std::vector<uint16_t> buste = Carre([&] { Sprite__Affiche(646, 0, 0, frame); });
        // The icon is centred on its hot spot, 32 x 36: its middle 32 rows.
        const std::vector<uint16_t> icone = Carre([&] { Icone__Affichage(maitre, 16, 16); });
        EXPECT_GT(std::count_if(buste.begin(), buste.end(), [](uint16_t p) { return p != 0; }), 600);
        EXPECT_EQ(buste, icone);
        EXPECT_EQ(symbole, Portrait__SigneClasse(TableMaitres[static_cast<size_t>(maitre)]));
    };
    for (int camp = 0; camp < 5; ++camp) {
        CampParJoueur[1] = camp % 4;
        Catalogue__charger(camp == 4 ? 4 : 1);
        ASSERT_TRUE(Catalogue);
        for (int u = 0; u < Catalogue->nombreTypesUnites; ++u) {
            const TypeUnite& t = Catalogue->typesUnites[static_cast<size_t>(u)];
            verifier(std::to_string(camp) + " " + t.nom, t.numeroMaitre, t.frame, t.symbole);
        }
        for (int s = 0; s < Catalogue->nombreTypesSections; ++s) {
            const TypeSection& t = Catalogue->typesSections[static_cast<size_t>(s)];
            verifier(std::to_string(camp) + " " + t.nom, t.numeroMaitre, t.frame, t.symbole);
        }
    }
    EXPECT_EQ(frames.size(), 13u);   // the hero and each faction's three
}
