// The range the game can use of a number that a data file gives. Each reader lists its numbers with
// their ranges in one table, and refuses a number outside its range, naming the field, before the
// number reaches an index, a loop bound or arithmetic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>

struct Borne {
    const char* champ;
    int32_t min, max;
    constexpr bool Contient(int64_t v) const { return v >= min && v <= max; }
};

// The words of a report on a number out of its range: "Valeur hors limites : <champ> <v> (de <min> à <max>)".
struct TexteBorne {
    char texte[192];
};
inline TexteBorne Borne__Texte(const Borne& b, int64_t v) {
    TexteBorne t{};
    std::snprintf(t.texte, sizeof t.texte, "Valeur hors limites : %s %lld (de %d à %d)", b.champ,
                  static_cast<long long>(v), b.min, b.max);
    return t;
}

// A sum or a product of file values computed wide, brought back into an int.
constexpr int32_t Sature32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
