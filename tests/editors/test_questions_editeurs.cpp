// The editors' questions are yes/no boxes that say what they ask, and their notices one-button
// boxes. Where "no" would end the program, it cancels what was asked about instead and the editor
// goes on: the copy of an event frame, the hot-spot calibration of a building sprite. Where both
// answers would lead to the same (the last effect, which is never deleted), a notice says so.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editors/editeur_batiment.h"
#include "editors/editeur_evenements.h"
#include "editors/editeur_particules.h"
#include "editors/evenements.h"
#include "foundation/boite_fixture.h"
#include "image_png.h"
#include "scene/particules_effets.h"
#include "sprite_essai.h"
#include "world/descriptions.h"
#include "world/maitres.h"

namespace {

constexpr int X0 = 96, Y0 = 157;   // the box at 640 x 480

class QuestionsEditeurs : public BoiteJeu {
  protected:
    void TearDown() override {
        Effets_Liberation();
        BoiteJeu::TearDown();
    }
    // A click on the box's blank gives it a turn that draws it (a motion after a click waits for
    // the next turn); then, the pointer at (x, y), a paint looks at what it drew.
    static void Regarder(int x, int y) {
        Clic(X0 + 10, Y0 + 10);
        Plateforme_InjecterSouris(x, y);
        Message_Poster(FenetrePrincipale, MSG_PEINTURE, 0, 0);
    }
    // The answer clicked once the box is shown.
    static void Repondre(bool oui) {
        Regarder(oui ? X0 + 200 : X0 + 240, Y0 + 120);
        Plateforme_InjecterBouton(true, true);
        Plateforme_InjecterBouton(true, false);
    }
    static bool QuestionVue() { return !boite::Derniere.empty() && Vu(X0, Y0) == boite::QUESTION; }
    static bool AvisVu() { return !boite::Derniere.empty() && Vu(X0, Y0) == boite::BOITE; }
    // A notice looked at, then closed with Return.
    static void Fermer() {
        Regarder(X0 + 20, Y0 + 20);
        Retour();
    }
    // Escape, then Return at the same moment (Escape answers first).
    static void Echap() {
        Regarder(X0 + 20, Y0 + 20);
        Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
        Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
        Retour();
    }
    // Escape alone: a question's "no".
    static void EchapSeul() {
        Regarder(X0 + 20, Y0 + 20);
        Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
        Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
    }
    // Return after a look: a question's "yes".
    static void Oui() {
        Regarder(X0 + 20, Y0 + 20);
        Retour();
    }
    static void Taper(const std::string& texte) {
        for (char c : texte) {
            Plateforme_InjecterTouche(static_cast<uint32_t>(c), true);
            Plateforme_InjecterTouche(static_cast<uint32_t>(c), false);
        }
        Retour();
    }
};

// Copying a frame's concrete events: with none on the frame, a notice and nothing more; else a
// question once every other position is found free: "no" (clicked, or Escape) copies nothing,
// "yes" copies; then a position that has events stops the copy with a notice.
TEST_F(QuestionsEditeurs, CopyingEventsAsksAndNoCopiesNothing) {
    constexpr int N = 3, ANIM = 2;
    auto* anims = new AnimationInfo[NOMBRE_ANIMATIONS]();
    for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) anims[a] = {1, 1};
    anims[ANIM] = {3, 2};
    TableMaitres[N].animations = anims;
    AnimationChargerEvenements(N, "..\\maitres\\essai.txt");   // no file: the empty table
    EvenementsImage& source = *EdEvenementImage(N, ANIM, 0, 1);
    Fermer();
    EdEvenementCopierEffet(0, 1, N, ANIM, source.concrets, 2);
    EXPECT_TRUE(AvisVu());
    source.concrets = EvenementConcret_Ajouter(source.concrets, 8);
    struct Cas {
        void (*reponse)();
        bool copie;
    };
    for (const Cas& cas : {Cas{[] { Repondre(false); }, false}, Cas{Echap, false}, Cas{[] { Repondre(true); }, true}}) {
        boite::Derniere.clear();
        cas.reponse();
        EdEvenementCopierEffet(0, 1, N, ANIM, source.concrets, 2);
        EXPECT_TRUE(QuestionVue()) << cas.copie;
        ASSERT_EQ(EdEvenementImage(N, ANIM, 1, 1)->concrets != nullptr, cas.copie);
    }
    boite::Derniere.clear();
    Fermer();
    EdEvenementCopierEffet(0, 1, N, ANIM, source.concrets, 2);
    EXPECT_TRUE(AvisVu());
    EXPECT_EQ(EdEvenementImage(N, ANIM, 1, 1)->concrets->suivant, nullptr);
    AnimationLibererEvenements(N);
    delete[] anims;
    TableMaitres[N] = Objet{};
}

// The calibration names its sprite file first: "no" brings the menu back with nothing loaded,
// so that choosing the mode again asks again; "yes" goes on to load it (absent here: said in a
// one-button box).
TEST_F(QuestionsEditeurs, CalibrationAsksForItsFileAndNoGoesBackToTheMenu) {
    ModeEditeur = 25;
    MenuEditeurActif = 0;
    Repondre(false);
    EditeurBatiment__Calibration();
    EXPECT_TRUE(QuestionVue());
    EXPECT_EQ(MenuEditeurActif, 1);
    MenuEditeurActif = 0;
    boite::Derniere.clear();
    Repondre(true);
    Regarder(X0 + 20, Y0 + 20);
    Retour();
    EditeurBatiment__Calibration();
    EXPECT_EQ(MenuEditeurActif, 0);
    EXPECT_EQ(Vu(X0, Y0), boite::BOITE);   // the absent file's box, after the question
    EditeurBatiment__FinCalibration();
}

// The last effect cannot be deleted: a notice says so, and it is kept.
TEST_F(QuestionsEditeurs, TheLastEffectIsKeptAndANoticeSaysSo) {
    arbre.Ecrire("Particules/EnteteInit.txt", " 1\n 0 a fa ..\\Particules\\ \n");
    arbre.Ecrire("Particules/fa.txt", " 0 0 0 -1 1 20 10 5 1 12 0 0 3 1 4 0 601 1 0 4 1.500000 0 0 0 0 10");
    Effets_Chargement();
    ASSERT_EQ(NombreEffets, 1);
    Taper("O");
    Fermer();
    EditeurAction = 1;
    ToucheF7 = 1;
    EditeurParticules(ListeEffets->effet);
    EXPECT_TRUE(AvisVu());
    EXPECT_EQ(NombreEffets, 1);
    EXPECT_TRUE(arbre.Existe("Particules/fa.txt"));
}

// A description of one cell, its first layer at (5, 6).
const char* const OCP_1x1 =
    "LARGEURHAUTEUR\n1 1\nOCCUPATIONSOL\n1 \nOCCUPATIONAIR\n0 \nPRIORITE\n0 \nAIR\n0 \nZONE\n1 \nSELECTION\n0 \n"
    "OPTIMISATION\n0 \nELEMENTS 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
    "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\nCODESOBJETS 0\n";

class QuestionsBatiment : public QuestionsEditeurs {
  protected:
    void SetUp() override {
        QuestionsEditeurs::SetUp();
        arbre.Ecrire("Batiment/0042t.ocp", OCP_1x1);
        arbre.Ecrire("Batiment/0042t.txt", "1 5 6\n2 7 8\n");
        arbre.Ecrire("Batiment/0042d.ocp", OCP_1x1);
        arbre.Ecrire("Batiment/0042d.txt", "1 70 80\n2 7 8\n");
        ModeEditeur = 0;
        MenuEditeurActif = 0;
        PasDeCalageX = PasDeCalageY = 1;
        DeplacementRepere = 0;
        BatimentEdite = 42;
        ASSERT_TRUE(EditeurBatiment__Ouvrir(1));
    }
    void TearDown() override {
        EditeurBatiment__FinCalibration();
        for (int o = 0; o < 3; ++o) Batiment__LibereGrilles(Batiment__Description(42, o));
        QuestionsEditeurs::TearDown();
    }
    // Image 1 moved one pixel right, not saved.
    static void Deplacer() {
        ModeEditeur = 0;
        ToucheDroite = 1;
        EditeurBatiment__Edition();
    }
    static void Presser(int32_t& touche) {
        touche = 1;
        EditeurBatiment__Touches();
    }
    static int CalageX() { return DescriptionBatimentCourante->calage[0][0]; }
};

// Mended: T read the description again and D opened the other orientation over an edit not saved,
// without a word. Each asks first: "no", clicked or Escape, keeps the edit where it is; "yes" drops
// it. With nothing changed, or once saved, nothing is asked. (The question names the file on a
// line of its own, the box is taller: it is answered with the keys.)
TEST_F(QuestionsBatiment, AnEditIsDroppedOnlyWhenTheModderSaysSo) {
    struct Cas {
        int32_t* touche;
        void (*reponse)();
        int orientation, calage;   // after the key
    };
    for (const Cas& cas : {Cas{&ToucheT, EchapSeul, 1, 6}, Cas{&ToucheD, EchapSeul, 1, 6},
                           Cas{&ToucheT, Oui, 1, 5}, Cas{&ToucheD, Oui, 0, 70}}) {
        Deplacer();
        ASSERT_TRUE(EditeurBatiment__Modifie());
        boite::Derniere.clear();
        cas.reponse();
        Presser(*cas.touche);
        EXPECT_TRUE(QuestionVue());
        EXPECT_EQ(OrientationEditee, cas.orientation);
        EXPECT_EQ(CalageX(), cas.calage);
        EXPECT_TRUE(FileVide());
        if (cas.orientation == 1 && cas.calage == 6) {
            // The edit kept is the one still open: undone by hand, nothing to ask any more.
            ToucheGauche = 1;
            EditeurBatiment__Edition();
        }
    }
    // Saved, the description opens elsewhere without a question.
    Deplacer();
    boite::Derniere.clear();
    Oui();   // the save's own question
    Presser(ToucheF9);
    EXPECT_TRUE(QuestionVue());
    EXPECT_FALSE(EditeurBatiment__Modifie());
    EXPECT_EQ(arbre.Lire("Batiment/0042d.txt").rfind("1 71 80\n2 7 8\n", 0), 0u);
    boite::Derniere.clear();
    Presser(ToucheT);
    EXPECT_TRUE(boite::Derniere.empty());
    EXPECT_EQ(OrientationEditee, 1);
    EXPECT_EQ(CalageX(), 5);
    EXPECT_TRUE(FileVide());
}

// Mended: another building chosen (the open one too) replaced the edit without a word; the
// building open stays, with its edit, unless the modder lets it go.
TEST_F(QuestionsBatiment, ChoosingABuildingAsksToo) {
    arbre.Ecrire("Batiment/0043t.ocp", OCP_1x1);
    arbre.Ecrire("Batiment/0043t.txt", "1 9 9\n2 7 8\n");
    for (int maitre : {43, 42}) {
        Deplacer();
        EchapSeul();
        BatimentEdite = maitre;
        EXPECT_FALSE(EditeurBatiment__Ouvrir(1));
        EXPECT_TRUE(QuestionVue());
        EXPECT_EQ(BatimentEdite, 42);
        EXPECT_EQ(DescriptionBatimentCourante, Batiment__Description(42, 1));
        EXPECT_EQ(CalageX(), 6);
        ToucheGauche = 1;
        EditeurBatiment__Edition();
    }
    Batiment__LibereGrilles(Batiment__Description(43, 1));
}

// Mended: a damaged description file's question, answered "go on" (Escape or the tick), left an
// empty 100 x 100 description in place of the one open, its edit lost. The one open stays as it
// was, its edit with it, and the damaged orientation is not left half read.
TEST_F(QuestionsBatiment, ADamagedFileKeepsTheEditOpen) {
    arbre.Ecrire("Batiment/0042g.ocp", "LARGEURHAUTEUR\n2\n");
    arbre.Ecrire("Batiment/0042g.txt", "1 0 0\n2 7 8\n");
    DescriptionBatiment& t = *DescriptionBatimentCourante;
    Deplacer();
    Oui();        // the edit may go
    EchapSeul();  // the damaged file's question: Escape goes on
    Presser(ToucheG);
    EXPECT_EQ(OrientationEditee, 1);
    EXPECT_EQ(DescriptionBatimentCourante, &t);
    EXPECT_EQ(t.largeur, 1);
    EXPECT_EQ(CalageX(), 6);
    EXPECT_TRUE(EditeurBatiment__Modifie());
    EXPECT_FALSE(Batiment__Chargee(Batiment__Description(42, 2)));
    EXPECT_TRUE(FileVide());
    // Damaged under the description open: read again, it stays as it was too.
    ToucheGauche = 1;
    EditeurBatiment__Edition();
    arbre.Ecrire("Batiment/0042t.ocp", "LARGEURHAUTEUR\n2\n");
    Oui();
    Presser(ToucheT);
    EXPECT_EQ(DescriptionBatimentCourante, &t);
    EXPECT_EQ(t.largeur, 1);
    EXPECT_EQ(t.occupationSol[0], 1);
    EXPECT_EQ(t.zone[0], 1);
    EXPECT_EQ(CalageX(), 5);
}

// Mended: in the hot-spot calibration, T, D, G and Escape dropped a shift not yet written. Each
// asks first: "no" keeps the calibration going with its shift.
TEST_F(QuestionsBatiment, TheCalibrationsShiftIsDroppedOnlyWhenTheModderSaysSo) {
    const int ancien = ObjetGfx_ANIM__ARA[42];
    ObjetGfx_ANIM__ARA[42] = 20;   // its sprite file "vide"
    ASSERT_EQ(EditeurBatiment__CheminCalibration(1, 42), "..\\spredit\\batiments\\videt.SPR");
    arbre.Ecrire("spredit/batiments/videt.SPR", essai::FichierIndexe());
    ModeEditeur = 25;
    Oui();   // the file named
    EditeurBatiment__Calibration();
    ToucheGauche = 1;
    EditeurBatiment__Calibration();
    ASSERT_EQ(CalibrationDx, 1);
    boite::Derniere.clear();
    EchapSeul();
    Presser(ToucheD);
    EXPECT_TRUE(QuestionVue());
    EXPECT_EQ(OrientationEditee, 1);
    EXPECT_EQ(CalibrationDx, 1);
    boite::Derniere.clear();
    EchapSeul();
    ToucheEchap = 1;
    EditeurBatiment__Tour();
    EXPECT_TRUE(QuestionVue());
    EXPECT_EQ(MenuEditeurActif, 0);
    EXPECT_EQ(CalibrationDx, 1);
    boite::Derniere.clear();
    Oui();
    ToucheEchap = 1;
    EditeurBatiment__Tour();
    EXPECT_TRUE(QuestionVue());
    EXPECT_EQ(MenuEditeurActif, 1);
    EXPECT_TRUE(FileVide());
    EXPECT_EQ(arbre.Lire("spredit/batiments/videt.SPR"), essai::FichierIndexe());
    ObjetGfx_ANIM__ARA[42] = ancien;
}

class QuestionsParticules : public QuestionsEditeurs {
  protected:
    void SetUp() override {
        QuestionsEditeurs::SetUp();
        arbre.Ecrire("Particules/EnteteInit.txt", " 2\n 0 a fa ..\\Particules\\ \n 1 b fb ..\\Particules\\ \n");
        arbre.Ecrire("Particules/fa.txt", " 0 0 0 -1 1 20 10 5 1 12 0 0 3 1 4 0 601 1 0 4 1.500000 0 0 0 0 10");
        arbre.Ecrire("Particules/fb.txt", " 0 0 1 1 0 31 31 31 0 8 1 0 0 0 6 0 602 2 0 2 1.000000 1 0 2 1 0");
        Effets_Chargement();
        ASSERT_STREQ(ListeEffets->nomEffet, "b");
        EditeurLigne = 0;
        EditeurAction = 0;
        EditeurParticules(ListeEffets->effet);   // the page shows b
    }
    // One frame of the page with a key pressed.
    static void Page(int32_t& touche) {
        touche = 1;
        EditeurParticules(ListeEffets->effet);
    }
    // b's count one more, not saved.
    static void Changer() {
        EditeurLigne = 0;
        Page(ToucheDroite);
    }
};

// Mended: coming back to an effect on the "APPARENCE" line read it again from its file (NOMBRE 7
// back to 6), F7 with another effect's name left it with its change, and Escape ended the editor,
// all without a word. Each asks first: "no" keeps the change.
TEST_F(QuestionsParticules, AChangeIsDroppedOnlyWhenTheModderSaysSo) {
    Changer();
    ASSERT_EQ(ListeEffets->effet->nombre, 7);
    // To a and back: b's change is asked about.
    EditeurLigne = 22;
    Page(ToucheGauche);
    EXPECT_STREQ(ListeEffets->nomEffet, "a");
    EXPECT_TRUE(boite::Derniere.empty());   // a had none
    for (bool oui : {false, true}) {
        boite::Derniere.clear();
        Repondre(oui);
        Page(ToucheDroite);
        EXPECT_TRUE(QuestionVue());
        EXPECT_STREQ(ListeEffets->nomEffet, "b");
        EXPECT_EQ(ListeEffets->effet->nombre, oui ? 6 : 7);
        if (!oui) Page(ToucheGauche);
    }
    // F7 with a's name: "no" stays on b with its change; "yes" reads b again and goes to a.
    Changer();
    for (bool oui : {false, true}) {
        NoeudEffet* b = ListeEffets;
        boite::Derniere.clear();
        Taper("A");
        Repondre(oui);
        Page(ToucheF7);
        EXPECT_TRUE(QuestionVue());
        EXPECT_STREQ(ListeEffets->nomEffet, oui ? "a" : "b");
        EXPECT_EQ(b->effet->nombre, oui ? 6 : 7);
        EXPECT_EQ(arbre.Lire("Particules/fb.txt"), " 0 0 1 1 0 31 31 31 0 8 1 0 0 0 6 0 602 2 0 2 1.000000 1 0 2 1 0");
    }
    // Escape on the page's loop, with b changed: asked, and "no" stays.
    EditeurLigne = 22;
    Page(ToucheDroite);
    Changer();
    boite::Derniere.clear();
    EchapSeul();
    EXPECT_FALSE(EditeurParticules__Quitter());
    EXPECT_TRUE(QuestionVue());
    Repondre(true);
    EXPECT_TRUE(EditeurParticules__Quitter());
    // Saved, nothing is asked.
    Taper("B");
    Oui();   // "écrasement de l'effet courant"
    Page(ToucheF7);
    boite::Derniere.clear();
    EXPECT_TRUE(EditeurParticules__Quitter());
    EXPECT_TRUE(boite::Derniere.empty());
    EXPECT_TRUE(FileVide());
}

class QuestionsEvenements : public QuestionsEditeurs {
  protected:
    static constexpr int N = 3, ANIM = 2;
    char nom[8] = "essai";
    void SetUp() override {
        QuestionsEditeurs::SetUp();
        for (int k = 0; k < NOMBRE_TYPES_EVENEMENTS; ++k)
            Sprite(std::string("icones/ed_evenement/") + IconesEvenements[k], {boite::Bloc(24, 24, 0x0123)});
        std::string mv = arbre.Lire("ini/mv.ini");
        arbre.Ecrire("ini/mv.ini", mv + "//liste_des_objets_maîtres.\r\n#define M_3 3 // essai\r\n//.\r\n");
        for (const char* effet : {"feu", "sang"}) {
            ListeEffets = Effet_NouveauNoeud(ListeEffets);
            std::snprintf(ListeEffets->nomEffet, sizeof ListeEffets->nomEffet, "%s", effet);
            ListeEffets->effet = new EffetParticule{};
        }
        auto* anims = new AnimationInfo[NOMBRE_ANIMATIONS]();
        for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) anims[a] = {1, 1};
        anims[ANIM] = {3, 2};
        Objet& m = TableMaitres[N];
        m.taille = 1;
        m.animations = anims;
        NomsMaitres[N] = nom;
        arbre.Ecrire("maitres/essai.txt", "");
        AnimationChargerEvenements(N, "..\\maitres\\essai.txt");   // no file: the empty table
        MaitreEdite = N;
        AnimationEditee = ANIM;
        NbImagesEditees = 3;
        NbPositionsEditees = 2;
        ObjetEditeCaseX = 4;
        ObjetEditeCaseY = 5;
        IconeChoisie = -1;
    }
    void TearDown() override {
        AnimationLibererEvenements(N);
        delete[] TableMaitres[N].animations;
        TableMaitres[N] = Objet{};
        NomsMaitres[N] = nullptr;
        EdEvenementLibererIcones();
        QuestionsEditeurs::TearDown();
    }
    static void Touche(uint32_t vk) {
        Plateforme_InjecterTouche(vk, true);
        Plateforme_InjecterTouche(vk, false);
    }
    static int Visuels() {
        int n = 0;
        for (const EvenementVisuel* e = EdEvenementImage(N, ANIM, 0, 0)->visuels; e; e = e->suivant) ++n;
        return n;
    }
};

// The editing page played by a script, at a person's pace, with captures.
class QuestionsEvenementsJouees : public QuestionsEvenements {
  protected:
    OptionsPlateforme Options() override {
        arbre.Ecrire("script.txt",
                     "100 move 300 200\n200 click left\n"       // a visual event of "sang"
                     "400 key ESCAPE\n700 capture question\n"   // asked
                     "800 key ESCAPE\n"                          // "no": the page stays
                     "1100 move 200 32\n1200 click left\n"      // "sauver"
                     "1400 capture sauve\n"
                     "1500 move 300 220\n1600 click left\n"     // another event
                     "1800 key ESCAPE\n2100 key RETURN\n");     // asked again, "yes": left
        OptionsPlateforme o;
        o.script = (arbre.Racine() / "script.txt").string();
        o.dossierCapture = arbre.Racine().string();
        return o;
    }
};

// Mended: leaving the editing page dropped the events placed without "sauver", and a save said
// nothing (its words were drawn over before the frame was shown). Escape asks first: "no" stays
// on the page, "yes" leaves it, the events not saved kept in memory only. "sauver" shows
// "Sauvegarde effectuée" on the page.
TEST_F(QuestionsEvenementsJouees, LeavingWithEventsNotSavedAsksAndASaveIsShown) {
    EXPECT_EQ(EdEvenementEdition(7), -1);
    EXPECT_EQ(QuitterJeu, 0);   // left by the answer, before the script's end
    const ImagePng question = LirePng((arbre.Racine() / "question.png").string());
    ASSERT_EQ(question.largeur, 640);
    const uint8_t* boite = question.Pixel(X0 + 20, Y0 + 20);
    EXPECT_TRUE(boite[0] < 16 && boite[1] < 16 && boite[2] > 96) << int(boite[0]) << " " << int(boite[1]) << " " << int(boite[2]);
    const ImagePng sauve = LirePng((arbre.Racine() / "sauve.png").string());
    ASSERT_EQ(sauve.largeur, 640);
    int ecrits = 0;   // the words at (200, 240), on the page's plain ground
    const uint8_t* fond = sauve.Pixel(200, 228);
    for (int y = 229; y < 245; ++y)
        for (int x = 200; x < 290; ++x) ecrits += std::memcmp(sauve.Pixel(x, y), fond, 3) != 0;
    EXPECT_GT(ecrits, 20);
    // The file holds the event saved; the second is in memory only.
    const std::string cfg = arbre.Lire("maitres/essai.cfg");
    EXPECT_EQ(cfg.find(" sang "), cfg.rfind(" sang ")) << cfg;
    EXPECT_NE(cfg.find(" sang 1 -8 -28 "), std::string::npos) << cfg;
    EXPECT_EQ(Visuels(), 2);
}

}  // namespace
