// The animation event files of the masters: reading into the event tables, writing back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "arbre_temporaire.h"
#include "editors/evenements.h"
#include "foundation/ecran_fixture.h"   // FinProgramme
#include "platform/plateforme.h"
#include "scene/particules_effets.h"
#include "world/maitres.h"

namespace {

namespace fs = std::filesystem;

// Index into TableMaitres used by every helper and test; the mv.ini written in SetUp defines M_3
// as 3 inside the master list, which saving requires.
constexpr int N = 3;   // the master under test

// Frame f of position p of animation a of the master under test.
EvenementsImage& Image(int a, int p, int f) { return TableMaitres[N].evenements->animations[a][p][f]; }

// The same, null when the table has no such frame.
const EvenementsImage* ImageLue(int a, int p, int f) {
    // Each level is checked before indexing, because a "-" animation or position leaves its
    // pointer null; the frame index itself is not checked, so f must be within the animation's
    // frame count.
    const TableEvenements* t = TableMaitres[N].evenements;
    if (t == nullptr || t->animations[a] == nullptr || t->animations[a][p] == nullptr) return nullptr;
    return &t->animations[a][p][f];
}

// Counts the nodes reached by following suivant from e, so a null list gives 0; it serves both
// visual and concrete event lists.
template <typename E>
int Longueur(const E* e) {
    int n = 0;
    for (; e; e = e->suivant) ++n;
    return n;
}

// TableMaitres[N] and ListeEffets are globals shared by every test, so SetUp builds them and
// TearDown frees them each time.
class Evenements : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;

    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        // Any program exit asked for by the code under test becomes a FinProgramme exception, so a
        // fatal path fails the test instead of ending the test process.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        // Only these three effect names resolve; a visual event naming any other, such as fantome
        // further down, is reported and left out.
        for (const char* nom : {"feu", "sang", "benediction"}) {
            // The node returned by Effet_NouveauNoeud is stored as the new ListeEffets and then
            // given its name and particle effect.
            ListeEffets = Effet_NouveauNoeud(ListeEffets);
            std::snprintf(ListeEffets->nomEffet, sizeof ListeEffets->nomEffet, "%s", nom);
            ListeEffets->effet = new EffetParticule{};
        }
        // Two animations of 2 directions x 3 frames, one of none, the others 1 x 1.
        Dimensions({{1, 1}});
        // The master list lies between the "liste_des_objets_maîtres." line and the "//." line;
        // MaitreAbsentDeLaListeSauvegardeRefusee moves M_3 after "//." to make saving fail.
        arbre.Ecrire("ini/mv.ini", "//liste_des_objets_maîtres.\r\n#define M_2 2 // autre\r\n#define M_3 3 // essai\r\n//.\r\n");
    }
    void TearDown() override {
        // Frees what SetUp and the loads made, so the next test starts with no event table, no
        // dimension array and no effects.
        AnimationLibererEvenements(N);
        delete[] TableMaitres[N].animations;
        TableMaitres[N].animations = nullptr;
        Effets_Liberation();
    }

    // Every animation with the given (directions, images), the first ones as listed; animation 1
    // has 2 x 3 and animation 2 none, unless listed.
    void Dimensions(std::vector<std::pair<int, int>> premieres) {
        delete[] TableMaitres[N].animations;
        // Every animation is first set to one image in one direction, then the defaults and the
        // listed entries override it.
        auto* anims = new AnimationInfo[NOMBRE_ANIMATIONS]();
        for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) anims[a] = {1, 1};
        // AnimationInfo takes images first and directions second: {3, 2} is 3 frames in each of 2
        // directions, which is why the loop below swaps each listed pair.
        anims[1] = {3, 2};
        // -1 directions marks an animation with none; the loader leaves its entry null and the
        // writer gives it a lone "-".
        anims[2] = {-1, -1};
        for (size_t a = 0; a < premieres.size(); ++a)
            anims[a] = {premieres[a].second, premieres[a].first};
        TableMaitres[N].animations = anims;
    }

    // The cfg goes next to the .txt name handed to the loader, which reads essai.cfg from it, as
    // the reports' "(..\\maitres\\essai.cfg)" show.
    void Charger(const std::string& cfg) {
        arbre.Ecrire("maitres/essai.cfg", cfg);
        AnimationChargerEvenements(N, "..\\maitres\\essai.txt");
        // A failing ASSERT here returns only from Charger; the calling test carries on.
        ASSERT_NE(TableMaitres[N].evenements, nullptr);
    }
    // Load and save reports are written to Erreur.txt at the tree's root.
    std::string Rapport() const { return arbre.Lire("Erreur.txt"); }
};

// The layout of a file for the dimensions of the fixture, with each frame's two lines given:
// animation 1's six frames (position by position), then one frame for each other animation but 2.
std::string Fichier(const std::vector<std::string>& anim1, const std::vector<std::string>& autres = {}) {
    // Each frame is two lines, visual events then concrete events, each a list ended by "//" or a
    // lone "-" for none.
    std::string s;
    size_t k = 0;
    for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) {
        s += " Anime " + std::to_string(a) + "\n";
        // Animation 2 has -1 directions in the fixture, so it gets no Position block, only "-".
        if (a == 2) {
            s += "-\n";
        } else if (a == 1) {
            for (int p = 0; p < 2; ++p) {
                s += " Position " + std::to_string(p) + "\n";
                for (int f = 0; f < 3; ++f) {
                    s += " Frame " + std::to_string(f) + "\n";
                    // Frames are numbered position by position: position 1, frame 2 is entry 1 * 3
                    // + 2 = 5, the sixth of anim1.
                    size_t i = static_cast<size_t>(p * 3 + f);
                    // Entries past the end of anim1 give empty frames, so Fichier({}) is a file
                    // with no events at all.
                    s += i < anim1.size() ? anim1[i] : "-\n-\n";
                }
            }
        } else {
            s += " Position 0\n Frame 0\n";
            // k counts only the animations other than 1 and 2, so autres[0] is animation 0,
            // autres[1] animation 3 and autres[2] animation 4.
            s += k < autres.size() ? autres[k] : "-\n-\n";
            ++k;
        }
    }
    return s;
}

TEST_F(Evenements, SansFichierUneTableVideALaMesureDesAnimations) {
    // No cfg is written here, yet the loader still builds a table shaped by the dimensions, with
    // empty frames and no report.
    AnimationChargerEvenements(N, "..\\maitres\\essai.txt");
    const TableEvenements* t = TableMaitres[N].evenements;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->animations[2], nullptr);   // -1 directions
    for (int p = 0; p < 2; ++p)
        for (int f = 0; f < 3; ++f) {
            ASSERT_NE(t->animations[1][p], nullptr);
            EXPECT_EQ(Image(1, p, f).visuels, nullptr);
            EXPECT_EQ(Image(1, p, f).concrets, nullptr);
        }
    EXPECT_FALSE(arbre.Existe("Erreur.txt"));
}

TEST_F(Evenements, LectureDesDeuxListes) {
    // A visual event is seven fields: name, marker, X and Y offsets, X and Y directions, plan; a
    // concrete event is a kind and its cell, with four sounds before the cell for kind 8.
    Charger(Fichier({"-\n-\n",
                     " feu 7 -3 4 1 -1 0 sang 0 5 6 0 0 2 //\n-\n",
                     "-\n 6 1 0 8 11 12 13 14 -1 2 0 0 0 //\n"}));
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
    // Two visual events in their order, no concrete one.
    const EvenementVisuel* v = Image(1, 0, 1).visuels;
    ASSERT_EQ(Longueur(v), 2);
    EXPECT_STREQ(v->nom, "feu");
    EXPECT_EQ(v->marqueur, 7);
    EXPECT_EQ(v->ecartX, -3);
    EXPECT_EQ(v->ecartY, 4);
    EXPECT_EQ(v->directionX, 1);
    EXPECT_EQ(v->directionY, -1);
    EXPECT_EQ(v->plan, 0);
    EXPECT_NE(v->effet, nullptr);
    EXPECT_EQ(v->precedent, nullptr);
    EXPECT_STREQ(v->suivant->nom, "sang");
    EXPECT_EQ(v->suivant->plan, 2);
    EXPECT_EQ(v->suivant->precedent, v);
    EXPECT_EQ(Image(1, 0, 1).concrets, nullptr);
    // Kind 8 takes four sounds, the others only their cell.
    const EvenementConcret* c = Image(1, 0, 2).concrets;
    // "6 1 0 | 8 11 12 13 14 -1 2 | 0 0 0" splits into three events of 3, 7 and 3 numbers.
    ASSERT_EQ(Longueur(c), 3);
    EXPECT_EQ(c->type, 6);
    EXPECT_EQ(c->caseX, 1);
    EXPECT_EQ(c->caseY, 0);
    c = c->suivant;
    EXPECT_EQ(c->type, 8);
    EXPECT_EQ(c->sons[0], 11);
    EXPECT_EQ(c->sons[3], 14);
    EXPECT_EQ(c->caseX, -1);
    EXPECT_EQ(c->caseY, 2);
    EXPECT_EQ(c->suivant->type, 0);
    EXPECT_EQ(TableMaitres[N].evenements->animations[2], nullptr);
}

TEST_F(Evenements, AnimationEtPositionSansEvenementsRestentNulles) {
    // Animation 0 written as "-", the first position of animation 1 as "-", header numbers out of the
    // animation's range: the first such number said, the file still read by the headers' places.
    std::string s = Fichier({"-\n-\n", "-\n-\n", "-\n-\n", "-\n-\n", "-\n-\n", "-\n 5 0 1 //\n"});
    // Animation 0's only position becomes "-", so that animation is left null.
    s.replace(s.find(" Position 0\n Frame 0\n-\n-\n"), std::strlen(" Position 0\n Frame 0\n-\n-\n"), "-\n");
    auto p = s.find(" Position 0\n Frame 0\n-\n-\n Frame 1");
    // Animation 1's position 0, frames and all, becomes an out-of-range header followed by "-",
    // which leaves that position null.
    s.replace(p, s.find(" Position 1") - p, " Position 99\n-\n");
    // Nine characters is exactly " Frame 2\n" of position 1; -4 is a second out-of-range number,
    // not reported because only the first is.
    s.replace(s.find(" Frame 2\n-\n 5"), 9, " Frame -4\n");
    Charger(s);
    EXPECT_EQ(Rapport(), "Chargement Player: Fichier d'animation d\xE9" "fectueux (objet ma\xEEtre 3) : Valeur hors limites : "
                         "Position 99 (de 0 \xE0 1), ligne 4 (..\\maitres\\essai.cfg)");
    EXPECT_EQ(TableMaitres[N].evenements->animations[0], nullptr);
    EXPECT_EQ(TableMaitres[N].evenements->animations[1][0], nullptr);
    ASSERT_NE(Image(1, 1, 2).concrets, nullptr);
    EXPECT_EQ(Image(1, 1, 2).concrets->type, 5);
    EXPECT_EQ(Image(1, 1, 2).concrets->caseY, 1);
}

TEST_F(Evenements, EcritureLectureEcritureALIdentique) {
    std::string s = Fichier({"-\n-\n", " feu 7 -3 4 1 -1 0 sang 0 5 6 0 0 2 //\n 1 0 0 //\n", "-\n-\n", "-\n-\n",
                             "-\n 8 1 2 3 4 0 1 6 -1 -1 //\n",
                             // Plans outside the three particle planes are kept too.
                             " benediction 0 0 -20 0 -1 1 feu 0 1 2 0 0 3 sang 0 0 0 0 0 -1 //\n 9 0 0 //\n"},
                            {"-\n-\n", "-\n 10 2 2 //\n"});
    // The same content with animation 0 as a lone "-": a null animation and one of empty frames
    // must each be written back in the form they were read.
    std::string sansTete = s;
    const std::string anime0 = " Anime 0\n Position 0\n Frame 0\n-\n-\n";
    sansTete.replace(sansTete.find(anime0), anime0.size(), " Anime 0\n-\n");
    for (const std::string& cfg : {s, sansTete}) {
        Charger(cfg);
        ASSERT_EQ(AnimationSauverEvenements(N), 0);
        EXPECT_EQ(arbre.Lire("maitres/essai.cfg"), cfg);
        // Reloading what was just written and saving again must give the same bytes.
        AnimationChargerEvenements(N, "..\\maitres\\essai.txt");
        ASSERT_EQ(AnimationSauverEvenements(N), 0);
        EXPECT_EQ(arbre.Lire("maitres/essai.cfg"), cfg);
    }
    // Neither save leaves a temporary essai.cfg.tmp behind.
    EXPECT_FALSE(arbre.Existe("maitres/essai.cfg.tmp"));
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
}

TEST_F(Evenements, TableVideEcriteEtRelue) {
    // An empty essai.txt with no cfg beside it still gives a full table, saved as the layout with
    // every frame "-".
    arbre.Ecrire("maitres/essai.txt", "");
    AnimationChargerEvenements(N, "..\\maitres\\essai.txt");
    ASSERT_EQ(AnimationSauverEvenements(N), 0);
    EXPECT_EQ(arbre.Lire("maitres/essai.cfg"), Fichier({}));
}

TEST_F(Evenements, MaitreAbsentDeLaListeSauvegardeRefusee) {
    // M_3 now follows the "//." that closes the master list.
    arbre.Ecrire("ini/mv.ini", "//liste_des_objets_maîtres.\r\n#define M_2 2 // autre\r\n//.\r\n#define M_3 3 // essai\r\n");
    Charger(Fichier({"-\n 6 1 0 //\n"}));
    // Overwritten after loading, so any write by the refused save would show.
    arbre.Ecrire("maitres/essai.cfg", "ancien");
    EXPECT_EQ(AnimationSauverEvenements(N), -1);
    EXPECT_EQ(arbre.Lire("maitres/essai.cfg"), "ancien");
    EXPECT_FALSE(arbre.Existe("maitres/essai.cfg.tmp"));
}

TEST_F(Evenements, EffetInconnuLaisseLEvenementDeCote) {
    // fantome's six numbers are still consumed, so sang after it is read with its own fields,
    // ecartX 3.
    Charger(Fichier({" feu 1 1 1 1 1 1 fantome 2 2 2 2 2 2 sang 3 3 3 3 3 2 //\n 4 0 1 //\n"}));
    EXPECT_NE(Rapport().find("L'effet n'existe plus :  <fantome>"), std::string::npos) << Rapport();
    const EvenementVisuel* v = Image(1, 0, 0).visuels;
    ASSERT_EQ(Longueur(v), 2);
    EXPECT_STREQ(v->suivant->nom, "sang");
    EXPECT_EQ(v->suivant->ecartX, 3);
    EXPECT_EQ(Image(1, 0, 0).concrets->type, 4);
}

// Damaged files: the report, nothing read past, what comes before (and after, once the next
// animation is found) kept.
TEST_F(Evenements, FichiersDefectueux) {
    // The reference file: animation 1's first frame holds kind 6 at cell 1, 0 and animation 4
    // holds kind 7; each case damages it once.
    const std::string bon = Fichier({"-\n 6 1 0 //\n"}, {"-\n-\n", "-\n-\n", "-\n 7 0 0 //\n"});
    struct Cas {
        const char* nom;
        std::string cfg;
        bool premierGarde;   // the event of animation 1 kept
        bool suivantGarde;   // the event of animation 4 kept
    };
    auto remplacer = [&](const std::string& avant, const std::string& apres) {
        std::string s = bon;
        s.replace(s.find(avant), avant.size(), apres);
        return s;
    };
    // An unfinished list or an unreadable number drops that frame's list, a stray header or a cut
    // between animations keeps what came before, and an unknown kind 11 still leaves the kind 6
    // after it read.
    const std::vector<Cas> cas = {
        {"coupe dans une liste", bon.substr(0, bon.find(" 6 1 0 //") + 6), false, false},
        {"coupe avant la fin", bon.substr(0, bon.find(" Anime 9")), true, true},
        {"mot inattendu au lieu de Anime", remplacer(" Anime 3", " Animer 3"), true, true},
        {"plus de positions", remplacer(" Anime 3\n Position 0\n Frame 0\n-\n-\n",
                                        " Anime 3\n Position 0\n Frame 0\n-\n-\n Position 1\n Frame 0\n-\n-\n"),
         true, true},
        {"moins d'images", remplacer(" Frame 2\n-\n-\n Position 1", " Position 1"), true, true},
        {"positions pour une animation sans directions", remplacer(" Anime 2\n-\n", " Anime 2\n Position 0\n-\n"),
         true, true},
        {"nombre illisible", remplacer(" 6 1 0 //", " 6 un 0 //"), false, true},
        {"type inconnu", remplacer(" 6 1 0 //", " 11 1 0 6 1 0 //"), true, true},
        {"liste sans fin", remplacer(" 6 1 0 //", " 6 1 0"), false, true},
        {"vide", "", false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::error_code e;
        // Each case starts without a report, so the check below sees only that case's.
        fs::remove(arbre.Racine() / "Erreur.txt", e);
        Charger(c.cfg);
        EXPECT_NE(Rapport().find("Chargement Player: Fichier d'animation d\xE9" "fectueux (objet ma\xEEtre 3) : "), std::string::npos)
            << Rapport();
        const EvenementsImage* premier = ImageLue(1, 0, 0);
        if (c.premierGarde) {
            ASSERT_NE(premier, nullptr);
            ASSERT_EQ(Longueur(premier->concrets), 1);
            EXPECT_EQ(premier->concrets->type, 6);
            EXPECT_EQ(premier->concrets->caseX, 1);
        }
        // Wherever the frame was allocated, nothing may have been read into its visual list.
        if (premier) {
            EXPECT_EQ(premier->visuels, nullptr);
        }
        const EvenementsImage* anim4 = ImageLue(4, 0, 0);
        // Animation 4 counts as kept only if its frame exists and holds the kind-7 event.
        const bool suivant = anim4 && anim4->concrets && anim4->concrets->type == 7;
        EXPECT_EQ(suivant, c.suivantGarde);
        // Each case loads into the same master, so its table is freed before the next.
        AnimationLibererEvenements(N);
    }
}

// Every number a file gives within what the game can use of it: cell offsets on the map, pixel
// offsets and directions within its width in pixels, sound ids as the editor asks them, header
// numbers those of the animation's positions and frames. A number out of its range is reported
// with its line, its event left out and the rest read.
TEST_F(Evenements, NombresHorsLimites) {
    struct Cas {
        const char* nom;
        std::string image;   // animation 1's first frame, line 9 and 10
        std::string rapport;
        int visuels, concrets;   // what the frame keeps
    };
    const std::string lieu = ", ligne 10 (..\\maitres\\essai.cfg)";
    // Only the out-of-range event is dropped: "6 0 0" before the bad Y and "6 1 0" after the bad
    // sound are kept, as is sang after the bad direction.
    const std::vector<Cas> cas = {
        {"case X immense", "-\n 3 2147483647 0 // \n", "d\xE9" "calage en cases X 2147483647 (de -127 \xE0 127)" + lieu, 0, 0},
        {"case Y negative", "-\n 6 0 0 3 0 -2000000000 //\n", "d\xE9" "calage en cases Y -2000000000 (de -127 \xE0 127)" + lieu, 0, 1},
        {"son negatif", "-\n 8 -5000 300 300 300 0 0 //\n", "son -5000 (de 0 \xE0 32767)" + lieu, 0, 0},
        {"son trop grand", "-\n 8 300 300 300 99999 0 0 6 1 0 //\n", "son 99999 (de 0 \xE0 32767)" + lieu, 0, 1},
        {"decalage visuel", "feu 0 2000000000 0 0 0 1 //\n-\n",
         "d\xE9" "calage en pixels X 2000000000 (de -3072 \xE0 3072), ligne 9 (..\\maitres\\essai.cfg)", 0, 0},
        {"direction", "feu 0 0 0 0 -2000000000 1 sang 0 1 2 3 4 1 //\n-\n",
         "direction Y -2000000000 (de -3072 \xE0 3072), ligne 9 (..\\maitres\\essai.cfg)", 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::error_code e;
        fs::remove(arbre.Racine() / "Erreur.txt", e);
        // The second entry puts kind 6 in frame 1, which must read normally after the bad frame.
        Charger(Fichier({c.image, "-\n 6 1 0 //\n"}));
        EXPECT_EQ(Rapport(), "Chargement Player: Fichier d'animation d\xE9" "fectueux (objet ma\xEEtre 3) : Valeur hors limites : " +
                                 c.rapport);
        const EvenementsImage& image = Image(1, 0, 0);
        EXPECT_EQ(Longueur(image.visuels), c.visuels);
        EXPECT_EQ(Longueur(image.concrets), c.concrets);
        // The next frame is read as it stands.
        ASSERT_EQ(Longueur(Image(1, 0, 1).concrets), 1);
        EXPECT_EQ(Image(1, 0, 1).concrets->type, 6);
        AnimationLibererEvenements(N);
    }
    // The headers' numbers: a position or a frame the animation does not have.
    for (const auto& [avant, apres, rapport] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {" Frame 1\n", " Frame -9\n", "Frame -9 (de 0 \xE0 2), ligne 11"},
             {" Position 1\n", " Position -5\n", "Position -5 (de 0 \xE0 1), ligne 17"}}) {
        std::error_code e;
        fs::remove(arbre.Racine() / "Erreur.txt", e);
        std::string cfg = Fichier({"-\n-\n", "-\n 6 1 0 //\n"});
        cfg.replace(cfg.find(avant), avant.size(), apres);
        Charger(cfg);
        EXPECT_EQ(Rapport(), "Chargement Player: Fichier d'animation d\xE9" "fectueux (objet ma\xEEtre 3) : Valeur hors limites : " +
                                 rapport + " (..\\maitres\\essai.cfg)");
        // Read by its place all the same.
        ASSERT_EQ(Longueur(Image(1, 0, 1).concrets), 1);
        AnimationLibererEvenements(N);
    }
}

TEST_F(Evenements, NomTropLongBorne) {
    std::string nom(300, 'x');
    Charger(Fichier({" " + nom + " 1 2 3 4 5 1 //\n 6 0 0 //\n"}));
    // The report quotes only the first 51 characters of the 300-character name.
    EXPECT_NE(Rapport().find("<" + std::string(51, 'x') + ">"), std::string::npos);
    // The unknown name's event is dropped and the concrete line is still read.
    EXPECT_EQ(Image(1, 0, 0).visuels, nullptr);
    ASSERT_NE(Image(1, 0, 0).concrets, nullptr);
}

TEST_F(Evenements, AjoutEnQueue) {
    // A null head creates the first node; later calls append at the tail and return the same head.
    EvenementConcret* c = EvenementConcret_Ajouter(nullptr, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(EvenementConcret_Ajouter(c, 8), c);
    // Kinds 11 and -1 are refused and the list stays as it was.
    EXPECT_EQ(EvenementConcret_Ajouter(c, 11), c);   // no such kind
    EXPECT_EQ(EvenementConcret_Ajouter(c, -1), c);
    ASSERT_EQ(Longueur(c), 2);
    EXPECT_EQ(c->suivant->type, 8);
    EXPECT_EQ(c->suivant->precedent, c);
    // An unknown effect name yields no node, so v stays null and the next call starts the list.
    EvenementVisuel* v = EvenementVisuel_Ajouter(nullptr, "inconnu");
    EXPECT_EQ(v, nullptr);
    v = EvenementVisuel_Ajouter(v, "feu");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(EvenementVisuel_Ajouter(v, "sang"), v);
    EXPECT_EQ(Longueur(v), 2);
    // Nodes are freed one by one, reading suivant before each delete.
    for (auto* e = c; e;) {
        auto* s = e->suivant;
        delete e;
        e = s;
    }
    for (auto* e = v; e;) {
        auto* s = e->suivant;
        delete e;
        e = s;
    }
}

// The sample masters' files read without a report and write back byte for byte.
TEST_F(Evenements, FichiersDExemple) {
    const fs::path source = fs::path(MORVANE_SOURCE_DIR) / "data/maitres";
    struct Exemple {
        const char* nom;
        int anim, position, image, type, caseX, caseY;
    };
    const Exemple exemples[] = {{"soldat", 1, 2, 5, 6, 1, 0},
                                {"heros", 4, 0, 5, 6, 0, -1},
                                {"archer", 3, 5, 6, 3, -1, 1},
                                {"magicien", 12, 7, 6, 9, 0, 0},
                                {"magicien", 13, 2, 6, 9, 0, 0}};
    for (const Exemple& x : exemples) {
        SCOPED_TRACE(x.nom);
        // The sample masters' animations: 8 x 12 but the deaths (4 x 12).
        Dimensions({});
        for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) TableMaitres[N].animations[a] = {12, (a == 18 || a == 19) ? 4 : 8};
        if (std::string(x.nom) == "soldat") TableMaitres[N].animations[0] = {12, 8};
        if (std::string(x.nom) == "magicien") TableMaitres[N].animations[18] = {12, 4};
        const std::string cfg = [&] {
            // Read in binary so line endings stay as they are for the byte comparison after
            // saving.
            std::ifstream in(source / (std::string(x.nom) + ".cfg"), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            return s.str();
        }();
        ASSERT_FALSE(cfg.empty());
        Charger(cfg);
        EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
        // One known concrete event per sample shows the file was read at the right place, not just
        // without a report.
        const EvenementConcret* c = Image(x.anim, x.position, x.image).concrets;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, x.type);
        EXPECT_EQ(c->caseX, x.caseX);
        EXPECT_EQ(c->caseY, x.caseY);
        ASSERT_EQ(AnimationSauverEvenements(N), 0);
        EXPECT_EQ(arbre.Lire("maitres/essai.cfg"), cfg);
    }
}

}  // namespace

namespace {

// Every cut and every one-word change of a small file: read without going past anything, and
// whatever was read writes back and reads again without a report.
TEST_F(Evenements, ChaqueCoupureEtChaqueMotChange) {
    const std::string bon = Fichier({" feu 1 2 3 4 5 1 //\n 6 1 0 //\n", "-\n 8 1 2 3 4 0 1 //\n"},
                                    {"-\n-\n", "-\n 7 0 0 //\n"});
    // A word starts at a non-space character that opens the file or follows whitespace.
    std::vector<size_t> debuts;
    for (size_t i = 0; i < bon.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(bon[i])) && (i == 0 || std::isspace(static_cast<unsigned char>(bon[i - 1]))))
            debuts.push_back(i);
    std::vector<std::string> variantes;
    // The file cut just before each word.
    for (size_t d : debuts) variantes.push_back(bon.substr(0, d));
    for (size_t d : debuts) {
        // Every word in Fichier's output is followed by a space or newline, so fin is always
        // found.
        const size_t fin = bon.find_first_of(" \n", d);
        // The grammar's own tokens put in the wrong places, a word that is no number, and
        // 99999999999, beyond a 32-bit int.
        for (const char* mot : {"-", "//", "Anime", "Position", "Frame", "8", "-1", "21", "x", "99999999999"})
            variantes.push_back(bon.substr(0, d) + mot + bon.substr(fin));
    }
    for (const std::string& v : variantes) {
        // Each variant must load and then save whatever it kept, whatever the load reported.
        Charger(v);
        ASSERT_EQ(AnimationSauverEvenements(N), 0);
        std::error_code e;
        // The first load's report is removed: only the reload of the written file must be clean.
        fs::remove(arbre.Racine() / "Erreur.txt", e);
        const std::string ecrit = arbre.Lire("maitres/essai.cfg");
        AnimationChargerEvenements(N, "..\\maitres\\essai.txt");
        ASSERT_EQ(AnimationSauverEvenements(N), 0);
        // A second round must give the same bytes, so what the loader kept from a damaged file is
        // written in a form it reads back exactly.
        EXPECT_EQ(arbre.Lire("maitres/essai.cfg"), ecrit) << v;
        EXPECT_FALSE(arbre.Existe("Erreur.txt")) << v << Rapport();
    }
}

}  // namespace
