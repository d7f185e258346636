/*
 * Covers the whole picture with cardboard first and then paints the pizza over it, so the disc's
 * soft edge blends into cardboard that is already there.
 */
#include "Painters.h"
#include "paint/Shapes.h"
#include "PizzaDisc.h"
#include "paint/Noise.h"
#include "paint/Random.h"
#include "TextureAtlas.h"

namespace {

constexpr uint32_t seed = 0xb0c50001u;
constexpr Color cardboard = hexColor(0xc39a63);

} // namespace

// The pizza fills the picture's inscribed disc; the corners are the box's corrugated cardboard.
Canvas paintPizza()
{
    Canvas canvas(textureSize, textureSize);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float u = texelCentre(x, 0, textureSize);
            const float v = texelCentre(y, 0, textureSize);
            const float fibres = tileNoise(u, v, 64, 6, seed + 1);
            const float flutes = (x / 3) % 2 == 0 ? 1.0f : 0.94f;
            canvas.at(x, y) = cardboard * ((0.9f + 0.15f * fibres) * flutes);
        }
    }
    const float centre = atlas::pizza::centreU * textureSize;
    // The atlas measures v upwards and rows run downwards, hence the flip. Its crustInner is in
    // texture units, so dividing by the disc's 0.5 gives 0.84 of the radius.
    paintPizzaDisc(canvas, centre, (1.0f - atlas::pizza::centreV) * textureSize, 0.5f * textureSize, atlas::pizza::crustInner / 0.5f);
    return canvas;
}
