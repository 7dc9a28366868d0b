#include "platform/fichiers.h"
#include "platform/fichiers_marques.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

bool Existe(const std::string& chemin) {
    struct stat st{};
    return ::stat(chemin.c_str(), &st) == 0;
}

// Anything stands there, a link (even one leading nowhere) or a special file included.
bool Present(const std::string& chemin) {
    struct stat st{};
    return ::lstat(chemin.c_str(), &st) == 0;
}

// The folder part and the components of a game path, '\' and '/' both separators.
std::vector<std::string> Composants(const char* chemin, bool* absolu) {
    std::vector<std::string> parties;
    std::string courant;
    *absolu = chemin[0] == '/' || chemin[0] == '\\';
    for (const char* p = chemin; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            if (!courant.empty()) parties.push_back(courant);
            courant.clear();
        } else {
            courant += *p;
        }
    }
    if (!courant.empty()) parties.push_back(courant);
    return parties;
}

// '*' and '?' wildcards, without regard to case.
bool Correspond(const char* motif, const char* nom) {
    auto bas = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
    if (*motif == 0) return *nom == 0;
    if (*motif == '*') {
        for (const char* n = nom;; ++n) {
            if (Correspond(motif + 1, n)) return true;
            if (*n == 0) return false;
        }
    }
    if (*nom == 0) return false;
    if (*motif == '?' || bas(static_cast<unsigned char>(*motif)) == bas(static_cast<unsigned char>(*nom)))
        return Correspond(motif + 1, nom + 1);
    return false;
}

// Text streams read in text mode: CR LF becomes LF, as the game's data files were written on
// a system whose text streams did that.
struct FluxTexte {
    std::string donnees;
    size_t position = 0;
};

ssize_t LireTexte(void* cookie, char* tampon, size_t taille) {
    auto* f = static_cast<FluxTexte*>(cookie);
    size_t n = std::min(taille, f->donnees.size() - f->position);
    std::memcpy(tampon, f->donnees.data() + f->position, n);
    f->position += n;
    return static_cast<ssize_t>(n);
}

int ChercherTexte(void* cookie, off64_t* decalage, int origine) {
    auto* f = static_cast<FluxTexte*>(cookie);
    off64_t base = origine == SEEK_SET ? 0 : origine == SEEK_CUR ? static_cast<off64_t>(f->position)
                                                                 : static_cast<off64_t>(f->donnees.size());
    off64_t cible = base + *decalage;
    if (cible < 0 || cible > static_cast<off64_t>(f->donnees.size())) return -1;
    f->position = static_cast<size_t>(cible);
    *decalage = cible;
    return 0;
}

int FermerTexte(void* cookie) {
    delete static_cast<FluxTexte*>(cookie);
    return 0;
}

}  // namespace

namespace {

// The first entry of a folder in name order whose name matches without regard to case, so that the
// choice does not depend on the directory's order. Each folder's listing is kept while the folder
// stays as it was (same inode, times unchanged); a folder changed less than two seconds before its
// listing is listed anew each time, since a change within the clock's tick would not show.
struct ListeDossier {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{}, ctime{};
    std::unordered_map<std::string, std::string> parMinuscules;   // lower case -> first name
};

bool MemesTemps(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string MinusculesAscii(const char* s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool PremiereCorrespondance(const std::string& dossier, const std::string& partie, std::string* choisi) {
    static std::mutex verrou;
    static std::unordered_map<std::string, ListeDossier> listes;
    struct stat st{};
    if (::stat(dossier.c_str(), &st) != 0) return false;
    const std::string cle = MinusculesAscii(partie.c_str());
    std::lock_guard<std::mutex> garde(verrou);
    auto it = listes.find(dossier);
    if (it == listes.end() || it->second.dev != st.st_dev || it->second.ino != st.st_ino ||
        !MemesTemps(it->second.mtime, st.st_mtim) || !MemesTemps(it->second.ctime, st.st_ctim)) {
        if (it != listes.end()) listes.erase(it);
        timespec maintenant{};
        ::clock_gettime(CLOCK_REALTIME, &maintenant);
        ListeDossier liste;
        liste.dev = st.st_dev;
        liste.ino = st.st_ino;
        liste.mtime = st.st_mtim;
        liste.ctime = st.st_ctim;
        DIR* d = ::opendir(dossier.c_str());
        if (d == nullptr) return false;
        while (dirent* e = ::readdir(d)) {
            auto [place, nouveau] = liste.parMinuscules.emplace(MinusculesAscii(e->d_name), e->d_name);
            if (!nouveau && place->second > e->d_name) place->second = e->d_name;
        }
        ::closedir(d);
        if (maintenant.tv_sec - st.st_mtim.tv_sec < 2) {
            auto trouve = liste.parMinuscules.find(cle);
            if (trouve == liste.parMinuscules.end()) return false;
            *choisi = trouve->second;
            return true;
        }
        if (listes.size() >= 4096) listes.clear();
        it = listes.emplace(dossier, std::move(liste)).first;
    }
    auto trouve = it->second.parMinuscules.find(cle);
    if (trouve == it->second.parMinuscules.end()) return false;
    *choisi = trouve->second;
    return true;
}

// The components resolved from `base` ("" for the working directory, else a folder ending
// with '/'): the existing spelling of each where one matches.
std::string ResoudreDepuis(const std::string& base, const std::vector<std::string>& parties) {
    std::string resultat = base;
    bool existant = true;   // once a component is missing, the rest is kept as given
    for (size_t i = 0; i < parties.size(); ++i) {
        const std::string& partie = parties[i];
        std::string dossier = resultat.empty() ? "." : resultat;
        std::string choisi = partie;
        if (existant && partie != "." && partie != "..") {
            std::string exact = resultat + partie;
            if (!Existe(exact)) {
                if (!PremiereCorrespondance(dossier, partie, &choisi)) existant = false;
            }
        }
        resultat += choisi;
        if (i + 1 < parties.size()) resultat += '/';
    }
    return resultat;
}

std::string ResoudreJeu(const char* cheminJeu) {
    bool absolu = false;
    std::vector<std::string> parties = Composants(cheminJeu, &absolu);
    return ResoudreDepuis(absolu ? "/" : "", parties);
}

// The game path as components under the game's root (the folder above the working directory),
// false for an absolute path or one that leaves the root.
bool SousLaRacine(const char* cheminJeu, std::vector<std::string>* relatif) {
    bool absolu = false;
    std::vector<std::string> parties = Composants(cheminJeu, &absolu);
    if (absolu) return false;
    char courant[4096];
    if (::getcwd(courant, sizeof courant) == nullptr) return false;
    std::string ici = courant;
    size_t coupe = ici.find_last_of('/');
    std::string nom = coupe == std::string::npos ? ici : ici.substr(coupe + 1);
    if (nom.empty()) return false;
    relatif->assign(1, nom);
    for (const std::string& p : parties) {
        if (p == ".") continue;
        if (p == "..") {
            if (relatif->empty()) return false;
            relatif->pop_back();
        } else {
            relatif->push_back(p);
        }
    }
    return true;
}

// A game file deleted from the user's view while the game tree still holds it is hidden by a
// marker beside where the user's copy would be.
const char* const PREFIXE_EFFACE = ".morvane-efface-";

std::string Minuscules(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string MarqueEffacement(const std::string& cheminUtilisateur) {
    size_t coupe = cheminUtilisateur.find_last_of('/');
    return cheminUtilisateur.substr(0, coupe + 1) + PREFIXE_EFFACE + Minuscules(cheminUtilisateur.substr(coupe + 1));
}

// Where a game path lies in the user folder (resolved without regard to case), false when the
// user folder is the game tree or the path lies outside the game's root.
bool CheminUtilisateur(const char* cheminJeu, std::string* chemin) {
    const std::string dossier = Dossier_Utilisateur();
    if (dossier.empty()) return false;
    // Spelled as in the game tree where it has the folders, so that the user folder mirrors it.
    std::vector<std::string> relatif;
    if (!SousLaRacine(ResoudreJeu(cheminJeu).c_str(), &relatif)) return false;
    *chemin = ResoudreDepuis(dossier.back() == '/' ? dossier : dossier + "/", relatif);
    return true;
}

// ---- Writing without following links.

// A path to write, split into the folder taken as it is (the player's folder; the working directory
// for a relative path; "/" for any other path, whose folders are then followed as the path names
// them) and the names below it, the entry last.
struct CheminDecoupe {
    std::string base;
    std::vector<std::string> noms;
    bool suivre = false;
    bool joueur = false;   // below the player's folder (not the game tree as its own)
};

CheminDecoupe Decouper(const std::string& chemin) {
    CheminDecoupe d;
    std::string racine = Dossier_Utilisateur();
    while (racine.size() > 1 && racine.back() == '/') racine.pop_back();
    std::string reste;
    if (!racine.empty() && racine != "/" && chemin.size() > racine.size() &&
        chemin.compare(0, racine.size() + 1, racine + "/") == 0) {
        d.base = racine;
        d.joueur = true;
        reste = chemin.substr(racine.size() + 1);
    } else if (!chemin.empty() && chemin[0] != '/') {
        d.base.assign(1, '.');
        reste = chemin;
    } else {
        d.base.assign(1, '/');
        d.suivre = true;
        reste = chemin;
    }
    std::string nom;
    for (size_t i = 0; i <= reste.size(); ++i) {
        if (i == reste.size() || reste[i] == '/') {
            if (!nom.empty() && nom != ".") d.noms.push_back(nom);
            nom.clear();
        } else {
            nom += reste[i];
        }
    }
    return d;
}

// The folder of the first `n` names below the base, opened one name at a time without following a
// link; missing ones made when `creer`. -1 with errno set when one is a link or no folder.
int OuvrirDossiers(const CheminDecoupe& d, size_t n, bool creer) {
    const int drapeaux = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (d.suivre ? 0 : O_NOFOLLOW);
    int dossier = ::open(d.base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; dossier >= 0 && i < n && i < d.noms.size(); ++i) {
        const char* nom = d.noms[i].c_str();
        int suivant = ::openat(dossier, nom, drapeaux);
        if (suivant < 0 && errno == ENOENT && creer && (::mkdirat(dossier, nom, 0755) == 0 || errno == EEXIST))
            suivant = ::openat(dossier, nom, drapeaux);
        // A link refused with O_DIRECTORY says ENOTDIR: said ELOOP, as any refused link.
        struct stat st{};
        if (suivant < 0 && errno == ENOTDIR && ::fstatat(dossier, nom, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
        const int erreur = errno;
        ::close(dossier);
        errno = erreur;
        dossier = suivant;
    }
    return dossier;
}

// The folder holding the path's entry, and the entry's name.
int OuvrirParent(const CheminDecoupe& d, bool creer, std::string* nom) {
    if (d.noms.empty()) {
        errno = EINVAL;
        return -1;
    }
    *nom = d.noms.back();
    return OuvrirDossiers(d, d.noms.size() - 1, creer);
}

bool CreerDossiers(const std::string& chemin) { return Ecriture_Dossiers(chemin); }

// A write mode's open flags (fopen's letters).
int Drapeaux(const std::string& mode) {
    const bool plus = mode.find('+') != std::string::npos;
    int d = plus ? O_RDWR : O_WRONLY;
    if (mode.find('a') != std::string::npos) d |= O_APPEND | O_CREAT;
    return d;
}

FILE* Flux(int descripteur, const std::string& mode) {
    if (descripteur < 0) return nullptr;
    FILE* f = ::fdopen(descripteur, mode.c_str());
    if (f == nullptr) ::close(descripteur);
    return f;
}

// ---- Reading: regular files only, never blocking, within their kind's size.

RappelRefusFichier rappelRefus = nullptr;

void Refuser(const char* cheminJeu, RefusFichier raison) {
    if (rappelRefus != nullptr) rappelRefus(cheminJeu != nullptr ? cheminJeu : "", raison);
}

// A file at a path on this system examined for reading, opened when asked.
struct Lecture {
    enum Etat { Absent, Lisible, Refuse } etat = Absent;
    RefusFichier raison = RefusFichier::Special;
    int64_t taille = 0;
    int descripteur = -1;
};

Lecture Refus(RefusFichier raison) {
    Lecture l;
    l.etat = Lecture::Refuse;
    l.raison = raison;
    return l;
}

// What a stat of the entry says: a regular file within the cap is readable.
Lecture SelonStat(const struct stat& st, int64_t maximum) {
    if (S_ISLNK(st.st_mode)) return Refus(RefusFichier::Lien);
    if (!S_ISREG(st.st_mode)) return Refus(RefusFichier::Special);
    if (st.st_size > maximum) return Refus(RefusFichier::TropGrand);
    Lecture l;
    l.etat = Lecture::Lisible;
    l.taille = static_cast<int64_t>(st.st_size);
    return l;
}

// In the player's folder no link is followed, neither the entry nor a folder on the way; the game
// tree's links are followed (an install may link its folders). A special file is never opened but
// to make sure of what was examined: opened without blocking, so a FIFO put there meanwhile is
// still refused at once.
Lecture Examiner(const std::string& chemin, bool ouvrir) {
    const int64_t maximum = Fichier_TailleMaximum(chemin.c_str());
    struct stat st{};
    const CheminDecoupe d = Decouper(chemin);
    int dossier = AT_FDCWD;
    std::string nom = chemin;
    int suivre = 0;
    if (d.joueur) {
        dossier = OuvrirParent(d, false, &nom);
        if (dossier < 0) return errno == ELOOP ? Refus(RefusFichier::Lien) : Lecture{};
        suivre = AT_SYMLINK_NOFOLLOW;
    }
    const auto fermer = [&] {
        if (dossier >= 0) ::close(dossier);
    };
    if (::fstatat(dossier, nom.c_str(), &st, suivre) != 0) {
        fermer();
        return Lecture{};
    }
    Lecture l = SelonStat(st, maximum);
    if (l.etat == Lecture::Lisible && ouvrir) {
        const int fd = ::openat(dossier, nom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (d.joueur ? O_NOFOLLOW : 0));
        if (fd < 0) {
            l = errno == ELOOP ? Refus(RefusFichier::Lien) : Lecture{};
        } else if (::fstat(fd, &st) != 0 || (l = SelonStat(st, maximum)).etat != Lecture::Lisible) {
            ::close(fd);
            if (l.etat == Lecture::Lisible) l = Lecture{};
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            l.descripteur = fd;
        }
    }
    fermer();
    return l;
}

// The game path's file (at `chemin` on this system) examined, opened when asked; a refusal told.
Lecture ExaminerJeu(const char* cheminJeu, const std::string& chemin, bool ouvrir) {
    const Lecture l = Examiner(chemin, ouvrir);
    if (l.etat == Lecture::Refuse) Refuser(cheminJeu, l.raison);
    return l;
}
Lecture ExaminerJeu(const char* cheminJeu, bool ouvrir) { return ExaminerJeu(cheminJeu, Chemin_Resoudre(cheminJeu), ouvrir); }

// The whole file, no more than its kind's cap (a file that grows past it while it is read is
// refused as too big).
bool LireDescripteur(const char* cheminJeu, int descripteur, std::string* contenu) {
    const int64_t maximum = Fichier_TailleMaximum(cheminJeu);
    contenu->clear();
    char bloc[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(descripteur, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (static_cast<int64_t>(contenu->size()) + n > maximum) {
            Refuser(cheminJeu, RefusFichier::TropGrand);
            ok = false;
            break;
        }
        contenu->append(bloc, static_cast<size_t>(n));
    }
    ::close(descripteur);
    if (!ok) contenu->clear();
    return ok;
}

RappelMarqueOrdre rappelMarque = nullptr;

// A text without its UTF-8 byte-order mark; one at the start of a later line (files put end to
// end) is left out too, and the first such line told.
void SansMarqueOrdre(std::string* texte, const char* cheminJeu) {
    static const char MARQUE[] = "\xEF\xBB\xBF";
    if (texte->compare(0, 3, MARQUE) == 0) texte->erase(0, 3);
    int ligne = 1, premiere = 0;
    size_t lu = 0;
    for (size_t p = texte->find(MARQUE); p != std::string::npos; p = texte->find(MARQUE, p)) {
        if (p == 0 || (*texte)[p - 1] != '\n') {
            p += 3;
            continue;
        }
        ligne += static_cast<int>(
            std::count(texte->begin() + static_cast<long>(lu), texte->begin() + static_cast<long>(p), '\n'));
        lu = p;
        if (premiere == 0) premiere = ligne;
        texte->erase(p, 3);
    }
    if (premiere > 0 && rappelMarque != nullptr) rappelMarque(cheminJeu != nullptr ? cheminJeu : "", premiere);
}

}  // namespace

FILE* Ecriture_Neuf(const std::string& chemin, const char* mode) {
    std::string nom;
    const int dossier = OuvrirParent(Decouper(chemin), false, &nom);
    if (dossier < 0) return nullptr;
    ::unlinkat(dossier, nom.c_str(), 0);   // a folder standing there stays, and the creation fails
    const std::string m = mode ? mode : "wb";
    const int d = ::openat(dossier, nom.c_str(), Drapeaux(m) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const int erreur = errno;
    ::close(dossier);
    errno = erreur;
    return Flux(d, m);
}

bool Ecriture_Renommer(const std::string& source, const std::string& cible) {
    std::string nomSource, nomCible;
    const int ds = OuvrirParent(Decouper(source), false, &nomSource);
    if (ds < 0) return false;
    const int dc = OuvrirParent(Decouper(cible), false, &nomCible);
    const bool ok = dc >= 0 && ::renameat(ds, nomSource.c_str(), dc, nomCible.c_str()) == 0;
    const int erreur = errno;
    ::close(ds);
    if (dc >= 0) ::close(dc);
    errno = erreur;
    return ok;
}

namespace {

// Everything in the folder open as `dossier` removed, then closed; no link is followed (a link is
// removed itself). Folders deeper than a limit are left, so a folder made of itself ends too.
bool ViderDossier(int dossier, int profondeur) {
    DIR* d = ::fdopendir(dossier);
    if (d == nullptr) {
        ::close(dossier);
        return false;
    }
    bool ok = true;
    std::vector<std::string> noms;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) noms.emplace_back(e->d_name);
    for (const std::string& nom : noms) {
        struct stat st{};
        if (::fstatat(dossier, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const int sous = ::openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ok = sous >= 0 && profondeur < 64 && ViderDossier(sous, profondeur + 1) && ok;
            if (sous >= 0 && profondeur >= 64) ::close(sous);
            ok = ::unlinkat(dossier, nom.c_str(), AT_REMOVEDIR) == 0 && ok;
        } else {
            ok = ::unlinkat(dossier, nom.c_str(), 0) == 0 && ok;
        }
    }
    ::closedir(d);   // closes `dossier`
    return ok;
}

// The entry removed, never through a link; a folder emptied first when `tout`.
bool Supprimer(const std::string& chemin, bool tout) {
    std::string nom;
    const int dossier = OuvrirParent(Decouper(chemin), false, &nom);
    if (dossier < 0) return false;
    struct stat st{};
    bool ok = ::fstatat(dossier, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (ok && tout && S_ISDIR(st.st_mode)) {
        const int sous = ::openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ok = sous >= 0 && ViderDossier(sous, 0);
    }
    if (ok) ok = ::unlinkat(dossier, nom.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
    const int erreur = errno;
    ::close(dossier);
    errno = erreur;
    return ok;
}

}  // namespace

bool Ecriture_Supprimer(const std::string& chemin) { return Supprimer(chemin, false); }

bool Ecriture_SupprimerTout(const std::string& chemin) { return Supprimer(chemin, true); }

bool Ecriture_Dossiers(const std::string& chemin) {
    const CheminDecoupe d = Decouper(chemin);
    const int dossier = OuvrirDossiers(d, d.noms.size(), true);
    if (dossier < 0) return false;
    ::close(dossier);
    return true;
}

std::string Dossier_Utilisateur() {
    if (const char* choisi = std::getenv("MORVANE_UTILISATEUR")) return choisi;
    const char* donnees = std::getenv("XDG_DATA_HOME");
    if (donnees != nullptr && donnees[0] == '/') return std::string(donnees) + "/morvane";
    const char* maison = std::getenv("HOME");
    if (maison != nullptr && maison[0] == '/') return std::string(maison) + "/.local/share/morvane";
    return std::string();
}

std::string Chemin_Resoudre(const char* cheminJeu) {
    if (cheminJeu == nullptr) return std::string();
    std::string utilisateur;
    if (!CheminUtilisateur(cheminJeu, &utilisateur)) return ResoudreJeu(cheminJeu);
    // Whatever stands in the player's folder is the player's, a link or a special file too: it is
    // refused when read, never passed over for the game tree's copy.
    if (Present(utilisateur)) return utilisateur;
    if (Present(MarqueEffacement(utilisateur))) return utilisateur;
    std::string jeu = ResoudreJeu(cheminJeu);
    return Existe(jeu) ? jeu : utilisateur;
}

std::string Chemin_Ecriture(const char* cheminJeu) {
    if (cheminJeu == nullptr) return std::string();
    std::string utilisateur;
    if (!CheminUtilisateur(cheminJeu, &utilisateur)) return ResoudreJeu(cheminJeu);
    size_t coupe = utilisateur.find_last_of('/');
    if (coupe != std::string::npos && coupe > 0) CreerDossiers(utilisateur.substr(0, coupe));
    return utilisateur;
}

FILE* Fichier_Ouvrir(const char* cheminJeu, const char* mode) {
    if (cheminJeu == nullptr || mode == nullptr) return nullptr;
    const bool ecriture = std::strpbrk(mode, "wa+") != nullptr;
    std::string chemin = Chemin_Resoudre(cheminJeu);
    std::string m;
    bool texte = false;
    for (const char* p = mode; *p; ++p) {
        if (*p == 't') texte = true;
        else m += *p;
    }
    if (ecriture) {
        // Written in the user folder, never through a link: a whole new file made afresh; a file
        // changed in place starts as the game tree's copy.
        const std::string cible = Chemin_Ecriture(cheminJeu);
        if (m.find('w') != std::string::npos) return Ecriture_Neuf(cible, m.c_str());
        struct stat st{};
        if (cible != chemin && ::lstat(cible.c_str(), &st) != 0 && Existe(chemin)) {
            std::string contenu;
            if (!Fichier_LireTout(cheminJeu, &contenu)) return nullptr;
            FILE* copie = Ecriture_Neuf(cible, "wb");
            if (copie == nullptr) return nullptr;
            const bool ok = std::fwrite(contenu.data(), 1, contenu.size(), copie) == contenu.size();
            if (std::fclose(copie) != 0 || !ok) return nullptr;
        }
        std::string nom;
        const int dossier = OuvrirParent(Decouper(cible), false, &nom);
        if (dossier < 0) return nullptr;
        // A regular file only, never blocking on a FIFO.
        int d = ::openat(dossier, nom.c_str(), Drapeaux(m) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        ::close(dossier);
        if (d >= 0 && (::fstat(d, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(d);
            d = -1;
        }
        if (d >= 0) ::fcntl(d, F_SETFL, ::fcntl(d, F_GETFL) & ~O_NONBLOCK);
        return Flux(d, m);
    }
    // Read: a regular file only, opened without blocking and within its kind's size.
    const Lecture l = ExaminerJeu(cheminJeu, chemin, true);
    if (l.descripteur < 0) {
        errno = l.etat == Lecture::Refuse ? (l.raison == RefusFichier::TropGrand ? EFBIG : ELOOP) : ENOENT;
        return nullptr;
    }
    if (texte && m == "r") {
        std::string contenu;
        if (!LireDescripteur(cheminJeu, l.descripteur, &contenu)) return nullptr;
        SansMarqueOrdre(&contenu, cheminJeu);
        auto flux = std::make_unique<FluxTexte>();
        flux->donnees.reserve(contenu.size());
        // Copied in runs up to each CR that a LF follows, that CR left out.
        for (size_t debut = 0; debut < contenu.size();) {
            size_t cr = contenu.find('\r', debut);
            while (cr != std::string::npos && (cr + 1 >= contenu.size() || contenu[cr + 1] != '\n'))
                cr = contenu.find('\r', cr + 1);
            if (cr == std::string::npos) {
                flux->donnees.append(contenu, debut, std::string::npos);
                break;
            }
            flux->donnees.append(contenu, debut, cr - debut);
            debut = cr + 1;
        }
        cookie_io_functions_t fonctions{LireTexte, nullptr, ChercherTexte, FermerTexte};
        FILE* f = fopencookie(flux.get(), "r", fonctions);
        if (f != nullptr) (void)flux.release();   // the stream owns it now
        return f;
    }
    return Flux(l.descripteur, m);
}

bool Fichier_Existe(const char* cheminJeu) {
    return cheminJeu != nullptr && ExaminerJeu(cheminJeu, false).etat == Lecture::Lisible;
}

bool Fichier_Present(const char* cheminJeu) { return cheminJeu != nullptr && Present(Chemin_Resoudre(cheminJeu)); }

bool Fichier_Refuse(const char* cheminJeu, RefusFichier* raison) {
    if (cheminJeu == nullptr) return false;
    const Lecture l = Examiner(Chemin_Resoudre(cheminJeu), false);
    if (l.etat == Lecture::Refuse && raison != nullptr) *raison = l.raison;
    return l.etat == Lecture::Refuse;
}

bool Repertoire_Existe(const char* cheminJeu) {
    struct stat st{};
    return ::stat(Chemin_Resoudre(cheminJeu).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t Fichier_TailleChemin(const char* cheminJeu) {
    if (cheminJeu == nullptr) return -1;
    const Lecture l = ExaminerJeu(cheminJeu, false);
    return l.etat == Lecture::Lisible ? l.taille : -1;
}

std::vector<std::string> Repertoire_Lister(const char* motif) {
    std::vector<std::string> noms;
    if (motif == nullptr) return noms;
    std::string m = motif;
    size_t coupe = m.find_last_of("\\/");
    std::string dossier = coupe == std::string::npos ? std::string(".")
                          : coupe == 0                ? std::string(1, '/')
                                                      : m.substr(0, coupe);
    std::string filtre = coupe == std::string::npos ? m : m.substr(coupe + 1);
    // The user folder's entries, then the game tree's that it neither holds nor hides.
    std::vector<std::string> dossiers;
    std::string utilisateur;
    const bool superpose = CheminUtilisateur(dossier.c_str(), &utilisateur);
    if (superpose) dossiers.push_back(utilisateur);
    dossiers.push_back(ResoudreJeu(dossier.c_str()));
    std::vector<std::string> vus;   // lower case
    for (size_t k = 0; k < dossiers.size(); ++k) {
        const bool jeu = superpose && k == 1;
        if (DIR* d = ::opendir(dossiers[k].c_str())) {
            while (dirent* e = ::readdir(d)) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                if (superpose && std::strncmp(e->d_name, PREFIXE_EFFACE, std::strlen(PREFIXE_EFFACE)) == 0) continue;
                if (!Correspond(filtre.c_str(), e->d_name)) continue;
                const std::string bas = Minuscules(e->d_name);
                if (std::find(vus.begin(), vus.end(), bas) != vus.end()) continue;
                if (jeu && Existe(utilisateur + "/" + PREFIXE_EFFACE + bas)) continue;
                vus.push_back(bas);
                noms.emplace_back(e->d_name);
            }
            ::closedir(d);
        }
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

namespace {
RappelEtapeEcriture rappelEtape = nullptr;
void Etape(const char* quoi, const std::string& chemin) {
    if (rappelEtape != nullptr) rappelEtape(quoi, chemin);
}
}  // namespace

void Fichier_RappelEtape(RappelEtapeEcriture rappel) { rappelEtape = rappel; }

bool Fichier_Copier(const char* source, const char* destination, bool ecraser) {
    if (source == nullptr || destination == nullptr) return false;
    if (!ecraser && Fichier_Existe(destination)) return false;
    std::string contenu;
    if (!Fichier_LireTout(source, &contenu)) return false;
    // Written whole beside the destination, then renamed over it: a stop at any moment leaves the
    // old copy or the new one, never a part of it.
    const std::string cible = Chemin_Ecriture(destination);
    const std::string temporaire = cible + ".tmp";
    FILE* f = Ecriture_Neuf(temporaire, "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) Etape("renommage", cible);
    ok = ok && Ecriture_Renommer(temporaire, cible);
    if (!ok) {
        Ecriture_Supprimer(temporaire);
        return false;
    }
    Etape("renomme", cible);
    return true;
}

bool Fichier_Supprimer(const char* cheminJeu) {
    std::string utilisateur;
    if (cheminJeu == nullptr) return false;
    if (!CheminUtilisateur(cheminJeu, &utilisateur)) {
        const std::string chemin = ResoudreJeu(cheminJeu);
        struct stat st{};
        return ::lstat(chemin.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && Ecriture_Supprimer(chemin);
    }
    struct stat st{};
    bool supprime = ::lstat(utilisateur.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && Ecriture_Supprimer(utilisateur);
    // The game tree is never changed: its copy is hidden instead.
    const std::string marque = MarqueEffacement(utilisateur);
    const std::string jeu = ResoudreJeu(cheminJeu);
    if (::lstat(marque.c_str(), &st) != 0 && ::stat(jeu.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        Ecriture_Dossiers(marque.substr(0, marque.find_last_of('/')));
        FILE* f = Ecriture_Neuf(marque, "wb");
        if (f == nullptr) return false;
        std::fclose(f);
        supprime = true;
    }
    return supprime;
}

bool Repertoire_Creer(const char* cheminJeu) {
    if (Repertoire_Existe(cheminJeu)) {
        std::string utilisateur;
        struct stat st{};
        if (!CheminUtilisateur(cheminJeu, &utilisateur) ||
            (::lstat(utilisateur.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
            return true;
    }
    std::string chemin = Chemin_Ecriture(cheminJeu);
    return CreerDossiers(chemin);
}

int Repertoire_Reel(const char* cheminJeu) {
    if (cheminJeu == nullptr) return -1;
    std::string chemin;
    if (!CheminUtilisateur(cheminJeu, &chemin)) chemin = ResoudreJeu(cheminJeu);
    std::string nom;
    const CheminDecoupe d = Decouper(chemin);
    const int dossier = OuvrirParent(d, false, &nom);
    if (dossier < 0) return errno == ENOENT ? 0 : -1;
    struct stat st{};
    int resultat = 0;
    if (::fstatat(dossier, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)) {
        resultat = S_ISLNK(st.st_mode) && ::unlinkat(dossier, nom.c_str(), 0) == 0 && ::mkdirat(dossier, nom.c_str(), 0755) == 0
                       ? 1
                       : -1;
    }
    ::close(dossier);
    return resultat;
}

bool Fichier_LireTout(const char* cheminJeu, std::string* contenu) {
    contenu->clear();
    if (cheminJeu == nullptr) return false;
    const Lecture l = ExaminerJeu(cheminJeu, true);
    return l.descripteur >= 0 && LireDescripteur(cheminJeu, l.descripteur, contenu);
}

bool Fichier_LireTexte(const char* cheminJeu, std::string* contenu) {
    if (!Fichier_LireTout(cheminJeu, contenu)) return false;
    SansMarqueOrdre(contenu, cheminJeu);
    return true;
}

int Fichier_OuvrirDescripteur(const char* cheminJeu, int64_t* taille) {
    if (cheminJeu == nullptr) return -1;
    const Lecture l = ExaminerJeu(cheminJeu, true);
    if (l.descripteur >= 0 && taille != nullptr) *taille = l.taille;
    return l.descripteur;
}

int64_t Fichier_TailleMaximum(const char* chemin) {
    std::string nom = chemin != nullptr ? chemin : "";
    const size_t barre = nom.find_last_of("\\/");
    if (barre != std::string::npos) nom.erase(0, barre + 1);
    const size_t point = nom.find_last_of('.');
    const std::string extension = point == std::string::npos ? std::string() : Minuscules(nom.substr(point + 1));
    constexpr int64_t MIO = int64_t{1} << 20;
    if (extension == "rvs" || extension == "rvf") return 4096 * MIO;   // movies, read as they play
    if (extension == "wav" || extension == "apc") return 1024 * MIO;   // sounds and the CD's tracks, read whole
    if (extension == "spr" || extension == "tga" || extension == "pal") return 256 * MIO;   // pictures
    return 32 * MIO;   // texts, levels, settings, fonts
}

void Fichier_RappelRefus(RappelRefusFichier rappel) { rappelRefus = rappel; }

void Fichier_RappelMarqueOrdre(RappelMarqueOrdre rappel) { rappelMarque = rappel; }
