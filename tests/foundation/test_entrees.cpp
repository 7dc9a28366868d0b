#include <algorithm>
#include <filesystem>
#include <string>

#include "arbre_temporaire.h"
#include "ecran_fixture.h"
#include "foundation/entrees.h"

namespace {

class Entrees : public FenetreJeu {
  protected:
    static void Touche(uint32_t vk) { Message_Envoyer(FenetrePrincipale, MSG_TOUCHE_ENFONCEE, vk, 1); }
    static void Caractere(uint32_t c) { Message_Envoyer(FenetrePrincipale, MSG_CARACTERE, c, 0); }
};

TEST_F(Entrees, RetourAvecEtSansSaisie) {
    Touche(13);
    EXPECT_EQ(ToucheEntree, 1);
    EXPECT_EQ(SaisieValidee, 0);
    EXPECT_EQ(ToucheEntreeTexte, 1);
    ToucheEntree = ToucheEntreeTexte = 0;
    SaisieEnCours = 1;
    Touche(13);
    EXPECT_EQ(ToucheEntree, 1);
    EXPECT_EQ(SaisieValidee, 1);
    EXPECT_EQ(ToucheEntreeTexte, 1);
}

TEST_F(Entrees, TableDesTouches) {
    struct Cas {
        uint32_t vk;
        int32_t* drapeau;
        int32_t caractere;
    };
    const Cas cas[] = {
        {53, &Touche5, '5'},     {101, &Touche5, '5'},        {48, &Touche0, '0'},   {105, &Touche9, '9'},
        {65, &ToucheA, 'a'},     {90, &ToucheZ, 'z'},         {32, &ToucheEspace, ' '}, {106, &ToucheEtoile, '*'},
        {107, &TouchePlus, '+'}, {109, &ToucheMoins, '-'},    {111, &ToucheSlash, '/'}, {27, &ToucheEchap, 0},
        {112, &ToucheF1, 0},     {121, &ToucheF10, 0},        {46, &ToucheSuppr, 0},  {8, &ToucheRetourArriere, 0},
    };
    for (const Cas& c : cas) {
        Entrees_RAZ();
        Touche(c.vk);
        EXPECT_EQ(*c.drapeau, 1) << c.vk;
        EXPECT_EQ(ToucheCaractere, c.caractere) << c.vk;
    }
    // The main keyboard's minus gives its character, for the entries, and no key of the game.
    Entrees_RAZ();
    Touche(TOUCHE_TIRET);
    EXPECT_EQ(ToucheCaractere, '-');
    EXPECT_EQ(ToucheMoins, 0);
    // F11, F12 and keys outside the table are ignored.
    Entrees_RAZ();
    for (uint32_t vk : {122u, 123u, 188u, 255u, 300u}) Touche(vk);
    EXPECT_EQ(ToucheF11, 0);
    EXPECT_EQ(ToucheF12, 0);
    EXPECT_EQ(ToucheCaractere, 0);
    Touche(65);
    EXPECT_EQ(ToucheAMarque, 1);
}

TEST_F(Entrees, RemiseAZeroLaisseLaSourisEtLaSaisie) {
    Message_Envoyer(FenetrePrincipale, MSG_GAUCHE_ENFONCE, 1, Plateforme_PackPosition(10, 20));
    Touche(65);
    Touche(17);
    SaisieEnCours = SaisieValidee = ToucheEntreeTexte = 1;
    ToucheCtrlEtat = ToucheF11 = ToucheReserve1 = 1;
    Entrees_RAZ();
    EXPECT_EQ(ToucheA, 0);
    EXPECT_EQ(ToucheCtrl, 0);
    EXPECT_EQ(ToucheCaractere, 0);
    EXPECT_EQ(ToucheCtrlEtat, 0);
    EXPECT_EQ(ToucheF11, 0);
    EXPECT_EQ(ToucheReserve1, 0);
    EXPECT_EQ(ToucheAMarque, 1);
    EXPECT_EQ(SaisieEnCours, 1);
    EXPECT_EQ(SaisieValidee, 1);
    EXPECT_EQ(ToucheEntreeTexte, 1);
    EXPECT_EQ(BoutonGauche, 1);
    EXPECT_EQ(ClicGauche, 1);
    EXPECT_EQ(SourisX, 10);
}

TEST_F(Entrees, BoutonsEtEtatDePlacement) {
    EXPECT_EQ(SourisX, 320);
    EXPECT_EQ(SourisY, 200);
    ClicDroitEtat = 2;
    Message_Envoyer(FenetrePrincipale, MSG_DROIT_ENFONCE, 2, Plateforme_PackPosition(1, 1));
    EXPECT_EQ(ClicDroitEtat, 1);
    EXPECT_EQ(BoutonDroit, 1);
    ClicDroitEtat = 2;
    Message_Envoyer(FenetrePrincipale, MSG_GAUCHE_ENFONCE, 1, Plateforme_PackPosition(33, 44));
    EXPECT_EQ(ClicDroitEtat, 0);
    EXPECT_EQ(BoutonGaucheEtat, 1);
    EXPECT_EQ(SourisX, 33);
    EXPECT_EQ(SourisY, 44);
    Glissement = 1;
    Message_Envoyer(FenetrePrincipale, MSG_GAUCHE_RELACHE, 0, 0);
    EXPECT_EQ(BoutonGaucheEtat, -1);
    EXPECT_EQ(BoutonGauche, 0);
    EXPECT_EQ(Glissement, 0);
    Glissement = 1;
    Message_Envoyer(FenetrePrincipale, MSG_DROIT_RELACHE, 0, 0);
    EXPECT_EQ(BoutonDroit, 0);
    EXPECT_EQ(Glissement, 0);
    Message_Envoyer(FenetrePrincipale, MSG_SOURIS_DEPLACEMENT, 0, Plateforme_PackPosition(639, 479));
    EXPECT_EQ(SourisX, 639);
    EXPECT_EQ(SourisY, 479);
}

// Windows' order for a double click: down, up, double-click, up; no second down.
TEST_F(Entrees, OrdreDuDoubleClic) {
    Plateforme_InjecterSouris(100, 100);
    Plateforme_InjecterBouton(true, true);
    Plateforme_InjecterBouton(true, false);
    Plateforme_InjecterBouton(true, true);
    Plateforme_InjecterBouton(true, false);
    Plateforme_InjecterBouton(true, true);   // a third press is a press again
    std::vector<uint32_t> recus;
    Message m;
    while (Message_Attente(&m)) {
        Message_Lire(&m);
        recus.push_back(m.message);
        Message_Distribuer(&m);
    }
    std::vector<uint32_t> attendus = {MSG_SOURIS_DEPLACEMENT, MSG_GAUCHE_ENFONCE, MSG_GAUCHE_RELACHE,
                                      MSG_GAUCHE_DOUBLE,      MSG_GAUCHE_RELACHE, MSG_GAUCHE_ENFONCE};
    EXPECT_EQ(recus, attendus);
}

// The second press of a double click is a press everywhere but in the battle view, whose own
// loop sets DoubleClicSelection: there it selects the units of a type and presses nothing.
TEST_F(Entrees, DoubleClicHorsDeLaBatailleEstUnClic) {
    for (int32_t bataille : {0, 1}) {
        for (bool gauche : {true, false}) {
            DoubleClicSelection = bataille;
            Plateforme_InjecterSouris(100, 100);
            Plateforme_InjecterBouton(gauche, true);
            Plateforme_InjecterBouton(gauche, false);
            Pomper();
            ClicGauche = ClicDroitEtat = 0;
            Temps_Avancer(250);
            Plateforme_InjecterBouton(gauche, true);
            Pomper();
            EXPECT_EQ(gauche ? ClicGauche : ClicDroitEtat, bataille ? 0 : 1) << bataille << gauche;
            EXPECT_EQ(gauche ? BoutonGauche : BoutonDroit, bataille ? 0 : 1) << bataille << gauche;
            Plateforme_InjecterBouton(gauche, false);
            Pomper();
            Temps_Avancer(600);
        }
    }
    DoubleClicSelection = 0;
}

TEST_F(Entrees, DoubleClicTropLentOuTropLoin) {
    Plateforme_InjecterBouton(false, true);
    Temps_Avancer(501);
    Plateforme_InjecterBouton(false, true);
    Plateforme_InjecterSouris(110, 100);
    Plateforme_InjecterBouton(false, true);
    std::vector<uint32_t> recus;
    Message m;
    while (Message_Attente(&m)) {
        Message_Lire(&m);
        recus.push_back(m.message);
    }
    std::vector<uint32_t> attendus = {MSG_DROIT_ENFONCE, MSG_DROIT_ENFONCE, MSG_SOURIS_DEPLACEMENT, MSG_DROIT_ENFONCE};
    EXPECT_EQ(recus, attendus);
}

TEST_F(Entrees, AltLettreEtAltF4) {
    Plateforme_InjecterTouche(TOUCHE_ALT, true);
    Plateforme_InjecterTouche('S', true);
    Pomper();
    EXPECT_EQ(ToucheS, 1);
    EXPECT_TRUE(Clavier_Enfoncee(TOUCHE_ALT));
    Plateforme_InjecterTouche(TOUCHE_F4, true);   // default handling closes the window
    Message m;
    Message_Lire(&m);
    EXPECT_EQ(m.message, MSG_TOUCHE_SYSTEME);
    Message_Distribuer(&m);
    EXPECT_EQ(ToucheF4, 1);
    EXPECT_EQ(Message_Lire(&m), 0);   // the close posted the quit message
    Plateforme_InjecterTouche(TOUCHE_ALT, false);
    Pomper();
    EXPECT_FALSE(Clavier_Enfoncee(TOUCHE_ALT));
}

TEST_F(Entrees, ToucheIPrendUneCapture) {
    ArbreTemporaire arbre;
    std::filesystem::create_directories(arbre.Racine() / "ScreenShots");
    Touche('I');
    EXPECT_EQ(ToucheI, 1);
    EXPECT_TRUE(arbre.Existe("ScreenShots/Morvane_Screen001.tga"));
}

// While a text entry is open the keys go to the text, every one in the order typed (Backspace
// as 8), and none typed before it opened: no command flag, no screenshot; Return still
// validates. A text's characters are the text input's (each key's own follows it), so a key
// gives its character once. The entry leaves the flags as it found them.
TEST_F(Entrees, SaisieOuverteLesTouchesVontAuTexte) {
    ArbreTemporaire arbre;
    std::filesystem::create_directories(arbre.Racine() / "ScreenShots");
    Touche('Q');   // pressed before the entry: not its own
    Caractere('q');
    {
        const SaisieTexteOuverte saisie;
        EXPECT_EQ(SaisieEnCours, 1);
        for (uint32_t vk : {uint32_t{'I'}, uint32_t{'M'}, uint32_t{'N'}, uint32_t{'1'}, uint32_t{TOUCHE_ESPACE}}) {
            Touche(vk);
            EXPECT_NE(ToucheCaractere, 0) << vk;
            Caractere(vk >= 'A' && vk <= 'Z' ? vk - 'A' + 'a' : vk);
        }
        EXPECT_EQ(ToucheCaractere, ' ');
        Touche(TOUCHE_GAUCHE);
        Touche(TOUCHE_F1);
        EXPECT_EQ(ToucheI + ToucheM + ToucheN + Touche1 + ToucheEspace + ToucheGauche + ToucheF1, 0);
        EXPECT_FALSE(arbre.Existe("ScreenShots/Morvane_Screen001.tga"));
        Touche(TOUCHE_RETOUR_ARRIERE);
        Touche('2');
        Caractere('2');
        Touche(TOUCHE_ECHAP);
        Touche(TOUCHE_ENTREE);
        std::string tapes;
        for (int32_t c; (c = Saisie_Caractere()) != 0;) tapes += static_cast<char>(c);
        EXPECT_EQ(tapes, "imn1 \b2");
        EXPECT_EQ(ToucheRetourArriere, 0);
        EXPECT_EQ(ToucheEchap, 1);
        EXPECT_EQ(ToucheEntree, 1);
        EXPECT_EQ(SaisieValidee, 1);
    }
    EXPECT_EQ(SaisieEnCours, 0);
    EXPECT_EQ(SaisieValidee, 0);
    Touche('M');
    EXPECT_EQ(ToucheM, 1);
}

// Mended: a text took its characters from the key map (letters, digits, blank, the pad's signs),
// so a French keyboard's é, è, à, ç gave digits and its apostrophe nothing. A text now takes every
// character the text input gives that Windows-1252 defines (controls and the code page's holes
// left out); a code keeps the key map's digits whatever the layout, and ignores the text input
// (a French number row gives "&é\"'(" there).
TEST_F(Entrees, UnTexteLaSaisieDeLaPlateformeUnCodeLesChiffres) {
    {
        const SaisieTexteOuverte saisie;
        for (uint32_t c : std::initializer_list<uint32_t>{0xC9u, 't', 0xE9u, ' ', 'd', '\'', 'A', 'u', 'b', 0xE9u, 'p', 0xEEu, 'n', 'e', ',', '!', 0x80u, 0x9Cu,
                           0x07u, 0x7Fu, 0x81u, 0x1Fu, 0x100u})
            Caractere(c);
        Touche('7');   // its key, whose character the text input gave or did not
        std::string tapes;
        for (int32_t c; (c = Saisie_Caractere()) != 0;) tapes += static_cast<char>(c);
        EXPECT_EQ(tapes, "\xC9t\xE9 d'Aub\xE9p\xEEne,!\x80\x9C");
    }
    {
        const SaisieTexteOuverte saisie(true);
        for (uint32_t vk : {uint32_t{'1'}, uint32_t{'2'}, uint32_t{105}}) {
            Touche(vk);
            Caractere(vk == '1' ? '&' : 0xE9);
        }
        Touche(TOUCHE_RETOUR_ARRIERE);
        std::string tapes;
        for (int32_t c; (c = Saisie_Caractere()) != 0;) tapes += static_cast<char>(c);
        EXPECT_EQ(tapes, "129\b");
    }
    // Outside an entry a character does nothing.
    Caractere('x');
    EXPECT_EQ(Saisie_Caractere(), 0);
}

// A text takes a key while it has room; past it the key is refused and the refusal shows for
// 300 ms. A proposal, selected, is replaced by the first key, or emptied by Backspace.
TEST_F(Entrees, LaPlaceLeRefusEtLaSelection) {
    char texte[4] = "ab";
    EXPECT_TRUE(Saisie_Appliquer(texte, 3, 'c'));
    EXPECT_FALSE(Saisie_Refus());
    EXPECT_FALSE(Saisie_Appliquer(texte, 3, 'd'));
    EXPECT_STREQ(texte, "abc");
    EXPECT_TRUE(Saisie_Refus());
    Temps_Avancer(299);
    EXPECT_TRUE(Saisie_Refus());
    Temps_Avancer(1);
    EXPECT_FALSE(Saisie_Refus());
    bool selection = true;
    EXPECT_TRUE(Saisie_Appliquer(texte, 3, 'x', &selection));
    EXPECT_STREQ(texte, "x");
    EXPECT_FALSE(selection);
    EXPECT_TRUE(Saisie_Appliquer(texte, 3, 'y', &selection));
    EXPECT_STREQ(texte, "xy");
    selection = true;
    EXPECT_TRUE(Saisie_Appliquer(texte, 3, 8, &selection));
    EXPECT_STREQ(texte, "");
    EXPECT_FALSE(selection);
}

// A key is read with the modifiers held when it went down, however quickly they were let go:
// a capital with Shift, a digit with Control or Alt. A pending letter does not hide a Control
// held now. (Each step ends a turn of a screen that reads none of these keys.)
TEST_F(Entrees, ModificateursDeLaTouche) {
    auto rapide = [](uint32_t modificateur, uint32_t vk) {
        Plateforme_InjecterTouche(modificateur, true);
        Plateforme_InjecterTouche(vk, true);
        Plateforme_InjecterTouche(vk, false);
        Plateforme_InjecterTouche(modificateur, false);
        Pomper();
        Entrees_TourSuivant();
    };
    rapide(TOUCHE_MAJ, 'M');
    EXPECT_EQ(ToucheCaractere, 'M');
    EXPECT_FALSE(Clavier_Enfoncee(TOUCHE_MAJ));
    Touche('M');
    Entrees_TourSuivant();
    EXPECT_EQ(ToucheCaractere, 'm');

    rapide(TOUCHE_CTRL, '1');
    EXPECT_EQ(ToucheCaractere, '1');
    EXPECT_TRUE(Clavier_Modificateur(MODIF_CTRL));
    EXPECT_FALSE(Clavier_Modificateur(MODIF_ALT));
    rapide(TOUCHE_ALT, '2');
    EXPECT_EQ(ToucheCaractere, '2');
    EXPECT_EQ(Touche2, 1);
    EXPECT_TRUE(Clavier_Modificateur(MODIF_ALT));
    EXPECT_FALSE(Clavier_Modificateur(MODIF_CTRL));
    Plateforme_InjecterTouche('3', true);
    Pomper();
    Entrees_TourSuivant();
    EXPECT_FALSE(Clavier_Modificateur(MODIF_ALT));

    Plateforme_InjecterTouche('A', true);
    Plateforme_InjecterTouche(TOUCHE_CTRL, true);
    Pomper();
    Entrees_TourSuivant();
    EXPECT_EQ(ToucheCaractere, 'a');
    EXPECT_TRUE(Clavier_Modificateur(MODIF_CTRL));
    Plateforme_InjecterTouche(TOUCHE_CTRL, false);
    Pomper();
}

}  // namespace

namespace {

void Repetition(uint32_t vk) {
    Message_Envoyer(FenetrePrincipale, MSG_TOUCHE_ENFONCEE, vk, static_cast<ParamLong>(1u | TOUCHE_REPETEE));
}

// Presses between two turns of the screen that reads them: each acts once, in order. A second
// press of a key not yet read waits for it (and the presses behind it wait too); a key the screen
// leaves raised through a turn is one it does not read, so a press of it waiting joins it then.
TEST_F(Entrees, ChaquePressionAgitUneFoisDansLOrdre) {
    const auto lire = [](int32_t& drapeau) {
        const int32_t v = drapeau;
        drapeau = 0;
        return v;
    };
    Touche(' ');
    Touche(' ');
    Touche('A');
    EXPECT_EQ(lire(ToucheEspace), 1);
    EXPECT_EQ(lire(ToucheA), 0);   // behind the second Space
    Entrees_TourSuivant();
    EXPECT_EQ(lire(ToucheEspace), 1);
    EXPECT_EQ(lire(ToucheA), 1);
    Entrees_TourSuivant();
    EXPECT_EQ(ToucheEspace + ToucheA, 0);

    // Q is read by nobody: its second press does not hold Space back past the turn.
    Touche('Q');
    Touche('Q');
    Touche(' ');
    EXPECT_EQ(ToucheEspace, 0);
    Entrees_TourSuivant();
    EXPECT_EQ(lire(ToucheEspace), 1);
    EXPECT_EQ(ToucheQ, 1);
    Entrees_TourSuivant();
    EXPECT_EQ(ToucheEspace, 0);

    // A reset forgets the presses waiting.
    Touche(' ');
    Touche(' ');
    Entrees_RAZ();
    Entrees_TourSuivant();
    EXPECT_EQ(ToucheEspace, 0);
}

// A held key's repeats: a toggle acts once for the whole hold; an arrow goes on acting, once a
// turn however fast the keyboard repeats; in a text entry Backspace rubs out at each repeat and
// Return validates once.
TEST_F(Entrees, LesRepetitionsDUneToucheTenue) {
    Touche(' ');
    for (int i = 0; i < 5; ++i) Repetition(' ');
    EXPECT_EQ(ToucheEspace, 1);
    ToucheEspace = 0;
    Entrees_TourSuivant();
    Repetition(' ');
    EXPECT_EQ(ToucheEspace, 0);

    Touche(TOUCHE_DROITE);
    int tours = 0;
    for (int tour = 0; tour < 4; ++tour) {
        for (int i = 0; i < 3; ++i) Repetition(TOUCHE_DROITE);
        tours += ToucheDroite;
        ToucheDroite = 0;
        Entrees_TourSuivant();
    }
    EXPECT_EQ(tours, 4);
    EXPECT_EQ(ToucheDroite, 0);

    Saisie_Ouverture();
    Touche(TOUCHE_RETOUR_ARRIERE);
    Repetition(TOUCHE_RETOUR_ARRIERE);
    Repetition(TOUCHE_RETOUR_ARRIERE);
    int effacements = 0;
    for (int32_t c; (c = Saisie_Caractere()) != 0;) effacements += c == 8;
    EXPECT_EQ(effacements, 3);
    Touche(TOUCHE_ENTREE);
    SaisieValidee = ToucheEntree = 0;
    Repetition(TOUCHE_ENTREE);
    EXPECT_EQ(SaisieValidee, 0);
    SaisieEnCours = 0;
}

// A box opened over a screen sets the presses waiting for that screen aside and gives them back
// when it closes; the ones made while it was open go with it.
TEST_F(Entrees, UneBoiteRendLesPressionsQuiAttendaient) {
    Touche(' ');
    Touche(' ');
    ToucheEspace = 0;   // the screen took the first: the second is the screen's, after the box
    {
        const Entrees_AttenteMiseDeCote miseDeCote;
        Entrees_TourSuivant();
        EXPECT_EQ(ToucheEspace, 0);
        Touche('B');
        Touche('B');
        ToucheB = 0;
    }
    EXPECT_EQ(ToucheEspace, 1);
    Entrees_TourSuivant();
    EXPECT_EQ(ToucheB, 0);
}

// A key press belongs to the screen it was made on. After a screen closed: a press made before it
// closed and read after acts on nothing, nor is its character typed into an entry the next screen
// opens, however long before it was made (a second Escape pressed while a screen slept as it
// closed). After any change of screen (one closing, or a box opening over a screen): the same key
// pressed again less than 100 ms after its press that changed the screen is the quick hand's second
// and acts on nothing; any other key is the new screen's however soon it comes (a letter typed at
// once into the name box that Return opened). Keys given at one moment (input given ahead on a
// still clock) go together, and a press made before a box opened over a screen still open is the
// box's.
TEST_F(Entrees, UnePressionAppartientALEcranOuElleAEteFaite) {
    struct Cas {
        int32_t retour;     // Return's press, from the change; taken by the screen it was made on
        int32_t seconde;    // the second press, from the change; read after the change
        uint32_t touche;    // its key
        bool fermeture;     // the change is a screen closing (else a box opening)
        bool agit;
    };
    uint32_t changement = 0;
    const auto presser = [](uint32_t t, uint32_t vk) {
        Temps_Fixer(t);
        Plateforme_InjecterTouche(vk, true);
        Plateforme_InjecterTouche(vk, false);
    };
    const uint32_t R = TOUCHE_ENTREE, X = 'X';
    for (const Cas& c : {Cas{-50, 30, R, true, false}, Cas{-50, 49, R, true, false}, Cas{-50, 50, R, true, true},
                         Cas{0, 30, R, true, false}, Cas{1, 30, R, true, true}, Cas{-2000, 30, R, true, true},
                         Cas{-50, 30, R, false, false}, Cas{-20, 20, X, true, true}, Cas{-10, 0, X, true, true},
                         Cas{-50, 1, X, true, true}, Cas{-20, 20, X, false, true},
                         Cas{-50, -20, R, true, false}, Cas{-50, -20, X, true, false}, Cas{-1000, -1, X, true, false},
                         Cas{-30, -30, X, true, true}, Cas{-30, -30, R, true, true}, Cas{-50, -20, X, false, true},
                         Cas{-50, -20, R, false, true}}) {
        changement += 10000;
        ToucheEntree = 0;
        if (c.retour <= 0) {
            presser(changement + static_cast<uint32_t>(c.retour), TOUCHE_ENTREE);
            Pomper();   // taken by the screen before
            ToucheEntree = 0;
        }
        if (c.seconde < 0) presser(changement + static_cast<uint32_t>(c.seconde), c.touche);
        Temps_Fixer(changement);
        if (c.fermeture) Entrees_Fermeture();
        else Entrees_ChangementEcran();
        Saisie_Ouverture();
        if (c.retour > 0) {
            presser(changement + static_cast<uint32_t>(c.retour), TOUCHE_ENTREE);
            Pomper();
            ToucheEntree = 0;
        }
        if (c.seconde >= 0) presser(changement + static_cast<uint32_t>(c.seconde), c.touche);
        Pomper();
        const std::string quoi = std::to_string(c.retour) + " " + std::to_string(c.seconde) + (c.fermeture ? " closing" : " opening");
        if (c.touche == TOUCHE_ENTREE) EXPECT_EQ(ToucheEntree, c.agit ? 1 : 0) << quoi;
        else EXPECT_EQ(Saisie_Caractere(), c.agit ? 'x' : 0) << quoi;
        SaisieEnCours = SaisieValidee = 0;
        ToucheEntree = 0;
    }
    // The character of a press refused goes with it, even when the text input stamps it a tick
    // later than its key-down; a character typed after that press was let go is taken.
    changement += 10000;
    Temps_Fixer(changement);
    Plateforme_InjecterTouche('X', true);
    Plateforme_InjecterTouche('X', false);
    Pomper();
    Entrees_Fermeture();
    Saisie_Ouverture();
    Temps_Fixer(changement + 30);
    Message_Poster(FenetrePrincipale, MSG_TOUCHE_ENFONCEE, 'X', 1);
    Temps_Fixer(changement + 31);
    Message_Poster(FenetrePrincipale, MSG_CARACTERE, 'x', 0);
    Message_Poster(FenetrePrincipale, MSG_TOUCHE_RELACHEE, 'X', static_cast<ParamLong>(0xC0000001u));
    Pomper();
    EXPECT_EQ(Saisie_Caractere(), 0);
    Message_Poster(FenetrePrincipale, MSG_CARACTERE, 'y', 0);
    Pomper();
    EXPECT_EQ(Saisie_Caractere(), 'y');
    SaisieEnCours = 0;
    // A key sent straight to the window is made now.
    Temps_Avancer(10);
    Entrees_RAZ();
    Temps_Avancer(100);
    Touche(TOUCHE_ECHAP);
    EXPECT_EQ(ToucheEchap, 1);
}

}  // namespace
