// The unit icons that show no bust but a creature or an engine: the dragon, the archangel, the
// catapult and the ballista (tools/fabrique/icones_figures.cpp).
#pragma once

#include "platform/blitter.h"

// True when the frame `image` of the icon graphic object `objet` is one of them.
bool IconeFigure(int objet, int image);
// Draws it over the icon's ground (32 x 36, direct 5-5-5 colours) and outlines it.
void IconeFigure__Dessiner(int objet, int image, ImageBlitter* icone);
