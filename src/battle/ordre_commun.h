// Groups ordered as one: the groups a player's command sends together (every selected group at
// once) keep together on their way. A group ahead of one of them left behind waits for it, a
// step at a time, so that no section runs ahead alone: the archers' and the mages' small groups
// would otherwise reach the enemy long before the soldiers' large block and fight alone.
#pragma once

#include <cstdint>

// The groups given one command at once, as the command gave it: with two or more they go as one
// (a new joint order), a lone group leaves any joint order it was part of.
void Groupes__OrdreCommun(const int32_t* groupes, int nombre);

// Once per movement frame, before the groups' state machines: for each group of a joint order
// still on its way, the cells of its way left, and whether it waits (attenteCommune) for a group
// of the same order more than ECART_COMMUN cells further back. A group stops counting once it
// fights, routs or stands on its goal, and is no longer waited for when its way has not
// shortened for TOURS_SANS_AVANCE ticks (blocked).
void Groupes__OrdresCommunsTour();

constexpr int ECART_COMMUN = 4;
constexpr int TOURS_SANS_AVANCE = 45;
