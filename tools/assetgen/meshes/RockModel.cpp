// A cluster of lumpy rocks on its origin (the rock body puts it on the street, world y 1). The body
// has half extents 4 s across for a mesh scale s, so the cluster keeps within 4 units of the centre;
// each rock sinks a little into the ground. The rocks are small on screen: few faces each (a CPU device shades
// whole blocks of pixels for every small triangle, and fifteen clusters are drawn twice a frame).
#include "Models.h"
#include "Primitives.h"

namespace {

struct Rock {
    glm::vec3 center;
    glm::vec3 radii;
    float yaw;
    int subdivisions;
    uint32_t seed;
};

const Rock rocks[] = {
    {{0.0f, 0.45f, 0.0f}, {1.5f, 1.1f, 1.25f}, 0.3f, 1, 101},
    {{2.2f, 0.2f, 0.9f}, {0.8f, 0.6f, 0.7f}, 1.1f, 0, 102},
    {{-1.9f, 0.25f, 1.2f}, {0.9f, 0.7f, 0.8f}, 2.0f, 0, 103},
    {{-1.2f, 0.1f, -2.0f}, {0.7f, 0.5f, 0.6f}, 0.7f, 0, 104},
    {{1.3f, 0.05f, -2.1f}, {0.55f, 0.4f, 0.5f}, 2.6f, 0, 105},
    {{-2.9f, 0.0f, -0.6f}, {0.5f, 0.35f, 0.45f}, 1.7f, 0, 106},
    {{3.0f, 0.0f, -0.9f}, {0.4f, 0.3f, 0.35f}, 0.4f, 0, 107},
};

} // namespace

Mesh buildRockCluster()
{
    Mesh mesh;
    for (const Rock& rock : rocks) {
        const glm::mat4 placement =
            translation(rock.center) * rotation(rock.yaw, {0.0f, 1.0f, 0.0f}) * scaling(rock.radii);
        const UvRect uv{glm::vec2(0.0f), glm::vec2(rock.radii.x + rock.radii.z)};
        addIcosphere(mesh, placement, rock.subdivisions, uv, 0.18f, rock.seed);
    }
    return mesh;
}
