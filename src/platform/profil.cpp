/*
 * Reads and writes INI-style profile files made of "[section]" lines, "key=value" entries and ';'
 * comment lines, with section and key names compared regardless of ASCII case. Every reader gets
 * its lines from Lignes, which keeps the last file read in one shared cache and rereads it only
 * when its path, size or modification time changes. Chercher finds the first matching key, and the
 * public readers convert or copy its value. Profil_EcrireTexte rebuilds the whole file line by
 * line, rewrites it with CRLF endings and clears the cache.
 */
#include "platform/profil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "platform/fichiers.h"

namespace {

// Only 'A'..'Z' are folded, by adding 32; bytes above 127 must match exactly.
bool EgalSansCasse(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Tabs and spaces are stripped at both ends, and a carriage return only at the end.
std::string SansBlancs(const std::string& s) {
    size_t d = 0, f = s.size();
    while (d < f && (s[d] == ' ' || s[d] == '\t')) ++d;
    while (f > d && (s[f - 1] == ' ' || s[f - 1] == '\t' || s[f - 1] == '\r')) --f;
    return s.substr(d, f - d);
}

FILE* Ouvrir(const char* fichier, const char* mode) { return Fichier_Ouvrir(fichier, mode); }

// An unreadable file gives no lines, as an empty one does; a last line without '\n' is still kept,
// so "a\r\nb" gives {"a", "b"}.
std::vector<std::string> LireLignes(const char* fichier) {
    std::vector<std::string> lignes;
    std::string texte;
    if (!Fichier_LireTexte(fichier, &texte)) return lignes;
    std::string ligne;
    for (const char c : texte) {
        if (c == '\n') {
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            lignes.push_back(ligne);
            ligne.clear();
        } else {
            ligne += c;
        }
    }
    if (!ligne.empty()) lignes.push_back(ligne);
    return lignes;
}

// The last file read stays in memory while it is unchanged on disk: a list read key by key
// does not read the file once per key.
struct Cache {
    std::string chemin;
    struct timespec modification {};
    off_t taille = -1;
    std::vector<std::string> lignes;
} cache;

// The returned reference points into the shared cache, so it holds only until the next call or
// cache reset; a failed stat resets the cache and yields no lines.
const std::vector<std::string>& Lignes(const char* fichier) {
    std::string chemin = Chemin_Resoudre(fichier);
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) {
        cache = Cache{};
        return cache.lignes;
    }
    // The nanoseconds catch a rewrite within the same second that keeps the size.
    if (chemin != cache.chemin || st.st_size != cache.taille || st.st_mtim.tv_sec != cache.modification.tv_sec ||
        st.st_mtim.tv_nsec != cache.modification.tv_nsec) {
        cache.lignes = LireLignes(fichier);
        cache.chemin = chemin;
        cache.taille = st.st_size;
        cache.modification = st.st_mtim;
    }
    return cache.lignes;
}

// The name of a "[section]" line, or false.
bool Section(const std::string& ligne, std::string* nom) {
    std::string l = SansBlancs(ligne);
    // Text after ']' is ignored, and "[]" gives an empty name.
    if (l.size() < 2 || l[0] != '[') return false;
    size_t f = l.find(']');
    if (f == std::string::npos) return false;
    *nom = SansBlancs(l.substr(1, f - 1));
    return true;
}

// The key and value of a "key=value" line, or false.
bool Entree(const std::string& ligne, std::string* cle, std::string* valeur) {
    std::string l = SansBlancs(ligne);
    // A key may be empty ("=x"), and a line without '=' is not an entry.
    if (l.empty() || l[0] == ';') return false;
    size_t e = l.find('=');
    if (e == std::string::npos) return false;
    *cle = SansBlancs(l.substr(0, e));
    if (valeur) *valeur = SansBlancs(l.substr(e + 1));
    return true;
}

// A value without its one pair of surrounding quotes.
void SansGuillemets(std::string* v) {
    // Only a matching pair is removed: "'a\"" stays as it is.
    if (v->size() >= 2 && ((*v)[0] == '"' || (*v)[0] == '\'') && v->back() == (*v)[0]) *v = v->substr(1, v->size() - 2);
}

// Each header resets the search, so a section repeated later in the file is searched again; the
// first match wins.
bool Chercher(const char* section, const char* cle, const char* fichier, std::string* valeur) {
    if (section == nullptr || cle == nullptr || fichier == nullptr) return false;
    bool dedans = false;
    std::string nom, k, v;
    for (const std::string& ligne : Lignes(fichier)) {
        if (Section(ligne, &nom)) {
            dedans = EgalSansCasse(nom, section);
        } else if (dedans && Entree(ligne, &k, &v) && EgalSansCasse(k, cle)) {
            SansGuillemets(&v);
            *valeur = v;
            return true;
        }
    }
    return false;
}

}  // namespace

// An optional sign, then digits up to the first other character; a value with no digits gives 0,
// not the default. The magnitude stops at 0xFFFFFFFF and wraps into 32 bits, so "4294967295" gives
// -1 and "3000000000" gives -1294967296.
int32_t Profil_LireEntier(const char* section, const char* cle, int32_t defaut, const char* fichier) {
    std::string v;
    if (!Chercher(section, cle, fichier, &v)) return defaut;
    const char* p = v.c_str();
    bool negatif = false;
    if (*p == '-' || *p == '+') negatif = *p++ == '-';
    int64_t n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        if (n > 0xFFFFFFFFLL) n = 0xFFFFFFFFLL;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(negatif ? -n : n));
}

// At most taille-1 bytes are copied and the text is always terminated: "hello" with taille 4 gives
// "hel" and returns 3. A default is trimmed but not unquoted.
uint32_t Profil_LireTexte(const char* section, const char* cle, const char* defaut, char* tampon, uint32_t taille,
                          const char* fichier) {
    if (tampon == nullptr || taille == 0) return 0;
    std::string v;
    if (!Chercher(section, cle, fichier, &v)) v = defaut ? SansBlancs(defaut) : std::string();
    size_t n = v.size() < taille - 1 ? v.size() : taille - 1;
    std::memcpy(tampon, v.data(), n);
    tampon[n] = 0;
    return static_cast<uint32_t>(n);
}

bool Profil_EcrireTexte(const char* section, const char* cle, const char* valeur, const char* fichier) {
    if (section == nullptr || fichier == nullptr) return false;
    // The lines are copied before the cache is reset, and the reset makes the next read take the
    // new file.
    std::vector<std::string> lignes = Lignes(fichier);
    cache = Cache{};
    std::vector<std::string> sortie;
    bool dedans = false, trouveeSection = false, ecrite = false;
    std::string nom, k;
    auto ajouterAvantFin = [&]() {
        // Before the blank lines that close the section.
        size_t i = sortie.size();
        while (i > 0 && SansBlancs(sortie[i - 1]).empty()) --i;
        sortie.insert(sortie.begin() + static_cast<long>(i), std::string(cle) + "=" + valeur);
    };
    for (const std::string& ligne : lignes) {
        if (Section(ligne, &nom)) {
            // Leaving the target section at another header without having written the key adds it
            // at that section's end.
            if (dedans && !ecrite && cle != nullptr && valeur != nullptr) {
                ajouterAvantFin();
                ecrite = true;
            }
            dedans = EgalSansCasse(nom, section);
            if (dedans) {
                trouveeSection = true;
                // With no key the whole section goes: its header here and its lines below.
                if (cle == nullptr) continue;
            }
            sortie.push_back(ligne);
            continue;
        }
        if (dedans) {
            if (cle == nullptr) continue;
            // An existing key is replaced where it stands with the file's spelling of the key; a
            // null value deletes it, and later duplicates are dropped.
            if (Entree(ligne, &k, nullptr) && EgalSansCasse(k, cle)) {
                if (valeur != nullptr && !ecrite) sortie.push_back(k + "=" + valeur);
                ecrite = true;
                continue;
            }
        }
        sortie.push_back(ligne);
    }
    // At the end of the file the key joins a section still open, or a new section is appended when
    // none was found.
    if (cle != nullptr && valeur != nullptr && !ecrite) {
        if (dedans) {
            ajouterAvantFin();
        } else if (!trouveeSection) {
            sortie.push_back(std::string("[") + section + "]");
            sortie.push_back(std::string(cle) + "=" + valeur);
        }
    }
    // The file is truncated before writing, so a failed write can leave it partly written; the
    // result is false then or when the file cannot be opened.
    FILE* f = Ouvrir(fichier, "wb");
    if (f == nullptr) return false;
    bool ok = true;
    for (const std::string& l : sortie) {
        ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size() && std::fwrite("\r\n", 1, 2, f) == 2;
    }
    return std::fclose(f) == 0 && ok;
}

// Keys come in file order with their own case, duplicates included.
std::vector<std::string> Profil_LireCles(const char* section, const char* fichier) {
    std::vector<std::string> cles;
    if (section == nullptr || fichier == nullptr) return cles;
    bool dedans = false;
    std::string nom, k;
    for (const std::string& ligne : Lignes(fichier)) {
        if (Section(ligne, &nom)) dedans = EgalSansCasse(nom, section);
        else if (dedans && Entree(ligne, &k, nullptr)) cles.push_back(k);
    }
    return cles;
}

// Values are unquoted as Chercher does, and duplicate keys are all kept.
std::vector<std::pair<std::string, std::string>> Profil_LireSection(const char* section, const char* fichier) {
    std::vector<std::pair<std::string, std::string>> entrees;
    if (section == nullptr || fichier == nullptr) return entrees;
    bool dedans = false;
    std::string nom, k, v;
    for (const std::string& ligne : Lignes(fichier)) {
        if (Section(ligne, &nom)) {
            dedans = EgalSansCasse(nom, section);
        } else if (dedans && Entree(ligne, &k, &v)) {
            SansGuillemets(&v);
            entrees.emplace_back(k, v);
        }
    }
    return entrees;
}
