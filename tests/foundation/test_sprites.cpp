/*
 * These tests check how the sprite library's routines are bound and how .spr files are read.
 * SprLiaison initialises the platform for each test, and its TearDown frees the binding and resets
 * the library simulation, so every test starts with nothing bound and nothing hidden. SprLecture
 * binds the routines first, then writes a file into a temporary tree and loads it with
 * Spr_Chargement into a buffer prefilled with 0xEE. Each result code is checked together with the
 * text Spr_MessageErreur produces for it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "foundation/sprites.h"
#include "platform/affichage.h"
#include "platform/bibliotheques.h"
#include "platform/plateforme.h"
#include "sprite_essai.h"

namespace {

// This is the pixel format that SprDll_Init accepts with version 12; f565 in
// VersionAndPixelFormatAreChecked differs from it and is refused with code 6.
const uint8_t FORMAT555[7] = {1, 10, 3, 5, 3, 0, 3};

std::string Message(int code) {
    // The buffer is prefilled so that a code for which Spr_MessageErreur writes nothing, such as 8
    // or -3, reads back as "<rien>".
    char texte[512] = "<rien>";
    Spr_MessageErreur(code, texte, sizeof texte);
    return texte;
}

class SprLiaison : public ::testing::Test {
  protected:
    void SetUp() override { Plateforme_Initialiser(OptionsPlateforme{}); }
    // Freeing comes before the reset, so routines hidden by one test never reach the next one's
    // binding.
    void TearDown() override {
        SprDll_Free();
        Bibliotheque_SimulationRAZ();
    }
};

TEST_F(SprLiaison, InitialisationBindsEveryRoutine) {
    ASSERT_EQ(SprDll_Init(12, FORMAT555, nullptr), 0);
    EXPECT_NE(SprDllModule, nullptr);
    EXPECT_NE(SprRepalRoutine, nullptr);
    EXPECT_NE(SprOmbrePalRoutine, nullptr);
    EXPECT_GE(CpuClasse, 0);
    EXPECT_LE(CpuClasse, 5);
    // Freeing clears the module and routine pointers and unloads every library it loaded, so the
    // loaded count drops to 0.
    SprDll_Free();
    EXPECT_EQ(SprDllModule, nullptr);
    EXPECT_EQ(SprAffRoutine, nullptr);
    EXPECT_EQ(Bibliotheque_NombreChargees(), 0);
}

TEST_F(SprLiaison, VersionAndPixelFormatAreChecked) {
    // Version 11 is refused with code 8, which has no message text of its own.
    EXPECT_EQ(SprDll_Init(11, FORMAT555, nullptr), 8);
    const uint8_t f565[7] = {0, 11, 3, 5, 2, 0, 3};
    const int code = SprDll_Init(12, f565, nullptr);
    EXPECT_EQ(code, 6);
    EXPECT_EQ(Message(code), "Parametres non valides");
}

TEST_F(SprLiaison, ProcessorClassPicksTheLibrary) {
    const int classe = Cpu_Famille();
    // The family is bits 8 to 11 of the signature, so 0x0633 gives 6 and the expected class 4 +
    // CpuMmx; a family of 5 gives 2 or 3, 4 gives 1, any other -1, and a zero signature counts as
    // class 1.
    const uint32_t famille = (Processeur_Signature() >> 8) & 0xF;
    const int attendue = famille == 4 ? 1 : famille == 5 ? 2 + CpuMmx : famille == 6 ? 4 + CpuMmx : -1;
    EXPECT_EQ(classe, Processeur_Signature() == 0 ? 1 : attendue);
    // The library of the other class is missing: the binding names the one it asked for.
    const char* voulue = classe < 4 ? "spr_p5.dll" : "spr_p6.dll";
    // Hiding the library this class asks for makes binding fail with code 1, and the message
    // repeats that exact name.
    Bibliotheque_SimulerAbsente(voulue);
    EXPECT_EQ(SprDll_Init(12, FORMAT555, nullptr), 1);
    EXPECT_EQ(Message(1), std::string("DLL ") + voulue + " non trouvé ");
    // A class below 0 is named as the first processor.
    EXPECT_GE(CpuClasse, 0);
}

TEST_F(SprLiaison, MissingRoutineIsNamedByItsGameName) {
    Bibliotheque_SimulerRoutineAbsente("SPR_REPAL");
    // A missing export yields code 2, and the message gives the routine's mixed-case name rather
    // than its export name.
    EXPECT_EQ(SprDll_Chargement("spr_p6.dll"), 2);
    EXPECT_EQ(Message(2), "Label Spr_Repal dans DLL non trouvé ");
    EXPECT_EQ(SprDllModule, nullptr);
    EXPECT_EQ(SprDllInitRoutine, nullptr);   // nothing half bound
    EXPECT_EQ(Bibliotheque_NombreChargees(), 0);
    Bibliotheque_SimulationRAZ();
    Bibliotheque_SimulerRoutineAbsente("AFF_SPRTRS50");
    Bibliotheque_SimulerRoutineAbsente("AFF_SPRTRS");
    EXPECT_EQ(SprDll_Chargement("SPR_P5.DLL"), 2);
    EXPECT_EQ(Message(2), "Label Spr_AffTrs50 dans DLL non trouvé ");   // looked up first
}

TEST_F(SprLiaison, MessageTexts) {
    EXPECT_EQ(Message(0), "Rien a signaler");
    EXPECT_EQ(Message(4), "Fichier non SPR");
    EXPECT_EQ(Message(5), "Type de sprite non géré");
    EXPECT_EQ(Message(7), "Erreur allocation mémoire");
    EXPECT_EQ(Message(8), "<rien>");
    EXPECT_EQ(Message(-3), "<rien>");
    Spr_MessageErreur(0, nullptr);   // nothing written, no crash
}

TEST_F(SprLiaison, UnboundWrappersDoNothing) {
    auto sprite = essai::EnMemoire(essai::FichierIndexe());
    EcranSprite cible;
    // With no routines bound, Spr_Aff returns 5 and Spr_Getz sets the size to 0, replacing the 7
    // put there beforehand.
    EXPECT_EQ(Spr_Aff(sprite.data(), &cible, 0, 0, 0), 5);
    int32_t taille[2] = {7, 7};
    Spr_Getz(sprite.data(), &cible, 0, 0, 0, taille);
    EXPECT_EQ(taille[0], 0);
}

TEST_F(SprLiaison, WrapperResults) {
    ASSERT_EQ(SprDll_Init(12, FORMAT555, nullptr), 0);
    auto sprite = essai::EnMemoire(essai::FichierIndexe());
    // The target is 4 by 4 pixels with a pitch of 4, clipped to its own bounds so the sprite stays
    // inside the vector.
    std::vector<uint16_t> pixels(16, 0);
    EcranSprite cible;
    cible.pixels = pixels.data();
    cible.pasPixels = 4;
    cible.clipBas = cible.clipDroite = 4;
    cible.hauteurPixels = 4;
    EXPECT_EQ(Spr_Aff(sprite.data(), &cible, 1, 1, 0), 0);
    // A negative sprite index is rejected with the same code 5 as an unbound call.
    EXPECT_EQ(Spr_Aff(sprite.data(), &cible, 1, 1, -1), 5);
    EXPECT_EQ(Spr_Ecl(sprite.data(), &cible, 1, 1, 0, 1, 2, 3), 0);
    EXPECT_EQ(Spr_Omb(sprite.data(), &cible, 1, 1, -2, 1, 2, 3), 5);
    EXPECT_EQ(Spr_GetNb(sprite.data()), 2);
    int32_t taille[2] = {};
    Spr_Getz(sprite.data(), &cible, 0, 0, 1, taille);
    EXPECT_EQ(taille[0], 1);
    EXPECT_EQ(taille[1], 1);
    EXPECT_EQ(pixels[0], essai::Rvb(31, 31, 31));
}

class SprLecture : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    // The 0xEE fill shows which bytes a load left untouched.
    std::vector<uint8_t> tampon = std::vector<uint8_t>(4096, 0xEE);
    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        ASSERT_EQ(SprDll_Init(12, FORMAT555, nullptr), 0);
    }
    int Lire(const std::string& contenu, uint32_t taille = 4096) {
        arbre.Ecrire("sprite/t.spr", contenu);
        // The game-style path uses backslashes and other letter cases, yet it must find the
        // lowercase sprite/t.spr written in the tree.
        return Spr_Chargement("..\\Sprite\\T.spr", tampon.data(), taille);
    }
};

TEST_F(SprLecture, FilesAndTheirCodes) {
    const std::string bon = essai::FichierIndexe();
    std::string blanc = bon;
    // A blank at byte 7 is accepted in place of the digit, while '2' there is refused.
    blanc[7] = ' ';
    std::string deux = bon;
    deux[7] = '2';   // "SPRTESK2"
    std::string court = bon.substr(0, bon.size() - 3);
    std::string autre = bon;
    autre[8] |= 0x04;   // another maker's palette part, in a file too short for it
    struct Cas {
        const char* nom;
        std::string contenu;
        int code;
    } cas[] = {
        {"good", bon, 0},
        {"blank magic", blanc, 0},
        {"magic off by one byte", deux, 4},
        {"empty", "", 4},
        {"magic only", "SPRTESK1", 4},
        {"eleven bytes", "SPRTESK1abc", 4},
        {"truncated", court, 4},
        {"foreign palette flag", autre, 4},
    };
    for (const Cas& k : cas) EXPECT_EQ(Lire(k.contenu), k.code) << k.nom;
    EXPECT_EQ(Lire(bon), 0);
    // The byte at file size minus eight is still 0xEE, so the stored sprite ends before that
    // offset.
    EXPECT_EQ(tampon[bon.size() - 8], 0xEE);   // nothing written past the sprite
}

// The text of a failure names the file and why: missing, refused (a folder in its place), larger
// than the buffer; a file that is no sprite names itself too.
TEST_F(SprLecture, MissingOrTooLargeForTheBuffer) {
    // The %s in the name is copied into the message as written, not used as a format.
    EXPECT_EQ(Spr_Chargement("..\\sprite\\absent%s.spr", tampon.data(), 4096), 3);
    char texte[512];
    Spr_MessageErreur(3, texte);
    EXPECT_STREQ(texte, "..\\sprite\\absent%s.spr : fichier non trouvé");
    std::filesystem::create_directories(arbre.Racine() / "sprite/dossier.spr");
    EXPECT_EQ(Spr_Chargement("..\\sprite\\dossier.spr", tampon.data(), 4096), 3);
    Spr_MessageErreur(3, texte);
    EXPECT_STREQ(texte, "..\\sprite\\dossier.spr : lien ou fichier spécial");
    const std::string bon = essai::FichierIndexe();
    // A buffer nine bytes smaller than the file is refused with code 3 before anything is copied,
    // so byte 0 keeps its fill.
    EXPECT_EQ(Lire(bon, static_cast<uint32_t>(bon.size() - 9)), 3);
    EXPECT_EQ(tampon[0], 0xEE);
    Spr_MessageErreur(3, texte);
    EXPECT_NE(std::string(texte).find(" : lecture impossible"), std::string::npos) << texte;
    EXPECT_EQ(Lire("SPRTESK1abc"), 4);
    Spr_MessageErreur(4, texte);
    EXPECT_NE(std::string(texte).find(" : fichier non SPR"), std::string::npos) << texte;
}

TEST_F(SprLecture, ReadOnlyFileLoads) {
    arbre.Ecrire("sprite/lecture.spr", essai::FichierIndexe());
    ::chmod((arbre.Racine() / "sprite/lecture.spr").c_str(), 0444);
    // Loading needs only read access, so a file with mode 0444 loads with code 0.
    EXPECT_EQ(Spr_Chargement("..\\sprite\\lecture.spr", tampon.data(), 4096), 0);
}

}  // namespace
