// Siege engines: the catapult (master 141) and the ballista (139), which aim, fire, move and fall
// to debris (158 and 160), and the debris, which wears away. Machines face 16 directions of
// 22.5 degrees, 0 up, 4 right, 8 down, 12 left; the first spell slot keeps the firing direction
// (the frame of the ballista's bow) and the second the direction held before the last turn.
#pragma once

// The frame of ObjetCourant.
void Catapulte___gestion();
void Baliste___gestion();
void Catapulte_debris___gestion();
void Baliste_debris___gestion();

// Draw ObjetCourant. A dead machine that is drawn starts dying again (order 3, animation 18).
void CatapulteAffichage();
void BalisteAffichage();
void Catapulte_debrisAffichage();
void Baliste_debrisAffichage();

// Turns ObjetCourant towards its next cell (and records it as the firing direction), or, while
// it fires, towards its target.
void Objet__DirectionMachine();

struct Objet;

// Where a catapult aims its boulder at the target (map pixels): the middle of a unit; the middle of
// a portcullis; on a fortification, 48 pixels right and 144 down of its cell when a boulder landing
// there strikes it, otherwise the middle of the first cell of its footprint where one does (the
// footprint's centre first, then row by row), so that a piece of any size is struck.
void Catapulte__PointVise(const Objet& cible, int* x, int* y);

// The first ring round its footprint that an engine fires on: a catapult's boulder never lands
// within two cells of it, a ballista never shoots at an enemy beside it. 1 for any other object.
int Objet__PorteeMinimum(const Objet& o);
// Whether the target stands inside the object's minimum reach: its footprint reaches a ring round
// the object's footprint below Objet__PorteeMinimum.
bool Objet__TropPres(const Objet& o, const Objet& cible);
