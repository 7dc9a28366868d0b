/*
 * Tests for the sound layer: splitting list values into words, reading a sound list into the
 * shared resource registry, the per-id play guard, culling by position, failed loads,
 * registration, running without a device, and the auxiliary volumes. Each fixture test writes two
 * generated tones and a list into a temporary game tree. Demarrer then starts the resource
 * registry, opens audio on the main window and reads the list. TearDown shuts these down in the
 * reverse order. Entries are registered unloaded; a play loads them and records the tick in
 * dernierUsage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/ecran.h"
#include "foundation/son.h"
#include "media/outils_son.h"
#include "platform/cd.h"
#include "platform/profil.h"
#include "platform/son.h"
#include "platform/temps.h"
#include "shell/trame.h"

using namespace outils_son;

namespace {

// A game tree with a few samples and a sound list, the audio started on the main window.
class CoucheAudio : public ArbreSon {
protected:
    void SetUp() override {
        ArbreSon::SetUp();
        FenetrePrincipale = fenetre;
        // The screen size and view origin are reset for every test because positional playback
        // measures distance from the centre of the view.
        LargeurEcran = 640;
        HauteurEcran = 480;
        RepereX = 0;
        RepereY = 0;
        Ecrire(racine / "Son" / "bip.wav", Ton(880, 0.15).Octets());
        Ecrire(racine / "Son" / "grave.wav", Ton(220, 0.15).Octets());
        // Id 3 names a file that is never written, so the failed-load test has an entry with no
        // sample behind it.
        EcrireTexte(racine / "Son" / "SoundList.ini",
                    "[LIST]\r\nMAXNUMBER=20\r\n1=bip\r\n2=grave\r\n3=absent\r\n");
    }
    void TearDown() override {
        Ressource__Fin();
        Son__Fin();
        ArbreSon::TearDown();
    }
    void Demarrer() {
        // The registry must exist before the list is read, because each list entry becomes a
        // RESSOURCE_SON entry in it.
        Ressource__Initialisation();
        Son__Initialisation(FenetrePrincipale);
        Son__LectureListe("..\\Son\\SoundList.ini");
    }
    static EchantillonSon* Echantillon(int32_t id) {
        return static_cast<EchantillonSon*>(Ressource__DonneesId(RESSOURCE_SON, id));
    }
};

}  // namespace

// The token ends at the first comma or semicolon, with trailing spaces dropped and inner spaces
// kept ("a b, c" gives "a b"). The returned rest skips further separators and spaces, so "bip,,80"
// continues at "80" and "bip ," has no rest.
TEST(SonLectureMot, DecoupeEnPlace) {
    struct Cas {
        const char* texte;
        const char* jeton;
        const char* suite;   // null: none
    };
    for (Cas c : {Cas{"bip", "bip", nullptr}, Cas{"bip, 30", "bip", "30"}, Cas{"bip ; 30 ; 80", "bip", "30 ; 80"},
                  Cas{"bip,,80", "bip", "80"}, Cas{"bip ,", "bip", nullptr}, Cas{"a b, c", "a b", "c"}}) {
        std::string t = c.texte;
        char* suite = Son__LectureMot(t.data());
        EXPECT_STREQ(t.c_str(), c.jeton) << c.texte;
        if (c.suite == nullptr) EXPECT_EQ(suite, nullptr) << c.texte;
        else EXPECT_STREQ(suite, c.suite) << c.texte;
    }
    std::string vide = " ,; ";
    EXPECT_EQ(Son__LectureMot(vide.data()), nullptr);
    EXPECT_EQ(Son__LectureMot(nullptr), nullptr);
}

TEST_F(CoucheAudio, RegleDesJetonsDeLaListe) {
    // Section names match without case, spaces around '=' are allowed, and a quoted value loses
    // its quotes (key 8).
    EcrireTexte(racine / "Son" / "SoundList.ini",
                "; the sample list\r\n[Autre]\r\n5=faux\r\n[list]\r\nMAXNUMBER = 15\r\n"
                "10=  bip\r\n11=bip, 30\r\n12=bip ; 30 ; 80\r\n13=bip,,80\r\n14=grave,-1,20\r\n"
                "15=bip, 9999999, 150\r\n007=faux\r\n16=faux\r\n9=\r\n"
                // A second section of the name is read too; a key given twice keeps its first value.
                "[LIST]\r\n10=grave\r\n8=\"grave\"\r\n");
    Demarrer();
    struct Cas {
        int32_t id, delai, volume;
    };
    // The second field is seconds, stored as milliseconds (30 gives 30000), and the third is the
    // volume. Defaults are -1 and 100. In "bip,,80" the empty field is skipped, so 80 becomes the
    // delay. 9999999 s saturates at INT32_MAX and 150 clamps to 100; key 14's volume 20 still
    // reads as 100.
    for (Cas c : {Cas{10, -1, 100}, Cas{11, 30000, 100}, Cas{12, 30000, 80}, Cas{13, 80000, 100}, Cas{14, -1, 100},
                  Cas{15, INT32_MAX, 100}}) {
        Ressource* r = Ressource__Cherche(RESSOURCE_SON, c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->delaiInactivite, c.delai) << c.id;
        EXPECT_EQ(Echantillon(c.id)->volume, c.volume) << c.id;
        // Reading the list never loads a sample.
        EXPECT_EQ(r->charge, 0);
    }
    EXPECT_STREQ(Ressource__Cherche(RESSOURCE_SON, 14)->nom, "..\\Son\\grave.wav");
    EXPECT_STREQ(Ressource__Cherche(RESSOURCE_SON, 10)->nom, "..\\Son\\bip.wav");
    EXPECT_STREQ(Ressource__Cherche(RESSOURCE_SON, 8)->nom, "..\\Son\\grave.wav");
    // Keys above MAXNUMBER, empty values, other sections and non-decimal keys are not read.
    for (int32_t id : {16, 9, 7, 5, 1}) EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, id), nullptr) << id;
    // Registered from the highest down: the lowest is at the head.
    EXPECT_EQ(ListeRessources->id, 8);
    // One past MAXNUMBER 15, even though key 15 was the highest id registered.
    EXPECT_EQ(ProchainIdRessource, 16);
}

// A list without its count, or missing: no sound, and said.
TEST_F(CoucheAudio, ListeAbsenteOuSansMaximum) {
    EcrireTexte(racine / "Son" / "SoundList.ini", "[LIST]\r\n1=bip\r\n");
    Demarrer();
    EXPECT_EQ(ListeRessources, nullptr);
    // The message bytes are Latin-1, so the accented letters are single bytes such as \xE9.
    EXPECT_EQ(arbre->Lire("Erreur.txt"),
              "Son__LectureListe(): [LIST] MAXNUMBER non d\xE9" "fini ou n\xE9" "gatif, aucun son (..\\Son\\SoundList.ini)");
    Son__LectureListe("..\\Son\\Rien.ini");
    EXPECT_EQ(ListeRessources, nullptr);
    EXPECT_EQ(arbre->Lire("Erreur.txt"), "Son__LectureListe(): Fichier non trouv\xE9 : ..\\Son\\Rien.ini, aucun son");
    // With an empty registry, a play just returns.
    Son__Joue(1);   // nothing to play
}

TEST_F(CoucheAudio, GardeDeCentMillisecondesParId) {
    Demarrer();
    // The first play comes right at start, at tick 0.
    Temps_Fixer(0);
    Son__Joue(1);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 1)->charge, 1);
    // One buffer is made for the first sample played.
    EXPECT_EQ(GestionnaireSon->nombreTampons, 1);
    Temps_Avancer(50);
    // 50 ms after the last play of id 1 is within the guard, so dernierUsage keeps 0.
    Son__Joue(1);   // dropped
    Son__Joue(2);   // another id is not affected
    EXPECT_EQ(GestionnaireSon->nombreTampons, 2);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 1)->dernierUsage, 0u);
    Temps_Avancer(50);
    Son__Joue(1);   // exactly 100 ms: still dropped
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 1)->dernierUsage, 0u);
    Temps_Avancer(1);
    Son__Joue(1);
    // The guard drops a repeat while the gap is at most 100 ms; 101 ms plays and records the new
    // tick.
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 1)->dernierUsage, 101u);
    // Across the tick count's wrap.
    Temps_Fixer(0xFFFFFFF0u);
    Son__Joue(2);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 2)->dernierUsage, 0xFFFFFFF0u);
    // The gap is taken as an unsigned difference: 0x20 - 0xFFFFFFF0 is 0x30 (48 ms), dropped; 0x60
    // gives 0x70 (112 ms), played.
    Temps_Fixer(0x20);
    Son__Joue(2);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 2)->dernierUsage, 0xFFFFFFF0u);
    Temps_Fixer(0x60);
    Son__Joue(2);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 2)->dernierUsage, 0x60u);
    // The caller's own threshold.
    Temps_Avancer(3000);
    // 3000 ms is within the 3500 ms given, so it is dropped; 3501 ms plays.
    Son__JoueIntervalle(2, 3500);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 2)->dernierUsage, 0x60u);
    Temps_Avancer(501);
    Son__JoueIntervalle(2, 3500);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 2)->dernierUsage, 0x60u + 3501u);
}

TEST_F(CoucheAudio, CullingALaBorneExacte) {
    Demarrer();
    RepereX = 10;
    RepereY = 20;
    // Centre of the view: (10 + 13, 20 + 10); bounds 53 cells across, 40 down.
    struct Cas {
        int32_t x, y;
        bool joue;
    };
    uint32_t t = 1000;
    // The bounds are inclusive: 53 cells across and 40 down still play, while 54 and 41 do not.
    // Each case moves the tick on by 1000 ms, so the 100 ms guard never hides the result and
    // dernierUsage == t means it played.
    for (Cas c : {Cas{23 + 53, 30, true}, Cas{23 + 54, 30, false}, Cas{23 - 53, 30, true}, Cas{23 - 54, 30, false},
                  Cas{23, 30 + 40, true}, Cas{23, 30 + 41, false}, Cas{23, 30 - 41, false}}) {
        t += 1000;
        Temps_Fixer(t);
        Son__JoueEnPosition(1, c.x, c.y);
        bool joue = Ressource__Cherche(RESSOURCE_SON, 1)->dernierUsage == t;
        EXPECT_EQ(joue, c.joue) << c.x << "," << c.y;
    }
    Temps_Fixer(t + 1000);
    // 4 cells right and 2 up of the centre give a listener-relative (0.4, -0.2, 0.9): a tenth of a
    // unit per cell, with depth 0.9.
    Son__JoueEnPosition(1, 23 + 4, 30 - 2);
    EXPECT_FLOAT_EQ(PositionSon[0], 0.4f);
    EXPECT_FLOAT_EQ(PositionSon[1], -0.2f);
    EXPECT_FLOAT_EQ(PositionSon[2], 0.9f);
    EXPECT_FLOAT_EQ(Parametres3DSon.tampon3D.position[0], 0.4f);
}

TEST_F(CoucheAudio, EchecDeChargementNonRetente) {
    Demarrer();
    Son__Joue(3);
    Ressource* r = Ressource__Cherche(RESSOURCE_SON, 3);
    // The entry is marked as tried even though loading failed. Later plays do not try again, so a
    // file written afterwards is never picked up.
    EXPECT_EQ(r->charge, 1);
    EXPECT_NE(Echantillon(3)->son.taille, TAILLE_SND_SOUND);
    // The file appears later: the entry is not loaded again.
    Ecrire(racine / "Son" / "absent.wav", Ton(440, 0.1).Octets());
    Temps_Avancer(500);
    Son__Joue(3);
    EXPECT_NE(Echantillon(3)->son.taille, TAILLE_SND_SOUND);
    EXPECT_EQ(GestionnaireSon->nombreTampons, 0);
}

TEST_F(CoucheAudio, CacheEtEnregistrement) {
    Demarrer();
    // A null name is refused with -1. Id 40 is kept as given, and its volume of 150 clamps to 100.
    EXPECT_EQ(Son__Enregistre(nullptr, 40, -1, 50), -1);
    EXPECT_EQ(Son__Enregistre("..\\Son\\bip.wav", 40, -1, 150), 40);
    EXPECT_EQ(Echantillon(40)->volume, 100);
    // Id -1 takes the next id, 41, and a negative volume clamps to 0.
    EXPECT_EQ(Son__Enregistre("..\\Son\\bip.wav", -1, -1, -5), 41);
    EXPECT_EQ(Echantillon(41)->volume, 0);
    // Type 3 is refused with -1.
    EXPECT_EQ(Ressource__Ajoute(3, -1, "x", 50), -1);
    EXPECT_EQ(Ressource__Ajoute(RESSOURCE_VIDE, -1, "vide", 7), 7);   // below the next id: it stays
    EXPECT_EQ(ProchainIdRessource, 42);
    // Taking an entry that has no data returns null but still marks it as tried.
    EXPECT_EQ(Ressource__PrendId(RESSOURCE_VIDE, 7), nullptr);   // an entry without data
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_VIDE, 7)->charge, 1);
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, -1), nullptr);
    // A null entry reports the largest age.
    EXPECT_EQ(Ressource__Age(nullptr), 0xFFFFFFFFu);
    // Removing the head, a middle entry, then a type.
    Ressource__Retire(Ressource__Cherche(RESSOURCE_VIDE, 7));
    Ressource__Retire(Ressource__Cherche(RESSOURCE_SON, 40));
    Son__Joue(1);
    // Removing the sound type takes every remaining entry, since id 7 was removed already.
    Ressource__RetireType(RESSOURCE_SON);
    EXPECT_EQ(ListeRessources, nullptr);
}

TEST_F(CoucheAudio, SansPeripheriqueToutEstSansEffet) {
    // The device is missing only while starting; restoring it afterwards does not bring sound
    // back.
    Son_SimulerAbsence(true);
    Demarrer();
    Son_SimulerAbsence(false);
    EXPECT_EQ(Son__DirectSound(), nullptr);
    EXPECT_EQ(ObjetDirectSound, nullptr);
    Son__Joue(1);
    Son__JoueEnPosition(2, 5, 5);
    Son__EcouteurRAZ();
    EXPECT_EQ(Ressource__Cherche(RESSOURCE_SON, 1)->charge, 1);
    EXPECT_NE(Echantillon(1)->son.taille, TAILLE_SND_SOUND);
    // No "..\Musique": no CD drive, its error text on the debugger output, every call a no-op.
    EXPECT_EQ(PeripheriqueCD, 0u);
    EXPECT_STREQ(Trace_DerniereLigne(), "There is no CD audio drive.");
    CD__Joue(2);
    // The requested track is recorded, but with no drive nothing plays and PisteCD stays -1.
    EXPECT_EQ(PisteCDDemandee, 2);
    EXPECT_EQ(PisteCD, -1);
    CD__Pause();
    CD__Reprise();
    CD__Redemarre();
    CD__Arrete();
}

TEST_F(CoucheAudio, VolumesAuxiliaires) {
    VolumeMusique = 30;
    VolumeSons = 40;
    Demarrer();
    EXPECT_EQ(AuxCD, 1);
    EXPECT_EQ(AuxSons, 0);
    // Starting sets both game volumes back to 100 and assigns aux device 1 to CD and 0 to sounds.
    EXPECT_EQ(VolumeMusique, 100);
    EXPECT_EQ(VolumeSons, 100);
    CD__Volume(50);
    Son__VolumeAux(150);
    uint32_t w = 0;
    Aux_LireVolume(AuxCD, &w);
    // Both channels get 65535 * 50 / 100, truncated to 32767.
    EXPECT_EQ(w, 32767u | (32767u << 16));
    Aux_LireVolume(AuxSons, &w);
    // 150 clamps to 100, giving full volume on both channels; -1 clamps to 0.
    EXPECT_EQ(w, 0xFFFFFFFFu);
    Son__VolumeAux(-1);
    Aux_LireVolume(AuxSons, &w);
    EXPECT_EQ(w, 0u);
    Son__Fin();
    Aux_LireVolume(AuxCD, &w);
    // After Son__Fin both aux devices read full volume again.
    EXPECT_EQ(w, 0xFFFFFFFFu);
    Aux_LireVolume(AuxSons, &w);
    EXPECT_EQ(w, 0xFFFFFFFFu);
}

TEST_F(CoucheAudio, ListeDuJeuDExemple) {
    std::filesystem::copy_file(std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "Son" / "SoundList.ini",
                               racine / "Son" / "SoundList.ini", std::filesystem::copy_options::overwrite_existing);
    Demarrer();
    for (int32_t id : {2010, 2011, 2012, 2017, 2018, 2019}) EXPECT_NE(Ressource__Cherche(RESSOURCE_SON, id), nullptr) << id;
    for (int32_t id = 110; id <= 149; ++id) EXPECT_NE(Ressource__Cherche(RESSOURCE_SON, id), nullptr) << id;
    // The shipped list is read with the same rules: each name maps to ..\Son\<name>.wav, and a
    // volume field such as 80 is kept.
    EXPECT_EQ(Echantillon(2010)->volume, 80);
    EXPECT_STREQ(Ressource__Cherche(RESSOURCE_SON, 2019)->nom, "..\\Son\\or.wav");
}
