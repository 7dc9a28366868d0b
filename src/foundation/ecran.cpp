/*
 * Keeps the 16-bit back buffer that every screen draws into, sized to the display mode, and shows
 * it on each present. Ecran_ModeVideo allocates the buffer and sets the mode, then builds the two
 * surfaces and a new movie object, which depend on that mode. Ecran_Affichage fades the buffer in
 * place by FonduNiveau, blacks out the margin right of the view, and presents it with a random
 * shake. While an Ecran__Ecran640 is alive, EcranTampon points at its 640 x 480 buffer, and each
 * present first scales that buffer into the saved mode buffer.
 */
#include "foundation/ecran.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/cinematique.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/son.h"
#include "media/tminterface.h"
#include "platform/hasard.h"
#include "shell/trame.h"
#include "world/univers.h"

int32_t LargeurEcran = 0;
int32_t HauteurEcran = 0;
uint16_t* EcranTampon = nullptr;
EcranSprite EcranDestination;
ContexteTexte* EcranDC = nullptr;
HandleFenetre FenetrePrincipale = nullptr;
void* InstanceApplication = nullptr;

std::array<std::array<int32_t, 32>, 256> TableTexteFondu{};
// Fade level; Ecran_Affichage clamps it to 0..255 and does nothing at 0.
int32_t FonduNiveau = 0;
// Screen shake: each present offsets the picture by 0 to amplitude - 1 pixels on each axis; below
// 1 there is none.
int32_t TremblementAmplitude = 0;
// Nonzero: each present blacks out every row from the view's right clip edge to the buffer's edge.
int32_t MargeDroiteEfface = 0;
// Frames are presented only while this is nonzero.
int32_t ApplicationActive = 0;

bool DirectDrawObjet = false;
SurfaceImage* SurfacePrimaire = nullptr;
SurfaceImage* SurfaceHorsEcran = nullptr;
FormatPixel FormatPixel555;
int32_t ResultatDirectX = 0;

namespace {
std::vector<uint16_t> tamponEcran;   // owns EcranTampon
const Ecran__Ecran640* EcranAgrandi = nullptr;   // the 640 x 480 screen shown scaled, if any
}

// Row n blends a 5-bit channel c towards 31 by n/255, rounded down: n = 0 leaves c, n = 255 gives
// 31, and n = 128 with c = 0 gives 3968 / 255 = 15.
void TableTexteFondu_Construction() {
    for (int n = 0; n < 256; ++n)
        for (int c = 0; c < 32; ++c) TableTexteFondu[n][c] = ((255 - n) * c + n * 31) / 255;
}

// Shows the system box, destroys the window and returns 0, so each failure in Ecran_ModeVideo can
// return this call directly.
int Erreur_InitDirectX(HandleFenetre fenetre, const char* texte) {
    Plateforme_BoiteSysteme("Erreur d'initialisation DIRECT X", texte);
    Fenetre_Detruire(fenetre);
    return 0;
}

void Ecran_LiberationSurfaces() {
    if (SurfaceHorsEcran) {
        Surface_Liberer(SurfaceHorsEcran);
        SurfaceHorsEcran = nullptr;
    }
    if (SurfacePrimaire) {
        Surface_Liberer(SurfacePrimaire);
        SurfacePrimaire = nullptr;
    }
}

int Ecran_ModeVideo(int largeur, int hauteur) {
    // Nothing to rebuild only when a buffer of that size already exists.
    if (EcranTampon != nullptr && LargeurEcran == largeur && HauteurEcran == hauteur) return 1;
    Ecran_LiberationSurfaces();
    if (EcranDC == nullptr) return 0;
    if (largeur <= 0 || hauteur <= 0) return Erreur_InitDirectX(FenetrePrincipale, "CreateDIBSection");
    // A size beyond the display's limit is refused before its buffer is allocated.
    if (!Affichage_ModePossible(largeur, hauteur)) {
        Erreur_Question("Direct Draw", "impossible d'obtenir le mode vidéo");
        return Erreur_InitDirectX(FenetrePrincipale, "setdisplaymode");
    }
    // The new buffer is built aside: a failed allocation or mode leaves EcranTampon and
    // tamponEcran as they were.
    std::vector<uint16_t> nouveau;
    try {
        nouveau.assign(static_cast<size_t>(largeur) * static_cast<size_t>(hauteur), 0);
    } catch (const std::bad_alloc&) {
        return Erreur_InitDirectX(FenetrePrincipale, "CreateDIBSection");
    }
    // Ecran_InitCinematique gives the movie player a display pointer only while this is set.
    DirectDrawObjet = true;
    if (!Affichage_ModeVideo(largeur, hauteur)) {
        Erreur_Question("Direct Draw", "impossible d'obtenir le mode vidéo");
        return Erreur_InitDirectX(FenetrePrincipale, "setdisplaymode");
    }
    // The size is committed only now that the mode is set.
    tamponEcran.swap(nouveau);
    EcranTampon = tamponEcran.data();
    ContexteTexte_Cible(EcranDC, EcranTampon, largeur, hauteur, largeur);
    Ecran__Geometrie(largeur, hauteur);
    // Describes the buffer to the movie player: 16 bits, red in bits 10-14, green in 5-9, blue in
    // 0-4. This is the layout Ecran_Affichage and Agrandir decode with shifts of 10, 5 and 0.
    FormatPixel555 = FormatPixel{};
    FormatPixel555.taille = 32;
    FormatPixel555.drapeaux = 0x40;   // RGB
    FormatPixel555.bitsParPixel = 16;
    FormatPixel555.masqueRouge = 0x7C00;
    FormatPixel555.masqueVert = 0x03E0;
    FormatPixel555.masqueBleu = 0x001F;
    // The surfaces, then the movie object built on them, come last: they take the new size, and
    // Ecran_InitCinematique reads SurfacePrimaire and SurfaceHorsEcran.
    SurfacePrimaire = Surface_Creer(largeur, hauteur);
    if (SurfacePrimaire == nullptr) return Erreur_InitDirectX(FenetrePrincipale, "create surface");
    SurfaceHorsEcran = Surface_Creer(largeur, hauteur);
    if (SurfaceHorsEcran == nullptr) return Erreur_InitDirectX(FenetrePrincipale, "create offscreen surface");
    Son__EcouteurRAZ();
    Ecran_InitCinematique(InstanceApplication);
    return 1;
}

void Ecran_Affichage() {
    if (EcranTampon == nullptr) return;
    const int largeur = LargeurEcran, hauteur = HauteurEcran;
    // The view's right edge, clamped to the buffer.
    const int droite = std::clamp(EcranDestination.clipDroite, 0, largeur);
    const int niveau = std::clamp(FonduNiveau, 0, 255);
    if (niveau > 0) {
        // The whole screen: the scene is drawn on past the view's whole cells to its edges.
        const auto& table = TableTexteFondu[niveau];
        for (int y = 0; y < hauteur; ++y) {
            uint16_t* p = EcranTampon + static_cast<size_t>(y) * largeur;
            for (int x = 0; x < largeur; ++x) {
                uint16_t v = p[x];
                // Each channel goes through the table row, and the buffer itself is changed: at
                // level 255 every pixel becomes 0x7FFF whatever it was.
                p[x] = static_cast<uint16_t>((table[(v >> 10) & 31] << 10) | (table[(v >> 5) & 31] << 5) | table[v & 31]);
            }
        }
    }
    if (MargeDroiteEfface) {
        // When droite equals largeur the range is empty and nothing is cleared.
        for (int y = 0; y < hauteur; ++y)
            std::fill(EcranTampon + static_cast<size_t>(y) * largeur + droite,
                      EcranTampon + static_cast<size_t>(y + 1) * largeur, uint16_t{0});
    }
    if (ApplicationActive && EcranDC != nullptr) {
        int dx = 0, dy = 0;
        // No shake while paused; an amplitude of 3 gives offsets of 0, 1 or 2.
        if (JeuEnPause == 0 && TremblementAmplitude >= 1) {
            dx = Hasard_Visuel() % TremblementAmplitude;
            dy = Hasard_Visuel() % TremblementAmplitude;
        }
        // With an Ecran__Ecran640 open, its 640 x 480 buffer is scaled into the saved mode buffer,
        // which is then presented at the mode's size.
        if (const Ecran__Ecran640* e = EcranAgrandi) {
            Ecran__Ecran640::Agrandir(EcranTampon, e->tamponMode_, e->largeurMode_, e->hauteurMode_);
            Affichage_Presenter(e->tamponMode_, e->largeurMode_, e->hauteurMode_, e->largeurMode_, dx, dy);
        } else {
            Affichage_Presenter(EcranTampon, largeur, hauteur, largeur, dx, dy);
        }
    }
}

namespace {
constexpr int LARGEUR_640 = 640, HAUTEUR_480 = 480;
}

Ecran__Ecran640::Ecran__Ecran640() {
    // Does nothing without a buffer, when another one is already open, or when the mode is already
    // 640 x 480. In those cases actif_ stays false and the destructor does nothing.
    if (EcranTampon == nullptr || EcranAgrandi != nullptr || (LargeurEcran == LARGEUR_640 && HauteurEcran == HAUTEUR_480))
        return;
    actif_ = true;
    // The mode's buffer, size and drawing target are saved for the destructor, and the mode buffer
    // becomes the destination of each scaled present.
    tamponMode_ = EcranTampon;
    largeurMode_ = LargeurEcran;
    hauteurMode_ = HauteurEcran;
    cible_ = EcranDestination;
    tampon_.assign(static_cast<size_t>(LARGEUR_640) * HAUTEUR_480, 0);
    EcranTampon = tampon_.data();
    Ecran__Geometrie(LARGEUR_640, HAUTEUR_480);
    if (EcranDC) ContexteTexte_Cible(EcranDC, EcranTampon, LARGEUR_640, HAUTEUR_480, LARGEUR_640);
    // From here on, the pointer's mode coordinates are scaled down to 640 x 480.
    Entrees_EchelleSouris(LARGEUR_640, HAUTEUR_480, largeurMode_, hauteurMode_);
    EcranAgrandi = this;
}

// Puts back what the constructor saved, the drawing target included, and resets the pointer's
// scale to 1:1.
Ecran__Ecran640::~Ecran__Ecran640() {
    if (!actif_) return;
    EcranAgrandi = nullptr;
    EcranTampon = tamponMode_;
    Ecran__Geometrie(largeurMode_, hauteurMode_);
    EcranDestination = cible_;
    if (EcranDC) ContexteTexte_Cible(EcranDC, EcranTampon, largeurMode_, hauteurMode_, largeurMode_);
    Entrees_EchelleSouris(1, 1, 1, 1);
}

void Ecran__Ecran640::Agrandir(const uint16_t* source, uint16_t* destination, int largeur, int hauteur) {
    if (source == nullptr || destination == nullptr || largeur <= 0 || hauteur <= 0) return;
    // Each pixel of the mode from the four source pixels round its centre, weights in 1/256.
    struct Pas {
        int i0, i1, poids;
    };
    const auto pas = [](int n, int source) {
        std::vector<Pas> p(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // The centre of destination pixel k, in source pixels times 256, less half a pixel.
            // With n = 1280 and source = 640, k = 0 gives -64, clamped to 0 (pixel 0 alone). k = 1
            // gives 64: pixel 0 with a quarter of pixel 1.
            const int64_t centre = (static_cast<int64_t>(2 * k + 1) * source * 256) / (2 * n) - 128;
            const int64_t c = std::clamp<int64_t>(centre, 0, static_cast<int64_t>(source - 1) * 256);
            const int i0 = static_cast<int>(c / 256);
            // i1 stops at the last pixel so the last column and row never read past the source.
            p[static_cast<size_t>(k)] = {i0, std::min(i0 + 1, source - 1), static_cast<int>(c % 256)};
        }
        return p;
    };
    // The source is always read as 640 x 480 rows, whatever largeur and hauteur are.
    const std::vector<Pas> colonnes = pas(largeur, LARGEUR_640), lignes = pas(hauteur, HAUTEUR_480);
    const auto melange = [](uint16_t a, uint16_t b, int poids) {
        int r = 0;
        for (int decalage : {10, 5, 0}) {
            const int ca = (a >> decalage) & 31, cb = (b >> decalage) & 31;
            // Weight 0 returns a's channel unchanged, and 128 is added so the result rounds.
            // Weight 64 between 0 and 31 gives (31 * 64 + 128) >> 8 = 8.
            r |= ((ca * (256 - poids) + cb * poids + 128) >> 8) << decalage;
        }
        return static_cast<uint16_t>(r);
    };
    for (int y = 0; y < hauteur; ++y) {
        const Pas& ly = lignes[static_cast<size_t>(y)];
        const uint16_t* haut = source + static_cast<size_t>(ly.i0) * LARGEUR_640;
        const uint16_t* bas = source + static_cast<size_t>(ly.i1) * LARGEUR_640;
        uint16_t* d = destination + static_cast<size_t>(y) * largeur;
        for (int x = 0; x < largeur; ++x) {
            const Pas& cx = colonnes[static_cast<size_t>(x)];
            d[x] = melange(melange(haut[cx.i0], haut[cx.i1], cx.poids), melange(bas[cx.i0], bas[cx.i1], cx.poids), ly.poids);
        }
    }
}

// Ignores its argument and returns 1 after presenting.
int32_t Ecran_AffichageRappel(int32_t) {
    Ecran_Affichage();
    return 1;
}

int Processeur_Mmx() { return (Processeur_Capacites() >> 23) & 1; }

void Ecran_Copie(uint16_t* destination, const uint16_t* source) {
    if (destination == nullptr || source == nullptr) return;
    // Both buffers must hold LargeurEcran x HauteurEcran pixels of 2 bytes each.
    std::memcpy(destination, source, static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran) * 2);
}

void Ecran_CopieImage(uint16_t* destination, const uint16_t* source, int largeur, int hauteur, int pas) {
    // A pitch shorter than the width is refused, as are null or empty images.
    if (destination == nullptr || source == nullptr || largeur <= 0 || hauteur <= 0 || pas < largeur) return;
    // Screen 640 wide, image 800: x0 = -80, so source columns 80 to 719 are copied to screen
    // columns 0 to 639.
    int x0 = (LargeurEcran - largeur) / 2;
    int y0 = (HauteurEcran - hauteur) / 2;
    // Clipped to both: an image larger than the screen shows its middle.
    int sx = x0 < 0 ? -x0 : 0, sy = y0 < 0 ? -y0 : 0;
    int dx = std::max(x0, 0), dy = std::max(y0, 0);
    int n = std::min(largeur - sx, LargeurEcran - dx);
    int lignes = std::min(hauteur - sy, HauteurEcran - dy);
    for (int y = 0; y < lignes; ++y)
        std::memcpy(destination + static_cast<size_t>(dy + y) * LargeurEcran + dx,
                    source + static_cast<size_t>(sy + y) * pas + sx, static_cast<size_t>(n) * 2);
}

void Ecran_CopieCentree(uint16_t* destination, const uint16_t* source, int largeur, int hauteur) {
    Ecran_CopieImage(destination, source, largeur, hauteur, largeur);
}

// A new movie object for the new display, with the game's window, surfaces and sound.
int Ecran_InitCinematique(void* instance) {
    // The previous movie object is deleted first. The settings are then reset to the player's
    // defaults, except for the frame-rate display.
    if (FilmCourant != nullptr) TM_Delete(FilmCourant);
    FilmCourant = TM_Create();
    ParametresFilm = TMPlayParams{};
    ParametresFilm.instance = instance;
    ParametresFilm.indexMotFenetre = -21;
    ParametresFilm.fenetre = FenetrePrincipale;
    ParametresFilm.message = static_cast<int32_t>(MSG_APPLICATION);
    ParametresFilm.directDraw = DirectDrawObjet ? &DirectDrawObjet : nullptr;
    ParametresFilm.directDraw2 = nullptr;
    ParametresFilm.primaire = SurfacePrimaire;
    ParametresFilm.arriere = SurfaceHorsEcran;
    ParametresFilm.formatPixel = &FormatPixel555;
    ParametresFilm.directSound = static_cast<SonObjet*>(ObjetDirectSound);
    const int32_t affichageTaux = ReglagesFilm.ShowRate;   // F2's choice holds for the session
    TM_GetDefaultSettings(&ReglagesFilm);
    ReglagesFilm.ShowRate = affichageTaux;
    ReglagesFilm.SoundSync = 1;
    ReglagesFilm.DropLate = 1;
    ReglagesFilm.FullScreen = 1;
    ReglagesFilm.SoundOn = ObjetDirectSound != nullptr ? 1 : 0;
    // Returns TM_Init's result.
    return TM_Init(FilmCourant, &ReglagesFilm);
}

void Ecran_FinCinematique() {
    if (FilmCourant == nullptr) return;
    TM_Delete(FilmCourant);
    // A second call then does nothing.
    FilmCourant = nullptr;
}

void Triche_Enregistrement(const char*, void (*)()) {}
