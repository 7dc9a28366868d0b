// The speakers of the requesters: a requester's kind is its speaker's portrait, whose master gives
// the name on the box's plate (the name the bestiary gives the unit) and the voice.
#pragma once

#include <string>

// The name the bestiary gives the master: the NOM of its description file, underscores shown as
// blanks; without a bestiary entry the master list's name; empty for a master without a name.
// Neither a missing nor a malformed bestiary file stops the game: its speaker then goes unnamed.
std::string Orateur__Nom(int maitre);
// The name a player reads for a master in battle (the selection caption, the messages that name a
// unit): Orateur__Nom, read once a scene; "" for a master without a name. The master list's names
// stay the keys that the sections, the catalogues and the bestiary look their masters up by.
const char* Maitre__NomAffiche(int maitre);
// Forgets the names read, at each scene start.
void Maitre__OublierNomsAffiches();
// The kind a box shows for `genre`: the kind itself when its speaker has a name, otherwise the
// speaker of the player's faction (Requester__GenreDuCamp), so that no box shows an empty plate.
int Orateur__Genre(int genre);
