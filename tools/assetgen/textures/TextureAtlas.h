#pragma once
// Where the painted parts of the multi-part textures lie, in OBJ texture coordinates (u to the right,
// v upwards, as written on "vt" lines; the game's loader flips v when it reads them). The painters
// use these rectangles, and a mesh maps its faces into them to get the right part of the picture.
//
// The cottage, tree, water gun and pizza pictures are also bound as their objects' normal maps;
// the colour look wins in those files. The scooter and the saucer have separate normal maps.

namespace atlas {

struct Rect {
    float u0, v0, u1, v1;
};

// Cottage_Clean_Normal.dds: the house's colour texture (its map_Kd) and its normal map.
namespace cottage {
constexpr Rect roof{0.0f, 0.5f, 1.0f, 1.0f};      // red clay tiles, rows running along u, ridge at v1
constexpr Rect wall{0.0f, 0.0f, 0.5f, 0.5f};      // cream plaster, tiles without seams
constexpr Rect door{0.5f, 0.0f, 0.75f, 0.5f};     // teal plank door with frame, upright, knob on the right
constexpr Rect window{0.75f, 0.25f, 1.0f, 0.5f};  // lit window with frame and cross bars
constexpr Rect timber{0.75f, 0.0f, 1.0f, 0.25f};  // dark wood for beams, sills, chimney caps
} // namespace cottage

// 10_tree.dds, 4_tree.dds, 6_tree.dds, 5_tree.dds, tree10_diffuse.dds (colour and normal map):
// the tree meshes put their trunks on the bottom quarter and their crowns on the rest.
namespace tree {
constexpr Rect bark{0.0f, 0.0f, 1.0f, 0.25f};   // furrows run along v (up the trunk)
constexpr Rect leaves{0.0f, 0.25f, 1.0f, 1.0f}; // leaves (needles for 4_tree), tiles along u
} // namespace tree

// KR51BaseColor.dds, KR51Metallic.dds, KR51Normal.dds share one layout. The paint lies at the
// origin, so a small face mapped from (0, 0) is red.
namespace scooter {
constexpr Rect paint{0.0f, 0.0f, 0.5f, 0.5f}; // glossy red body panels with a cream stripe
constexpr Rect metal{0.5f, 0.0f, 1.0f, 0.5f}; // chrome for forks, rims, handlebars, lamp
constexpr Rect seat{0.0f, 0.5f, 0.5f, 1.0f};  // dark leather, quilted
constexpr Rect tyre{0.5f, 0.5f, 1.0f, 1.0f};  // black rubber, tread running along u
} // namespace scooter

// UFO_Metal_Metallic.dds and UFO_Metal_Normal.dds share one layout. The metallic map is painted
// in greys that also read as the saucer's colour, so it is the one for UFO.mtl's map_Kd. The hull
// is seen from above: rings of riveted plates fill the disc of radius 0.5 around (0.5, 0.5), for a
// planar mapping from above; the glass for the dome sits in a corner that the disc leaves free.
namespace saucer {
constexpr float hullCentreU = 0.5f;
constexpr float hullCentreV = 0.5f;
constexpr Rect glass{0.0f, 0.0f, 0.14f, 0.14f}; // smooth dark glass (low metallic)
} // namespace saucer

// WaterGun_Normal.dds: the gun's colour texture and its normal map. Mapped whole onto a face it
// still reads as a toy: half orange, a quarter yellow, a quarter blue.
namespace waterGun {
constexpr Rect body{0.0f, 0.0f, 0.5f, 1.0f}; // orange plastic
constexpr Rect trim{0.5f, 0.0f, 1.0f, 0.5f}; // yellow plastic for grip, trigger, pump and nozzle
constexpr Rect tank{0.5f, 0.5f, 1.0f, 1.0f}; // translucent blue water tank
} // namespace waterGun

// paper_0025_normal_opengl_4k.dds: the pizza's colour texture and its normal map. The pizza fills
// the disc of radius 0.5 around (0.5, 0.5): the top face maps planar onto it, the rim onto the
// crust ring between radius crustInner and 0.5; the corners outside the disc are cardboard.
namespace pizza {
constexpr float centreU = 0.5f;
constexpr float centreV = 0.5f;
constexpr float crustInner = 0.42f;
} // namespace pizza

// RoundAluminiumPanel01_4K_Normal.dds (robots) and rocks_Normal.dds have no parts: each tiles as a
// whole, so any mapping works.

} // namespace atlas
