// The loop of the modal screens drawn over the game (message boxes, requesters, the battle's
// results, the in-game menu and its load list): every message waiting is handed to the window
// before each turn, so a click (its press and its release) or a burst of keys acts on the next
// frame drawn rather than one message a frame.
#pragma once

#include <functional>

#include "foundation/entrees.h"

// Hands every waiting message to the window, but a motion of the pointer after a press or a
// release, which waits for the next turn: a click acts where it was made. False when the quit
// message came: QuitterJeu is then set, the quit posted again for the loops outside, and its code
// written to *codeQuitter.
bool BoucleModale__Messages(int* codeQuitter);

// Turns of a modal screen until `tour` returns true: the waiting messages, then the turn (which
// draws, presents and waits as its screen does). False when the quit message ended it.
bool BoucleModale(const std::function<bool()>& tour, int* codeQuitter);

// A box over a scene keeps its input: for the life of the object the keys raised while it is open
// and its clicks (left and right) are its own, and on closing they are forgotten, so that none acts
// again on the scene below (b typed over the help does not open the bestiary once it is closed). A
// key raised before it opened and still waiting is left for the scene, and so are the presses that
// waited for their keys: set aside while it is open, they come back to the scene after. Its
// opening and its closing are changes of screen (Entrees_ChangementEcran).
class BoucleModale__EntreesGardees {
  public:
    BoucleModale__EntreesGardees() : avant_(Entrees_TouchesLevees()) { Entrees_ChangementEcran(); }
    ~BoucleModale__EntreesGardees();
    BoucleModale__EntreesGardees(const BoucleModale__EntreesGardees&) = delete;
    BoucleModale__EntreesGardees& operator=(const BoucleModale__EntreesGardees&) = delete;

  private:
    TouchesLevees avant_;
    Entrees_AttenteMiseDeCote attente_;
};
