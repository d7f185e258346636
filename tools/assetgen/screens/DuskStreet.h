#pragma once
#include "textures/paint/Canvas.h"

// The screens' backdrop: the street at dusk, a starry sky over a row of cottages with lit windows,
// trees and street lamps, and a little flying saucer.
Canvas paintDuskStreet(int width, int height);
