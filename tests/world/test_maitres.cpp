// The master list and the master files.
#include <algorithm>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "editors/evenements.h"
#include "monde_fixture.h"

namespace {

using Maitres = Monde;

// Each field of the sample master file is changed to a value that is not its default. The master
// loads into slot 1, after an empty slot 0.
TEST_F(Maitres, ChaqueChampDUnMaitreCharge) {
    std::string fiche = FicheMaitre();
    // A pair under an animation line gives directions and images; "- 5" under ATT sets both to -1.
    fiche = Remplacer(fiche, "ANIM__DPL FIG_DPL\n", "ANIM__DPL FIG_DPL\n8 12\n");
    fiche = Remplacer(fiche, "ANIM__ATT -\n", "ANIM__ATT FIG_ATT\n- 5\n");
    fiche = Remplacer(fiche, "MORAL C", "MORAL B");
    fiche = Remplacer(fiche, "S1 -", "S1 BOULE_DE_FEU");
    fiche = Remplacer(fiche, "S2 -", "S2 FOUDRE_DIVINE");
    fiche = Remplacer(fiche, "S3 -", "S3 7");
    // MANAMAX 99 is read but not kept: both mana fields take MANA's 40.
    fiche = Remplacer(fiche, "MANA 0\nMANAMAX 0", "MANA 40\nMANAMAX 99");
    fiche = Remplacer(fiche, "REGEN 0\nDOT -", "REGEN -2\nDOT I");
    fiche = Remplacer(fiche, "FORMATION TOUJOURS", "FORMATION JAMAIS");
    fiche = Remplacer(fiche, "V 0", "V -");
    // The three voice lines take the place of FIN, each giving four numbers.
    fiche = Remplacer(fiche, "FIN\n", "SELECTION 1 2 3 4\nDPL 5 6 7 8\nATT 9 10 11 12\n");
    // The "-" entry with no file leaves slot 0 empty, with no name.
    MondeAvec({{"-", ""}, {"soldat_essai", fiche}});

    const Objet& m = TableMaitres[1];
    EXPECT_STREQ(NomsMaitres[1], "M 1");
    EXPECT_EQ(NomsMaitres[0], nullptr);
    EXPECT_EQ(m.famille, 0);
    EXPECT_EQ(m.actif, 1);
    EXPECT_EQ(m.categorie, 0);
    EXPECT_EQ(m.taille, 1);
    ASSERT_NE(m.animations, nullptr);
    EXPECT_EQ(m.animations[0].directions, 8);
    EXPECT_EQ(m.animations[0].images, 12);
    EXPECT_EQ(m.animations[9].directions, -1);   // "- 5"
    EXPECT_EQ(m.animations[9].images, -1);
    EXPECT_EQ(m.animations[5].directions, 8);    // defaults
    EXPECT_EQ(m.animations[5].images, 12);
    EXPECT_EQ(m.animations[18].directions, 4);   // ANIM__MOR and ANIM__MOV default to 4 directions
    EXPECT_EQ(m.animations[19].directions, 4);
    EXPECT_EQ(m.animations[20].images, 12);
    EXPECT_EQ(m.animationParDefaut, 1);          // as the last animation left it
    EXPECT_EQ(ObjetGfx_ANIM__DPL[1], 1);
    EXPECT_EQ(ObjetGfx_ANIM__ATT[1], 2);
    EXPECT_EQ(ObjetGfx_ANIM__ARA[1], -1);
    EXPECT_EQ(m.selectionnable, 1);
    // MORAL B is stored as 4.
    EXPECT_EQ(m.moral, 4);
    EXPECT_EQ(m.pointsDeVie, 100);
    EXPECT_EQ(m.pointsDeVieMaximum, 100);
    EXPECT_EQ(m.modeArmure, 1);
    EXPECT_EQ(m.vitesse, 2);
    EXPECT_EQ(m.niveau, 1);
    // Named spells turn into their codes (BOULE_DE_FEU to 33, FOUDRE_DIVINE to 55), and the number
    // 7 is kept as written.
    EXPECT_EQ(m.sorts[0], 33);
    EXPECT_EQ(m.sorts[1], 55);
    EXPECT_EQ(m.sorts[2], 7);
    EXPECT_EQ(m.sorts[8], -1);
    EXPECT_EQ(m.classe, 3);
    EXPECT_EQ(m.mana, 40);
    EXPECT_EQ(m.manaMaximum, 40);   // the file's maximum is discarded
    EXPECT_EQ(m.degats, 10);
    EXPECT_EQ(m.regenerationVie, -2);
    EXPECT_EQ(m.degatsContinus, 254);
    EXPECT_EQ(m.formation, 1);
    EXPECT_EQ(m.couleur[0], 31);
    EXPECT_EQ(m.couleur[1], 32);    // "-": no tint
    EXPECT_EQ(m.couleur[2], 0);
    EXPECT_EQ(m.pointsDeVieParNiveau, 10);
    EXPECT_EQ(m.degatsParNiveau, 2);
    EXPECT_EQ(m.typeMaitre, 1);
    EXPECT_EQ(m.compteurEvenement, -1);
    EXPECT_EQ((VoixSelection[1]), (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ((VoixDeplacement[1]), (std::array<int32_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ((VoixAttaque[1]), (std::array<int32_t, 4>{9, 10, 11, 12}));
    // No ".cfg": an empty event table shaped by the animations.
    ASSERT_NE(m.evenements, nullptr);
    ASSERT_NE(m.evenements->animations[0], nullptr);
    EXPECT_EQ(m.evenements->animations[0][7][11].visuels, nullptr);
    EXPECT_EQ(m.evenements->animations[9], nullptr);
    // No Erreur.txt means the load raised no question.
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
}

// The list gives a master file, an empty "-" entry, a comment token and an entry written as 5
// where 2 is next.
TEST_F(Maitres, CaseVideEtTrouDeNumerotation) {
    EcrireMaitre("a", FicheMaitre());
    // Tokens other than "#define" between the lines are skipped.
    EcrireListe({"#define A 0 x a", "#define VIDE 1 x -", "; note", "#define B 5 x a"});
    // Three slots are filled: 0, the empty 1 and B.
    EXPECT_EQ(Charger(), 3);
    // One question once the list is read: the first entry out of step and how many are.
    EXPECT_EQ(Rapport(), "ObjetMaitreCreationListe(): MV.INI: Ligne 5, Erreur de numérotation! (B, 1 objet(s) décalé(s), 2 "
                         "attendu), ligne 12 (..\\ini\\mv.ini)");
    // The "-" entry leaves its slot with no name and no animation table.
    EXPECT_EQ(NomsMaitres[1], nullptr);
    EXPECT_EQ(TableMaitres[1].animations, nullptr);
    EXPECT_STREQ(NomsMaitres[2], "B");             // the running slot, not the number written
    EXPECT_EQ(TableMaitres[2].typeMaitre, 2);
    EXPECT_EQ(NomsMaitres[5], nullptr);
}

// "-" and "-1" both mean no spell, and digits are kept as codes. Two different names map to 55.
TEST_F(Maitres, MotsClesDesSorts) {
    struct Cas {
        const char* mot;
        int code;
    };
    for (Cas c : {Cas{"-", -1}, Cas{"-1", -1}, Cas{"0", 0}, Cas{"9", 9}, Cas{"PRENDRE_LA_VIE", 55},
                  Cas{"FOUDRE_DIVINE", 55}, Cas{"INVOCATION_DEMONIAQUE", 57}, Cas{"TELEPORTATION", 1052},
                  Cas{"LAMES_DU_CANCER", 62}})
        EXPECT_EQ(Sort__Numero(c.mot, "f"), c.code) << c.mot;
    // Lower case is not a known name. The unknown spell is fatal with code 1.
    try {
        Sort__Numero("soins", "..\\maitres\\x.txt");   // case-sensitive
        FAIL();
    } catch (const FinProgramme& f) {
        EXPECT_EQ(f.code, 1);
    }
    // One report, naming the file (and the line when the reader gives it).
    EXPECT_EQ(Rapport(), "Sort__Numero(): Le sort est inconnu : soins (..\\maitres\\x.txt)");
    // The third argument, when given, adds the line to the report.
    try {
        Sort__Numero("soins", "..\\maitres\\x.txt", 12);
        FAIL();
    } catch (const FinProgramme&) {
    }
    EXPECT_EQ(Rapport(), "Sort__Numero(): Le sort est inconnu : soins, ligne 12 (..\\maitres\\x.txt)");
}

// Checks the rules applied after the files are read: a minimum speed, the fortification's life,
// decors and trees, and a building with no animation block.
TEST_F(Maitres, ReglesApresChargement) {
    std::string lent = Remplacer(FicheMaitre(), "VITESSE 2", "VITESSE 0");
    std::string fort = Remplacer(Remplacer(FicheMaitre(), "CLASSE GUERRIER", "CLASSE FORTIFICATION"), "PV 100", "PV 3000");
    std::string decor = Remplacer(FicheMaitre("DECORS"), "VITESSE 2", "VITESSE 0");
    std::string arbre_ = FicheMaitre("ARBRES");
    std::string batiment = Remplacer(FicheMaitre("BATIMENT"), "VITESSE 2", "VITESSE 0");
    MondeAvec({{"lent", lent}, {"fort", fort}, {"decor", decor}, {"arbre", arbre_}, {"batiment", batiment}});
    EXPECT_EQ(TableMaitres[0].vitesse, 1);            // a moving family gets at least 1
    // A fortification written with 3000 life points comes out at 600, for both current and
    // maximum.
    EXPECT_EQ(TableMaitres[1].pointsDeVie, 600);      // fortification
    EXPECT_EQ(TableMaitres[1].pointsDeVieMaximum, 600);
    EXPECT_EQ(TableMaitres[2].selectionnable, 0);     // decor
    EXPECT_EQ(TableMaitres[2].vitesse, 0);            // decors do not move
    // Only a range is checked for the tree's image, not one value.
    EXPECT_GE(TableMaitres[3].image, 0);
    EXPECT_LE(TableMaitres[3].image, 3);
    EXPECT_EQ(TableMaitres[4].animations, nullptr);   // building: no animation block, no events
    EXPECT_EQ(TableMaitres[4].evenements, nullptr);
    EXPECT_EQ(TableMaitres[4].selectionnable, 0);
    EXPECT_EQ(ObjetGfx_ANIM__DPL[4], 1);
}

// One broken master file or list, with the exact report it must produce and whether the load
// stops.
struct CasErreur {
    const char* nom;
    const char* avant;   // line of the good master file replaced ("" = the list is broken instead)
    const char* apres;
    const char* rapport;
    int code;            // 1 fatal, -1 the loading goes on
};

class ErreursMaitre : public Monde, public ::testing::WithParamInterface<CasErreur> {};

// "<coupe>" cuts the file just before the named line. Cases with an empty "avant" keep the good
// file and break the list according to their name instead.
TEST_P(ErreursMaitre, RapportExact) {
    const CasErreur& c = GetParam();
    std::string fiche = FicheMaitre();
    if (*c.avant) {
        if (std::string(c.apres) == "<coupe>") fiche = fiche.substr(0, fiche.find(c.avant));
        else fiche = Remplacer(fiche, c.avant, c.apres);
    }
    EcrireMaitre("m0", fiche);
    // A list naming a file that does not exist, a list written without its end marker (the false
    // argument), and a list whose slot number is not a number.
    if (std::string(c.nom) == "FichierAbsent") EcrireListe({"#define M 0 x absent"});
    else if (std::string(c.nom) == "ListeSansFin") EcrireListe({"#define M 0 x m0"}, false);
    else if (std::string(c.nom) == "NumeroIllisible") EcrireListe({"#define M zero x m0"});
    else EcrireListe({"#define M 0 x m0"});
    // fin starts at -1, so the expected 1 can only come from a fatal end.
    int fin = -1;
    int n = Charger(&fin);
    // A fatal case returns -1 from Charger. In the others the one master still loads.
    if (c.code == 1) {
        EXPECT_EQ(n, -1);
        EXPECT_EQ(fin, 1);
    } else {
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(Rapport(), c.rapport);
}

// Each case is named after its nom field.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, ErreursMaitre,
    ::testing::Values(
        CasErreur{"SansAnimation", "[ANIMATION]", "[ANIM]",
                  "maîtres (animation): le positionnement sur les animations est incorrect dans le script 0 : [ANIMATION] "
                  "attendu, ligne 5 (..\\maitres\\m0.txt)", 1},
        CasErreur{"PremiereAnimation", "ANIM__DPL FIG_DPL", "ANIM__DPX FIG_DPL",
                  "maîtres (animation): le positionnement sur l'animation dpl est incorrect dans le script 0 : ANIM__DPL "
                  "attendu, ligne 6 (..\\maitres\\m0.txt)", 1},
        CasErreur{"Selectionnable", "SELECTIONNABLE oui", "SELECTIONNABLE peut",
                  "maîtres (sélectionnable): La valeur sélectionnable est incorrecte : SELECTIONNABLE peut, oui ou non "
                  "attendu, ligne 27 (..\\maitres\\m0.txt)", 1},
        CasErreur{"Moral", "MORAL C", "MORAL Z",
                  "Maîtres__Liste__Creation: Le moral est incorrect : MORAL Z, de A à E attendu, ligne 28 "
                  "(..\\maitres\\m0.txt)", 1},
        CasErreur{"CoupeDansLesSorts", "S1 -", "<coupe>",
                  "Chargement: SORT non défini, fin du fichier après la ligne 32 (..\\maitres\\m0.txt)", 1},
        CasErreur{"CoupeDansLesAnimations", "ANIM__ARA", "<coupe>",
                  "Chargement: ANIM__ARA non défini, fin du fichier après la ligne 6 (..\\maitres\\m0.txt)", 1},
        CasErreur{"CoupeAvantLaCouleur", "R 31", "<coupe>",
                  "Chargement: R non défini, fin du fichier après la ligne 49 (..\\maitres\\m0.txt)", 1},
        CasErreur{"EntierIllisible", "PV 100", "PV cent",
                  "Chargement: Format non respecté : PV cent, nombre attendu, ligne 29 (..\\maitres\\m0.txt)", 1},
        CasErreur{"PaireIllisible", "ANIM__ARA -\n", "ANIM__ARA -\nhuit 12\n",
                  "Chargement: Format non respecté : huit 12, deux nombres ou une animation attendus, ligne 8 "
                  "(..\\maitres\\m0.txt)", 1},
        CasErreur{"PaireDemesuree", "ANIM__ARA -\n", "ANIM__ARA -\n100000 100000\n",
                  "Maitre_Liste__Creation: Paire d'animation incorrecte : 100000 100000 (objet m 0), de -1 à 16 directions "
                  "et de -1 à 256 images attendues, ligne 8 (..\\maitres\\m0.txt)", -1},
        CasErreur{"SortInconnu", "S4 -", "S4 ABRACADABRA",
                  "Sort__Numero(): Le sort est inconnu : ABRACADABRA, ligne 36 (..\\maitres\\m0.txt)", 1},
        CasErreur{"FichierAbsent", "", "",
                  "Maitre_Liste__Creation: Fichier non trouvé : ..\\maitres\\absent.txt, demandé par M, ligne 9 "
                  "(..\\ini\\mv.ini)", 1},
        CasErreur{"ListeSansFin", "", "", "Chargement: //. non défini, fin du fichier après la ligne 9 (..\\ini\\mv.ini)", 1},
        CasErreur{"NumeroIllisible", "", "",
                  "Chargement: Format non respecté : #define M zero, nombre attendu, ligne 9 (..\\ini\\mv.ini)", 1},
        CasErreur{"TailleHorsBornes", "TAILLE 1", "TAILLE 9",
                  "Maitre_Liste__Creation: Taille incorrect (objet m 0) : Valeur hors limites : TAILLE 9 (de 0 à 6), ligne 4 "
                  "(..\\maitres\\m0.txt)", -1},
        CasErreur{"FamilleInconnue", "FAMILLE HUMAIN", "FAMILLE ZORGLUB",
                  "Famille inconnu: 0: ZORGLUB, une famille connue attendue, ligne 1 (..\\maitres\\m0.txt)", -1},
        CasErreur{"NiveauEleve", "NIVEAU 1", "NIVEAU 5",
                  "ObjetMaitre(): Création de l'objet 0 niveau 5, ligne 32 (..\\maitres\\m0.txt)", -1},
        CasErreur{"ClasseInconnue", "CLASSE GUERRIER", "CLASSE POETE",
                  "Maitres_Liste__Creation(): La classe est inconnue : CLASSE POETE, ligne 42 (..\\maitres\\m0.txt)", -1},
        CasErreur{"EtiquetteCouleur", "R 31", "Q 31",
                  "Maitre_Liste__Creation: Fin anormale de l'objet 0 : Q au lieu de R, ligne 50 (..\\maitres\\m0.txt)", -1}),
    [](const auto& info) { return std::string(info.param.nom); });

// A new scene loads the list again: each master's animation table of the first load is given back.
TEST_F(Maitres, UnSecondChargementRendLesTablesDuPremier) {
#if defined(__SANITIZE_ADDRESS__)
    // Loads twice more after the first load. The leak check afterwards shows that each reload
    // gives back the animation table of the load before it.
    MondeAvec({{"soldat", FicheMaitre()}, {"batiment", FicheMaitre("BATIMENT")}});
    ASSERT_NE(TableMaitres[0].animations, nullptr);
    for (int fois = 0; fois < 2; ++fois) ASSERT_EQ(Charger(), 2) << Rapport();
    EXPECT_NE(TableMaitres[0].animations, nullptr);
    // The building's slot never gets an animation table.
    EXPECT_EQ(TableMaitres[1].animations, nullptr);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    GTEST_SKIP() << "needs LeakSanitizer";
#endif
}

// Out-of-range sizes are reported (TailleHorsBornes) and the load goes on: 9 becomes 6 and -2
// becomes 0.
TEST_F(Maitres, TailleHorsBornesRamenee) {
    MondeAvec({{"geant", FicheMaitre("HUMAIN", "9")}, {"nain", FicheMaitre("HUMAIN", "-2")}});
    EXPECT_EQ(TableMaitres[0].taille, 6);
    EXPECT_EQ(TableMaitres[1].taille, 0);
}

TEST_F(Maitres, PaireDUnBatimentLueEtIgnoree) {
    // A building's pairs are read so the file stays in step, then dropped: no animation table is
    // made, but the animation names still set the graphics indices.
    std::string fiche = Remplacer(FicheMaitre("BATIMENT"), "ANIM__DPL FIG_DPL\n", "ANIM__DPL FIG_DPL\n8 12\n");
    fiche = Remplacer(fiche, "ANIM__MOR -\n", "ANIM__MOR FIG_ATT\n4 12\n");
    MondeAvec({{"batiment", fiche}});
    EXPECT_EQ(TableMaitres[0].animations, nullptr);
    EXPECT_EQ(ObjetGfx_ANIM__MOR[0], 2);
    EXPECT_EQ(ObjetGfx_ANIM__ARA[0], -1);
    EXPECT_EQ(Rapport(), "Maitre_Liste__Creation: Paire d'animation ignorée pour un bâtiment (objet m 0), ligne 7 (..\\maitres\\batiment.txt)");
}

TEST_F(Maitres, TableDe600PleineSansEcrireAuDela) {
    // Empty slots too count against the table.
    std::vector<std::string> lignes;
    // 650 entries, all "-" with no file, against a table of 600.
    for (int n = 0; n < 650; ++n) lignes.push_back("#define V " + std::to_string(n) + " x -");
    EcrireListe(lignes);
    int fin = -1;
    EXPECT_EQ(Charger(&fin), -1);
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(Rapport(), "Maitres__Liste__Creation(): Le nombre d'objets maîtres est insuffisant.");
    // The count stops at 600 when the load fails.
    EXPECT_EQ(NombreMaitres, 600);
}

// Each number of a master file at -1, 0, the ends of its range, one past them and the largest int:
// a value in range is kept, any other ends the loading with the field named, before it reaches a
// unit's arithmetic (a speed of 0 is the moving families' 1).
TEST_F(Maitres, ChaqueNombreDuFichierEstBorne) {
    // One field of the master file, with its label line, the name used in reports, its allowed
    // range and a reader for the loaded value.
    struct Champ {
        const char* ligne;   // the line of the sample master replaced, "<label> <value>"
        const char* nom;
        int min, max;
        int (*lu)(int n);
    };
    // The FIN row stands for the voice lines: its value goes in as the fourth SELECTION number and
    // is read back from VoixSelection.
    const Champ champs[] = {
        {"ACTIF 1", "ACTIF", 0, 1, [](int n) { return TableMaitres[n].actif; }},
        {"CATEGORIE 0", "CATEGORIE", 0, 99, [](int n) { return TableMaitres[n].categorie; }},
        {"PV 100", "POINTS_DE_VIE", 0, 100000, [](int n) { return TableMaitres[n].pointsDeVieMaximum; }},
        {"ARMURE 1", "ARMURE", 0, 3, [](int n) { return TableMaitres[n].modeArmure; }},
        {"VITESSE 2", "VITESSE", 0, 24, [](int n) { return TableMaitres[n].vitesse; }},
        {"NIVEAU 1", "NIVEAU", 0, 20, [](int n) { return TableMaitres[n].niveau; }},
        {"MANA 0", "MANA", 0, 10000, [](int n) { return TableMaitres[n].manaMaximum; }},
        {"DEGATS 10", "DEGATS", 0, 10000, [](int n) { return TableMaitres[n].degats; }},
        {"REGEN 0", "REGENERATION", -1000, 1000, [](int n) { return TableMaitres[n].regenerationVie; }},
        {"R 31", "couleur", 0, 31, [](int n) { return static_cast<int>(TableMaitres[n].couleur[0]); }},
        {"PVN 10", "POINTS_DE_VIE_PAR_NIVEAU", 0, 10000, [](int n) { return TableMaitres[n].pointsDeVieParNiveau; }},
        {"DEGN 2", "DEGATS_PAR_NIVEAU", 0, 1000, [](int n) { return TableMaitres[n].degatsParNiveau; }},
        {"FIN", "SELECTION", 0, 9999, [](int n) { return VoixSelection[n][3]; }},
    };
    for (const Champ& c : champs) {
        // The label is the text before the first space, e.g. "PV" from "PV 100".
        const std::string label = std::string(c.ligne).substr(0, std::string(c.ligne).find(' '));
        // The report names the line the number stands on.
        const std::string fiche = FicheMaitre();
        // One plus the newlines before the line gives its 1-based line number in the sample file,
        // the number the report must name.
        const auto numero = 1 + std::count(fiche.begin(), fiche.begin() + static_cast<long>(fiche.find(c.ligne)), '\n');
        // For REGEN this gives -1, 0, -1001, -1000, 1000, 1001 and 2147483647. The first two are
        // inside its range, so they must load.
        for (int64_t v : {int64_t{-1}, int64_t{0}, int64_t{c.min} - 1, int64_t{c.min}, int64_t{c.max}, int64_t{c.max} + 1,
                          int64_t{INT32_MAX}}) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(v));
            const std::string valeur = std::to_string(v);
            // For FIN the whole voice block replaces FIN, with the tested value fourth on the
            // SELECTION line.
            const std::string ligne = label == "FIN" ? "SELECTION 1 2 3 " + valeur + "\nDPL 5 6 7 8\nATT 9 10 11 12"
                                                     : label + " " + valeur;
            // The old Erreur.txt is removed, so Rapport reads only the report of this load.
            std::filesystem::remove(arbre.Racine() / "Erreur.txt");
            EcrireMaitre("m0", Remplacer(FicheMaitre(), c.ligne, ligne));
            EcrireListe({"#define M 0 x m0"});
            int fin = -1;
            const int n = Charger(&fin);
            // In range, the master loads and the field reads back the value, except that a speed
            // of 0 comes back as 1.
            if (v >= c.min && v <= c.max) {
                ASSERT_EQ(n, 1) << Rapport();
                EXPECT_EQ(c.lu(0), std::string(c.nom) == "VITESSE" && v == 0 ? 1 : v);
            } else {
                // Out of range, the load stops fatally, and the report names the field, the value,
                // the range and the line.
                EXPECT_EQ(n, -1);
                EXPECT_EQ(fin, 1);
                EXPECT_EQ(Rapport(), "Chargement: Valeur hors limites : " + std::string(c.nom) + " " + valeur + " (de " +
                                         std::to_string(c.min) + " à " + std::to_string(c.max) + "), ligne " +
                                         std::to_string(numero) + " (..\\maitres\\m0.txt)");
            }
        }
    }
}

}  // namespace
