// The modal entries driven by keys queued before they run, as a player types them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "editors/saisie_modale.h"
#include "foundation/ecran_fixture.h"
#include "foundation/entrees.h"
#include "foundation/texte.h"
#include "platform/affichage.h"
#include "platform/temps.h"
#include "world/descriptions.h"

namespace {

class SaisieModale : public FenetreJeu {
  protected:
    void SetUp() override {
        FenetreJeu::SetUp();
        QuitterJeu = 0;
        Entrees_RAZ();
    }
    void TearDown() override {
        DescriptionBatimentCourante = nullptr;
        FenetreJeu::TearDown();
    }
    static void Touche(uint32_t vk) {
        Plateforme_InjecterTouche(vk, true);
        Plateforme_InjecterTouche(vk, false);
    }
    // Letters and digits as their keys, then Return.
    static void Taper(const std::string& texte) {
        for (char c : texte) Touche(static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c))));
        Touche(TOUCHE_ENTREE);
    }
};

TEST_F(SaisieModale, TextIsTypedRubbedOutAndEndsOnReturn) {
    Touche(TOUCHE_RETOUR_ARRIERE);   // on the empty text: nothing
    Taper("ab");
    char texte[TAILLE_SAISIE] = "ancien";
    EXPECT_EQ(Saisie__Texte(10, 10, "Nom", 10, 30, texte), 1);
    EXPECT_STREQ(texte, "ab");
    EXPECT_EQ(SaisieEnCours, 0);

    Touche('A');
    Touche('B');
    Touche(TOUCHE_RETOUR_ARRIERE);
    Taper("c");
    EXPECT_EQ(Saisie__Texte(10, 10, "Nom", 10, 30, texte), 1);
    EXPECT_STREQ(texte, "ac");
}

// The buffer holds 127 characters: the keys typed past them are ignored.
TEST_F(SaisieModale, CharactersPastTheBufferAreIgnored) {
    Taper(std::string(140, 'z'));
    char texte[TAILLE_SAISIE + 8];
    std::memset(texte, '#', sizeof texte);
    EXPECT_EQ(Saisie__Texte(10, 10, "Nom", 10, 30, texte), 1);
    EXPECT_EQ(std::strlen(texte), static_cast<size_t>(TAILLE_SAISIE - 1));
    EXPECT_EQ(texte[TAILLE_SAISIE], '#');
}

// Mended: a number entry took what it did not show ("abc" as 0, "-5" as 5 with its minus dropped,
// an empty entry as 0). It takes digits, and a minus first where the value may be negative; any
// other key, and Return with no digit, are refused and the entry stays open for the next keys.
TEST_F(SaisieModale, NumberTakesOnlyWhatItShows) {
    struct Cas {
        std::vector<uint32_t> touches;
        int32_t minimum, maximum, valeur;
    } cas[] = {
        {{'A', 'B', 'C', TOUCHE_ENTREE, '4', TOUCHE_ENTREE}, 0, 600, 4},   // letters
        {{TOUCHE_ENTREE, '7', TOUCHE_ENTREE}, 0, 600, 7},                 // nothing
        {{TOUCHE_TIRET, TOUCHE_ENTREE, '8', TOUCHE_ENTREE}, -10, 10, -8},  // a minus alone, then a digit
        {{TOUCHE_TIRET, '5', TOUCHE_ENTREE}, -10, 10, -5},                 // the main keyboard's minus
        {{TOUCHE_PAVE_MOINS, '5', TOUCHE_ENTREE}, -10, 10, -5},            // the pad's
        {{TOUCHE_TIRET, '5', TOUCHE_ENTREE}, 0, 32767, 5},                 // no minus where none may be
        {{'1', TOUCHE_TIRET, '2', TOUCHE_ESPACE, '3', TOUCHE_PAVE_PLUS, TOUCHE_ENTREE}, -200, 200, 123},
    };
    for (const Cas& c : cas) {
        for (uint32_t t : c.touches) Touche(t);
        int32_t v = 99;
        Saisie__Entier("Code", &v, c.minimum, c.maximum);
        EXPECT_EQ(v, c.valeur) << c.touches.size() << " keys, range from " << c.minimum;
        EXPECT_EQ(QuitterJeu, 0);
    }
}

// The value typed shows right of its prompt, past the end of a long one; a key refused turns the
// prompt red a moment, so that a refusal shows on an empty entry too.
TEST_F(SaisieModale, TheValueIsDrawnClearOfItsPromptAndARefusalShows) {
    const char* const invite = "Entre le Numero du son ???";
    const int finInvite = 130 + Texte__LargeurOmbre(invite);
    ASSERT_GT(finInvite, 350);
    int largeur = 0, hauteur = 0;
    auto entree = [&](const std::string& touches) {
        Temps_Avancer(1000);   // no refusal of before shows
        for (char c : touches) Touche(static_cast<uint32_t>(c));
        Touche(TOUCHE_ENTREE);
        int32_t v = 0;
        Saisie__Entier(invite, &v, 0, 32767);
        EXPECT_EQ(v, 4);
        return Affichage_DerniereImage(&largeur, &hauteur);
    };
    const std::vector<uint16_t> simple = entree("4");
    ASSERT_EQ(largeur, 640);
    const auto point = [](const std::vector<uint16_t>& image, int x, int y) { return image[static_cast<size_t>(y) * 640 + x]; };
    // The columns of the line where something is drawn, right of the prompt and its shadow.
    int premiere = finInvite + 2;
    auto dessinee = [&](int x) {
        for (int y = 186; y < 208; ++y)
            if (point(simple, x, y) != point(simple, 639, y)) return true;
        return false;
    };
    while (premiere < 640 && !dessinee(premiere)) ++premiere;
    EXPECT_GE(premiere, finInvite + 8) << "the value touches its prompt";
    EXPECT_LT(premiere, finInvite + 40) << "no value drawn";

    const std::vector<uint16_t> refus = entree("X4");
    int differents = 0;
    for (int y = 186; y < 208; ++y)
        for (int x = 130; x < finInvite; ++x) differents += point(simple, x, y) != point(refus, x, y);
    EXPECT_GT(differents, 50) << "the prompt does not show the refusal";
}

// Mended: a click made while an entry is open acted on the page once the entry closed (a second
// sound event where the event editor's page was clicked). The entry forgets the left clicks given
// to it, short or still held, as it forgets the keys (a right click cancels it: below).
TEST_F(SaisieModale, ClicksGivenToTheEntryAreForgotten) {
    Touche('1');
    Plateforme_InjecterSouris(370, 150);
    Plateforme_InjecterBouton(true, true);
    Plateforme_InjecterBouton(true, false);
    Touche('2');
    Plateforme_InjecterBouton(true, true);   // still held at Return
    Touche(TOUCHE_ENTREE);
    int32_t v = -1;
    Saisie__Entier("Son", &v, 0, 32767);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(ClicGauche, 0);
    EXPECT_EQ(BoutonGauche, 0);
    EXPECT_EQ(ClicDroitEtat, 0);
    EXPECT_EQ(BoutonDroit, 0);
    EXPECT_EQ(ToucheEntree, 0);
}

// Out of range: the warning with the value and the range, then the question again.
TEST_F(SaisieModale, ColumnOutOfTheBuildingWarnsAndAsksAgain) {
    DescriptionBatiment d;
    d.largeur = 5;
    d.hauteur = 3;
    DescriptionBatimentCourante = &d;
    Taper("5");
    Taper("4");
    Taper("99999999999");
    Taper("2");
    int32_t colonne = -1, ligne = -1;
    testing::internal::CaptureStderr();
    Saisie__ColonneLigne("Porte", &colonne, &ligne);
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(colonne, 4);
    EXPECT_EQ(ligne, 2);
    // The report is shown in the terminal's encoding: its words around the accent.
    EXPECT_NE(erreurs.find("L'entier lu (5) n'appartient pas "), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find(" l'intervalle [0,4]"), std::string::npos) << erreurs;
    // A value past the 32-bit range is said as it was typed.
    EXPECT_NE(erreurs.find("L'entier lu (99999999999) n'appartient pas "), std::string::npos) << erreurs;
    EXPECT_EQ(erreurs.find("2147483647"), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find(" l'intervalle [0,2]"), std::string::npos) << erreurs;
}

// Mended: Escape did nothing in an entry, not even a refusal's red. Escape or the right button
// cancels it, whatever was typed: the text comes back empty, a number and a cell keep the values
// they had, and neither the key nor the click is left for the page.
TEST_F(SaisieModale, EscapeOrTheRightButtonCancels) {
    DescriptionBatiment d;
    d.largeur = 5;
    d.hauteur = 3;
    DescriptionBatimentCourante = &d;
    const auto droit = [] {
        Plateforme_InjecterBouton(false, true);
        Plateforme_InjecterBouton(false, false);
    };
    const auto echap = [] { Touche(TOUCHE_ECHAP); };
    for (void (*annuler)() : {+echap, +droit}) {
        Touche('A');
        annuler();
        char texte[TAILLE_SAISIE] = "ancien";
        EXPECT_EQ(Saisie__Texte(10, 10, "Nom", 10, 30, texte), SAISIE_ANNULEE);
        EXPECT_STREQ(texte, "");

        Touche('4');
        annuler();
        int32_t v = 99;
        EXPECT_FALSE(Saisie__Entier("Code", &v, 0, 600));
        EXPECT_EQ(v, 99);

        Taper("3");   // the column, then the line cancelled: neither changes
        annuler();
        int32_t colonne = 1, ligne = 2;
        EXPECT_FALSE(Saisie__ColonneLigne("Porte", &colonne, &ligne));
        EXPECT_EQ(colonne, 1);
        EXPECT_EQ(ligne, 2);
        EXPECT_EQ(ToucheEchap, 0);
        EXPECT_EQ(ClicDroitEtat, 0);
        EXPECT_EQ(QuitterJeu, 0);
    }
    // An Escape raised before the entry is the page's: the entry ends on Return, the key stays.
    ToucheEchap = 1;
    Taper("7");
    int32_t v = 0;
    EXPECT_TRUE(Saisie__Entier("Code", &v, 0, 600));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(ToucheEchap, 1);
}

// The window closed during the entry: the value stays within its range and the entry ends.
TEST_F(SaisieModale, QuitEndsTheEntryWithAValueInRange) {
    Touche('9');
    Message_PosterQuitter(3);
    int32_t v = -1;
    Saisie__Entier("Code", &v, 0, 5);
    EXPECT_EQ(QuitterJeu, 1);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 5);
}

}  // namespace
