/*
 * Checks a CPU-side mesh, copies its streams into framework buffers and later releases them.
 * createAndUploadIntoGpuMemory runs every check before the first upload, so a rejected mesh has
 * created no buffers. Absent optional streams travel through as null handles, which
 * destroyGeometryBuffers skips. The caller keeps the returned record and has to destroy it once
 * the GPU no longer uses the buffers.
 */
#include "geometry/Geometry.h"

#include <algorithm>
#include <string>

#include "KstLog.h"
#include "VulkanKestrel.h"

namespace {

// The transfer bit also lets a buffer be the target of a copy command.
constexpr VkBufferUsageFlags vertexUsage = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
constexpr VkBufferUsageFlags indexUsage = VK_BUFFER_USAGE_INDEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;

// A shorter stream would make the GPU read past its buffer; a longer one hides a loader fault.
template <typename Element>
void requireStreamMatchesPositions(const std::vector<Element>& stream, const char* streamName, size_t positionCount)
{
    // An empty stream means the mesh does not have it, so only a stream with content is compared.
    if (!stream.empty() && stream.size() != positionCount)
        KST_FATAL(std::string("GeometryData::") + streamName + " holds " + std::to_string(stream.size()) +
                  " elements but GeometryData::positions holds " + std::to_string(positionCount) +
                  "; an optional stream passed to createAndUploadIntoGpuMemory(...) must be empty or match the positions");
}

// Triangle lists only, and every index names a position: anything else makes the GPU read past the vertex buffers.
void requireTrianglesWithinPositions(const std::vector<uint32_t>& indices, size_t positionCount)
{
    // An empty list would pass both checks here; the caller has already refused it.
    if (indices.size() % 3 != 0)
        KST_FATAL("GeometryData::indices holds " + std::to_string(indices.size()) +
                  " indices, which is not a multiple of three; createAndUploadIntoGpuMemory(...) takes triangle lists");
    // Valid indices run from 0 to positionCount - 1. With 4 positions, {0, 1, 2, 0, 2, 3} passes,
    // while {0, 1, 4} is refused with a message naming indices[2] and its value 4.
    const auto beyond = std::find_if(indices.begin(), indices.end(),
                                     [positionCount](uint32_t index) { return index >= positionCount; });
    if (beyond != indices.end())
        KST_FATAL("GeometryData::indices[" + std::to_string(beyond - indices.begin()) + "] is " +
                  std::to_string(*beyond) + ", past the " + std::to_string(positionCount) +
                  " positions passed to createAndUploadIntoGpuMemory(...)");
}

// Null stands for an absent stream, so no zero-sized buffer is requested, which Vulkan does not
// allow. The size is in bytes: four glm::vec3 positions make 4 * 12 = 48.
template <typename Element>
VkBuffer uploadStream(const std::vector<Element>& stream, VkBufferUsageFlags usage)
{
    if (stream.empty())
        return VK_NULL_HANDLE;
    return kstCreateHostCoherentBufferWithData(stream.data(), stream.size() * sizeof(Element), usage);
}

// Takes the handle by reference and clears it, so destroying the same record twice does not
// release a buffer twice. Other copies of the record keep their old handles and must not be used
// afterwards.
void destroyIfPresent(VkBuffer& buffer)
{
    if (buffer != VK_NULL_HANDLE)
        kstDestroyHostCoherentBufferAndItsBackingMemory(buffer);
    buffer = VK_NULL_HANDLE;
}

} // namespace

GeometryBuffers createAndUploadIntoGpuMemory(const GeometryData& geometry)
{
    // Positions come first because their count is the measure for the other streams and for the
    // indices.
    if (geometry.positions.empty())
        KST_FATAL("An empty GeometryData::positions vector has been passed to createAndUploadIntoGpuMemory(...)");
    if (geometry.indices.empty())
        KST_FATAL("An empty GeometryData::indices vector has been passed to createAndUploadIntoGpuMemory(...)");
    const size_t positionCount = geometry.positions.size();
    requireStreamMatchesPositions(geometry.colors, "colors", positionCount);
    requireStreamMatchesPositions(geometry.normals, "normals", positionCount);
    requireStreamMatchesPositions(geometry.textureCoordinates, "textureCoordinates", positionCount);
    requireStreamMatchesPositions(geometry.tangents, "tangents", positionCount);
    requireTrianglesWithinPositions(geometry.indices, positionCount);

    GeometryBuffers buffers;
    buffers.positionsBuffer = uploadStream(geometry.positions, vertexUsage);
    buffers.colorsBuffer = uploadStream(geometry.colors, vertexUsage);
    buffers.normalsBuffer = uploadStream(geometry.normals, vertexUsage);
    buffers.textureCoordinatesBuffer = uploadStream(geometry.textureCoordinates, vertexUsage);
    buffers.tangentsBuffer = uploadStream(geometry.tangents, vertexUsage);
    buffers.indicesBuffer = uploadStream(geometry.indices, indexUsage);
    // Counts single indices, not triangles, as vkCmdDrawIndexed expects: two triangles give 6.
    buffers.numberOfIndices = static_cast<uint32_t>(geometry.indices.size());
    return buffers;
}

void destroyGeometryBuffers(GeometryBuffers& buffers)
{
    destroyIfPresent(buffers.positionsBuffer);
    destroyIfPresent(buffers.indicesBuffer);
    destroyIfPresent(buffers.colorsBuffer);
    destroyIfPresent(buffers.normalsBuffer);
    destroyIfPresent(buffers.textureCoordinatesBuffer);
    destroyIfPresent(buffers.tangentsBuffer);
    // Zeroed with the handles, so the record no longer describes anything to draw.
    buffers.numberOfIndices = 0;
}
