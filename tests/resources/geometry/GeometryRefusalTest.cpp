// Geometry that createAndUploadIntoGpuMemory refuses before any buffer is made.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "geometry/Geometry.h"

namespace {

// A valid base that the tests below alter: three positions, one triangle over them and no optional
// stream. It has to pass the checks by itself, so that the message raised belongs to the one thing
// a test changed.
GeometryData triangle()
{
    GeometryData geometry;
    geometry.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    geometry.indices = {0, 1, 2};
    return geometry;
}

TEST(GeometryRefusal, EmptyPositionsAreReportedBeforeEmptyIndices)
{
    // Both vectors are empty here, so getting the positions message fixes the order of the two
    // checks.
    EXPECT_FATAL(createAndUploadIntoGpuMemory(GeometryData{}),
                 "An empty GeometryData::positions vector has been passed to createAndUploadIntoGpuMemory(...)");
    // With the positions present, only the cleared indices are left to complain about.
    GeometryData noIndices = triangle();
    noIndices.indices.clear();
    EXPECT_FATAL(createAndUploadIntoGpuMemory(noIndices),
                 "An empty GeometryData::indices vector has been passed to createAndUploadIntoGpuMemory(...)");
}

struct MismatchCase {
    const char* stream;
    std::function<void(GeometryData&)> change;
    // The length that change gives the stream, repeated for the expected message. Keep the two in
    // step, and neither 0 nor 3, since both of those lengths are accepted.
    size_t length;
};

TEST(GeometryRefusal, AnOptionalStreamOfAnotherLengthThanThePositions)
{
    const MismatchCase cases[] = {
        {"colors", [](GeometryData& g) { g.colors.resize(2); }, 2},
        {"normals", [](GeometryData& g) { g.normals.resize(4); }, 4},
        {"textureCoordinates", [](GeometryData& g) { g.textureCoordinates.resize(1); }, 1},
        {"tangents", [](GeometryData& g) { g.tangents.resize(6); }, 6},
    };
    for (const MismatchCase& mismatch : cases) {
        SCOPED_TRACE(mismatch.stream);
        GeometryData geometry = triangle();
        geometry.normals.resize(3); // a matching stream beside the wrong one is fine
        // Runs after the matching resize, so the normals case replaces the 3 with its own 4.
        mismatch.change(geometry);
        EXPECT_FATAL(createAndUploadIntoGpuMemory(geometry),
                     std::string("GeometryData::") + mismatch.stream + " holds " + std::to_string(mismatch.length) +
                         " elements but GeometryData::positions holds 3; an optional stream passed to "
                         "createAndUploadIntoGpuMemory(...) must be empty or match the positions");
    }
}

TEST(GeometryRefusal, IndicesThatAreNoTriangleListOrPointPastThePositions)
{
    // The first two lists fail on their count. The third has six indices and passes that check, so
    // its fault is the value in slot 4: with three positions the largest valid index is 2. The
    // last holds the largest uint32_t, where a check that added one to the index would wrap to 0
    // and let it through.
    const struct {
        std::vector<uint32_t> indices;
        std::string message;
    } cases[] = {
        {{0, 1}, "GeometryData::indices holds 2 indices, which is not a multiple of three; "
                 "createAndUploadIntoGpuMemory(...) takes triangle lists"},
        {{0, 1, 2, 0}, "GeometryData::indices holds 4 indices, which is not a multiple of three; "
                       "createAndUploadIntoGpuMemory(...) takes triangle lists"},
        {{0, 1, 2, 2, 3, 0}, "GeometryData::indices[4] is 3, past the 3 positions passed to "
                             "createAndUploadIntoGpuMemory(...)"},
        {{0xffffffff, 1, 2}, "GeometryData::indices[0] is 4294967295, past the 3 positions passed to "
                             "createAndUploadIntoGpuMemory(...)"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.message);
        GeometryData geometry = triangle();
        // The positions stay at three, which the last two messages name.
        geometry.indices = refused.indices;
        EXPECT_FATAL(createAndUploadIntoGpuMemory(geometry), refused.message);
    }
}

} // namespace
