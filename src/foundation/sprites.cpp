/*
 * Binds a dynamically loaded sprite library into global function pointers, wraps each one, and
 * reads sprite files into caller buffers. SprDll_Init picks the library by processor family, and
 * SprDll_Chargement resolves the LIAISONS entries in order, leaving every pointer null if any
 * export is missing. The Spr_ wrappers turn a screen into the library's target structure and map
 * its results onto the codes that Spr_MessageErreur turns into text. When a wrapper's routine is
 * unbound, it does nothing or returns a neutral value. ErreurSprTexte is the shared slot where
 * loading and reading leave the name or reason that a later message reports.
 */
#include "foundation/sprites.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/fichiers_refuses.h"
#include "platform/affichage.h"
#include "platform/fichiers.h"
#include "platform/octets.h"

// Null whenever no library is held; SprDll_Free and a failed load both return it to null.
HandleBibliotheque SprDllModule = nullptr;
// Set only after a successful load in SprDll_Init, and cleared by SprDll_Free.
AllocationSpr SprAllocation = nullptr;
BlitInit SprDllInitRoutine = nullptr;
BlitFin SprDllFreeRoutine = nullptr;
BlitAff SprAffRoutine = nullptr;
BlitAffTrs SprAffTrsRoutine = nullptr;
BlitAff SprAffTrs50Routine = nullptr;
BlitAff SprAlphaRoutine = nullptr;
BlitAffRgb SprEclRoutine = nullptr;
BlitAffRgb SprOmbRoutine = nullptr;
BlitConvPal SprConvPal32Routine = nullptr;
BlitConvPal SprConvPal16Routine = nullptr;
BlitGetZ SprGetzRoutine = nullptr;
BlitTrois SprGettRoutine = nullptr;
BlitGetNb SprGetNbRoutine = nullptr;
BlitModOff SprModoffRoutine = nullptr;
BlitTrois SprGetoffRoutine = nullptr;
BlitConv SprConv32_64Routine = nullptr;
BlitRepal SprRepalRoutine = nullptr;
BlitPal SprRestoPalRoutine = nullptr;
BlitPal SprSavPalRoutine = nullptr;
BlitOmbrePal SprOmbrePalRoutine = nullptr;

// Written by NoterErreur or directly by Spr_Chargement, and read back by Spr_MessageErreur for
// codes 1 to 4.
char ErreurSprTexte[260] = "";
int32_t CpuClasse = 0;
int32_t CpuMmx = 0;
// Indexed by the value Cpu_Famille returns, after SprDll_Init clamps -1 to 0.
const char TableNomsProcesseurs[6][20] = {"i386", "i486", "Pentium", "PentiumMMX", "PentiumPro", "PentiumII"};

// These three are set by each parse of the flags in Spr_Chargement; a file rejected before its
// flags are decoded leaves the previous values in place.
int32_t SprCodeProfondeur = 0;
uint32_t SprAttributs = 0;
int32_t SprCodeEncodeur = 0;

namespace {

// Truncates to 259 characters plus the terminator; a null name records an empty string.
void NoterErreur(const char* nom) { std::snprintf(ErreurSprTexte, sizeof ErreurSprTexte, "%s", nom ? nom : ""); }

// One library export: the name searched in the library, the name reported if it is missing, and
// the pointer slot to fill.
struct Liaison {
    const char* exportNom;
    const char* nomJeu;
    RoutineBibliotheque* routine;
};

template <class T>
RoutineBibliotheque* Emplacement(T& pointeur) {
    // The slot is written through as a generic routine pointer, so each typed pointer must have
    // that same size.
    static_assert(sizeof(T) == sizeof(RoutineBibliotheque));
    return reinterpret_cast<RoutineBibliotheque*>(&pointeur);
}

// Looked up in this order; the first one missing names the failure.
const Liaison LIAISONS[] = {
    {"SprDll_Init", "SprDll_Init", Emplacement(SprDllInitRoutine)},
    {"SprDll_Free", "SprDll_Free", Emplacement(SprDllFreeRoutine)},
    {"AFF_SPR", "Spr_Aff", Emplacement(SprAffRoutine)},
    {"AFF_SPRTRS50", "Spr_AffTrs50", Emplacement(SprAffTrs50Routine)},
    {"AFF_SPRTRS", "Spr_AffTrs", Emplacement(SprAffTrsRoutine)},
    {"AFF_SPRALPHA", "Spr_Alpha", Emplacement(SprAlphaRoutine)},
    {"AFF_SPRECL", "Spr_Ecl", Emplacement(SprEclRoutine)},
    {"AFF_SPROMB", "Spr_Omb", Emplacement(SprOmbRoutine)},
    {"SPR_CONVPAL32", "Spr_ConvPal32", Emplacement(SprConvPal32Routine)},
    {"SPR_CONVPAL16", "Spr_ConvPal16", Emplacement(SprConvPal16Routine)},
    {"GET_SPRZ", "Spr_Getz", Emplacement(SprGetzRoutine)},
    {"GET_SPRT", "Spr_Gett", Emplacement(SprGettRoutine)},
    {"MOD_SPROFF", "Spr_Modoff", Emplacement(SprModoffRoutine)},
    {"GET_SPROFF", "Spr_Getoff", Emplacement(SprGetoffRoutine)},
    {"GET_NBSPR", "Spr_GetNb", Emplacement(SprGetNbRoutine)},
    {"CONV_SPR32_64", "Spr_Conv32_64", Emplacement(SprConv32_64Routine)},
    {"SPR_RESTOPAL", "Spr_RestoPal", Emplacement(SprRestoPalRoutine)},
    {"SPR_SAVPAL", "Spr_SavPal", Emplacement(SprSavPalRoutine)},
    {"SPR_OMBREPAL", "Spr_OmbrePal", Emplacement(SprOmbrePalRoutine)},
    {"SPR_REPAL", "Spr_Repal", Emplacement(SprRepalRoutine)},
};

// Clears only the routine pointers; the module handle and the allocator are reset by the callers.
void EffacerRoutines() {
    for (const Liaison& l : LIAISONS) *l.routine = nullptr;
}

// The library's view of a target: pixels, pitch and clip rectangle.
CibleBlitter Cible(const EcranSprite* e) {
    // With a null screen, the target keeps CibleBlitter's default state.
    CibleBlitter c;
    if (e) {
        c.pixels = e->pixels;
        c.pas = e->pasPixels;
        c.clipHaut = e->clipHaut;
        c.clipBas = e->clipBas;
        c.clipGauche = e->clipGauche;
        c.clipDroite = e->clipDroite;
        c.hauteur = e->hauteurPixels;
    }
    return c;
}

// Drawing routines return 0 for a sprite type they cannot draw, which maps to code 5; any other
// value counts as success (0).
int ResultatDessin(int32_t r) { return r == 0 ? 5 : 0; }
// Light and shadow routines use 1 for success. 0 maps to 5, and any other value maps to 7, the
// allocation-failure text.
int ResultatLumiere(int32_t r) { return r == 1 ? 0 : r == 0 ? 5 : 7; }

}  // namespace

// Returns an index into TableNomsProcesseurs, or -1 for a family other than 4, 5 or 6. Example:
// signature 0x633 gives family 6, and with bit 23 of the capabilities set the result is 5,
// PentiumII.
int Cpu_Famille() {
    // Every processor this runs on has CPUID; one without it is a 486.
    const uint32_t signature = Processeur_Signature();
    // With a zero signature, CpuMmx is left as it was.
    if (signature == 0) return 1;
    CpuMmx = (Processeur_Capacites() >> 23) & 1;
    // Bits 8 to 11 of the signature hold the family.
    switch ((signature >> 8) & 0xF) {
        case 4: return 1;
        case 5: return CpuMmx ? 3 : 2;
        case 6: return CpuMmx ? 5 : 4;
        default: return -1;
    }
}

// Returns 0 with every slot bound. It returns 1 when the library cannot be loaded (its file name
// is noted) and 2 when an export is missing (its reporting name is noted).
int SprDll_Chargement(const char* nomFichier) {
    // Any library already held is released first, including its own free routine, so repeated
    // loads do not stack.
    SprDll_Free();
    SprDllModule = Bibliotheque_Charger(nomFichier);
    if (SprDllModule == nullptr) {
        NoterErreur(nomFichier);
        return 1;
    }
    for (const Liaison& l : LIAISONS) {
        *l.routine = Bibliotheque_Routine(SprDllModule, l.exportNom);
        if (*l.routine == nullptr) {
            // A partial binding is undone entirely, so either all routines are usable or none is.
            Bibliotheque_Liberer(SprDllModule);
            SprDllModule = nullptr;
            EffacerRoutines();
            NoterErreur(l.nomJeu);
            return 2;
        }
    }
    return 0;
}

void SprDll_Free() {
    // The library's own cleanup runs before its module is released, while its code is still
    // loaded.
    if (SprDllFreeRoutine) SprDllFreeRoutine();
    if (SprDllModule) Bibliotheque_Liberer(SprDllModule);
    SprDllModule = nullptr;
    SprAllocation = nullptr;
    EffacerRoutines();
}

// Returns 8 for any version other than 12, or the load code 1 or 2. Otherwise it returns the
// library's init result truncated to a signed byte.
int32_t SprDll_Init(int32_t version, const uint8_t* format, AllocationSpr allocation) {
    if (version != 12) return 8;
    CpuClasse = Cpu_Famille();
    // Families below 4, including the -1 of an unknown family, take spr_p5.dll.
    const int resultat = SprDll_Chargement(CpuClasse < 4 ? "spr_p5.dll" : "spr_p6.dll");
    // Clamped so that an unknown family indexes the table's first name.
    if (CpuClasse < 0) CpuClasse = 0;
    if (resultat != 0) return resultat;
    SprAllocation = allocation;
    // The cast keeps only the low byte, sign-extended: 0x1FF becomes -1.
    return static_cast<int8_t>(SprDllInitRoutine(TableNomsProcesseurs[CpuClasse], format, allocation));
}

// Codes outside 0 to 7 leave texte untouched.
void Spr_MessageErreur(int code, char* texte, size_t taille) {
    if (texte == nullptr || taille == 0) return;
    switch (code) {
        case 0: std::snprintf(texte, taille, "Rien a signaler"); break;
        case 1: std::snprintf(texte, taille, "DLL %s non trouvé ", ErreurSprTexte); break;
        case 2: std::snprintf(texte, taille, "Label %s dans DLL non trouvé ", ErreurSprTexte); break;
        case 3: std::snprintf(texte, taille, "%s", ErreurSprTexte); break;
        case 4:
            if (ErreurSprTexte[0]) std::snprintf(texte, taille, "%s : fichier non SPR", ErreurSprTexte);
            else std::snprintf(texte, taille, "Fichier non SPR");
            break;
        case 5: std::snprintf(texte, taille, "Type de sprite non géré"); break;
        case 6: std::snprintf(texte, taille, "Parametres non valides"); break;
        case 7: std::snprintf(texte, taille, "Erreur allocation mémoire"); break;
        default: break;
    }
}

// After a successful read, the flags word at the start of the buffer also drives palette
// conversion and the depth, attribute and encoder globals.
int Spr_Chargement(const char* nomFichier, uint8_t* tampon, uint32_t taille) {
    // A file that a read refuses is said as refused, by its reader's report.
    const std::string refus = FichiersRefuses__Prendre(nomFichier);
    if (!refus.empty()) {
        NoterErreur(refus.c_str());
        return 3;
    }
    // Read access only: a read-only file loads.
    FILE* f = Fichier_Ouvrir(nomFichier ? nomFichier : "", "rb");
    if (f == nullptr) {
        std::snprintf(ErreurSprTexte, sizeof ErreurSprTexte, "%s : fichier non trouvé", nomFichier ? nomFichier : "");
        return 3;
    }
    // From here on, a code 4 reports the file name.
    NoterErreur(nomFichier);
    struct stat st{};
    const bool mesure = ::fstat(::fileno(f), &st) == 0;
    // -1 marks an unknown size, which later fails the read as code 3.
    const long long tailleFichier = mesure ? static_cast<long long>(st.st_size) : -1;
    char magie[8];
    const size_t lus = std::fread(magie, 1, 8, f);
    // Only a full 8-byte read is compared; a shorter file falls to the size or read checks.
    if (lus == 8 && std::memcmp(magie, "SPRTESK ", 8) != 0 && std::memcmp(magie, "SPRTESK1", 8) != 0) {
        std::fclose(f);
        return 4;
    }
    // Too short to hold the flags word.
    if (tailleFichier >= 0 && tailleFichier < 12) {
        std::fclose(f);
        return 4;
    }
    // The buffer receives the file without its 8-byte magic, so tampon starts with the flags word.
    const long long reste = tailleFichier - 8;
    if (lus != 8 || tailleFichier < 0 || tampon == nullptr || reste > static_cast<long long>(taille) ||
        std::fread(tampon, 1, static_cast<size_t>(reste), f) != static_cast<size_t>(reste)) {
        std::fclose(f);
        std::snprintf(ErreurSprTexte, sizeof ErreurSprTexte, "%s : lecture impossible", nomFichier ? nomFichier : "");
        return 3;
    }
    std::fclose(f);
    const size_t n = static_cast<size_t>(reste);

    const uint32_t drapeaux = Octets_Lire32(tampon);
    size_t position = 0;
    // Conversions run in place before verification, and do nothing while their routine is unbound.
    if (drapeaux & 0x80) Spr_Conv32_64(tampon);
    if (drapeaux & 0x04) {
        // A 32-bit palette occupies the first 512 bytes. A 16-bit one follows it, or starts at 0
        // without it, and needs 1024 bytes.
        if (n < 512) return 4;
        Spr_ConvPal32(tampon);
        position = 512;
    }
    if (drapeaux & 0x08) {
        if (position + 1024 > n) return 4;
        Spr_ConvPal16(tampon + position);
    }
    const uint32_t profondeur = drapeaux & 0x0F;
    // Index of the highest set depth bit: flags 0x0C give 3, 0x01 give 0, and no depth bit also
    // gives 0.
    SprCodeProfondeur = profondeur ? 31 - __builtin_clz(profondeur) : 0;
    SprAttributs = drapeaux & (0x10 | 0x20 | 0x200 | 0x800);
    // Example: flags 0x1C0 give 3 and 0x080 give 1, while bit 0x40 alone gives 0.
    SprCodeEncodeur = static_cast<int32_t>((drapeaux & 0x1C0) >> 7);
    // The drawing routines trust what passes here.
    if (!Blitter_Verifier(tampon, n)) return 4;
    return 0;
}

int Spr_Aff(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image) {
    // An unbound routine reports 5, the same code as a sprite type the library rejects.
    if (!SprAffRoutine) return 5;
    CibleBlitter c = Cible(cible);
    return ResultatDessin(SprAffRoutine(sprite, &c, x, y, image));
}

int Spr_AffTrs(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image, uint8_t niveau) {
    if (!SprAffTrsRoutine) return 5;
    CibleBlitter c = Cible(cible);
    return ResultatDessin(SprAffTrsRoutine(sprite, &c, x, y, image, niveau));
}

int Spr_AffTrs50(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image) {
    if (!SprAffTrs50Routine) return 5;
    CibleBlitter c = Cible(cible);
    return ResultatDessin(SprAffTrs50Routine(sprite, &c, x, y, image));
}

int Spr_Alpha(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image) {
    if (!SprAlphaRoutine) return 5;
    CibleBlitter c = Cible(cible);
    return ResultatDessin(SprAlphaRoutine(sprite, &c, x, y, image));
}

int Spr_Ecl(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image, uint8_t r, uint8_t g, uint8_t b) {
    if (!SprEclRoutine) return 5;
    CibleBlitter c = Cible(cible);
    // Uses ResultatLumiere rather than ResultatDessin, since light routines signal success with 1.
    return ResultatLumiere(SprEclRoutine(sprite, &c, x, y, image, r, g, b));
}

int Spr_Omb(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image, uint8_t r, uint8_t g, uint8_t b) {
    if (!SprOmbRoutine) return 5;
    CibleBlitter c = Cible(cible);
    return ResultatLumiere(SprOmbRoutine(sprite, &c, x, y, image, r, g, b));
}

void Spr_ConvPal32(void* bloc) {
    if (SprConvPal32Routine) SprConvPal32Routine(bloc);
}

void Spr_ConvPal16(void* bloc) {
    if (SprConvPal16Routine) SprConvPal16Routine(bloc);
}

void Spr_Getz(uint8_t* sprite, const EcranSprite* cible, int x, int y, int image, int32_t* taille) {
    if (!SprGetzRoutine) {
        // An unbound routine still yields a defined 0 by 0 size when taille is given.
        if (taille) taille[0] = taille[1] = 0;
        return;
    }
    CibleBlitter c = Cible(cible);
    SprGetzRoutine(sprite, &c, x, y, image, taille);
}

int32_t Spr_Gett(uint8_t* sprite, int32_t image, int32_t champ) {
    // -1 when the routine is unbound, as for Spr_Getoff.
    return SprGettRoutine ? SprGettRoutine(sprite, image, champ) : -1;
}

// 0 frames when unbound, so callers looping over frames draw nothing.
int32_t Spr_GetNb(uint8_t* sprite) { return SprGetNbRoutine ? SprGetNbRoutine(sprite) : 0; }

void Spr_Modoff(uint8_t* sprite, int32_t dx, int32_t dy, int32_t image) {
    if (SprModoffRoutine) SprModoffRoutine(sprite, dx, dy, image);
}

int32_t Spr_Getoff(uint8_t* sprite, int32_t image, int32_t champ) {
    return SprGetoffRoutine ? SprGetoffRoutine(sprite, image, champ) : -1;
}

void Spr_Conv32_64(uint8_t* sprite) {
    if (SprConv32_64Routine) SprConv32_64Routine(sprite);
}

void Spr_Repal(uint8_t* sprite, int32_t premier, int32_t nombre, uint8_t r, uint8_t g, uint8_t b) {
    if (SprRepalRoutine) SprRepalRoutine(sprite, premier, nombre, r, g, b);
}

int32_t Spr_RestoPal(uint8_t* sprite, int32_t valeur) {
    // The palette routines return 0 when unbound.
    return SprRestoPalRoutine ? SprRestoPalRoutine(sprite, valeur) : 0;
}

int32_t Spr_SavPal(uint8_t* sprite, int32_t valeur) { return SprSavPalRoutine ? SprSavPalRoutine(sprite, valeur) : 0; }

int32_t Spr_OmbrePal(uint8_t* sprite, uint8_t niveau, int32_t zero) {
    return SprOmbrePalRoutine ? SprOmbrePalRoutine(sprite, niveau, zero) : 0;
}
