// The editors' questions are yes/no boxes that say what they ask, and their notices one-button
// boxes. Where "no" would end the program, it cancels what was asked about instead and the editor
// goes on: the copy of an event frame, the hot-spot calibration of a building sprite. Where both
// answers would lead to the same (the last effect, which is never deleted), a notice says so.
#include <gtest/gtest.h>

#include <string>

#include "editors/editeur_batiment.h"
#include "editors/editeur_evenements.h"
#include "editors/editeur_particules.h"
#include "editors/evenements.h"
#include "foundation/boite_fixture.h"
#include "scene/particules_effets.h"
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

}  // namespace
