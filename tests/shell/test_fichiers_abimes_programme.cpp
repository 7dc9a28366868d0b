// Data files of the main roads damaged one way each, as a modder damages them, the program run
// headless on the sample game until the file is read: the report names the file, as the tree
// spells it, and the line at fault (or the file's end), with what was expected; no value is shown
// cut to its first character.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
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

// The Siege map chosen in the skirmish set-up and its battle started; the Plaine map the same way.
const char* const SIEGE =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
    "10500 move 400 322\n10600 down left\n10700 up left\n11500 move 256 191\n11600 click left\n"
    "12500 move 298 434\n12600 click left\n16000 capture fin\n16500 quit\n";
const char* const PLAINE =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
    "10500 move 400 322\n10600 down left\n10700 up left\n11500 move 256 169\n11600 click left\n"
    "12500 move 298 434\n12600 click left\n16000 capture fin\n16500 quit\n";
// The bestiary from the main menu.
const char* const BESTIAIRE =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 322\n8600 down left\n8700 up left\n"
    "11000 capture fin\n11500 quit\n";

// Roads played by the README's scripts: "@partie" its whole skirmish game (scripts/partie.txt);
// "@ferme" its campaign to the tutorial farm's messenger, whose box is closed with Return, then one
// Return more for a question its file raises. Any other road is the script itself.
// "@astuce" that campaign to its first battle, whose tip is closed with Return, one Return more for
// the tip itself when its file raised a question.
const char* const PARTIE = "@partie";
const char* const FERME = "@ferme";
const char* const ASTUCE = "@astuce";
std::string Route(const char* route) {
    const std::filesystem::path scripts = std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts";
    if (std::string(route) == PARTIE) return LireFichier(scripts / "partie.txt");
    std::string script = LireFichier(scripts / "campagne.txt");
    if (std::string(route) == FERME) {
        script.resize(script.find("274000 capture 16-bilan"));
        return script + "265500 key RETURN\n266000 capture fin\n266500 quit\n";
    }
    if (std::string(route) == ASTUCE) {
        script.resize(script.find("41000 key TAB"));
        return script + "41000 key RETURN\n48000 capture fin\n48500 quit\n";
    }
    return route;
}

enum class Abime { Vide, Supprimee, Doublee, Echangees, Lettres, Negatif, Immense, Illisible, MotLong, Marque, Coupe };

// The file's text damaged: its line `n` (from 1) deleted, doubled, swapped with line `m`, its first
// number made letters, -200 or 99999999999, the line made junk, a blank and a word of 5000 letters added to it,
// a UTF-8 byte-order mark put before it (as two files put end to end); or the text cut after its
// byte `n`.
std::string Abimer(std::string texte, Abime a, int n, int m = 0) {
    if (a == Abime::Vide) return "";
    if (a == Abime::Coupe) return texte.substr(0, static_cast<size_t>(n));
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    const size_t i = static_cast<size_t>(n - 1);
    switch (a) {
        case Abime::Supprimee: lignes.erase(lignes.begin() + static_cast<long>(i)); break;
        case Abime::Doublee: lignes.insert(lignes.begin() + static_cast<long>(i), lignes[i]); break;
        case Abime::Echangees: std::swap(lignes[i], lignes[static_cast<size_t>(m - 1)]); break;
        case Abime::Lettres:
        case Abime::Negatif:
        case Abime::Immense: {
            const size_t chiffre = lignes[i].find_first_of("0123456789");
            lignes[i].replace(chiffre, lignes[i].find_first_not_of("0123456789", chiffre) - chiffre,
                              a == Abime::Lettres ? "x7q" : a == Abime::Negatif ? "-200" : "99999999999");
            break;
        }
        case Abime::Illisible: lignes[i] = "\x89@58\xFE"; break;
        case Abime::MotLong: lignes[i] += " " + std::string(5000, 'A'); break;
        case Abime::Marque:
            if (i == lignes.size()) lignes.emplace_back();
            lignes[i].insert(0, "\xEF\xBB\xBF");
            break;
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
    const char* trace = nullptr;   // a line the run's trace holds after the report: what the damage left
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
    jeu.Lancer(Route(c.route), "r");
    const std::string trace = jeu.Lire("r/stderr.txt");
    if (c.trace != nullptr) {
        EXPECT_NE(trace.find(c.trace, trace.find(c.rapport)), std::string::npos) << trace;
    }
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
     "Sort__Numero(): Le sort est inconnu : SORT5, ligne 57 (..\\maitres\\soldat.txt)"},
    {"EvenementsVides", "maitres/soldat.cfg", Abime::Vide, 0, 0, DEMARRAGE,
     "Chargement Player: Fichier d'animation d\xE9" "fectueux (objet ma\xEEtre 20) : 21 animations attendues, fichier vide "
     "(..\\maitres\\soldat.cfg)"},
    {"ParticulesIllisibles", "particules/EnteteInit.txt", Abime::Illisible, 5, 0, DEMARRAGE,
     "editeur de particules 1: Format non respect\xE9 : effet 4 sur 38 : un num\xE9ro et trois noms attendus, ligne 5 "
     "(..\\particules\\EnteteInit.txt)"},
    {"ObjetsGraphiquesIllisibles", "ini/mv.ini", Abime::Illisible, 700, 0, DEMARRAGE,
     "CreationDeLalIsteDesObjetsGfx(): MV.INI: Format non respect\xE9 : \x89@58\xFE #define, #define <nom> <num\xE9ro> // "
     "<fichier> attendu, ligne 700 (..\\ini\\mv.ini)"},
    {"NiveauLigneSupprimee", "Skirmish/Gue.mv", Abime::Supprimee, 30, 0, ESCARMOUCHE,
     "NiveauChargement(): Table de d\xE9" "but de ligne incorrecte : la rang\xE9" "e 7 commence \xE0 3, au moins 438 attendu, "
     "ligne 30 (..\\Skirmish\\Gue.mv)"},
    {"NiveauDeRegionLigneDoublee", "Campagnes/Tutorial/Region9/Region.mv", Abime::Doublee, 57, 0, TUTORIEL,
     "NiveauChargement(): Table de d\xE9" "but de ligne incorrecte : la rang\xE9" "e 19 commence \xE0 1, au moins 1154 attendu, "
     "ligne 60 (..\\Campagnes\\Tutorial\\Region9\\Region.mv)"},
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
     "Chargement Victoire: Fichier corrompu : nombre attendu au lieu de [ATTAQUE_NEUTRE], ligne 3 "
     "(..\\Campagnes\\Tutorial\\Region9\\Region.VBat)"},
    // A word of 5000 letters: quoted shortened, the report ending with its line and file.
    {"NiveauMotTropLong", "Skirmish/Siege.mv", Abime::MotLong, 22, 0, SIEGE, "NiveauChargement(): Nombre attendu dans la table de d\xE9" "but de ligne : " "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\x85, ligne 22 (..\\Skirmish\\Siege.mv)"},
    {"NiveauPlaineMotTropLong", "Skirmish/Plaine.mv", Abime::MotLong, 166, 0, PLAINE, "NiveauChargement(): Nombre attendu dans la table de d\xE9" "but de ligne : " "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\x85, ligne 166 (..\\Skirmish\\Plaine.mv)"},
    // The list's entries and their flags in another order: both files named, the list's line last.
    {"BestiaireLignesEchangees", "ini/Bestiaire.txt", Abime::Echangees, 19, 20, BESTIAIRE, "BestiaireLectureFichierPageVisible(): fiche_lumiere_archer non trouv\xE9 : fiche_lumiere_soldat lu \xE0 sa place, "
     "ligne 9 de ..\\ini\\Bestiaire_Init.txt, ligne 19 (..\\ini\\Bestiaire.txt)"},
    // Entries lost at the list's end, and a flag that is no number: said, not hidden without a word.
    {"BestiaireCoupe", "ini/Bestiaire.txt", Abime::Coupe, 600, 0, BESTIAIRE, "BestiaireLectureFichierBestiaire(): \"}\" attendu pour fermer le camp \"Morvane\", les entr\xE9" "es suivantes absentes, "
     "fin du fichier apr\xE8s la ligne 25 (..\\ini\\Bestiaire.txt)"},
    {"BestiaireInitLettres", "ini/Bestiaire_Init.txt", Abime::Lettres, 12, 0, BESTIAIRE, "BestiaireLectureFichierPageVisible(): Nombre attendu pour fiche_morvane_soldat : x7q, l'entr\xE9" "e cach\xE9" "e, "
     "ligne 12 (..\\ini\\Bestiaire_Init.txt)"},
    // The farm's messenger: a count that is no number is said and the company still granted; an event
    // put in a group that no answer runs, or a text cut short, said.
    {"MessagerSansNombre", "Texte/Generiques/MessagerFerme.txt", Abime::Lettres, 3, 0, FERME, "InitEvennements(): Nombre d'\xE9v\xE9nements attendu apr\xE8s [EVENEMENTS] : \"x7q\", les \xE9v\xE9nements lus "
     "jusqu'\xE0 la fin du fichier, ligne 3 (..\\Texte\\Generiques\\MessagerFerme.txt)", false, nullptr,
     nullptr, "Renforts_Demande(): section 20, 1 fois, niveau 3"},
    {"MessagerLignesEchangees", "Texte/Generiques/MessagerFerme.txt", Abime::Echangees, 4, 5, FERME, "InitEvennements(): \xC9v\xE9nement du groupe 1, qu'aucune r\xE9ponse ne lance : un message sans r\xE9ponse lance le "
     "groupe 0, ligne 5 (..\\Texte\\Generiques\\MessagerFerme.txt)"},
    {"MessagerCoupe", "Texte/Generiques/MessagerFerme.txt", Abime::Coupe, 35, 0, FERME, "RequesterFichier(): Texte sans sa fin \"//\" : fichier coup\xE9, fin du fichier apr\xE8s la ligne 2 "
     "(..\\Texte\\Generiques\\MessagerFerme.txt)"},
    // The battle tip with a word of 5000 letters: said and cut, the tip closed by a Return and the
    // battle played; cut short: said.
    {"AstuceMotTropLong", "Texte/Generiques/Astuce001.txt", Abime::MotLong, 2, 0, ASTUCE, "RequesterFichier(): Mot trop long pour la bo\xEEte : AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\x85 (5000 lettres), "
     "coup\xE9, ligne 2 (..\\Texte\\Generiques\\Astuce001.txt)", false, nullptr, nullptr,
     "Objets__GestionTour(): comptage"},
    {"AstuceCoupee", "Texte/Generiques/Astuce001.txt", Abime::Coupe, 20, 0, ASTUCE, "RequesterFichier(): Texte sans sa fin \"//\" : fichier coup\xE9, fin du fichier apr\xE8s la ligne 2 "
     "(..\\Texte\\Generiques\\Astuce001.txt)"},
    // Texts to scroll with nothing to show: said, the screen passed over.
    {"TexteIntroVide", "localisation/TexteIntro.txt", Abime::Vide, 0, 0, DEMARRAGE, "TexteDefilant(): Texte vide : rien \xE0 faire d\xE9" "filer, fichier vide (..\\localisation\\TexteIntro.txt)"},
    // A byte-order mark at a later line's start: left out of the line and said.
    {"MenusMarque", "localisation/menus.txt", Abime::Marque, 40, 0, DEMARRAGE,
     "Fichier_Ouvrir(): Marque d'ordre des octets (BOM) au d\xE9" "but d'une ligne, ignor\xE9" "e, ligne 40 "
     "(..\\localisation\\menus.txt)", true},
    {"TexteIntroMarque", "localisation/TexteIntro.txt", Abime::Marque, 5, 0, DEMARRAGE,
     "Fichier_Ouvrir(): Marque d'ordre des octets (BOM) au d\xE9" "but d'une ligne, ignor\xE9" "e, ligne 5 "
     "(..\\localisation\\TexteIntro.txt)", true},
    {"BestiaireMarque", "ini/Bestiaire.txt", Abime::Marque, 17, 0, BESTIAIRE,
     "Fichier_Ouvrir(): Marque d'ordre des octets (BOM) au d\xE9" "but d'une ligne, ignor\xE9" "e, ligne 17 "
     "(..\\ini\\Bestiaire.txt)", true},
    {"ListeDesSonsMarque", "Son/SoundList.ini", Abime::Marque, 3, 0, DEMARRAGE,
     "Fichier_Ouvrir(): Marque d'ordre des octets (BOM) au d\xE9" "but d'une ligne, ignor\xE9" "e, ligne 3 "
     "(..\\Son\\SoundList.ini)", true},
    {"EnteteDArmeeMarque", "Armees/Escarmouche/Justice/Paladins/entete_armee.txt", Abime::Marque, 2, 0, ESCARMOUCHE,
     "Fichier_Ouvrir(): Marque d'ordre des octets (BOM) au d\xE9" "but d'une ligne, ignor\xE9" "e, ligne 2 "
     "(..\\Armees\\Escarmouche\\Justice\\Paladins\\entete_armee.txt)", true},
    // An emptied skirmish catalogue: named itself, not the army file that needs its sections.
    {"CatalogueDEscarmoucheVide", "Skirmish/sections/Lumiere.txt", Abime::Vide, 0, 0, ESCARMOUCHE, "Erreur: Erreur dans le fichier : [SECTIONS] non trouv\xE9 (..\\Skirmish\\sections\\Lumiere.txt)"},
    // A section layout's level number past what a number holds: said at its line.
    {"SectionNiveauImmense", "sections/catapulte.sct", Abime::Immense, 1, 0, SIEGE, "ImportationSectionEditeur(): Num\xE9ro de niveau incorrect : 99999999999, un nombre de 1 ou plus attendu, "
     "ligne 1 (..\\sections\\catapulte.sct)"},
    // A building's calage file emptied: said, not drawn elsewhere without a word.
    {"CalageVide", "Batiment/0415t.txt", Abime::Vide, 0, 0, SIEGE, "Batiment___operation(): Fichier de calage sans couche : une ligne \"couche x y\" au moins attendue, fichier vide "
     "(..\\Batiment\\0415t.txt)"},
};

// A unit the game lacks in a faction's section file, in its block NIVEAU 2: asked about once, as
// the level loader asks (not the end of the program it was), its cell left empty; the skirmish
// set-up opens and its battle is played.
TEST(FichiersAbimesProgramme, UneUniteInconnueDuCatalogueLaisseOuvrirLEscarmouche) {
    JeuTemporaire jeu;
    std::string section = jeu.LireArbre("sections/justice_archer.sct");
    const size_t niveau2 = section.find("JUSTICE___ARCHER", section.find("NIVEAU 2"));
    section.replace(niveau2, std::string("JUSTICE___ARCHER").size(), "JUSTICE___ARBALETRIER");
    jeu.Joueur().Ecrire("sections/justice_archer.sct", section);
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
        "10500 move 400 322\n10600 down left\n10700 up left\n"
        // The question's yes; the set-up; its armies confirmed; the battle.
        "11500 key RETURN\n12000 capture preparation\n12500 move 298 434\n12600 click left\n"
        "22000 capture bataille\n22500 quit\n";
    EXPECT_EQ(jeu.Lancer(script, "e"), 0) << jeu.Lire("e/stderr.txt");
    EXPECT_EQ(jeu.Lire("Erreur.txt"), "ImportationSectionEditeur(): Il faut ajouter JUSTICE___ARBALETRIER, niveau 2, ligne 9 : "
                                      "case laiss\xE9" "e vide (..\\sections\\justice_archer.sct)");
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

// Something a read refuses in the player's folder in the place of a file the road reads: a link to
// /dev/zero, a FIFO, a link leading nowhere, a folder, a movie over its kind's 4096 Mo. The report
// names that file, as refused, once: not another file, nor a missing file or a CD to insert.
enum class Refus { LienZero, Fifo, LienMort, Dossier, TropGrand };

struct CasRefus {
    const char* nom;
    const char* fichier;
    Refus refus;
    const char* route;
    const char* rapport;   // the report file's whole text, or (avertissement) a line of the trace
    bool avertissement = false;
};

class FichierRefuseProgramme : public testing::TestWithParam<CasRefus> {};

TEST_P(FichierRefuseProgramme, LeRapportNommeLeFichierRefuse) {
    namespace fs = std::filesystem;
    const CasRefus& c = GetParam();
    JeuTemporaire jeu;
    const fs::path chemin = jeu.Joueur().Racine() / c.fichier;
    fs::create_directories(chemin.parent_path());
    switch (c.refus) {
        case Refus::LienZero: fs::create_symlink("/dev/zero", chemin); break;
        case Refus::Fifo: ASSERT_EQ(::mkfifo(chemin.c_str(), 0644), 0); break;
        case Refus::LienMort: fs::create_symlink(jeu.Racine() / "absent.spr", chemin); break;
        case Refus::Dossier: fs::create_directory(chemin); break;
        case Refus::TropGrand: {
            // Sparse: no disk taken.
            jeu.Joueur().Ecrire(c.fichier, "");
            fs::resize_file(chemin, (uintmax_t{4096} << 20) + 1);
            break;
        }
    }
    jeu.Lancer(Route(c.route), "r");
    const std::string trace = jeu.Lire("r/stderr.txt");
    if (c.avertissement) EXPECT_NE(trace.find(std::string("\n") + c.rapport + "\n"), std::string::npos) << trace;
    else EXPECT_EQ(jeu.Lire("Erreur.txt"), c.rapport) << trace;
    // Said once: no other report of the trace names it.
    const std::string nom = fs::path(c.fichier).filename().string();
    size_t dits = 0;
    for (size_t p = trace.find(nom); p != std::string::npos; p = trace.find(nom, p + 1)) ++dits;
    EXPECT_LE(dits, 1u) << trace;
    EXPECT_EQ(trace.find("non trouv"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Insert CD"), std::string::npos) << trace;
}

const CasRefus CAS_REFUS[] = {
    // The ford's oaks, drawn in the README's game.
    {"LienVersDevZero", "sprite/figures/arbre_chene.spr", Refus::LienZero, PARTIE,
     "Fichier_Ouverture(): ..\\sprite\\figures\\arbre_chene.spr : lien ou fichier sp\xE9" "cial"},
    {"Fifo", "sprite/figures/arbre_chene.spr", Refus::Fifo, PARTIE,
     "Fichier_Ouverture(): ..\\sprite\\figures\\arbre_chene.spr : lien ou fichier sp\xE9" "cial"},
    {"LienMort", "sprite/figures/arbre_chene.spr", Refus::LienMort, PARTIE,
     "Fichier_Ouverture(): ..\\sprite\\figures\\arbre_chene.spr : lien ou fichier sp\xE9" "cial"},
    {"Dossier", "sprite/figures/arbre_chene.spr", Refus::Dossier, PARTIE,
     "Fichier_Ouverture(): ..\\sprite\\figures\\arbre_chene.spr : lien ou fichier sp\xE9" "cial"},
    // The farm messenger's portrait.
    {"PortraitFifo", "sprite/portraits/inquisiteur.spr", Refus::Fifo, FERME,
     "Fichier_Ouverture(): ..\\sprite\\portraits\\inquisiteur.spr : lien ou fichier sp\xE9" "cial"},
    // The particles' sprite list, read as a battle begins.
    {"ListeDesParticulesFifo", "particules/ListeSprite.txt", Refus::Fifo, ESCARMOUCHE,
     "ChargementSprite() (zek part): ..\\particules\\ListeSprite.txt : lien ou fichier sp\xE9" "cial"},
    // The particle effects' list and one of its effects, read at start-up.
    {"EnteteDesParticulesFifo", "particules/EnteteInit.txt", Refus::Fifo, DEMARRAGE,
     "editeur de particules 1: ..\\particules\\EnteteInit.txt : lien ou fichier sp\xE9" "cial"},
    {"EffetDeParticulesFifo", "particules/neige.txt", Refus::Fifo, DEMARRAGE,
     "editeur de particules: ..\\particules\\neige.txt : lien ou fichier sp\xE9" "cial, demand\xE9" ", ligne 2 "
     "(..\\particules\\EnteteInit.txt)"},
    {"FilmTropGrand", "rvf/Intro.rvs", Refus::TropGrand, DEMARRAGE,
     "Cinematique_Jouer(): ..\\rvf\\Intro.rvs : fichier trop grand (plus de 4096 Mo)", true},
};

INSTANTIATE_TEST_SUITE_P(UnFichierRefuse, FichierRefuseProgramme, testing::ValuesIn(CAS_REFUS),
                         [](const testing::TestParamInfo<CasRefus>& i) { return std::string(i.param.nom); });

// The catapult's events with cell offsets of 2147483647: asked about once at start-up (its file and
// line named), the event left out, and the Siege skirmish (whose Empire army fields the catapult)
// played to its battle with no runtime error under the sanitizers.
TEST(FichiersAbimesProgramme, DesDecalagesImmensesDansLesEvenementsDeLaCatapulte) {
    JeuTemporaire jeu;
    std::string cfg = jeu.LireArbre("maitres/catapulte.cfg");
    for (size_t p = cfg.find(" 3 0 0 //"); p != std::string::npos; p = cfg.find(" 3 0 0 //", p))
        cfg.replace(p, 9, " 3 2147483647 2147483647 //");
    jeu.Joueur().Ecrire("maitres/catapulte.cfg", cfg);
    // The question's yes, the intro text and movie passed; Play and Skirmish; the Siege map, the
    // Empire's Garde with its siege train against the Paladins, the set-up confirmed and the battle
    // played for 25 seconds, when the catapults of scripts/siege.txt batter the fort.
    const std::string script =
        "4500 key RETURN\n6000 key RETURN\n8000 key ESCAPE\n10500 move 400 172\n10600 down left\n10700 up left\n"
        "12500 move 400 322\n12600 down left\n12700 up left\n13500 move 300 189\n13600 click left\n"
        "13800 move 174 100\n13900 click left\n14100 move 120 167\n14200 click left\n15000 move 298 434\n"
        "15100 click left\n40000 capture bataille\n40500 quit\n";
    EXPECT_EQ(jeu.Lancer(script, "s"), 0) << jeu.Lire("s/stderr.txt");
    EXPECT_EQ(jeu.Lire("Erreur.txt"), "Chargement Player: Fichier d'animation d\xE9" "fectueux (objet ma\xEEtre 141) : Valeur hors limites : "
                                      "d\xE9" "calage en cases X 2147483647 (de -127 \xE0 127), ligne 18 (..\\maitres\\catapulte.cfg)");
    const std::string trace = jeu.Lire("s/stderr.txt");
    EXPECT_EQ(trace.find("runtime error"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Objets__GestionTour(): comptage"), std::string::npos) << trace;
    // The catapults' shot was the event left out: no boulder reaches the wall.
    EXPECT_EQ(trace.find("Boulet: "), std::string::npos) << trace;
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
     "Erreur: Erreur dans le fichier : numero de frame : un nombre attendu, x7q lu, ligne 6 "
     "(..\\Campagnes\\Empire\\sections\\Empire.txt)"},
};

// A slot's file past the 8 Mo a slot's file may hold: said too big, not only "incorrect".
TEST(EmplacementAbimeProgramme, UnFichierTropGrandEstDitTropGrand) {
    JeuTemporaire jeu;
    EcrireEmplacementCampagne(jeu, 0, 3, "Empire", 5, 0, jeu.LireArbre("ini/variablesDebutEmpire.txt"));
    std::string noms = "Empire\r\n";
    for (int i = 1; i < 10; ++i) noms += "_101_\r\n";
    jeu.Joueur().Ecrire("Sauvegarde/NOMS.TXT", noms);
    jeu.Joueur().Ecrire("Sauvegarde/sauvegarde01/uniques.txt",
                        jeu.LireArbre("Texte/Empire/Region5/Uniques.txt") + std::string(9 << 20, '\n'));
    const int code = jeu.Lancer("4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n"
                                "11300 key RETURN\n15000 capture rapport\n15500 key RETURN\n17000 capture apres\n17500 quit\n",
                                "c", "bin", 40);
    const std::string trace = jeu.Lire("c/stderr.txt") + "\n" + jeu.Lire("Erreur.txt");
    EXPECT_NE(trace.find("Emplacement__Verifier(): sauvegarde01 : uniques.txt incorrect (fichier trop grand : plus de 8 Mo)"),
              std::string::npos)
        << trace;
    EXPECT_TRUE(code == 0 || code == 1) << code;
}

INSTANTIATE_TEST_SUITE_P(UnFichierAbime, EmplacementAbimeProgramme, testing::ValuesIn(CAS_EMPLACEMENT),
                         [](const testing::TestParamInfo<CasEmplacement>& i) { return std::string(i.param.nom); });

INSTANTIATE_TEST_SUITE_P(UnFichierAbime, FichiersAbimesProgramme, testing::ValuesIn(CAS),
                         [](const testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

}  // namespace
