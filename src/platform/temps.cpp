#include "platform/temps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/interne.h"

namespace {
std::atomic<bool> manuel{true};
std::atomic<uint32_t> horloge{0};
std::atomic<bool> dormi{false};   // the main thread slept since the last present
const auto origine = std::chrono::steady_clock::now();
}  // namespace

// Set by the platform's start-up.
void Temps_ModeManuel(bool actif) { manuel = actif; }

bool Temps_Manuel() { return manuel; }

uint32_t Temps_Ticks() {
    if (manuel) return horloge;
    auto ecoule = std::chrono::steady_clock::now() - origine;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(ecoule).count());
}

uint64_t Temps_Compteur() {
    if (manuel) return static_cast<uint64_t>(horloge.load()) * 1000u;
    auto ecoule = std::chrono::steady_clock::now() - origine;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(ecoule).count());
}

uint64_t Temps_Frequence() { return 1000000u; }

void Temps_Dormir(uint32_t millisecondes) {
    if (manuel) {
        horloge += millisecondes;
        return;
    }
    if (!Plateforme_ThreadPrincipal()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
        return;
    }
    dormi = true;
    // The window's input is looked at every few milliseconds meanwhile: a key pressed during the
    // sleep keeps the moment it was made (a quick hand's second key after the first closed a screen).
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisecondes);
    for (;;) {
        Plateforme_ReleverEntrees();
        const auto reste = fin - std::chrono::steady_clock::now();
        if (reste <= std::chrono::steady_clock::duration::zero()) break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(reste, std::chrono::milliseconds(5)));
    }
}

bool plateforme::BoucleRythmee() { return dormi.exchange(false); }

void Temps_Avancer(uint32_t millisecondes) { horloge += millisecondes; }
void Temps_Fixer(uint32_t ticks) { horloge = ticks; }
