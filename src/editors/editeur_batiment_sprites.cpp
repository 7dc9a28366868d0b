// The building editor's pictures: the TGA export of the buildings and the sprite hot-spot
// calibration.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/armee_fichiers.h"
#include "editors/editeur_batiment.h"
#include "editors/editeur_batiment_interne.h"
#include "editors/editeurs.h"
#include "editors/impression.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/sprites.h"
#include "platform/blitter.h"
#include "platform/fichiers.h"
#include "platform/octets.h"
#include "platform/plateforme.h"
#include "platform/temps.h"
#include "scene/elements.h"
#include "world/affichage_batiments.h"
#include "world/descriptions.h"
#include "world/maitres.h"
#include "world/objets.h"

// The calibration's shift, which the arrows add to, and the step of one arrow press. They are
// reset to 0, 0 and 1 each time a calibration loads its sprite; the digit keys set the step to
// 1..9, and 0 sets it to 10.
int32_t CalibrationDx = 0, CalibrationDy = 0, CalibrationPas = 1;

namespace {

// The title of the calibration's boxes. It is also what the question about dropping an unwritten
// shift names.
const char* const OU_CALAGE = "Calage Pt Chaud de Sprite";

// The sprite file name of a master's graphic object for an orientation, empty when none.
std::string NomSprite(int maitre, int orientation) {
    // An index outside the graphic-object table, or a sprite name of "(null)", gives an empty
    // name; every caller reads that as a building without a sprite and skips it.
    const int n = EditeurBatiment__GfxOrientation(maitre, orientation);
    if (n < 0 || n >= NOMBRE_OBJETS_GFX) return {};
    const char* nom = TableObjetsGfx[static_cast<size_t>(n)].fichierSprite;
    if (nom == nullptr || std::strcmp(nom, "(null)") == 0) return {};
    return nom;
}

// Batiment__AffichageElements draws through ObjetCourant. For that call it points at a static
// object of master 0 with aleaAffichage 31, and the caller's ObjetCourant is put back afterwards.
void ElementsA(int x, int y) {
    static Objet factice;
    factice.typeMaitre = 0;
    factice.aleaAffichage = 31;
    Objet* avant = ObjetCourant;
    ObjetCourant = &factice;
    Batiment__AffichageElements(x, y);
    ObjetCourant = avant;
}

// One calibration's state from one turn to the next. charge is set once the question is answered
// yes, even when no sprite could be loaded, so the question is not asked again until
// EditeurBatiment__FinCalibration clears it.
struct Calibration {
    std::string chemin;
    std::vector<uint8_t> sprite;   // the file without its first 8 bytes, as the reader loads it
    bool charge = false;
};
// Allocated once and never freed: the state lasts until the program ends.
Calibration& Etat() {
    static auto* etat = new Calibration;
    return *etat;
}

}  // namespace

// For example, a sprite named "figures\\x" in orientation 0 gives
// "..\\spredit\\batiments\\figures\\x001D.tga", and in orientation 1 "...\\figures\\xT001.tga". An
// orientation outside 0..2 takes orientation 1's pattern, and a master without a sprite gives "".
std::string Tga__NomBatiment(int orientation, int maitre) {
    const std::string nom = NomSprite(maitre, orientation);
    if (nom.empty()) return {};
    static const char* const MOTIFS[3] = {"%s001D%s", "%sT001%s", "%s001G%s"};
    char fichier[512];
    std::snprintf(fichier, sizeof fichier, MOTIFS[orientation < 0 || orientation > 2 ? 1 : orientation], nom.c_str(), ".tga");
    return std::string("..\\spredit\\batiments\\") + fichier;
}

namespace {

// The picture written; false when it cannot be (nothing said).
bool EcrireTgaBatiment(const std::string& nom, const uint16_t* pixels, int largeur, int hauteur) {
    if (pixels == nullptr || largeur <= 0 || hauteur <= 0 || nom.empty()) return false;
    // The sprite names hold their own folders ("figures\\x"): made as needed.
    Repertoire_Creer(nom.substr(0, nom.rfind('\\')).c_str());
    // Four bytes a pixel, so an 800 x 600 screen takes 1,920,000 bytes, filled from the 16-bit
    // pixels.
    std::vector<uint8_t> image(static_cast<size_t>(largeur) * static_cast<size_t>(hauteur) * 4, 0);
    Tga__Conversion555(image.data(), pixels, largeur, hauteur);
    // The result is Valider's alone, so a stream that did not open is reported through it too.
    EcritureSure ecriture(nom);
    FILE* f = ecriture.Flux();
    if (f != nullptr) Tga__Ecrire(f, image.data(), largeur, hauteur);
    return ecriture.Valider();
}

}  // namespace

// A master without a sprite name returns false with no warning; only a failed write is said.
bool Tga__SauvegardeBatiment(const uint16_t* pixels, int largeur, int hauteur, int orientation, int maitre) {
    const std::string nom = Tga__NomBatiment(orientation, maitre);
    if (nom.empty()) return false;
    if (EcrireTgaBatiment(nom, pixels, largeur, hauteur)) return true;
    Avertissement("Ecrit TGA", "Erreur creation fichier : %s\n", nom.c_str());
    return false;
}

// Draws at 800 x 600 and keeps the current description so that it can be restored after the loop.
int EditeurBatiment__ExportTout() {
    EditeurBatiment__ModeVideo(800, 600);
    int ecrites = 0, ratees = 0;
    std::string premiereRatee;
    DescriptionBatiment* courante = DescriptionBatimentCourante;
    // Masters run from 1 to NombreMaitres, capped by both tables' sizes so the indexes below stay
    // in range; master 0 is never exported.
    for (int m = 1; m <= NombreMaitres && m < NOMBRE_TYPES_MAITRES && m < NOMBRE_DESCRIPTIONS; ++m) {
        // One message a master, a millisecond each (headless: the clock moves no further):
        // Escape stops the export.
        Plateforme_Echeance(Temps_Ticks() + 1);
        // Checked before any master is skipped, so Escape is seen on every pass.
        if (EditeurBatiment__Message() < 0 || QuitterJeu || ToucheEchap) break;
        // Only masters of family 1 are exported.
        if (TableMaitres[static_cast<size_t>(m)].famille != 1) continue;
        for (int o = 0; o < 3; ++o) {
            const std::string nom = NomSprite(m, o);
            if (nom.empty()) continue;
            if (!Fichier_Existe(("..\\sprite\\" + nom + ".SPR").c_str())) continue;
            // Switched so that the layers and the elements drawn below are this master's in this
            // orientation.
            DescriptionBatimentCourante = Batiment__Description(m, o);
            EditeurBatiment__Remplir(0);
            // The hot spots go at (400, 300), the centre of the 800 x 600 screen.
            EditeurBatiment__DessinerCouches(m, o, 400, 300, true, true);
            ElementsA(400, 300);
            const int n = EditeurBatiment__GfxOrientation(m, o);
            // n is in range here, because NomSprite returned a name for this master and
            // orientation.
            ObjetGfx& objet = TableObjetsGfx[static_cast<size_t>(n)];
            // Once its picture is drawn, the sprite is freed and its failure flag cleared, so a
            // later draw loads it again.
            delete[] objet.sprite;
            objet.sprite = nullptr;
            objet.chargementEchoue = 0;
            Ecran_Affichage();
            // A picture that cannot be written is skipped; the export goes on.
            const std::string fichier = Tga__NomBatiment(o, m);
            if (EcrireTgaBatiment(fichier, EcranTampon, LargeurEcran, HauteurEcran)) {
                ++ecrites;
            } else if (++ratees == 1) {
                premiereRatee = fichier;
            }
        }
    }
    // Cleared so that the Escape which stopped the export is not read again afterwards.
    ToucheEchap = 0;
    DescriptionBatimentCourante = courante;
    SaisieValidee = 0;
    EditeurBatiment__ModeVideo(640, 480);
    // One box for the whole export, not one a picture, over the menu it goes back to.
    EditeurBatiment__DessinerMenu();
    EditeurBatiment__Rapports();
    // For example, 3 failures among 30 pictures say "3 images sur 30".
    if (ratees > 0)
        Avertissement("Ecrit TGA", "Erreur creation fichier : %s\n%d images sur %d n'ont pas été écrites.",
                      premiereRatee.c_str(), ratees, ratees + ecrites);
    return ecrites;
}

// In step 0 the building follows the mouse. A left click fixes it there; if the description has
// object codes, step 1 draws the pre-placed persons and a second click writes. Without codes, the
// first click writes. Escape leaves without writing.
void EditeurBatiment__ExportCourant() {
    EditeurBatiment__ModeVideo(800, 600);
    SourisX = 400;
    SourisY = 300;
    // Clears a click left pending from before, which would otherwise fix the position on the first
    // turn.
    ClicGauche = 0;
    int etape = 0, x = SourisX, y = SourisY;
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    while (etape < 2) {
        if (ToucheEchap) break;
        EditeurBatiment__Remplir(0);
        if (etape == 0) {
            x = SourisX;
            y = SourisY;
        }
        // Only images 1 and 2 are drawn, whatever the layer keys show.
        EditeurBatiment__DessinerCouches(BatimentEdite, OrientationEditee, x, y, false, true);
        if (etape == 1 && d != nullptr)
            for (int ligne = 0; ligne < d->hauteur; ++ligne)
                for (int colonne = 0; colonne < d->largeur; ++colonne)
                    EditeurBatiment__PersonnagePrePlace(colonne, ligne, x + 24 * colonne, y + 24 * ligne, 0);
        if (ClicGauche) {
            ClicGauche = 0;
            etape = etape == 0 && Batiment__NombreCodes(d) > 0 ? 1 : 2;
        }
        if (etape == 2) break;
        // When the program ends, this returns at once: the video mode is not restored and nothing
        // is written.
        if (!EditeurBatiment__TourModal()) return;
    }
    const std::string nom = Tga__NomBatiment(OrientationEditee, BatimentEdite);
    // False only when a write was tried and failed; Escape, no back buffer or no sprite name give
    // no box.
    const bool ecrite = etape != 2 || EcranTampon == nullptr || nom.empty() ||
                        EcrireTgaBatiment(nom, EcranTampon, LargeurEcran, HauteurEcran);
    ToucheEchap = 0;
    SaisieValidee = 0;
    EditeurBatiment__ModeVideo(640, 480);
    // A box over the menu it goes back to, at its size.
    EditeurBatiment__DessinerMenu();
    EditeurBatiment__Rapports();
    if (!ecrite) Avertissement("Ecrit TGA", "Erreur creation fichier : %s\n", nom.c_str());
}

// For example, "figures\\x" in orientation 2 gives "..\\spredit\\batiments\\figures\\xg.SPR".
std::string EditeurBatiment__CheminCalibration(int orientation, int maitre) {
    const std::string nom = NomSprite(maitre, orientation);
    if (nom.empty()) return {};
    static const char LETTRE[3] = {'d', 't', 'g'};
    return "..\\spredit\\batiments\\" + nom + LETTRE[orientation < 0 || orientation > 2 ? 1 : orientation] + ".SPR";
}

bool Sprite__Calibrer(const char* chemin, int32_t dx, int32_t dy) {
    std::string contenu;
    // The file is read whole and must hold at least the 8-byte tag and a 24-byte header.
    if (chemin == nullptr || !Fichier_LireTout(chemin, &contenu) || contenu.size() < 8 + 24) return false;
    if (contenu.compare(0, 8, "SPRTESK1") != 0 && contenu.compare(0, 8, "SPRTESK ") != 0) return false;
    // Every offset in the sprite data counts from s, just past the tag.
    auto* s = reinterpret_cast<uint8_t*>(contenu.data()) + 8;
    const size_t taille = contenu.size() - 8;
    // Blitter_Verifier checks the data before the offsets below are followed.
    if (!Blitter_Verifier(s, taille)) return false;
    // Each frame's hot spot, and the file's copy of it, moved by the shift.
    const int images = Octets_Lire16(s + 8), couleurs = Octets_Lire16(s + 10);
    const size_t table = 24 + 4 * static_cast<size_t>(couleurs);
    for (int i = 0; i < images; ++i) {
        uint8_t* image = s + Octets_Lire32(s + table + 4 * static_cast<size_t>(i));
        // The hot spot is read signed and the shift added, then kept to 16 bits. For example, x 30
        // with dx 5 writes 35 at both bytes 4 and 8; y goes to bytes 6 and 10.
        const int x = Octets_LireS16(image + 8) + dx, y = Octets_LireS16(image + 10) + dy;
        for (size_t champ : {size_t{4}, size_t{8}}) Octets_Ecrire16(image + champ, static_cast<uint16_t>(x));
        for (size_t champ : {size_t{6}, size_t{10}}) Octets_Ecrire16(image + champ, static_cast<uint16_t>(y));
    }
    EcritureSure ecriture(chemin);
    // The whole content is written back, tag included.
    if (ecriture.Flux() != nullptr) std::fwrite(contenu.data(), 1, contenu.size(), ecriture.Flux());
    return ecriture.Valider();
}

// The shift is left as it is; since charge is cleared, EditeurBatiment__CalibrationNonSauvegardee
// returns "" and the next mode-25 turn asks again.
void EditeurBatiment__FinCalibration() {
    Calibration& c = Etat();
    c.sprite.clear();
    c.sprite.shrink_to_fit();
    c.charge = false;
}

std::string EditeurBatiment__CalibrationNonSauvegardee() {
    const Calibration& c = Etat();
    // A calibration without a sprite, or with a shift of (0, 0), has nothing to save.
    if (!c.charge || c.sprite.empty() || (CalibrationDx == 0 && CalibrationDy == 0)) return {};
    return c.chemin;
}

std::string EditeurBatiment__CheminCalibrationChargee() {
    const Calibration& c = Etat();
    if (!c.charge) return {};
    return c.chemin.empty() ? "(pas de sprite)" : c.chemin;
}

bool EditeurBatiment__AbandonCalibration() {
    const std::string chemin = EditeurBatiment__CalibrationNonSauvegardee();
    // True when nothing is unsaved; otherwise the modder's answer.
    return chemin.empty() || Editeurs__AbandonnerModifications(OU_CALAGE, chemin.c_str());
}

void EditeurBatiment__Calibration() {
    Calibration& c = Etat();
    if (!c.charge) {
        c.chemin = EditeurBatiment__CheminCalibration(OrientationEditee, BatimentEdite);
        // The file is named first: "no" leaves the calibration for the menu.
        if (!Question_Formatee("Calage PtChaud Sprite", "Caler le point chaud de ce sprite ? %s",
                               c.chemin.empty() ? "(pas de sprite)" : c.chemin.c_str())) {
            // charge stays false, so the question is asked again the next time mode 25 runs.
            MenuEditeurActif = 1;
            return;
        }
        c.charge = true;
        CalibrationDx = CalibrationDy = 0;
        CalibrationPas = 1;
        c.sprite.clear();
        // No path, or a missing file, gives -1.
        const int64_t taille = c.chemin.empty() ? -1 : Fichier_TailleChemin(c.chemin.c_str());
        if (taille < 0) {
            // Said once: the calibration stays loaded without a sprite until it ends.
            Avertissement(OU_CALAGE, "%s (fichier absent)", c.chemin.empty() ? "(pas de sprite)" : c.chemin.c_str());
        } else {
            c.sprite.assign(static_cast<size_t>(taille), 0);
            const int code = Spr_Chargement(c.chemin.c_str(), c.sprite.data(), static_cast<uint32_t>(taille));
            if (code != 0) {
                char texte[512] = "";
                Spr_MessageErreur(code, texte, sizeof texte);
                Avertissement("Load du Sprite pour calage", "%s", texte);
                // The buffer is emptied, but charge stays true, so the warning is not repeated
                // each turn.
                c.sprite.clear();
            }
        }
    }
    static int32_t* const CHIFFRES[10] = {&Touche0, &Touche1, &Touche2, &Touche3, &Touche4,
                                          &Touche5, &Touche6, &Touche7, &Touche8, &Touche9};
    // The digits are read in order, so with several pressed the last one wins: 9 beats 0.
    for (int k = 0; k < 10; ++k)
        if (*CHIFFRES[k]) {
            *CHIFFRES[k] = 0;
            CalibrationPas = k == 0 ? 10 : k;
        }
    // The left arrow grows the hot spot, which moves the picture left. All four arrows are cleared
    // every turn, so one press moves the shift once.
    if (ToucheGauche) CalibrationDx += CalibrationPas;
    if (ToucheDroite) CalibrationDx -= CalibrationPas;
    if (ToucheHaut) CalibrationDy += CalibrationPas;
    if (ToucheBas) CalibrationDy -= CalibrationPas;
    ToucheGauche = ToucheDroite = ToucheHaut = ToucheBas = 0;
    // Without a sprite, Return is dropped and nothing is drawn; the calibration ends only from
    // outside.
    if (c.sprite.empty()) {
        ToucheEntree = 0;
        return;
    }
    uint8_t* sprite = c.sprite.data();
    const int images = Spr_GetNb(sprite);
    // Every frame gets the current total shift.
    for (int i = 0; i < images; ++i) Spr_Modoff(sprite, CalibrationDx, CalibrationDy, i);
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    // The sprite is drawn at 12 pixels a cell: a 4 x 3 footprint puts it at (48, 36).
    if (d != nullptr && EcranTampon != nullptr) Spr_AffTrs50(sprite, &EcranDestination, 12 * d->largeur, 12 * d->hauteur, 0);
    if (ToucheEntree) {
        ToucheEntree = 0;
        // Return writes the shift and ends the calibration, whether the write succeeds or fails.
        if (Sprite__Calibrer(c.chemin.c_str(), CalibrationDx, CalibrationDy))
            Avertissement(OU_CALAGE, "Sprite %s Sauvegarde ", c.chemin.c_str());
        else
            Avertissement(OU_CALAGE, "Erreur d ouverture fichier sprite %s", c.chemin.c_str());
        EditeurBatiment__FinCalibration();
    }
}
