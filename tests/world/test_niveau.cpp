// Level files and sections: the sample battle level's world, sections in any order, the tile
// stream, bounded entries, and the reports of malformed files.
#include <algorithm>
#include <regex>

#include "scene_fixture.h"
#include "world/groupes.h"

namespace {

constexpr int REPERE = 130, SOLDAT = 20, ARCHER = 13, CASERNE = 200, ROCHER = 150, CHENE = 131;

class Niveaux : public Scene {};

TEST_F(Niveaux, LeNiveauDEssaiDonneSonMonde) {
    ASSERT_TRUE(Creer()) << Rapport();
    // The placeholder is the first object, its own cell left empty; water and the wall read as it.
    EXPECT_EQ(TableObjets[1].typeMaitre, REPERE);
    EXPECT_EQ(TableObjets[1].armee, ARMEE_REPERE);
    EXPECT_EQ(Univers__CaseUnites(1, 1), 0);
    EXPECT_EQ(EauPresente, 1);
    EXPECT_EQ(LavePresente, 0);
    EXPECT_EQ(Univers__CaseUnites(20, 60), 1);
    EXPECT_EQ(Univers__CaseUnites(64, 20), 1);
    EXPECT_EQ(Univers__CaseUnites(64, 61), 0);   // the gap in the wall
    EXPECT_EQ(GrilleMatieres[20 + 128 * 60], 'E');
    EXPECT_EQ(GrilleMatieres[64 + 128 * 30], 'I');
    EXPECT_EQ(GrilleMatieres[0], 'H');
    EXPECT_EQ(GrilleAltitude[8 * 32 + 2], 1);
    EXPECT_EQ(GrilleAltitude[0], 0);

    // The tile stream in file order, the overlays before their tiles, the trailing entries of row 20.
    EXPECT_EQ(NombreEntreesTuiles, 4100);
    EXPECT_EQ(DebutLigne[0], 0);
    EXPECT_EQ(DebutLigne[10], 640);
    EXPECT_EQ(TableDebutLigne[DebutLigne[10] + 5], -2);
    EXPECT_GT(TableDebutLigne[DebutLigne[10] + 6], 0);
    EXPECT_EQ(DebutLigne[21] - DebutLigne[20], 66);
    EXPECT_EQ(TableDebutLigne[DebutLigne[21] - 1], -1);

    ASSERT_EQ(GroupesDe(CASERNE).size(), 1u);
    const Objet& caserne = TableObjets[TableGroupes[GroupesDe(CASERNE)[0]].membres[0]];
    EXPECT_EQ(caserne.armee, 4);
    EXPECT_EQ(caserne.x, 30);
    EXPECT_EQ(GroupesDe(ROCHER).size(), 2u);
    EXPECT_EQ(GroupesDe(CHENE).size(), 7u);
    EXPECT_EQ(TableObjets[TableGroupes[GroupesDe(ROCHER)[0]].membres[0]].armee, 4);

    // The soldiers' block of 4 x 3 with one empty cell, for army value 1: army 0.
    const auto soldats = GroupesDe(SOLDAT);
    ASSERT_EQ(soldats.size(), 2u);
    const Groupe& joueur = TableGroupes[soldats[0]];
    EXPECT_EQ(joueur.nbMembres, 11);
    EXPECT_EQ(joueur.colonnes, 4);
    EXPECT_EQ(joueur.lignes, 3);
    EXPECT_EQ(joueur.codeSection, SOLDAT);
    EXPECT_EQ(joueur.niveauSection, 0);
    for (int i = 0; i < joueur.nbMembres; ++i) {
        const Objet& o = TableObjets[joueur.membres[i]];
        EXPECT_EQ(o.armee, 0);
        EXPECT_EQ(o.vitesse, TableObjets[joueur.membres[0]].vitesse);
    }
    EXPECT_EQ(Univers__CaseUnites(50, 50), joueur.membres[0]);
    EXPECT_EQ(Univers__CaseUnites(51, 51), 0);   // the "-" cell
    const auto archers = GroupesDe(ARCHER);
    ASSERT_EQ(archers.size(), 1u);
    EXPECT_EQ(TableGroupes[archers[0]].nbMembres, 6);
    EXPECT_EQ(TableGroupes[archers[0]].colonnes, 3);
    EXPECT_EQ(TableGroupes[archers[0]].lignes, 2);
    EXPECT_EQ(TableObjets[TableGroupes[archers[0]].membres[0]].armee, 1);
    EXPECT_EQ(NbUnitesAmies, 11);
    EXPECT_EQ(NbUnitesEnnemies, 6 + 11);
}

// The level with its labelled sections in reverse order, the tile stream still first.
std::string SectionsInversees(const std::string& niveau) {
    const size_t debut = niveau.find("[MATIERES]");
    std::vector<std::string> sections;
    size_t p = debut;
    while (p != std::string::npos) {
        size_t suivant = niveau.find("\r\n[", p + 1);
        sections.push_back(niveau.substr(p, suivant == std::string::npos ? std::string::npos : suivant + 2 - p));
        p = suivant == std::string::npos ? suivant : suivant + 2;
    }
    std::string s = niveau.substr(0, debut);
    for (auto i = sections.rbegin(); i != sections.rend(); ++i) s += *i + "\r\n";
    return s;
}

TEST_F(Niveaux, LesSectionsDansUnAutreOrdreDonnentLeMemeMonde) {
    ASSERT_TRUE(Creer()) << Rapport();
    std::vector<int32_t> unites(GrilleUnites, GrilleUnites + 128 * 128);
    std::vector<int32_t> types;
    for (int i = 1; i < NOMBRE_OBJETS; ++i) types.push_back(TableObjets[i].noeudListe ? TableObjets[i].typeMaitre : -1);
    UniversDestruction();

    const std::string inverse = SectionsInversees(Niveau());
    ASSERT_LT(inverse.find("[UNITES]"), inverse.find("[MATIERES]"));
    arbre.Ecrire("niveau/inverse.mv", inverse);
    arbre.Ecrire("niveau/inverse.VBat", Niveau("niveau/essai.VBat"));
    ASSERT_TRUE(Creer("..\\niveau\\inverse.mv")) << Rapport();
    EXPECT_EQ(std::vector<int32_t>(GrilleUnites, GrilleUnites + 128 * 128), unites);
    for (int i = 1; i < NOMBRE_OBJETS; ++i)
        EXPECT_EQ(TableObjets[i].noeudListe ? TableObjets[i].typeMaitre : -1, types[i - 1]) << i;
}

// A world emptied and filled again from the same level (as the fuzz target reads one level after
// another) is the world made afresh: the same slots, grids and counts, nothing left of the first.
TEST_F(Niveaux, LeMondeVideEtRechargeEstLeMondeNeuf) {
    ASSERT_TRUE(Creer()) << Rapport();
    auto etat = [] {
        std::vector<int32_t> e(GrilleUnites, GrilleUnites + 128 * 128);
        e.insert(e.end(), GrilleSol, GrilleSol + 128 * 128);
        e.insert(e.end(), GrilleAltitude, GrilleAltitude + COTE_ALTITUDE * COTE_ALTITUDE);
        for (int i = 1; i < NOMBRE_OBJETS; ++i) e.push_back(TableObjets[i].noeudListe ? TableObjets[i].typeMaitre : -1);
        for (int g = 1; g < NOMBRE_GROUPES; ++g) e.push_back(TableGroupes[g].noeudListe ? TableGroupes[g].nbMembres : -1);
        e.insert(e.end(), {NombreObjets, NombreGroupes, NombreEntreesTuiles, EauPresente});
        return e;
    };
    const std::vector<int32_t> neuf = etat();

    Univers__Vider();
    EXPECT_EQ(NombreObjets, 0);
    EXPECT_EQ(NombreGroupes, 0);
    EXPECT_TRUE(Liste__Vide(ListeObjetsVivants));
    EXPECT_EQ(Univers__CaseUnites(50, 50), 0);
    try {
        Univers__RechargeNiveau("..\\niveau\\essai.mv");
    } catch (const FinProgramme&) {
        FAIL() << Rapport();
    }
    EXPECT_EQ(etat(), neuf);
}

// Entries off the map, of an unknown master or army are reported and left out; the rest loads.
TEST_F(Niveaux, LesEntreesHorsBornesSontEcartees) {
    std::string n = Niveau();
    n = Remplacer(n, "[BATIMENTS]\r\n1\r\n200 30 30 1 4", "[BATIMENTS]\r\n3\r\n200 30 30 1 4\r\n200 130 30 1 4\r\n200 10 10 1 9");
    n = Remplacer(n, "[OBJETS]\r\n2\r\n", "[OBJETS]\r\n4\r\n599 3 3 0\r\n150 -1 5 0\r\n");
    n = Remplacer(n, "[UNITES]\r\n3\r\n", "[UNITES]\r\n4\r\n20 10 200 0 1 0 0\r\n");
    arbre.Ecrire("niveau/essai.mv", n);
    ASSERT_TRUE(Creer()) << Rapport();
    EXPECT_EQ(GroupesDe(CASERNE).size(), 1u);
    EXPECT_EQ(GroupesDe(ROCHER).size(), 2u);
    EXPECT_EQ(GroupesDe(SOLDAT).size(), 2u);
}

TEST_F(Niveaux, UneSectionSansUniteNeCreeRien) {
    arbre.Ecrire("sections/archer.sct", "NIVEAU 1 SECTION 3 2 X\r\n- - -\r\n- - -\r\n");
    ASSERT_TRUE(Creer()) << Rapport();
    EXPECT_TRUE(GroupesDe(ARCHER).empty());
    EXPECT_NE(Rapport().find("Section sans unité"), std::string::npos) << Rapport();
    // A level that is absent from the file, and a file cut in its block, create nothing either.
    UniversDestruction();
    arbre.Ecrire("sections/archer.sct", "NIVEAU 2 SECTION 3 2 X\r\nEMPIRE___ARCHER");
    ASSERT_TRUE(Creer()) << Rapport();
    EXPECT_TRUE(GroupesDe(ARCHER).empty());
    UniversDestruction();
    arbre.Ecrire("sections/archer.sct", "NIVEAU 1 SECTION 3 2 X\r\nEMPIRE___ARCHER -");
    ASSERT_TRUE(Creer()) << Rapport();
    ASSERT_EQ(GroupesDe(ARCHER).size(), 1u);
    EXPECT_EQ(TableGroupes[GroupesDe(ARCHER)[0]].nbMembres, 1);
}

// A section file's unit names: a keyword of the table, or a name of mv.ini's master list (the
// Morvane archer has no keyword); a name that is neither is reported while the level loads and its
// cell left empty, the rest of the section placed and the level still loaded (it was once the end
// of the program, in the battle; then the whole section left out).
TEST_F(Niveaux, LesNomsDesSectionsSontVerifiesAuChargement) {
    struct Cas {
        const char* cases;
        int maitre, membres;
        const char* rapport;
    } cas[] = {
        {"EMPIRE___ARCHER EMPIRE___ARCHER", ARCHER, 2, nullptr},
        {"MORVANE___ARCHER MORVANE___ARCHER", 43, 2, nullptr},
        {"MORVANE___ARBALETRIER EMPIRE___ARCHER", ARCHER, 1,
         "Il faut ajouter MORVANE___ARBALETRIER, niveau 1, ligne 2 (..\\sections\\archer.sct)"},
        // A keyword whose master slot is empty: no unit left, no section.
        {"MORVANE___GEANT -", ARCHER, 0, "Il faut ajouter MORVANE___GEANT, niveau 1, ligne 2 (..\\sections\\archer.sct)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cases);
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        arbre.Ecrire("sections/archer.sct", std::string("NIVEAU 1 SECTION 2 1 X\r\n") + c.cases + "\r\n");
        ASSERT_TRUE(Creer()) << Rapport();
        const std::vector<int> groupes = GroupesDe(c.maitre);
        if (c.membres == 0) {
            EXPECT_TRUE(groupes.empty());
        } else {
            ASSERT_EQ(groupes.size(), 1u);
            EXPECT_EQ(TableGroupes[groupes[0]].nbMembres, c.membres);
        }
        if (c.rapport) {
            EXPECT_EQ(Rapport(), std::string("ImportationSectionEditeur(): ") + c.rapport);
            // The level loaded again (a map's preview, then its battle) does not ask again.
            UniversDestruction();
            ObjetsGroupes__Initialisation();
            std::filesystem::remove(arbre.Racine() / "Erreur.txt");
            ASSERT_TRUE(Creer()) << Rapport();
            EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
        } else {
            EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
        }
        UniversDestruction();
        ObjetsGroupes__Initialisation();
    }
    EXPECT_EQ(Section__MaitreDuNom("MORVANE___ARCHER"), 43);
    EXPECT_EQ(Section__MaitreDuNom("EMPIRE___ARCHER"), ARCHER);
    EXPECT_EQ(Section__MaitreDuNom("MORVANE___ARBALETRIER"), -1);
    EXPECT_EQ(Section__MaitreDuNom(nullptr), -1);
}

// A decor master in 323..337 keeps its direction modulo 2; a negative direction is 0.
class DecorsOrientes : public Scene {
  protected:
    void AvantChargement() override {
        arbre.Ecrire("ini/mv.ini", Remplacer(arbre.Lire("ini/mv.ini"), "#define LIBRE_330 330 // -", "#define DECOR_330 330 // rocher"));
    }
};

TEST_F(DecorsOrientes, LaDirectionDesDecorsEstBornee) {
    arbre.Ecrire("niveau/essai.mv", Remplacer(Niveau(), "[OBJETS]\r\n2\r\n150 40 90 0\r\n150 42 92 1",
                                              "[OBJETS]\r\n2\r\n330 40 90 5\r\n150 42 92 -3"));
    ASSERT_TRUE(Creer()) << Rapport();
    ASSERT_EQ(GroupesDe(330).size(), 1u);
    EXPECT_EQ(TableObjets[TableGroupes[GroupesDe(330)[0]].membres[0]].direction, 1);
    EXPECT_EQ(TableObjets[TableGroupes[GroupesDe(ROCHER)[0]].membres[0]].direction, 0);
}

struct CasFatal {
    const char* nom;
    const char* avant;     // replaced in the sample level ("" writes `apres` as the whole file)
    const char* apres;
    const char* rapport;   // a pattern of the whole report; LIGNE stands for the line `apres` begins on
};

// The line of the file that the last word of `apres` stands on.
int LigneDe(const std::string& texte, const std::string& apres) {
    const size_t p = texte.find(apres) + apres.find_last_not_of(" \r\n");
    return 1 + static_cast<int>(std::count(texte.begin(), texte.begin() + static_cast<long>(p), '\n'));
}

TEST_F(Niveaux, LesFichiersMalFormesSontRefusesAvecLeurRapport) {
    const CasFatal cas[] = {
        {"absent", nullptr, nullptr, R"(NiveauChargement\(\): Impossible de trouver le fichier : \.\.\\niveau\\essai\.mv)"},
        // Each names what was expected and the line of the word at fault.
        {"decroissant", "\r\n128\r\n", "\r\n50\r\n",
         R"(NiveauChargement\(\): Table de début de ligne incorrecte : la rangée 2 commence à 50, au moins 64 attendu, ligne LIGNE \(\.\.\\niveau\\essai\.mv\))"},
        {"decale", "\r\n128\r\n", "\r\n129\r\n",
         R"(NiveauChargement\(\): Table de début de ligne incorrecte : la rangée 2 commence à 129, 128 attendu, ligne LIGNE \(\.\.\\niveau\\essai\.mv\))"},
        {"apres fin", "\r\n1348\r\n", "\r\n1349\r\n",
         R"(NiveauChargement\(\): Table de début de ligne incorrecte : la rangée \d+ commence à 1349, 1348 attendu, ligne LIGNE \(\.\.\\niveau\\essai\.mv\))"},
        {"trop long", "0 0 TERRAIN 4100", "0 0 TERRAIN 4000",
         R"(NiveauChargement\(\): Débordement de la table de début de ligne : plus de 4000 entrées, ligne \d+ \(\.\.\\niveau\\essai\.mv\))"},
        {"taille", "0 0 TERRAIN 4100", "0 0 TERRAIN -3",
         R"(NiveauChargement\(\): Taille de la table de début de ligne incorrecte : -3, de 0 à \d+ attendu, ligne 1 \(\.\.\\niveau\\essai\.mv\))"},
        {"tronque", "", "0 0 TERRAIN 4100\r\n0\r\n1 2 3",
         R"(NiveauChargement\(\): Fin de fichier dans la table de début de ligne, fin du fichier après la ligne 3 \(\.\.\\niveau\\essai\.mv\))"},
        {"section", "[UNITES]\r\n3\r\n20", "[UNITES]\r\n3\r\n999",
         R"(ImportationSectionEditeur\(\): Le code section 999 n'est pas trouvé dans \.\.\\ini\\mv\.ini, ligne \d+ \(\.\.\\niveau\\essai\.mv\))"},
        {"etiquette", "[ARBRES]", "[ARBRE]", R"(Configuration_Position\(\): \[ARBRES\] non trouvé, fin du fichier après la ligne [0-9]+ \(.*\))"},
        {"nombre", "[OBJETS]\r\n2\r\n150 40", "[OBJETS]\r\n2\r\n150 quarante",
         R"(NiveauChargement\(\): Nombre attendu dans \[OBJETS\] : quarante, ligne LIGNE \(\.\.\\niveau\\essai\.mv\))"},
    };
    const std::string original = Niveau();
    for (const CasFatal& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        std::string motif = c.rapport;
        if (c.avant == nullptr) {
            std::filesystem::remove(arbre.Racine() / "niveau/essai.mv");
        } else {
            const std::string texte = *c.avant ? Remplacer(original, c.avant, c.apres) : c.apres;
            arbre.Ecrire("niveau/essai.mv", texte);
            if (motif.find("LIGNE") != std::string::npos)
                motif.replace(motif.find("LIGNE"), 5, std::to_string(LigneDe(texte, c.apres)));
        }
        int fin = 0;
        EXPECT_FALSE(Creer("..\\niveau\\essai.mv", &fin));
        EXPECT_EQ(fin, 1);
        EXPECT_TRUE(std::regex_match(Rapport(), std::regex(motif))) << Rapport() << "\n" << motif;
        UniversDestruction();
        ObjetsGroupes__Initialisation();
    }
}

// Each number of a level at -1, 0, the ends of its range, one past them and the largest int. A
// count or an altitude out of range ends the loading with its section and the file named; an
// entry's direction or section level out of range is reported and the entry skipped (a negative
// direction reads as 0); in range, each is kept.
TEST_F(Niveaux, ChaqueNombreDuNiveauEstBorne) {
    const std::string original = Niveau();
    const auto tenter = [&](const std::string& niveau, int* fin) {
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        arbre.Ecrire("niveau/essai.mv", niveau);
        *fin = 0;
        testing::internal::CaptureStderr();
        const bool ok = Creer("..\\niveau\\essai.mv", fin);
        testing::internal::GetCapturedStderr();
        return ok;
    };
    const auto defaire = [&]() {
        UniversDestruction();
        ObjetsGroupes__Initialisation();
    };
    // -1, 0, the range's ends, one past them and the largest int.
    const auto valeurs = [](int64_t min, int64_t max) {
        std::vector<int64_t> v{-1, 0, max, max + 1, INT32_MAX};
        if (min != 0) v.insert(v.end(), {min - 1, min});
        return v;
    };

    // The counts: 0..1999 (1999 passes, and then finds the entries missing, its own report).
    for (const char* entete : {"[OBJETS]\r\n2\r\n", "[ARBRES]\r\n7\r\n", "[UNITES]\r\n3\r\n"}) {
        const std::string etiquette = std::string(entete).substr(0, std::string(entete).find('\r'));
        for (int64_t v : valeurs(0, 1999)) {
            SCOPED_TRACE(etiquette + " " + std::to_string(v));
            int fin = 0;
            const std::string apres = etiquette + "\r\n" + std::to_string(v) + "\r\n";
            const std::string texte = Remplacer(original, entete, apres);
            const bool ok = tenter(texte, &fin);
            if (v == 0) {
                EXPECT_TRUE(ok) << Rapport();
            } else {
                EXPECT_FALSE(ok);
                EXPECT_EQ(fin, 1);
                if (v == 1999) EXPECT_EQ(Rapport().find("NiveauChargement(): Valeur hors limites"), std::string::npos) << Rapport();
                else
                    EXPECT_EQ(Rapport(), "NiveauChargement(): Valeur hors limites : nombre " + std::to_string(v) +
                                             " (de 0 à 1999) dans " + etiquette + ", ligne " +
                                             std::to_string(LigneDe(texte, apres)) + " (..\\niveau\\essai.mv)");
            }
            defaire();
        }
    }

    // The altitude of the first cell: 0..15.
    for (int64_t v : valeurs(0, 15)) {
        SCOPED_TRACE("altitude " + std::to_string(v));
        int fin = 0;
        const std::string apres = "[ALTITUDE]\r\n" + std::to_string(v) + " ";
        const std::string texte = Remplacer(original, "[ALTITUDE]\r\n0 ", apres);
        const bool ok = tenter(texte, &fin);
        if (v >= 0 && v <= 15) {
            ASSERT_TRUE(ok) << Rapport();
            EXPECT_EQ(GrilleAltitude[0], v);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Rapport(), "NiveauChargement(): Valeur hors limites : [ALTITUDE] " + std::to_string(v) +
                                     " (de 0 à 15) dans [ALTITUDE], ligne " + std::to_string(LigneDe(texte, apres)) +
                                     " (..\\niveau\\essai.mv)");
        }
        defaire();
    }

    // A rock's direction, a section's direction and level: out of range, the entry is skipped. A
    // negative direction reads as 0; a level the section file has no block for is its own report.
    struct Entree {
        const char* avant;
        const char* format;   // the entry with %s for the value
        int64_t max;
        const char* rapport;  // what the report holds for a value out of range
        int maitre;
    };
    for (const Entree& e : {Entree{"150 40 90 0", "150 40 90 %s", 15, "[OBJETS] : Valeur hors limites : direction", ROCHER},
                            Entree{"20 50 50 2 1 0 0", "20 50 50 %s 1 0 0", 15,
                                   "[UNITES] : section 20 incorrecte : Valeur hors limites : direction", SOLDAT},
                            Entree{"20 50 50 2 1 0 0", "20 50 50 2 1 0 %s", 98,
                                   "[UNITES] : section 20 incorrecte : Valeur hors limites : niveau", SOLDAT}}) {
        const bool direction = std::string(e.rapport).find("direction") != std::string::npos;
        for (int64_t v : valeurs(0, e.max)) {
            SCOPED_TRACE(std::string(e.format) + " " + std::to_string(v));
            char ligne[64];
            std::snprintf(ligne, sizeof ligne, e.format, std::to_string(v).c_str());
            int fin = 0;
            ASSERT_TRUE(tenter(Remplacer(original, e.avant, ligne), &fin)) << Rapport();
            const bool garde = (v >= 0 || direction) && v <= e.max;
            if (garde && (direction || v <= 3)) {
                EXPECT_EQ(GroupesDe(e.maitre).size(), 2u) << Rapport();
            } else {
                EXPECT_EQ(GroupesDe(e.maitre).size(), 1u);
                const std::string attendu = garde ? "Niveau " + std::to_string(v + 1) + " absent" : e.rapport;
                EXPECT_NE(Rapport().find(attendu), std::string::npos) << Rapport();
            }
            defaire();
        }
    }
    // An army of the smallest int is reported, not computed past it.
    int fin = 0;
    ASSERT_TRUE(tenter(Remplacer(original, "20 50 50 2 1 0 0", "20 50 50 2 -2147483648 0 0"), &fin)) << Rapport();
    EXPECT_EQ(GroupesDe(SOLDAT).size(), 1u);
    EXPECT_EQ(Rapport(), "NiveauChargement(): [UNITES] : section 20 incorrecte : case 50 50, armée -2147483648 (case de 0 à "
                         "127, armée de 1 à 6 attendues), ligne " + std::to_string(LigneDe(original, "20 50 50 2 1 0 0")) +
                         " (..\\niveau\\essai.mv)");
}

}  // namespace
