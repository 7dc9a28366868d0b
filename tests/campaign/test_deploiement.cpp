#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <memory>

#include "campaign/armee_fichiers.h"
#include "campaign/chargement_armees.h"

#include "campaign/campagne.h"
#include "campaign/deploiement.h"
#include "campaign/region.h"
#include "catalogue_fixture.h"
#include "world/groupes.h"
#include "world/monde_fixture.h"

namespace {

// A world whose masters are the catalogue's: the hero, the soldier, the archer, the two sections
// and a dragon; the Empire's catalogue loaded over it.
class Deploiement : public Monde {
  protected:
    void SetUp() override {
        Monde::SetUp();
        for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante = 0;
        NiveauSoldat = NiveauChateau = 1;
        CampParJoueur[0] = 0;
        MondeAvec({{"-", ""},
                   {"heros", FicheMaitre()},
                   {"soldat", FicheMaitre()},
                   {"archer", FicheMaitre("HUMAIN", "2")},
                   {"sect_soldats", FicheMaitre()},
                   {"sect_archers", FicheMaitre()},
                   {"dragon", FicheMaitre("DRAGON", "1")}});
        std::string liste = arbre.Lire("ini/mv.ini");
        for (auto [avant, apres] : {std::pair{"M_1 1", "EMPIRE___HEROS 1"}, {"M_2 2", "EMPIRE___SOLDAT 2"},
                                    {"M_3 3", "EMPIRE___ARCHER 3"}, {"M_4 4", "SECTION_SOLDATS 4"},
                                    {"M_5 5", "SECTION_ARCHERS 5"}, {"M_6 6", "DRAGON 6"}})
            liste = Remplacer(liste, avant, apres);
        arbre.Ecrire("ini/mv.ini", liste);
        std::string catalogue = CATALOGUE_EMPIRE;
        catalogue = Remplacer(catalogue, "[UNITES] 3", "[UNITES] 4");
        catalogue = Remplacer(catalogue, "[SECTIONS]", "\"Dragon\" \"DRAGON\" \"\" 1 1 0 1 1\n[SECTIONS]");
        arbre.Ecrire("sections/Empire.txt", catalogue);
        arbre.Ecrire("sections/sect_soldats.sct", SCT_SOLDATS);
        arbre.Ecrire("sections/sect_archers.sct", SCT_ARCHERS);
        Catalogue__charger(0);
        EtapeCampagne = VerificationArmee = MissionSpecialeEnCours = ZoneBatimentsPresente = 0;
    }
    void TearDown() override {
        Catalogue__liberer();
        CampParJoueur[0] = 1;
        NiveauChateau = 0;
        Monde::TearDown();
    }
    // A regiment of n soldier sections (castle level 1: hero and two soldiers in a 2 x 2 layout).
    static Regiment* Soldats(int n, int id, int experience = 0) {
        ListeExtensible<Section> l;
        for (int i = 0; i < n; ++i) {
            Section* s = creerSection("Section " + std::to_string(i), 0, 1, nullptr);
            Section__ajouterUnite(s, creerUnite(1, experience, 1, 1, 0, 0, 1, 0, 0));
            Section__ajouterUnite(s, creerUnite(0, experience, 1, 1, 0, 0, 1, 0, 0));
            Section__ajouterUnite(s, creerUnite(1, experience, 1, 1, 0, 0, 1, 0, 0));
            l.ajouter(s);
        }
        return creerRegiment("R", id, &l);
    }
    static std::vector<int> GroupesDe(int id) {
        std::vector<int> g;
        for (const NoeudEntier* n = ListeGroupesActifs; n && n->suivant; n = n->suivant)
            if (TableGroupes[n->valeur].groupeCible == id) g.push_back(n->valeur);
        return g;
    }
};

}  // namespace

TEST_F(Deploiement, TroisSectionsDepuisLeCoin) {
    Regiment* r = Soldats(3, 4);
    ASSERT_EQ(Regiment__poserSurCarte(r, 3, 0), 0);
    const std::vector<int> groupes = GroupesDe(4);
    ASSERT_EQ(groupes.size(), 3u);
    for (int gi : groupes) {
        const Groupe& g = TableGroupes[gi];
        EXPECT_EQ(g.codeSection, 4);
        EXPECT_EQ(g.niveauSection, 1);
        EXPECT_NE(g.nom, nullptr);
        EXPECT_EQ(g.colonnes, 2);
        EXPECT_EQ(g.lignes, 2);
        ASSERT_EQ(g.nbMembres, 3);
        // Layout: hero soldier / soldier -, so the members stand at (+1,0), (0,0), (0,+1) from the first soldier.
        const Objet& premier = TableObjets[g.membres[0]];
        const Objet& heros = TableObjets[g.membres[1]];
        const Objet& second = TableObjets[g.membres[2]];
        EXPECT_EQ(premier.typeMaitre, 2);
        EXPECT_EQ(heros.typeMaitre, 1);
        EXPECT_EQ(heros.x + 1, premier.x);
        EXPECT_EQ(heros.y, premier.y);
        EXPECT_EQ(second.x, heros.x);
        EXPECT_EQ(second.y, heros.y + 1);
        EXPECT_GE(heros.x, 3);
        EXPECT_GE(heros.y, 3);
        EXPECT_LT(heros.x + heros.y, 20);   // near the corner
        EXPECT_EQ(heros.direction, 3);
    }
    delete r;
}

TEST_F(Deploiement, ChaqueCoteEtCoteBloque) {
    for (int direction : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        Regiment* r = Soldats(1, 10 + direction);
        ASSERT_EQ(Regiment__poserSurCarte(r, direction, 1), 0) << direction;
        const std::vector<int> g = GroupesDe(10 + direction);
        ASSERT_EQ(g.size(), 1u);
        const Objet& o = TableObjets[TableGroupes[g[0]].membres[0]];
        const AncreEntree a = Deploiement__ancre(direction);
        EXPECT_LT(std::abs(o.x - a.x) + std::abs(o.y - a.y), 16) << direction;
        EXPECT_EQ(o.direction, direction % 8);
        delete r;
    }
    EXPECT_EQ(Deploiement__ancre(9).x, 0);
    // Everything taken: nothing is placed.
    for (int i = 0; i < TAILLE_UNIVERS * TAILLE_UNIVERS; ++i) GrilleUnites[i] = 1;
    Regiment* r = Soldats(2, 30);
    EXPECT_EQ(Regiment__poserSurCarte(r, 0, 0), -1);
    EXPECT_TRUE(GroupesDe(30).empty());
    // A free corner with room for one section: the first is placed, the second reported.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 7; ++x) GrilleUnites[x + TAILLE_UNIVERS * y] = 0;
    EXPECT_EQ(Regiment__poserSurCarte(r, 3, 0), -1);
    EXPECT_EQ(GroupesDe(30).size(), 1u);
    delete r;
}

TEST_F(Deploiement, ZoneDesBatimentsEtCasesPrises) {
    ZoneBatimentsPresente = 1;
    ZoneBatimentsX = ZoneBatimentsY = 0;
    ZoneBatimentsLargeur = ZoneBatimentsHauteur = 20;
    Regiment* r = Soldats(1, 1);
    ASSERT_EQ(Regiment__poserSurCarte(r, 3, 0), 0);
    const Objet& o = TableObjets[TableGroupes[GroupesDe(1)[0]].membres[0]];
    EXPECT_TRUE(o.x - 1 >= 20 || o.y - 1 >= 20);
    delete r;
    ZoneBatimentsPresente = 0;
    // A unit on a taken cell.
    for (int i = 0; i < TAILLE_UNIVERS * TAILLE_UNIVERS; ++i) GrilleUnites[i] = 1;
    Section s;
    s.typeSection = 0;
    s.niveauChateau = 1;
    EXPECT_EQ(Section__essayerPoser(&s, 10, 10), 1);   // no unit
    Section__ajouterUnite(&s, creerUniteNeuve(1));
    EXPECT_EQ(Section__essayerPoser(&s, 10, 10), 0);
}

TEST_F(Deploiement, NiveauxDesObjets) {
    struct Cas {
        int camp, chateau, etape, verification, experienceUnite, niveau, experience;
    } cas[] = {
        {0, 1, 0, 0, 2500, 3, 2498}, {0, 3, 0, 0, 0, 3, 3000}, {0, 2, 0, 0, 0, 2, 2000}, {0, 2, 0, 0, 5000, 6, 4995},
        {1, 1, 2, 0, 9000, 3, 3000}, {1, 1, 2, 1, 9000, 1, 1000},
    };
    int id = 100;
    for (const Cas& c : cas) {
        NiveauChateau = c.chateau;
        EtapeCampagne = c.etape;
        VerificationArmee = c.verification;
        Regiment* r = Soldats(1, id, c.experienceUnite);
        ASSERT_EQ(Regiment__poserSurCarte(r, 8, c.camp), 0);
        const Objet& o = TableObjets[TableGroupes[GroupesDe(id)[0]].membres[0]];
        EXPECT_EQ(o.niveau, c.niveau) << c.experienceUnite;
        EXPECT_EQ(o.experience, c.experience) << c.experienceUnite;
        EXPECT_EQ(o.pointsDeVie, o.pointsDeVieMaximum);
        delete r;
        ++id;
    }
}

TEST_F(Deploiement, RetourDepuisLaCarte) {
    Regiment* r = Soldats(2, 5, 1200);
    ASSERT_EQ(Regiment__poserSurCarte(r, 0, 0), 0);
    delete r;
    Regiment* autre = Soldats(1, 6);
    ASSERT_EQ(Regiment__poserSurCarte(autre, 4, 0), 0);
    delete autre;
    const int g = GroupesDe(5)[0];
    TableObjets[TableGroupes[g].membres[2]].armee = 1;   // gone over to the other side
    TableObjets[TableGroupes[g].membres[0]].pointsDeVie = 77;
    Regiment* retour = Regiment__depuisCarte("Retour", 0, 5);
    ASSERT_EQ(retour->sections.nombre, 2);
    EXPECT_EQ(retour->id, 5);
    EXPECT_EQ(retour->nom, "Retour");
    EXPECT_EQ(retour->nbUnites, 5);
    const Section* s = retour->sections[0];   // the newest group first
    EXPECT_EQ(s->typeSection, 0);
    EXPECT_EQ(s->niveauChateau, 1);
    EXPECT_EQ(s->nom, "Section 1");
    EXPECT_EQ(s->unites.nombre, 2);
    // A wounded unit comes back wounded: its health is what it has left, its ceiling stays its own
    // (it was once written back with its health as its ceiling too).
    const Objet& blesse = TableObjets[TableGroupes[g].membres[0]];
    ASSERT_GT(blesse.pointsDeVieMaximum, 77);
    EXPECT_EQ(s->unites[0]->sante, 77);
    EXPECT_EQ(s->unites[0]->santeMaximum, blesse.pointsDeVieMaximum);
    EXPECT_EQ(s->unites[1]->sante, s->unites[1]->santeMaximum);
    EXPECT_EQ(s->unites[0]->experience, 1199);
    delete retour;
}

// The fallen are not carried back: a unit at 0 hit points or below, dying or dead, gives no unit,
// and a group whose members are all dying gives no section; a unit carried back has a health of at
// least 1 and never above its ceiling.
TEST_F(Deploiement, LesTombesNeRentrentPasDeLaBataille) {
    Regiment* r = Soldats(2, 5);
    ASSERT_EQ(Regiment__poserSurCarte(r, 0, 0), 0);
    delete r;
    const std::vector<int> g = GroupesDe(5);
    ASSERT_EQ(g.size(), 2u);
    int soldats = 0;
    for (int i = 0; i < TableGroupes[g[0]].nbMembres; ++i) {
        Objet& o = TableObjets[TableGroupes[g[0]].membres[i]];
        if (o.typeMaitre == 1) {   // the hero, killed: his death plays, his last hit left him at -84
            o.pointsDeVie = -84;
            o.ordreSecondaire = 3;
        } else if (soldats++ == 0) {   // drained to 0, dying
            o.pointsDeVie = 0;
            o.ordreSecondaire = 3;
        } else {   // healed past his ceiling
            o.pointsDeVie = o.pointsDeVieMaximum + 50;
        }
    }
    for (int i = 0; i < TableGroupes[g[1]].nbMembres; ++i) {
        Objet& o = TableObjets[TableGroupes[g[1]].membres[i]];
        o.pointsDeVie = 0;
        o.ordreSecondaire = 3;
    }
    std::unique_ptr<Regiment> retour(Regiment__depuisCarte("Retour", 0, 5));
    ASSERT_EQ(retour->sections.nombre, 1);
    EXPECT_EQ(retour->nbUnites, 1);
    const Unite& u = *retour->sections[0]->unites[0];
    EXPECT_EQ(u.typeUnite, 1);
    EXPECT_EQ(u.sante, TableObjets[TableGroupes[g[0]].membres[0]].pointsDeVieMaximum);
    EXPECT_EQ(u.santeMaximum, u.sante);
    EXPECT_GE(u.sante, 1);
    EXPECT_LE(u.sante, u.santeMaximum);
}

namespace {

class Chargements : public Deploiement {
  protected:
    void SetUp() override {
        Deploiement::SetUp();
        Armee__viderRegimentsCharges();
        RestrictionsCatalogue = 1;
    }
    // Writes a regiment of n soldier sections to a game path under the tree.
    void EcrireRegiment(const std::string& relatif, int n, const char* nom) {
        if (!Catalogue) Catalogue__charger(0);
        std::unique_ptr<Regiment> r(Soldats(n, 0, 1500));
        r->nom = nom;
        arbre.Ecrire(relatif, "");
        FILE* f = std::fopen((arbre.Racine() / relatif).c_str(), "w");
        Regiment__sauvegarder(r.get(), f);
        std::fclose(f);
    }
};

}  // namespace

TEST_F(Chargements, RegimentsDuJoueurChargesPuisRecopies) {
    EcrireRegiment("tmp/Joueur0/regiment2.txt", 2, "Deuxième");
    EcrireRegiment("tmp/Joueur0/regiment3.txt", 1, "Troisième");
    EcrireRegiment("tmp/Joueur0/regiment4.txt", 1, "Resté au camp");
    const std::string reste = arbre.Lire("tmp/Joueur0/regiment4.txt");
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 2, 0), 0);
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 3, 4), 0);
    EXPECT_EQ(NombreRegimentsCharges, 2);
    EXPECT_EQ(Armee__regimentDejaCharge(3), 1);
    EXPECT_EQ(Armee__regimentDejaCharge(4), 0);
    EXPECT_EQ(DeploiementEnCours, 0);
    const std::vector<int> groupes = GroupesDe(2);
    ASSERT_EQ(groupes.size(), 2u);
    EXPECT_EQ(TableGroupes[groupes[0]].cibleDeploiement, 1);
    // One member of the newest section changes sides, another is wounded; regiment 3 is wiped out.
    TableObjets[TableGroupes[groupes[0]].membres[1]].armee = 1;
    Objet& blesse = TableObjets[TableGroupes[groupes[0]].membres[0]];
    blesse.pointsDeVie = blesse.pointsDeVieMaximum - 15;
    const int32_t survivants[MAX_REGIMENTS] = {0, 0, 1, 0, 0};
    Armee__copierRegimentTmp(0, survivants);
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment3.txt"), "Regiment__mort 1\n");
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment4.txt"), reste);
    Catalogue__charger(0);
    FILE* f = std::fopen((arbre.Racine() / "tmp/Joueur0/regiment2.txt").c_str(), "r");
    std::unique_ptr<Regiment> r(chargerRegiment(f));
    std::fclose(f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nom, "Deuxième");
    EXPECT_EQ(r->id, 2);
    EXPECT_EQ(r->sections.nombre, 2);
    EXPECT_EQ(r->nbUnites, 5);
    EXPECT_EQ(r->sections[1]->unites[0]->experience, 1499);
    // The wounded unit is written with its health left and its own ceiling.
    int blesses = 0;
    for (const Section* s : r->sections)
        for (const Unite* u : s->unites) {
            if (u->sante == u->santeMaximum) continue;
            ++blesses;
            EXPECT_EQ(u->sante, blesse.pointsDeVieMaximum - 15);
            EXPECT_EQ(u->santeMaximum, blesse.pointsDeVieMaximum);
        }
    EXPECT_EQ(blesses, 1);
}

// The battle's regiments are written back as one set: a rename failing at the second file leaves
// both files as they were before the battle.
TEST_F(Chargements, LaRecopieApresBatailleEstEntiereOuNulle) {
    EcrireRegiment("tmp/Joueur0/regiment2.txt", 2, "Deuxième");
    EcrireRegiment("tmp/Joueur0/regiment3.txt", 1, "Troisième");
    const std::string deux = arbre.Lire("tmp/Joueur0/regiment2.txt"), trois = arbre.Lire("tmp/Joueur0/regiment3.txt");
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 2, 0), 0);
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 3, 4), 0);
    static int renommages;
    renommages = 0;
    EcritureSure__avantRenommage = [](const char*) { return ++renommages < 2; };
    const int32_t survivants[MAX_REGIMENTS] = {0, 0, 1, 0, 0};   // regiment 3 wiped out
    testing::internal::CaptureStderr();
    Armee__copierRegimentTmp(0, survivants);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Impossible de cr"), std::string::npos);
    EcritureSure__avantRenommage = nullptr;
    EXPECT_EQ(renommages, 2);
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment2.txt"), deux);
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment3.txt"), trois);
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/regiment2.txt.old"));
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/regiment3.txt.tmp"));
}

// A link planted in the place of a write-back's temporary or set-aside file, or of the working
// folder itself: the regiments' files outside stay byte for byte. Links in the files' places are
// replaced; a working folder that is a link takes no write, and the failure is reported.
TEST_F(Chargements, LaRecopieNePasseParAucunLien) {
    namespace fs = std::filesystem;
    DossierTemporaire dehors;
    dehors.Ecrire("f", "dehors");
    const int32_t survivants[MAX_REGIMENTS] = {0, 0, 1, 1, 0};
    for (const bool dossierLie : {false, true}) {
        SCOPED_TRACE(dossierLie ? "working folder linked" : "temporary files linked");
        Armee__viderRegimentsCharges();
        EcrireRegiment("tmp/Joueur0/regiment2.txt", 2, "Deuxième");
        EcrireRegiment("tmp/Joueur0/regiment3.txt", 1, "Troisième");
        ASSERT_EQ(Armee__chargerRegimentJoueur(0, 2, 0), 0);
        ASSERT_EQ(Armee__chargerRegimentJoueur(0, 3, 4), 0);
        const fs::path travail = arbre.Racine() / "tmp/Joueur0";
        if (dossierLie) {
            fs::copy(travail, dehors.Racine() / "Joueur0", fs::copy_options::recursive);
            fs::remove_all(travail);
            fs::create_directory_symlink(dehors.Racine() / "Joueur0", travail);
        } else {
            for (const char* nom : {"regiment2.txt.tmp", "regiment2.txt.old", "regiment3.txt.tmp", "regiment3.txt.old"})
                fs::create_symlink(dehors.Racine() / "f", travail / nom);
        }
        const auto avantDossier = ContenuDossier(dehors.Racine());
        testing::internal::CaptureStderr();
        Armee__copierRegimentTmp(0, survivants);
        const std::string rapport = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ContenuDossier(dehors.Racine()), avantDossier);
        if (dossierLie) {
            EXPECT_NE(rapport.find("Impossible de cr"), std::string::npos) << rapport;
            fs::remove(travail);
            fs::create_directories(travail);
        } else {
            EXPECT_EQ(rapport, "");
            EXPECT_NE(arbre.Lire("tmp/Joueur0/regiment2.txt").find("Regiment__nom =Deuxième"), std::string::npos);
            for (const auto& e : fs::directory_iterator(travail)) EXPECT_FALSE(e.is_symlink()) << e.path();
        }
    }
    EXPECT_EQ(LireFichier(dehors.Racine() / "f"), "dehors");
}

TEST_F(Chargements, SectionsSansPlaceGardees) {
    EcrireRegiment("tmp/Joueur0/regiment1.txt", 2, "Serré");
    for (int i = 0; i < TAILLE_UNIVERS * TAILLE_UNIVERS; ++i) GrilleUnites[i] = 1;
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 7; ++x) GrilleUnites[x + TAILLE_UNIVERS * y] = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Armee__chargerRegimentJoueur(0, 1, 3), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(GroupesDe(1).size(), 1u);
    const int32_t survivants[MAX_REGIMENTS] = {0, 1};
    Armee__copierRegimentTmp(0, survivants);
    Catalogue__charger(0);
    FILE* f = std::fopen((arbre.Racine() / "tmp/Joueur0/regiment1.txt").c_str(), "r");
    std::unique_ptr<Regiment> r(chargerRegiment(f));
    std::fclose(f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sections.nombre, 2);
    EXPECT_EQ(r->nbUnites, 6);
}

TEST_F(Chargements, EnnemisEtEscarmouche) {
    arbre.Ecrire("Armees/Regimentsnmi/mort.txt", "Regiment__mort 1\n");
    EXPECT_EQ(Armee__chargerEnnemi(1, "..\\Armees\\Regimentsnmi\\mort.txt", 4, 0), -1);
    EXPECT_EQ(RestrictionsCatalogue, 1);
    EcrireRegiment("Armees/Regimentsnmi/nmi7.txt", 1, "Pillards");
    EXPECT_EQ(Armee__chargerEnnemi(1, "..\\Armees\\Regimentsnmi\\nmi7.txt", 4, 0), 0);
    EXPECT_EQ(GroupesDe(0).size(), 1u);
    EXPECT_EQ(TableObjets[TableGroupes[GroupesDe(0)[0]].membres[0]].armee, 1);
    EXPECT_FALSE(Catalogue);
    EcrireRegiment("Armees/Escarmouche/Empire/Essai/regiment0.txt", 1, "Essai");
    EXPECT_EQ(Armee__chargerFichier(0, "..\\Armees\\Escarmouche\\Empire\\Essai\\regiment0.txt", 2, 2), 0);
    testing::internal::CaptureStderr();
    try {
        Armee__chargerEnnemi(1, "..\\Armees\\Regimentsnmi\\absent.txt", 4, 0);
        ADD_FAILURE();
    } catch (const FinProgramme&) {
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Rapport(), "Erreur: fichier nmi ..\\Armees\\Regimentsnmi\\absent.txt non trouvé");
}

// Mended: a unit its layout has no cell of its type left for sat the battle out, and came back
// alive however the battle went (a leaderless section of 6 soldiers fielded 5, and its regiment,
// wiped out, was written back with the sixth at full health). It stands in a cell no unit took,
// else in the rows below the layout: a leaderless section of six soldiers on the 2 x 2 layout
// "hero soldier / soldier -" has two in their cells, two in the hero's and the empty cell, two in a
// third row; wiped out, its regiment is written back dead.
TEST_F(Chargements, ChaqueUniteDuFichierVaALaBataille) {
    std::unique_ptr<Regiment> six(creerRegiment("Six", 0, nullptr));
    Section* s = creerSection("Soldats", 0, 1, nullptr);
    for (int i = 0; i < 6; ++i) Section__ajouterUnite(s, creerUnite(1, 100 * i, 1, 1, 0, 0, 1, 0, 0));
    Regiment__ajouterSection(six.get(), s);
    arbre.Ecrire("tmp/Joueur0/regiment5.txt", "");
    FILE* f = std::fopen((arbre.Racine() / "tmp/Joueur0/regiment5.txt").c_str(), "w");
    Regiment__sauvegarder(six.get(), f);
    std::fclose(f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Armee__chargerRegimentJoueur(0, 5, 8), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(GroupesDe(5).size(), 1u);
    const Groupe& g = TableGroupes[GroupesDe(5)[0]];
    ASSERT_EQ(g.nbMembres, 6);
    EXPECT_EQ(g.colonnes, 2);
    EXPECT_EQ(g.lignes, 3);
    const Objet& premier = TableObjets[g.membres[0]];   // in the first soldier's cell, (1, 0)
    const int x0 = premier.x - 1, y0 = premier.y;
    const int cellules[6][2] = {{1, 0}, {0, 1}, {0, 0}, {1, 1}, {0, 2}, {1, 2}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TableObjets[g.membres[i]].x - x0, cellules[i][0]) << i;
        EXPECT_EQ(TableObjets[g.membres[i]].y - y0, cellules[i][1]) << i;
    }
    for (int i = 0; i < g.nbMembres; ++i) {
        Objet& o = TableObjets[g.membres[i]];
        o.pointsDeVie = -84;
        o.ordreSecondaire = 3;
    }
    RegionMajListeRegiments();
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment5.txt"), "Regiment__mort 1\n");
}

// A lost battle: the hero and his section fall (their deaths still playing when the battle is
// decided), the other regiment's men all die. The army file holds neither the hero nor his
// section, the other regiment is dead, and the next battle brings no hero.
TEST_F(Chargements, UnHerosTombeNeRevientPasALaBatailleSuivante) {
    EcrireRegiment("tmp/Joueur0/regiment2.txt", 2, "Deuxième");
    EcrireRegiment("tmp/Joueur0/regiment3.txt", 1, "Troisième");
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 2, 0), 0);
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 3, 4), 0);
    const auto mourir = [](int groupe, bool tous) {
        for (int i = 0; i < TableGroupes[groupe].nbMembres; ++i) {
            Objet& o = TableObjets[TableGroupes[groupe].membres[i]];
            if (!tous && o.typeMaitre != 1) continue;
            o.pointsDeVie = -84;
            o.ordreSecondaire = 3;
        }
    };
    const std::vector<int> deux = GroupesDe(2);
    ASSERT_EQ(deux.size(), 2u);
    mourir(deux[0], true);
    mourir(deux[1], false);   // only the hero of the other section
    for (int g : GroupesDe(3)) mourir(g, true);
    RegionMajListeRegiments();
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment3.txt"), "Regiment__mort 1\n");
    const std::string fichier = arbre.Lire("tmp/Joueur0/regiment2.txt");
    Catalogue__charger(0);
    FILE* f = std::fopen((arbre.Racine() / "tmp/Joueur0/regiment2.txt").c_str(), "r");
    std::unique_ptr<Regiment> r(chargerRegiment(f));
    std::fclose(f);
    ASSERT_TRUE(r) << fichier;
    ASSERT_EQ(r->sections.nombre, 1) << fichier;
    EXPECT_EQ(r->nbUnites, 2) << fichier;
    for (const Unite* u : r->sections[0]->unites) {
        EXPECT_EQ(u->typeUnite, 1) << fichier;
        EXPECT_GE(u->sante, 1);
        EXPECT_LE(u->sante, u->santeMaximum);
    }
    EXPECT_EQ(Regiment__leader(r.get()), nullptr);

    // The next battle: the regiment read again, its two soldiers and no hero.
    Univers__AlloueGrilles();
    ObjetsGroupes__Initialisation();
    Armee__viderRegimentsCharges();
    ASSERT_EQ(Armee__chargerRegimentJoueur(0, 2, 0), 0);
    int soldats = 0, heros = 0;
    for (const NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        soldats += TableObjets[n->valeur].typeMaitre == 2;
        heros += TableObjets[n->valeur].typeMaitre == 1;
    }
    EXPECT_EQ(soldats, 2);
    EXPECT_EQ(heros, 0);
}
