#pragma once
#include "paint/Canvas.h"

// A whole pizza seen from above, centred on (cx, cy): crust ring (from crustInner x radius out),
// tomato edge, melted cheese, pepperoni, and basil when it is large enough to show.
void paintPizzaDisc(Canvas& canvas, float cx, float cy, float radius, float crustInner);
