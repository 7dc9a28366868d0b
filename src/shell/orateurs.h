// The speakers of the requesters: a requester's kind is its speaker's portrait, whose master gives
// the name on the box's plate (the name the bestiary gives the unit) and the voice.
#pragma once

#include <string>

// The name the bestiary gives the master: the NOM of its description file, underscores shown as
// blanks; without a bestiary entry the master list's name; empty for a master without a name.
// Neither a missing nor a malformed bestiary file stops the game: its speaker then goes unnamed.
std::string Orateur__Nom(int maitre);
// The kind a box shows for `genre`: the kind itself when its speaker has a name, otherwise the
// speaker of the player's faction (Requester__GenreDuCamp), so that no box shows an empty plate.
int Orateur__Genre(int genre);
