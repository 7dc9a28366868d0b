#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boite_fixture.h"
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/texte.h"
#include "platform/affichage.h"
#include "shell/requetes.h"

using namespace boite;

namespace {

int RepondreFin(const std::function<void()>& rapport) {
    try {
        rapport();
    } catch (const FinProgramme& fin) {
        return fin.code;
    }
    return -1;
}

}  // namespace

TEST_F(BoiteJeu, RetourRepondOuiEtFermeLaBoite) {
    Remplir(0x1234);
    const auto avant = Ecran();
    PoliceSysteme* police = Police12;
    ContexteTexte_ChoisirPolice(EcranDC, police);
    Retour();
    EXPECT_EQ(Question_Formatee("Q()", "Continuer ?"), 1);
    EXPECT_TRUE(FileVide());
    // Closing: the screen, the font and the input come back.
    EXPECT_EQ(Ecran(), avant);
    EXPECT_EQ(EcranDC->police, police);
    EXPECT_EQ(BoiteMessageFermee, 1);
    EXPECT_EQ(SaisieValidee, 0);
    Retour();
    Avertissement("A()", "Un avertissement");   // Return closes the one-button box too, at once
    EXPECT_TRUE(FileVide());   // every message waiting was the box's, its key's release too
    EXPECT_EQ(Ecran(), avant);
    EXPECT_FALSE(arbre.Existe("Erreur.txt"));
}

TEST_F(BoiteJeu, ZonesDesBoutonsAuxDeuxResolutions) {
    struct Cas {
        int largeur, hauteur;
        int dx, dy;         // from the box origin
        int reponse;        // 1 yes, 0 no, -1 nothing hit (Return then answers yes)
    };
    const Cas cas[] = {
        {640, 480, 189, 108, 1},  {640, 480, 224, 143, 1},  {640, 480, 225, 120, -1}, {640, 480, 226, 108, 0},
        {640, 480, 261, 143, 0},  {640, 480, 262, 120, -1}, {640, 480, 226, 144, -1}, {640, 480, 200, 107, -1},
        {800, 600, 189, 108, 1},  {800, 600, 226, 108, 0},  {800, 600, 261, 143, 0},  {800, 600, 188, 120, -1},
    };
    for (const Cas& c : cas) {
        ASSERT_EQ(Ecran_ModeVideo(c.largeur, c.hauteur), 1);
        const int x0 = (c.largeur - 448) / 2, y0 = (c.hauteur - 166) / 2;
        EXPECT_EQ(x0, c.largeur == 640 ? 96 : 176);
        EXPECT_EQ(y0, c.largeur == 640 ? 157 : 217);
        // A click and a Return taken in one turn: the click on a button answers, the Return only
        // when the click hit none.
        Clic(x0 + c.dx, y0 + c.dy);
        Retour();
        const std::string nom = std::to_string(c.largeur) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy);
        EXPECT_EQ(Question_Formatee("Q()", "Oui ou non ?"), c.reponse < 0 ? 1 : c.reponse) << nom;
        EXPECT_TRUE(FileVide()) << nom;
        Entrees_RAZ();
    }
}

// The frame the box shows is looked at when a Return comes a while after it opened.
class BoiteRegardee : public BoiteJeu {
  protected:
    OptionsPlateforme Options() override {
        arbre.Ecrire("script.txt", "100 key RETURN\n");
        OptionsPlateforme o;
        o.script = (arbre.Racine() / "script.txt").string();
        return o;
    }
};

TEST_F(BoiteRegardee, LaBoiteMontreSonTexteEtLeBoutonSousLaSouris) {
    Remplir(0);
    Texte__Couleur(0xFFFFFF);
    const int x0 = 96, y0 = 157;
    Plateforme_InjecterSouris(x0 + 230, y0 + 110);   // over no
    EXPECT_EQ(Question_Formatee("Q()", "Une question assez longue pour tenir sur deux lignes de la boîte"), 1);
    ASSERT_FALSE(Derniere.empty());
    EXPECT_EQ(Vu(x0, y0), QUESTION);
    EXPECT_EQ(Vu(x0 + 447, y0 + 165), QUESTION);
    EXPECT_EQ(Vu(x0 - 1, y0), 0);
    EXPECT_EQ(Vu(x0 + 226, y0 + 140), NON);   // lit under the mouse
    EXPECT_EQ(Vu(x0 + 200, y0 + 120), QUESTION);   // yes is not
    EXPECT_EQ(Vu(x0 + 231, y0 + 111), CURSEUR);
    // The text: white and its black shadow inside the text rectangle, on two lines.
    int blancs[2] = {0, 0}, noirs = 0;
    const int h = Police_Hauteur(PoliceBase);
    for (int y = y0 + 30; y < y0 + 30 + 2 * h; ++y)
        for (int x = x0 + 110; x < x0 + 392; ++x) {
            if (Vu(x, y) == 0x7FFF) ++blancs[(y - y0 - 30) / h];
            if (Vu(x, y) == 0) ++noirs;
        }
    EXPECT_GT(blancs[0], 20);
    EXPECT_GT(blancs[1], 20);
    EXPECT_GT(noirs, 20);
    for (int y = y0; y < y0 + 166; ++y) {
        EXPECT_EQ(Vu(x0 + 109, y), QUESTION);
        EXPECT_EQ(Vu(x0 + 392, y), QUESTION);
    }
}

// Mended: a message longer than the box's three lines was cut short (a refused save ended on "la
// sauvegarde n'est" without "pas faite"). The box grows by whole lines, centred, until the text
// shows whole, and its buttons move down with its lower part; a short message keeps the box as it was.
TEST_F(BoiteRegardee, UnLongMessageAgranditLaBoiteEtSesBoutons) {
    Remplir(0);
    Texte__Couleur(0xFFFFFF);
    const char* long_ =
        "Sauvegarde impossible à reprendre : sauvegarde02 : regiment0.txt incorrect (Valeur hors limites : "
        "Regiment__plaine 2147483647 (de -1 à 100)), la sauvegarde n'est pas faite et la partie en cours continue "
        "comme avant, rien n'est changé";
    EXPECT_EQ(Question_Formatee("Q()", "%s", long_), 1);
    ASSERT_FALSE(Derniere.empty());
    const int x0 = 96;
    int haut = -1, bas = -1;
    for (int y = 0; y < 480; ++y)
        if (Vu(x0 + 5, y) == QUESTION) {
            if (haut < 0) haut = y;
            bas = y;
        }
    const int h = Police_Hauteur(PoliceBase), extra = bas + 1 - haut - 166;
    ASSERT_GT(extra, 0);
    EXPECT_EQ(extra % h, 0);
    EXPECT_EQ(haut, (480 - 166 - extra) / 2);
    EXPECT_EQ(Vu(x0 - 1, haut + 100), 0);
    EXPECT_EQ(Vu(x0 + 448, haut + 100), 0);
    // Text on every line of the taller rectangle, down to its last.
    int lignes = 0;
    for (int l = 0; l * h < 45 + extra; ++l) {
        int blancs = 0;
        for (int y = haut + 30 + l * h; y < haut + 30 + (l + 1) * h; ++y)
            for (int x = x0 + 110; x < x0 + 392; ++x) blancs += Vu(x, y) == 0x7FFF;
        if (blancs > 20) ++lignes;
    }
    EXPECT_EQ(lignes * h, 45 + extra + (h - (45 + extra) % h) % h) << lignes;
    // Its buttons stand 58 rows above its bottom: a click on "no" there answers no, a click
    // where "no" stands in a short box answers nothing (Return then answers yes).
    const int boutons = bas + 1 - 58;
    Clic(x0 + 230, boutons + 10);
    EXPECT_EQ(Question_Formatee("Q()", "%s", long_), 0);
    Clic(x0 + 230, 157 + 108 + 10);
    if (157 + 108 + 10 < boutons) {
        Retour();
        EXPECT_EQ(Question_Formatee("Q()", "%s", long_), 1);
    }
}

TEST_F(BoiteJeu, ClicSurNonFinitPar0EtFataleSurOkPar1) {
    const int x0 = 96, y0 = 157;
    Clic(x0 + 240, y0 + 120);
    EXPECT_EQ(RepondreFin([] { Erreur_Question("Question()", "Quitter ?"); }), 0);
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Question(): Quitter ?");
    Clic(x0 + 207, y0 + 108);
    EXPECT_EQ(RepondreFin([] { Erreur_Fatale("Fatale()", "fin %d", 7); }), 1);
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Fatale(): fin 7");
}

// An error with question says below its report what its buttons do: the box's text rectangle
// shows, pixel for pixel, the report and the question line, not the report alone.
TEST_F(BoiteRegardee, LaQuestionDitCeQueFontSesBoutons) {
    Remplir(0);
    Texte__Couleur(0xFFFFFF);
    Plateforme_InjecterSouris(5, 5);
    const int x0 = 96, y0 = 157;
    EXPECT_EQ(RepondreFin([] { Erreur_Question("Q()", "Absence du fichier : %s", "x.ocp"); }), -1);
    ASSERT_FALSE(Derniere.empty());
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Q(): Absence du fichier : x.ocp");   // the report alone
    const auto texte = [&](const std::string& t) {
        Remplir(0);
        for (int y = y0; y < y0 + 166; ++y) std::fill_n(EcranTampon + y * 640 + x0, 448, boite::QUESTION);
        ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);
        Texte__Paragraphe((t + "//").c_str(), x0 + 110, y0 + 30, x0 + 390, y0 + 75, 1);
        int differents = 0;
        for (int y = y0 + 30; y < y0 + 80; ++y)
            for (int x = x0 + 110; x < x0 + 392; ++x) differents += Pixel(x, y) != Vu(x, y);
        return differents;
    };
    EXPECT_EQ(std::string(QUESTION_CONTINUER), "Continuer ? (non : quitter le jeu)");
    EXPECT_EQ(texte(std::string("Absence du fichier : x.ocp\n") + QUESTION_CONTINUER), 0);
    EXPECT_GT(texte("Absence du fichier : x.ocp"), 100);
}

// Mended: a line lost from the graphic object list before the box's pictures moved them down a
// slot, and the list's own numbering question showed without its frame and buttons. The box
// takes its pictures by the numbers the list gives them.
TEST_F(BoiteRegardee, LaQuestionDUneListeDecaleeMontreSonCadreEtSesBoutons) {
    std::string liste = "//liste_des_objets.\n";
    for (int n = 0; n <= 1294; ++n)
        if (n != 500) liste += "#define GFX_" + std::to_string(n) + " " + std::to_string(n) + " // " + FichierObjet(n) + "\n";
    arbre.Ecrire("ini/mv.ini", liste + "//.\n");
    ObjetsGfx_Liberation();
    Remplir(0);
    const int x0 = 96, y0 = 157;
    Plateforme_InjecterSouris(x0 + 230, y0 + 110);
    EXPECT_EQ(RepondreFin([] { CreationDeLalIsteDesObjetsGfx(); }), -1);   // Return: yes, it goes on
    EXPECT_EQ(NbObjetsGfx, 1294);
    EXPECT_NE(arbre.Lire("Erreur.txt").find("Suite 499 - 500, Erreur de numérotation!"), std::string::npos);
    ASSERT_FALSE(Derniere.empty());
    // The box (taller for its long text) in the question's colour from its top to its bottom.
    int haut = -1, bas = -1;
    for (int y = 0; y < 480; ++y)
        if (Vu(x0 + 5, y) == QUESTION) {
            if (haut < 0) haut = y;
            bas = y;
        }
    ASSERT_GE(haut, 0);
    EXPECT_GE(bas + 1 - haut, 166);
    EXPECT_EQ(Vu(x0 + 447, bas), QUESTION);
    EXPECT_EQ(Vu(x0 + 231, y0 + 111), CURSEUR);
    // Its buttons and the one-button box's by their lines' numbers too.
    for (int n : {791, 792, 793, 794}) EXPECT_EQ(ObjetGfx_NumeroListe(n), n - 1);
    EXPECT_EQ(ObjetGfx_NumeroListe(19), 19);
    EXPECT_EQ(ObjetGfx_NumeroListe(500), 500);   // numbered by no line: itself
}

TEST_F(BoiteRegardee, LaBoiteFataleMontreSonBoutonSousLaSouris) {
    const int x0 = 96, y0 = 157;
    Plateforme_InjecterSouris(x0 + 207, y0 + 108);
    EXPECT_EQ(RepondreFin([] { Erreur_Fatale("Fatale()", "fin %d", 7); }), 1);
    EXPECT_EQ(Vu(x0, y0), BOITE);
    EXPECT_EQ(Vu(x0 + 207, y0 + 130), OK);
}

// A click and a release between two of the box's frames answer it on its first frame, on the tick
// (yes) as on the cross (no): the box takes every message waiting before it draws, and a press
// since its last frame counts however short.
TEST_F(BoiteJeu, UnClicRapideRepond) {
    const int x0 = 96, y0 = 157;
    for (const auto& [x, reponse] : {std::pair{x0 + 240, 0}, std::pair{x0 + 200, 1}}) {
        ToucheEntree = 1;   // raised before the box opened: not its own
        Clic(x, y0 + 120);
        const uint64_t presentations = Affichage_NombrePresentations();
        EXPECT_EQ(Question_Formatee("Q()", "Oui ?"), reponse);
        // The frame that took the click, then the screen put back.
        EXPECT_EQ(Affichage_NombrePresentations() - presentations, 2u) << reponse;
    }
}

// A right click or a key given to the box stays there: once it is closed, the screen below finds
// no right press (no move order in battle) and no key (no bestiary).
TEST_F(BoiteJeu, LesClicsEtTouchesDeLaBoiteNeSortentPas) {
    ClicDroitEtat = BoutonDroit = 0;
    Plateforme_InjecterSouris(300, 100);
    Plateforme_InjecterBouton(false, true);
    Plateforme_InjecterBouton(false, false);
    Plateforme_InjecterTouche('B', true);
    Plateforme_InjecterTouche('B', false);
    Retour();
    EXPECT_EQ(Question_Formatee("Q()", "Continuer ?"), 1);
    EXPECT_EQ(ClicDroitEtat, 0);
    EXPECT_EQ(BoutonDroit, 0);
    EXPECT_EQ(ToucheB, 0);
}

// Escape answers a question "no", before a Return of the same moment; an Escape raised before the
// box opened is not its own. In a question whose "no" ends the program (Erreur_Question), Escape
// goes on instead: the report is written, the caller goes on.
TEST_F(BoiteJeu, EchapRepondNonSaufSiNonFinitLeProgramme) {
    const auto echap = [] {
        Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
        Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
        Retour();
    };
    echap();
    EXPECT_EQ(Question_Formatee("Q()", "Non ?"), 0);
    EXPECT_TRUE(FileVide());
    EXPECT_EQ(ToucheEchap, 0);   // not left to the screen under the box
    // Escape alone, and Escape before a Return: the program goes on.
    for (bool retour : {false, true}) {
        Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
        Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
        if (retour) Retour();
        EXPECT_EQ(RepondreFin([] { Erreur_Question("Question()", "Absence du fichier : %s", "x.ocp"); }), -1) << retour;
        EXPECT_EQ(arbre.Lire("Erreur.txt"), "Question(): Absence du fichier : x.ocp");
        EXPECT_TRUE(FileVide());
        EXPECT_EQ(ToucheEchap, 0);
    }
    ToucheEchap = 1;
    Retour();
    EXPECT_EQ(Question_Formatee("Q()", "Oui ?"), 1);
}

TEST_F(BoiteJeu, ClicOuiContinue) {
    Clic(96 + 200, 157 + 120);
    Erreur_Question("Question()", "Continuer ?");
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Question(): Continuer ?");
}

// Mended: the quit message used to leave the box without its closing steps and was lost.
TEST_F(BoiteJeu, QuitterPendantUneBoiteFermeEtFinitLeProgramme) {
    Remplir(0x0421);
    const auto avant = Ecran();
    Plateforme_InjecterFermeture();
    EXPECT_EQ(Question_Formatee("Q()", "Encore là ?"), 0);   // the quit's wParam
    EXPECT_EQ(Ecran(), avant);
    EXPECT_EQ(BoiteMessageFermee, 1);
    EXPECT_EQ(EcranDC->police, PoliceBase);
    EXPECT_EQ(QuitterJeu, 1);
    Message m;
    EXPECT_EQ(Message_Lire(&m), 0);   // the loops outside see the quit too
}

// Headless, as the program runs: once the script is used up the window is closed.
class BoiteFinDeScript : public BoiteJeu {
  protected:
    OptionsPlateforme Options() override {
        OptionsPlateforme o;
        o.fermerEnFinDeScript = true;
        return o;
    }
};

TEST_F(BoiteFinDeScript, LaFermetureFinitUneQuestionParNon) {
    EXPECT_EQ(RepondreFin([] { Erreur_Question("Question()", "Attente"); }), 0);
    EXPECT_EQ(QuitterJeu, 1);
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Question(): Attente");
}

TEST_F(BoiteJeu, QuitterPendantUnAvertissement) {
    Plateforme_InjecterFermeture();
    Avertissement("A()", "Fin");
    EXPECT_EQ(QuitterJeu, 1);
    EXPECT_EQ(BoiteMessageFermee, 1);
    Message m;
    EXPECT_EQ(Message_Lire(&m), 0);
}

TEST_F(BoiteJeu, PoliceSpriteMajusculesAccentsEtCodesHorsPolice) {
    Remplir(0);
    Texte__AfficheSprite(40, 50, "%s", "\xE9_x");   // é _ x
    EXPECT_EQ(Pixel(40, 50), 'E');
    EXPECT_EQ(Pixel(48, 50), 0);
    EXPECT_EQ(Pixel(56, 50), 'X');
    // Every accented letter, capitals too, gives the plain capital: "BÂTIMENT" has no hole.
    Remplir(0);
    Texte__AfficheSprite(40, 50, "%s", "B\xE2t\xC9\xFF");
    EXPECT_EQ(Pixel(48, 50), 'A');
    EXPECT_EQ(Pixel(64, 50), 'E');
    EXPECT_EQ(Pixel(72, 50), 'Y');
    // Codes past the font's frames are left blank but still take their 8 pixels.
    Remplir(0);
    Texte__AfficheSprite(40, 60, "%s", "\xC6\xF7" "a");   // Æ ÷ a
    EXPECT_EQ(Pixel(40, 60), 0);
    EXPECT_EQ(Pixel(48, 60), 0);
    EXPECT_EQ(Pixel(56, 60), 'A');
}

TEST_F(BoiteJeu, BulleDAide) {
    struct Cas {
        int x, y;
        const char* texte;
    };
    const int vue = LargeurEcran - (LargeurEcran - 26 * 24) / 2;   // 632 at 640 x 480
    for (const Cas& c : {Cas{300, 200, "Une bulle d'aide"}, Cas{630, 5, "Au bord"}, Cas{0, 479, ""}}) {
        Remplir(0);
        // Pieces for the text and 12 pixels each side.
        const int n = (Texte__Largeur20(0, 0, 0, 0, 0, 0, c.texte) + 23) / 32;
        const int demi = n * 16 + 72;
        int x = c.x, y = c.y;
        if (x + demi > vue) x = vue - demi;
        x = std::max(x, demi);
        if (y < 16) y += 16;
        if (y > HauteurEcran - 24) y -= 24;
        EXPECT_EQ(InfoBulle(c.x, c.y, c.texte), Texte__Largeur20(0, 0, 0, 0, 0, 0, c.texte));
        const int gauche = n > 0 ? x - 32 - (n - 1) * 16 : x - 32;
        const int droite = n > 0 ? x + (n - 1) * 16 : x;
        EXPECT_EQ(Pixel(gauche, y - 16), BULLE[0]) << c.texte;
        EXPECT_EQ(Pixel(gauche - 1, y - 16), 0) << c.texte;
        EXPECT_EQ(Pixel(droite + 31, y - 16), BULLE[2]) << c.texte;
        if (n > 1) {
            EXPECT_EQ(Pixel(gauche + 32, y - 16), BULLE[1]) << c.texte;
        }
    }
}

// Mended: a box sprite that cannot be loaded reported itself through a box of its own, for ever.
class BoiteSansSprite : public BoiteJeu {
  protected:
    std::string FichierObjet(int n) override {
        return n == 791 || n == 793 ? "absente" : BoiteJeu::FichierObjet(n);
    }
};

TEST_F(BoiteSansSprite, UnRapportPendantLeDessinFinitAvecLeCodeDuPremier) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RepondreFin([] { Erreur_Fatale("Fatale()", "cause"); }), 1);
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Fatale(): cause");   // the file keeps the first report
    EXPECT_EQ(RepondreFin([] { Erreur_Question("Question()", "cause"); }), 0);
    EXPECT_EQ(RepondreFin([] { Avertissement("A()", "cause"); }), 1);
    const std::string sortie = testing::internal::GetCapturedStderr();
    EXPECT_NE(sortie.find("..\\sprite\\absente.spr"), std::string::npos);
}
