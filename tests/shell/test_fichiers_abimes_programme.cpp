// Data files of the main roads damaged one way each, as a modder damages them, the program run
// headless on the sample game until the file is read: the report names the file, as the tree
// spells it, and the line at fault (or the file's end), with what was expected; no value is shown
// cut to its first character.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "emplacement_campagne.h"
#include "jeu_temporaire.h"

namespace {

// The roads: the start-up to the main menu; a skirmish started from it (the Lumiere's Aube against
// the Justice's Paladins on the ford); a new game's tutorial to its region map. Each ends by closing
// the window, which ends a box left open.
const char* const DEMARRAGE = "4500 key RETURN\n7000 key ESCAPE\n9000 capture fin\n9500 quit\n";
const char* const ESCARMOUCHE =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
    "10500 move 400 322\n10600 down left\n10700 up left\n12000 move 298 434\n12100 click left\n"
    "16000 capture fin\n16500 quit\n";
const char* const TUTORIEL =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
    "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n13200 up left\n"
    "20000 capture fin\n20500 quit\n";

enum class Abime { Vide, Supprimee, Doublee, Echangees, Lettres, Negatif, Illisible };

// The file's text damaged: its line `n` (from 1) deleted, doubled, swapped with line `m`, its first
// number made letters or -200, or the line made junk.
std::string Abimer(std::string texte, Abime a, int n, int m = 0) {
    if (a == Abime::Vide) return "";
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    const size_t i = static_cast<size_t>(n - 1);
    switch (a) {
        case Abime::Supprimee: lignes.erase(lignes.begin() + static_cast<long>(i)); break;
        case Abime::Doublee: lignes.insert(lignes.begin() + static_cast<long>(i), lignes[i]); break;
        case Abime::Echangees: std::swap(lignes[i], lignes[static_cast<size_t>(m - 1)]); break;
        case Abime::Lettres:
        case Abime::Negatif: {
            const size_t chiffre = lignes[i].find_first_of("0123456789");
            lignes[i].replace(chiffre, lignes[i].find_first_not_of("0123456789", chiffre) - chiffre,
                              a == Abime::Lettres ? "x7q" : "-200");
            break;
        }
        case Abime::Illisible: lignes[i] = "\x89@58\xFE"; break;
        default: break;
    }
    std::string resultat;
    for (const std::string& l : lignes) resultat += l + "\n";
    return resultat;
}

struct Cas {
    const char* nom;
    const char* fichier;   // in the tree, '/'-separated
    Abime abime;
    int ligne, autreLigne;
    const char* route;
    const char* rapport;   // the whole last report
    bool avertissement = false;   // a warning, which the run's trace keeps (the report file holds fatal reports and questions)
    const char* autre = nullptr;   // another file of the player's, written as it stands, that leads the road to the file
    const char* autreTexte = nullptr;
};

// The tutorial's region won as soon as it opens: its ending text shown.
const char* const TUTORIEL_GAGNE =
    "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :3\n..\\Texte\\Tutorial\\Fin.txt\nMessager :857\n";

class FichiersAbimesProgramme : public testing::TestWithParam<Cas> {};

TEST_P(FichiersAbimesProgramme, LeRapportNommeLeFichierEtLaLigne) {
    const Cas& c = GetParam();
    JeuTemporaire jeu;
    // The player's copy of the file, as a modder makes one.
    jeu.Joueur().Ecrire(c.fichier, Abimer(jeu.LireArbre(c.fichier), c.abime, c.ligne, c.autreLigne));
    if (c.autre != nullptr) jeu.Joueur().Ecrire(c.autre, c.autreTexte);
    jeu.Lancer(c.route, "r");
    const std::string trace = jeu.Lire("r/stderr.txt");
    if (c.avertissement) {
        EXPECT_NE(trace.find(std::string("\n") + c.rapport + "\n"), std::string::npos) << trace;
        EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    } else {
        EXPECT_EQ(jeu.Lire("Erreur.txt"), c.rapport) << trace;
    }
    // Reported once, however often the file is read again.
    {
        const std::string question = std::string("Question ") + c.rapport;
        const size_t premiere = trace.find(question);
        if (premiere != std::string::npos) {
            EXPECT_EQ(trace.find(question, premiere + 1), std::string::npos) << trace;
        }
    }
}

const Cas CAS[] = {
    {"MaitreVide", "maitres/soldat.txt", Abime::Vide, 0, 0, DEMARRAGE,
     "Chargement: FAMILLE non d\xE9" "fini, fichier vide (..\\maitres\\soldat.txt)"},
    {"MaitreArcherVide", "maitres/archer.txt", Abime::Vide, 0, 0, DEMARRAGE,
     "Chargement: FAMILLE non d\xE9" "fini, fichier vide (..\\maitres\\archer.txt)"},
    {"MaitreLignesEchangees", "maitres/lumiere_soldat.txt", Abime::Echangees, 1, 48, DEMARRAGE,
     "Famille inconnu: 34: -, une famille connue attendue, ligne 1 (..\\maitres\\lumiere_soldat.txt)"},
    // The line in the place of an animation's is taken for a word of the entries: the reader finds
    // itself out of step at the entry after it, and says where.
    {"MaitreIllisible", "maitres/soldat.txt", Abime::Illisible, 20, 0, DEMARRAGE,
     "Chargement: Format non respect\xE9 : 12 ANIM__DEC, deux nombres ou une animation attendus, ligne 21 "
     "(..\\maitres\\soldat.txt)"},
    // A line made junk in the place of a spell's: the label read there is the junk, the spell the
    // next line's label; the entry named is the junk's line.
    {"SortIllisible", "maitres/soldat.txt", Abime::Illisible, 57, 0, DEMARRAGE,
     "MAITRES__C: Sort__Numero(): Le sort est inconnu : SORT5, ligne 57 (..\\maitres\\soldat.txt)"},
    {"EvenementsVides", "maitres/soldat.cfg", Abime::Vide, 0, 0, DEMARRAGE,
     "Chargement Player: Attention Fichier defectueux de type 20 : 21 animations attendues, fichier vide "
     "(..\\maitres\\soldat.cfg)"},
    {"ParticulesIllisibles", "particules/EnteteInit.txt", Abime::Illisible, 5, 0, DEMARRAGE,
     "editeur de particules 1: Format non respect\xE9 : ..\\Particules\\EnteteInit.txt (effet 4 sur 38 : un num\xE9ro et "
     "trois noms attendus, ligne 5)"},
    {"ObjetsGraphiquesIllisibles", "ini/mv.ini", Abime::Illisible, 700, 0, DEMARRAGE,
     "CreationDeLalIsteDesObjetsGfx(): MV.INI: Format non respect\xE9 : \x89@58\xFE #define, #define <nom> <num\xE9ro> // "
     "<fichier> attendu, ligne 700 (..\\ini\\mv.ini)"},
    {"NiveauLigneSupprimee", "Skirmish/Gue.mv", Abime::Supprimee, 30, 0, ESCARMOUCHE,
     "NiveauChargement(): Erreur critique 1 dans la table de d\xE9" "but de ligne : 3, 438 (d\xE9" "but de la rang\xE9" "e 7, au "
     "moins 438 attendu), ligne 30 (..\\Skirmish\\Gue.mv)"},
    {"NiveauDeRegionLigneDoublee", "Campagnes/Tutorial/Region9/Region.mv", Abime::Doublee, 57, 0, TUTORIEL,
     "NiveauChargement(): Erreur critique 1 dans la table de d\xE9" "but de ligne : 1, 1154 (d\xE9" "but de la rang\xE9" "e 19, au "
     "moins 1154 attendu), ligne 60 (..\\Campagnes\\Tutorial\\Region9\\Region.mv)"},
    {"CatalogueDuChateauVide", "localisation/Justice.txt", Abime::Vide, 0, 0, ESCARMOUCHE,
     "Chargement: nbBatiments non d\xE9" "fini, fichier vide (..\\localisation\\Justice.txt)"},
    {"CatalogueDuChateauLignesEchangees", "localisation/Justice.txt", Abime::Echangees, 6, 7, ESCARMOUCHE,
     "Chargement: Batiment__nomVariable non d\xE9" "fini : Batiment__estDeBase trouv\xE9, ligne 6 "
     "(..\\localisation\\Justice.txt)"},
    {"CatalogueDuChateauPrixNegatif", "localisation/Justice.txt", Abime::Negatif, 186, 0, ESCARMOUCHE,
     "Chargement: Developpement__prix -200 incorrect pour Ferveur (de 0 \xE0 999999), ligne 186 (..\\localisation\\Justice.txt)"},
    // The whole first word, not its first letter.
    {"RequeteSansNombre", "Texte/Tutorial/Bienvenue.txt", Abime::Supprimee, 1, 0, TUTORIEL,
     "RequesterFichier(): Nombre de r\xE9ponses incorrect : \"Bienvenue,\", un nombre de 0 \xE0 4 attendu, ligne 1 "
     "(..\\Texte\\Tutorial\\Bienvenue.txt)"},
    {"RequeteDeFinSansNombre", "Texte/Tutorial/Fin.txt", Abime::Supprimee, 1, 0, TUTORIEL,
     "RequesterFichier(): Nombre de r\xE9ponses incorrect : \"Le\", un nombre de 0 \xE0 4 attendu, ligne 1 "
     "(..\\Texte\\Tutorial\\Fin.txt)",
     false, "Campagnes/Tutorial/Region9/region.Vreg", TUTORIEL_GAGNE},
    {"VictoireDeRegionIllisible", "Campagnes/Tutorial/Region9/region.Vreg", Abime::Illisible, 3, 0, TUTORIEL,
     "InitVReg(): Format non respect\xE9 : Nb Nmi a tuer :  ..., ligne 3 (..\\Campagnes\\Tutorial\\Region9\\region.Vreg)"},
    // A requester's file named in the region's victory file: the victory file is named, at that line.
    {"VictoireDeRegionTexteIllisible", "Campagnes/Tutorial/Region9/region.Vreg", Abime::Illisible, 6, 0, TUTORIEL,
     "InitVReg(): Le fichier \x89@58\xFE n'existe pas, ligne 6 (..\\Campagnes\\Tutorial\\Region9\\region.Vreg)"},
    {"IntensiteIllisible", "ini/intensite.txt", Abime::Lettres, 2, 0, TUTORIEL,
     "ChargeRegion(): Nombre attendu pour l'heure 6 : x7q, ligne 2 (..\\ini\\intensite.txt)", true},
    {"ConditionsLigneSupprimee", "Campagnes/Tutorial/Region9/Region.VBat", Abime::Supprimee, 3, 0, TUTORIEL,
     "Chargement Victoire: Fichier corrompu : ..\\Campagnes\\Tutorial\\Region9\\Region.VBat (nombre attendu au lieu de "
     "[ATTAQUE_NEUTRE], ligne 3)"},
};

// A unit the game lacks in a faction's section file, in its block of castle level 2: asked about
// once, as the level loader asks (not the end of the program it was), that block left out; the
// skirmish set-up opens and its battle is played.
TEST(FichiersAbimesProgramme, UneUniteInconnueDuCatalogueLaisseOuvrirLEscarmouche) {
    JeuTemporaire jeu;
    std::string section = jeu.LireArbre("sections/justice_archer.sct");
    const size_t niveau2 = section.find("JUSTICE___ARCHER", section.find("NIVEAU 2"));
    section.replace(niveau2, std::string("JUSTICE___ARCHER").size(), "JUSTICE___ARBALETRIER");
    jeu.Joueur().Ecrire("sections/justice_archer.sct", section);
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
        "10500 move 400 322\n10600 down left\n10700 up left\n"
        // The question's yes; the set-up; its armies confirmed; the warning that the Paladins' archers
        // have no layout at their level closed; the battle.
        "11500 key RETURN\n12000 capture preparation\n12500 move 298 434\n12600 click left\n"
        "15000 capture avertissement\n15500 key RETURN\n22000 capture bataille\n22500 quit\n";
    EXPECT_EQ(jeu.Lancer(script, "e"), 0) << jeu.Lire("e/stderr.txt");
    EXPECT_EQ(jeu.Lire("Erreur.txt"), "ImportationSectionEditeur(): Il faut ajouter JUSTICE___ARBALETRIER, niveau 2, ligne 9 "
                                      "(..\\sections\\justice_archer.sct)");
    const std::string trace = jeu.Lire("e/stderr.txt");
    EXPECT_NE(trace.find("Objets__GestionTour(): comptage"), std::string::npos) << trace;
    const size_t question = trace.find("Question ImportationSectionEditeur(): Il faut ajouter JUSTICE___ARBALETRIER");
    ASSERT_NE(question, std::string::npos) << trace;
    EXPECT_EQ(trace.find("Question ", question + 1), std::string::npos) << trace;
}

// A unit the game lacks in the siege engine's section file: asked once when the Siege map is
// chosen (its preview places the sections), not again when its battle loads; the battle is played.
TEST(FichiersAbimesProgramme, UnObjetAbsentDUneSectionEstDemandeUneFois) {
    JeuTemporaire jeu;
    std::string section = jeu.LireArbre("sections/catapulte.sct");
    const size_t catapulte = section.find("MACHINE___CATAPULTE");
    ASSERT_NE(catapulte, std::string::npos);
    section.replace(catapulte, std::string("MACHINE___CATAPULTE").size(), "MACHINE___TREBUCHET");
    jeu.Joueur().Ecrire("sections/catapulte.sct", section);
    // The skirmish set-up; Siege chosen in the maps' list; the question's yes; the set-up confirmed.
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
        "10500 move 400 322\n10600 down left\n10700 up left\n11500 move 256 191\n11600 click left\n"
        "12500 capture question\n13000 key RETURN\n14000 capture preparation\n14500 move 298 434\n14600 click left\n"
        "22000 capture bataille\n22500 quit\n";
    EXPECT_EQ(jeu.Lancer(script, "s"), 0) << jeu.Lire("s/stderr.txt");
    EXPECT_EQ(jeu.Lire("Erreur.txt"), "ImportationSectionEditeur(): Il faut ajouter MACHINE___TREBUCHET, niveau 1, ligne 4 "
                                      "(..\\sections\\catapulte.sct)");
    const std::string trace = jeu.Lire("s/stderr.txt");
    const size_t question = trace.find("Question ImportationSectionEditeur(): Il faut ajouter MACHINE___TREBUCHET");
    ASSERT_NE(question, std::string::npos) << trace;
    EXPECT_EQ(trace.find("Question ", question + 1), std::string::npos) << trace;
    EXPECT_NE(trace.find("Objets__GestionTour(): comptage", question), std::string::npos) << trace;
}

// An Empire game saved at its first region, loaded from the main menu while the player's copy of a
// file it reads is damaged: the report names that file (not the slot's file that leads to it), its
// line and, where the file has them, the column or the field at fault.
struct CasEmplacement {
    const char* nom;
    const char* fichier;
    int ligne;   // 0: the file emptied
    const char* avant;
    const char* apres;
    const char* rapport;   // in the run's trace
};

class EmplacementAbimeProgramme : public testing::TestWithParam<CasEmplacement> {};

TEST_P(EmplacementAbimeProgramme, LeRapportNommeLeFichierAReparer) {
    const CasEmplacement& c = GetParam();
    JeuTemporaire jeu;
    EcrireEmplacementCampagne(jeu, 0, 3, "Empire", 5, 0, jeu.LireArbre("ini/variablesDebutEmpire.txt"));
    std::string noms = "Empire\r\n";
    for (int i = 1; i < 10; ++i) noms += "_101_\r\n";
    jeu.Joueur().Ecrire("Sauvegarde/NOMS.TXT", noms);
    std::vector<std::string> lignes;
    std::istringstream flux(jeu.LireArbre(c.fichier));
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    if (c.ligne == 0) lignes.assign({std::string()});   // emptied
    ASSERT_LT(static_cast<size_t>(std::max(c.ligne, 1) - 1), lignes.size());
    std::string& ligne = lignes[static_cast<size_t>(std::max(c.ligne, 1) - 1)];
    const size_t i = ligne.find(c.avant);
    ASSERT_NE(i, std::string::npos) << ligne;
    ligne.replace(i, std::string(c.avant).size(), c.apres);
    std::string texte;
    if (c.ligne > 0)
        for (const std::string& l : lignes) texte += l + "\n";
    jeu.Joueur().Ecrire(c.fichier, texte);
    // Main menu, Load, the first slot; the report's box closed. A fatal report ends the run with 1
    // while the menu's movie still plays; anything else goes on to the quit: the run never waits for
    // the 40 s stop (timeout's 124).
    const int code = jeu.Lancer("4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n"
               "11300 key RETURN\n15000 capture rapport\n15500 key RETURN\n17000 capture apres\n17500 quit\n",
               "c", "bin", 40);
    const std::string trace = jeu.Lire("c/stderr.txt") + "\n" + jeu.Lire("Erreur.txt");
    EXPECT_NE(trace.find(c.rapport), std::string::npos) << trace;
    EXPECT_TRUE(code == 0 || code == 1) << code;
}

const CasEmplacement CAS_EMPLACEMENT[] = {
    {"RegionLigneTropLongue", "Campagnes/Empire/Region5/Region.txt", 12, "0 0 ", "0 0 0 ",
     "Emplacement__Verifier(): sauvegarde01 : Ligne trop longue : terrain, 53 valeurs au lieu de 52, ligne 12, colonne 53 "
     "(..\\Campagnes\\Empire\\Region5\\Region.txt)"},
    {"CatalogueDuChateauVide", "localisation/Empire.txt", 0, "", "",
     "Chargement: nbBatiments non d\xE9" "fini, fichier vide (..\\localisation\\Empire.txt)"},
    // Letters in line 6's first number, the unit's frame.
    {"CatalogueDesUnitesLettres", "Campagnes/Empire/sections/Empire.txt", 6, "2 3 0", "x7q 3 0",
     "Erreur: Erreur dans le fichier : ..\\Campagnes\\Empire\\sections\\Empire.txt (numero de frame : un nombre attendu, "
     "x7q lu, ligne 6)"},
};

INSTANTIATE_TEST_SUITE_P(UnFichierAbime, EmplacementAbimeProgramme, testing::ValuesIn(CAS_EMPLACEMENT),
                         [](const testing::TestParamInfo<CasEmplacement>& i) { return std::string(i.param.nom); });

INSTANTIATE_TEST_SUITE_P(UnFichierAbime, FichiersAbimesProgramme, testing::ValuesIn(CAS),
                         [](const testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

}  // namespace
