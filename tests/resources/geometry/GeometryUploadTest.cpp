/*
 * Uploads a cube to the GPU and checks which buffers come back. The first test passes positions
 * and indices alone, the second adds two optional streams; both compare handles and leave the
 * buffers' contents unread. Each test destroys its buffers itself before the fixture is torn down.
 */
#include <gtest/gtest.h>

#include "VulkanTestFixture.h"
#include "geometry/Geometry.h"

namespace {

class GeometryUpload : public VulkanTestFixture {};

GeometryData cube()
{
    GeometryData geometry;
    // Bits 0, 1 and 2 of the corner number are its x, y and z, so corner 5 (binary 101) lies at
    // (1, 0, 1).
    for (int corner = 0; corner < 8; ++corner)
        geometry.positions.push_back({corner & 1, (corner >> 1) & 1, (corner >> 2) & 1});
    // Each row goes round the rim of a face, so neighbours in it differ in one bit.
    const uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Cuts the face along the diagonal from its first to its third corner: {0, 1, 3, 2} becomes 0,
    // 1, 3 and 0, 3, 2. Six faces of six indices give the 36 expected below.
    for (const auto& face : faces)
        geometry.indices.insert(geometry.indices.end(), {face[0], face[1], face[2], face[0], face[2], face[3]});
    return geometry;
}

TEST_F(GeometryUpload, PositionsAndIndicesAloneLeaveTheOptionalBuffersNull)
{
    GeometryBuffers buffers = createAndUploadIntoGpuMemory(cube());
    EXPECT_NE(buffers.positionsBuffer, VK_NULL_HANDLE);
    EXPECT_NE(buffers.indicesBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.numberOfIndices, 36u);
    EXPECT_EQ(buffers.colorsBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.normalsBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.textureCoordinatesBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.tangentsBuffer, VK_NULL_HANDLE);
    destroyGeometryBuffers(buffers);
    EXPECT_EQ(buffers.positionsBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.indicesBuffer, VK_NULL_HANDLE);
}

TEST_F(GeometryUpload, EachPresentStreamGetsItsOwnBuffer)
{
    GeometryData geometry = cube();
    // Eight elements match the cube's eight positions; another non-zero length would be refused.
    geometry.colors.assign(8, glm::vec4(1.0f));
    geometry.textureCoordinates.assign(8, glm::vec2(0.5f));
    GeometryBuffers buffers = createAndUploadIntoGpuMemory(geometry);
    EXPECT_NE(buffers.colorsBuffer, VK_NULL_HANDLE);
    EXPECT_NE(buffers.textureCoordinatesBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.normalsBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(buffers.tangentsBuffer, VK_NULL_HANDLE);
    const VkBuffer all[] = {buffers.positionsBuffer, buffers.indicesBuffer, buffers.colorsBuffer,
                            buffers.textureCoordinatesBuffer};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            EXPECT_NE(all[i], all[j]);
    destroyGeometryBuffers(buffers);
}

} // namespace
