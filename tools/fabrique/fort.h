// The sample fort laid on battle levels (tools/fabrique/fort.cpp): its pieces and its ground.
#pragma once

#include <vector>

struct PieceFort {
    int maitre, x, y;
};

// The pieces ([BATIMENTS] entries without their direction, 1, and their army): four towers, the
// plain walls north, west and east, the crenellated wall south with the gatehouse in its middle.
const std::vector<PieceFort>& Fort__Pieces();

// The cells the fort covers, walls and yard (inclusive), and the gate's passage (its columns).
struct ZoneFort {
    int x0, y0, x1, y1;
    int passageX0, passageX1;
};
ZoneFort Fort__Zone();

// The walkway cells of the crenellated wall where a garrison's archers stand, as the first cells
// of rows of three.
const std::vector<PieceFort>& Fort__Garnison();

// The besiegers' engines before the west wall, on the skirmish map Siege and the campaign's forts
// ([UNITES] section codes, which are the masters of the catapult and the ballista): in reach of the
// wall, out of the walkway's archers' reach.
const std::vector<PieceFort>& Fort__Engins();

// The attackers' engines of a fort the player holds (the campaign's fort battles): a catapult
// before the west wall's north end, a ballista off the fort's south-west corner, out of reach of
// the way from the gate to the catapult, far enough apart that men hacking at one stand out of
// the other's reach.
const std::vector<PieceFort>& Fort__EnginsAssaillants();
