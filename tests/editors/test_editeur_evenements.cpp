// The event and effect editor: its pages driven by input queued before they run, and the
// placing, copying and tinting they rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "arbre_temporaire.h"
#include "editors/editeur_evenements.h"
#include "editors/evenements.h"
#include "foundation/ecran.h"
#include "foundation/ecran_fixture.h"
#include "foundation/entrees.h"
#include "foundation/texte.h"
#include "platform/affichage.h"
#include "scene/particules_effets.h"
#include "sprite_essai.h"
#include "world/maitres.h"

namespace {

constexpr int N = 3;        // the master under test, a man of one cell
constexpr int ANIM = 2;     // its animation under test: 2 positions x 3 frames

class EditeurEvenements : public FenetreJeu {
  protected:
    ArbreTemporaire arbre;
    char nom[8] = "essai";

    void SetUp() override {
        FenetreJeu::SetUp();
        QuitterJeu = 0;
        Entrees_RAZ();
        for (const char* effet : {"feu", "sang"}) {
            ListeEffets = Effet_NouveauNoeud(ListeEffets);
            std::snprintf(ListeEffets->nomEffet, sizeof ListeEffets->nomEffet, "%s", effet);
            ListeEffets->effet = new EffetParticule{};
        }
        auto* anims = new AnimationInfo[NOMBRE_ANIMATIONS]();
        for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) anims[a] = {1, 1};
        anims[ANIM] = {3, 2};
        Objet& m = TableMaitres[N];
        m.famille = 0;
        m.taille = 1;
        m.animations = anims;
        m.animationParDefaut = 0;
        NomsMaitres[N] = nom;
        (*TablesObjetGfxAnimations[ANIM])[N] = 7;
        arbre.Ecrire("maitres/essai.txt", "");
        arbre.Ecrire("ini/mv.ini", "//liste_des_objets_maîtres.\r\n#define M_3 3 // essai\r\n//.\r\n");
        AnimationChargerEvenements(N, "..\\maitres\\essai.txt");   // no file: the empty table
        MaitreEdite = N;
        AnimationEditee = ANIM;
        NbImagesEditees = 3;
        NbPositionsEditees = 2;
        ObjetEditeCaseX = 4;
        ObjetEditeCaseY = 5;
        IconeChoisie = -1;
        PlanCourant = 0;
        DirectionXCourante = DirectionYCourante = 0;
    }
    void TearDown() override {
        AnimationLibererEvenements(N);
        delete[] TableMaitres[N].animations;
        TableMaitres[N] = Objet{};
        NomsMaitres[N] = nullptr;
        (*TablesObjetGfxAnimations[ANIM])[N] = 0;
        Effets_Liberation();
        FenetreJeu::TearDown();
    }
    static void Touche(uint32_t vk) {
        Plateforme_InjecterTouche(vk, true);
        Plateforme_InjecterTouche(vk, false);
    }
    static void Clic(int x, int y, bool gauche = true) {
        Plateforme_InjecterSouris(x, y);
        Plateforme_InjecterBouton(gauche, true);
        Plateforme_InjecterBouton(gauche, false);
    }
    static EvenementsImage& Image(int p, int f) { return *EdEvenementImage(N, ANIM, p, f); }
    std::string Cfg() const { return arbre.Lire("maitres/essai.cfg"); }
};

// On the editing page: a visual event of the effect in hand at a pixel, an icon taken and put on
// a free cell, "sauver": the file holds both and reads back the same.
TEST_F(EditeurEvenements, EditingPagePlacesBothKindsAndSavesThem) {
    // The object's footprint centre is (200 + 4 x 24 + 12, 96 + 5 x 24 + 12) = (308, 228).
    Clic(300, 200);              // a visual event of "sang" (the current effect) at (-8, -28)
    Clic(60, 72 + 24 * 6 + 5);   // the sword icon (kind 6)
    Clic(308 + 24, 228 + 48);    // the cell (1, 2) from the object's
    Clic(200, 32);               // "sauver"
    Touche(TOUCHE_ECHAP);
    EXPECT_EQ(EdEvenementEdition(7), -1);
    const EvenementsImage& i = Image(0, 0);
    ASSERT_NE(i.visuels, nullptr);
    EXPECT_STREQ(i.visuels->nom, "sang");
    EXPECT_EQ(i.visuels->ecartX, -8);
    EXPECT_EQ(i.visuels->ecartY, -28);
    EXPECT_EQ(i.visuels->suivant, nullptr);
    ASSERT_NE(i.concrets, nullptr);
    EXPECT_EQ(i.concrets->type, 6);
    EXPECT_EQ(i.concrets->caseX, 1);
    EXPECT_EQ(i.concrets->caseY, 2);
    const std::string cfg = Cfg();
    // "sang", the list's second row, marked.
    EXPECT_NE(cfg.find(" Anime 2\n Position 0\n Frame 0\n sang 1 -8 -28 0 0 0 //\n 6 1 2 //\n"), std::string::npos) << cfg;
    // Read back and written again, the same file.
    AnimationChargerEvenements(N, "..\\maitres\\essai.txt");
    ASSERT_EQ(AnimationSauverEvenements(N), 0);
    EXPECT_EQ(Cfg(), cfg);
}

// The page opens with the effect in hand, the list's current one, marked on its row and in view,
// whatever its place in the list; a click in the grid adds that effect, with that row.
TEST_F(EditeurEvenements, TheMarkedEffectIsTheOneAClickAdds) {
    for (int e = 0; e < 30; ++e) {
        ListeEffets = Effet_NouveauNoeud(ListeEffets);
        std::snprintf(ListeEffets->nomEffet, sizeof ListeEffets->nomEffet, "e%d", e);
        ListeEffets->effet = new EffetParticule{};
    }
    Clic(300, 200);
    Touche(TOUCHE_ECHAP);
    EXPECT_EQ(EdEvenementEdition(7), -1);
    const EvenementVisuel* v = Image(0, 0).visuels;
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->nom, "e29");
    EXPECT_EQ(v->marqueur, 31);   // after "feu" and "sang"
    // The list scrolled so that its row is the last one shown (26 rows from y 64): that row stands
    // on the lit rows' dark ground, no other.
    int largeur = 0, hauteur = 0;
    const std::vector<uint16_t> image = Affichage_DerniereImage(&largeur, &hauteur);
    ASSERT_EQ(largeur, 640);
    for (int rang = 0; rang < 26; ++rang)
        EXPECT_EQ(image[static_cast<size_t>(66 + 16 * rang) * 640 + 435], rang == 25 ? 0x0CD2 : 0x4A4A) << rang;
}

// An icon on the object's own cell adds nothing; on a free cell twice, the second click only
// changes the kind; kind 8 asks its four sounds; a right click takes the event away.
TEST_F(EditeurEvenements, ConcreteEventsOnTheGrid) {
    EvenementsImage& i = Image(1, 2);
    IconeChoisie = 0;
    EdEvenementClicGrille(&i, 308, 228);   // the footprint
    EXPECT_EQ(i.concrets, nullptr);
    EdEvenementClicGrille(&i, 308 - 24, 228);
    for (const char* son : {"300", "301", "302", "70000"}) {
        for (const char* c = son; *c; ++c) Touche(static_cast<uint32_t>(*c));
        Touche(TOUCHE_ENTREE);
    }
    Touche('9');
    Touche(TOUCHE_ENTREE);   // 70000 is out of range: asked again
    IconeChoisie = EVENEMENT_SONS;
    EdEvenementClicGrille(&i, 308 - 24, 228);
    ASSERT_NE(i.concrets, nullptr);
    EXPECT_EQ(i.concrets->suivant, nullptr);
    EXPECT_EQ(i.concrets->type, 8);
    EXPECT_EQ(i.concrets->caseX, -1);
    EXPECT_EQ(i.concrets->caseY, 0);
    EXPECT_EQ(i.concrets->sons[0], 300);
    EXPECT_EQ(i.concrets->sons[3], 9);
    EdEvenementRetirerConcret(&i, 308 - 24 + 5, 228 + 3);
    EXPECT_EQ(i.concrets, nullptr);
    // A visual event of an effect nobody has is not added.
    IconeChoisie = -1;
    std::strcpy(EffetChoisi, "inconnu");
    EdEvenementClicGrille(&i, 300, 300);
    EXPECT_EQ(i.visuels, nullptr);
}

TEST_F(EditeurEvenements, CopyGuardsAndCopy) {
    testing::internal::CaptureStderr();
    EdEvenementCopierEffet(0, 1, N, ANIM, nullptr, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("vous devez placer au moins un effet"), std::string::npos);

    EvenementsImage& source = Image(0, 1);
    source.concrets = EvenementConcret_Ajouter(source.concrets, 8);
    source.concrets->caseX = 2;
    source.concrets->sons[2] = 55;
    EvenementsImage& autre = Image(1, 1);
    autre.concrets = EvenementConcret_Ajouter(autre.concrets, 3);
    testing::internal::CaptureStderr();
    EdEvenementCopierEffet(0, 1, N, ANIM, source.concrets, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Attention Position 1 Phase 1 il ya un effet"), std::string::npos);
    EXPECT_EQ(autre.concrets->suivant, nullptr);   // nothing copied

    delete autre.concrets;
    autre.concrets = nullptr;
    testing::internal::CaptureStderr();
    EdEvenementCopierEffet(0, 1, N, ANIM, source.concrets, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Verification OK"), std::string::npos);
    ASSERT_NE(autre.concrets, nullptr);
    EXPECT_EQ(autre.concrets->type, 8);
    EXPECT_EQ(autre.concrets->caseX, 2);
    EXPECT_EQ(autre.concrets->sons[2], 55);
    EXPECT_EQ(Image(1, 0).concrets, nullptr);   // only that frame
}

// The plan of new visual events and of a placed one never leaves 0..2.
TEST_F(EditeurEvenements, PlanStaysWithinItsRange) {
    Plateforme_InjecterSouris(150, 445);   // the plan's row of the settings
    for (int k = 0; k < 5; ++k) Touche(TOUCHE_DROITE);
    Touche(TOUCHE_ECHAP);
    EdEvenementEdition(7);
    EXPECT_EQ(PlanCourant, 2);
    EXPECT_EQ(DirectionXCourante, 0);

    EvenementsImage& i = Image(0, 0);
    std::strcpy(EffetChoisi, "feu");
    EdEvenementClicGrille(&i, 250, 150);
    ASSERT_NE(i.visuels, nullptr);
    EXPECT_EQ(i.visuels->plan, 2);
    Touche(TOUCHE_BAS);
    Touche(TOUCHE_BAS);
    for (int k = 0; k < 4; ++k) Touche(TOUCHE_GAUCHE);
    Touche(TOUCHE_HAUT);
    Touche(TOUCHE_GAUCHE);   // DirectionY
    Touche(TOUCHE_ECHAP);
    EdEvenementPlacerEmetteur(i.visuels, 0);
    EXPECT_EQ(i.visuels->plan, 0);
    EXPECT_EQ(i.visuels->directionY, -1);
}

// The picker: names sorted; a click on "Cochon" keeps the family, one on "Bâtiment" lists the
// buildings; a click on a name gives its master.
TEST_F(EditeurEvenements, PickerSortsAndChoosesByFamily) {
    char zeta[] = "zeta", alpha[] = "alpha", alphabet[] = "alphabet", maison[] = "maison";
    NomsMaitres[10] = zeta;
    NomsMaitres[11] = alphabet;
    NomsMaitres[12] = alpha;
    NomsMaitres[13] = maison;
    TableMaitres[13].famille = 1;
    NoeudChoixObjet* l = ChoixObjet__CreationListe(0, nullptr);
    ChoixObjet__Tri(l);
    std::string ordre;
    for (NoeudChoixObjet* n = l; n; n = n->suivant) ordre += std::string(n->nom) + " ";
    EXPECT_EQ(ordre, "alpha alphabet essai zeta ");
    ChoixObjet__Liberation(l);

    Clic(400, 16 * 8 + 4);   // "Cochon"
    Clic(20, 20);            // the first row
    EXPECT_EQ(EdEvenementChoixObjet("titre"), 12);
    Clic(400, 16 * 2 + 4);   // "Bâtiment"
    Clic(20, 20);
    EXPECT_EQ(EdEvenementChoixObjet("titre"), 13);
    Touche(TOUCHE_ECHAP);
    EXPECT_EQ(EdEvenementChoixObjet("titre"), -1);
    for (int m : {10, 11, 12, 13}) {
        NomsMaitres[static_cast<size_t>(m)] = nullptr;
        TableMaitres[static_cast<size_t>(m)] = Objet{};
    }
}

// The animation page gives the chosen animation's picture, and refuses a master whose counts
// were never given (mended: the message read "renseizgner").
TEST_F(EditeurEvenements, AnimationPageRefusesDefaultCounts) {
    (*TablesObjetGfxAnimations[0])[N] = 9;
    Clic(10, 10);
    EXPECT_EQ(EdEvenementPreparer(N), 9);
    EXPECT_EQ(AnimationEditee, 0);
    EXPECT_EQ(NbImagesEditees, 1);
    TableMaitres[N].animationParDefaut = 1;
    Clic(60, 60);   // elsewhere: not a double click
    testing::internal::CaptureStderr();
    EXPECT_EQ(EdEvenementPreparer(N), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Vous devez renseigner le script sur le nb de frame et position"),
              std::string::npos);
    (*TablesObjetGfxAnimations[0])[N] = 0;
}

// The editing page as it stands with the mouse away from every button, and the page's fill.
std::vector<uint16_t> PageEdition() {
    Plateforme_InjecterSouris(600, 470);
    Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
    Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
    EXPECT_EQ(EdEvenementEdition(7), -1);
    int largeur = 0, hauteur = 0;
    std::vector<uint16_t> image = Affichage_DerniereImage(&largeur, &hauteur);
    EXPECT_EQ(largeur, 640);
    if (const char* dossier = std::getenv("MORVANE_CAPTURES"))
        Image_EcrirePng555(std::string(dossier) + "/editeur_evenements.png", image.data(), 640, 480);
    return image;
}
constexpr uint16_t FOND_PAGE = 0x4A4A;

std::vector<uint16_t> Zone(const std::vector<uint16_t>& image, int x0, int y0, int x1, int y1) {
    std::vector<uint16_t> z;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) z.push_back(image[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]);
    return z;
}
bool Vide(const std::vector<uint16_t>& zone, uint16_t fond) {
    return std::all_of(zone.begin(), zone.end(), [fond](uint16_t p) { return p == fond; });
}

// Two sound events on one frame: each event's four ids in a block of its own, the first where it
// always stood (they were printed over one another); a fourth and fifth are counted, not printed
// over the page.
TEST_F(EditeurEvenements, EachSoundEventOfAFramePrintsInABlockOfItsOwn) {
    EvenementsImage& i = Image(0, 0);
    const auto Son = [&i](int caseX, int premier) {
        i.concrets = EvenementConcret_Ajouter(i.concrets, EVENEMENT_SONS);
        EvenementConcret* e = i.concrets;
        while (e->suivant) e = e->suivant;
        e->caseX = caseX;
        e->caseY = 0;
        for (int s = 0; s < 4; ++s) e->sons[s] = premier + s;
    };
    // The blocks' places: the first over y 275 to 365 (its cell's line at 283, its ids from 300;
    // the letters rise above the line's y), each next one 90 pixels above.
    const auto Bloc = [](const std::vector<uint16_t>& page, int k) {
        return Zone(page, 100, 275 - PAS_BLOCS_SONS * k, 199, 365 - PAS_BLOCS_SONS * k);
    };
    Son(-1, 300);
    const std::vector<uint16_t> un = PageEdition();
    EXPECT_FALSE(Vide(Bloc(un, 0), FOND_PAGE));
    EXPECT_TRUE(Vide(Bloc(un, 1), FOND_PAGE));
    Son(1, 2000);
    const std::vector<uint16_t> deux = PageEdition();
    EXPECT_EQ(Bloc(deux, 0), Bloc(un, 0)) << "the second event printed over the first";
    EXPECT_FALSE(Vide(Bloc(deux, 1), FOND_PAGE));
    EXPECT_NE(Bloc(deux, 1), Bloc(deux, 0));
    EXPECT_TRUE(Vide(Bloc(deux, 2), FOND_PAGE));
    for (int k = 0; k < 3; ++k) Son(2 + k, 3000 + 10 * k);
    const std::vector<uint16_t> cinq = PageEdition();
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Bloc(cinq, k), Bloc(deux, k)) << k;
    EXPECT_FALSE(Vide(Bloc(cinq, 2), FOND_PAGE));
    // "+ 2" between the third block and the buttons, clear of both.
    EXPECT_FALSE(Vide(Zone(cinq, 100, 62, 199, 95), FOND_PAGE));
    EXPECT_TRUE(Vide(Zone(deux, 100, 62, 199, 95), FOND_PAGE));
}

// At rest the buttons' words stand over their tinted bands, as they do over the page under the
// pointer (the tint made them specks on magenta).
TEST_F(EditeurEvenements, ButtonWordsStandOverTheirBands) {
    const std::vector<uint16_t> page = PageEdition();
    struct Cas {
        const char* mot;
        int x, y, largeur;
    };
    for (const Cas& c : {Cas{"sauver", 183, 25, 57}, Cas{"Copier", 183, 43, 75}}) {
        SCOPED_TRACE(c.mot);
        std::fill(EcranTampon, EcranTampon + 640 * 480, FOND_PAGE);
        TeinteRectangle(c.x, c.y, 15, c.largeur, 15);
        Texte__Affiche(190, c.y + 7, "%s", c.mot);
        const std::vector<uint16_t> attendu(EcranTampon, EcranTampon + 640 * 480);
        // From x 200: the tests' larger font brings the caption "Effets Concrets" into the band.
        EXPECT_EQ(Zone(page, 200, c.y, c.x + c.largeur, c.y + 15), Zone(attendu, 200, c.y, c.x + c.largeur, c.y + 15));
        EXPECT_FALSE(Vide(Zone(page, c.x, c.y, c.x + c.largeur, c.y + 15), 0x5959));
    }
}

// The tint adds to the bytes of the rectangle within the screen, row by row at the screen's pitch.
TEST_F(EditeurEvenements, TintIsClippedAndUsesTheScreensPitch) {
    ASSERT_EQ(Ecran_ModeVideo(800, 600), 1);
    std::memset(EcranTampon, 0, 800 * 600 * 2);
    TeinteRectangle(795, 597, 10, 20, 3);
    TeinteRectangle(-4, -2, 4, 6, 1);
    int changes = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (EcranTampon[y * 800 + x]) ++changes;
    EXPECT_EQ(changes, 5 * 3 + 2 * 2);
    EXPECT_EQ(EcranTampon[599 * 800 + 799], 0x0303);
    EXPECT_EQ(EcranTampon[1 * 800 + 1], 0x0101);
    Ecran_ModeVideo(640, 480);
}

// A missing icon is said once and drawn as a square; a readable one is loaded.
TEST_F(EditeurEvenements, MissingIconsAreReportedOnceAndReplaced) {
    arbre.Ecrire("sprite/icones/ed_evenement/epee.spr", essai::FichierIndexe());
    testing::internal::CaptureStderr();
    EdEvenementChargerIcones();
    EdEvenementChargerIcones();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(EdEvenementIconeChargee(6));
    EXPECT_FALSE(EdEvenementIconeChargee(0));
    size_t n = 0;
    for (size_t p = erreurs.find("Chargement du fichier sprite"); p != std::string::npos;
         p = erreurs.find("Chargement du fichier sprite", p + 1))
        ++n;
    EXPECT_EQ(n, 10u) << erreurs;
    EXPECT_NE(erreurs.find("soins.spr"), std::string::npos);
    std::memset(EcranTampon, 0, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
    EdEvenementAfficheIcone(0, 10, 10);
    EXPECT_NE(EcranTampon[20 * LargeurEcran + 20], 0);
    EdEvenementLibererIcones();
}

}  // namespace
