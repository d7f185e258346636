// SceneObject::loadModel on small OBJ files written by the tests: merging of corners, the flipped texture
// coordinates, the tangents, and the refused files with their lines: indices past the vertices, no faces, numbers
// that are not finite, faces of too many corners, a missing material file, anything but a regular file.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "TempTree.h"

namespace {

// The fixture for the tests below: each writes its OBJ text into a temporary tree, loads it into
// the one object, and then looks at that object and at the text kept from the two streams. gtest
// builds a new fixture for each test, so a test starts with an object nothing was loaded into; a
// second load within one test meets whatever the first one left.
class ObjLoading : public ::testing::Test {
protected:
    // A scene object without a GPU: its constructor and destructor make no Vulkan call for it.
    ObjLoading() : object(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE) {}

    std::string write(const std::string& name, const std::string& content)
    {
        return files.write(name, content).string();
    }

    // Loads `content` as an OBJ file, with standard output and standard error captured.
    bool load(const std::string& content)
    {
        // The mesh goes straight into the root of the tree, so a material file the content names
        // has to be written into the same root before this call.
        return loadPath(write("mesh.obj", content));
    }

    // Replaces errors and output at each call, whether the load succeeds or not, so a test that
    // loads twice sees only the text of its last load.
    bool loadPath(const std::string& path)
    {
        CapturedStdout captured;
        ::testing::internal::CaptureStderr();
        const bool loaded = object.loadModel(path.c_str());
        // gtest allows one capture of standard error at a time, so the capture started above has
        // to end here before the next load starts another.
        errors = ::testing::internal::GetCapturedStderr();
        output = captured.text();
        return loaded;
    }

    TempTree files;
    SceneObject object;
    // What the last load wrote to standard output and, below, to standard error; kept apart
    // because the tests also check which stream a message goes to.
    std::string output;
    std::string errors;
};

// The unit square at z = 0, cut along the diagonal from vertex 2 to vertex 3. Both faces name
// these two with the same texture coordinate and normal, so the six corners hold only four
// different ones.
const char* const twoTrianglesSharingAnEdge = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                              "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
                                              "vn 0 0 1\n"
                                              "f 1/1/1 2/2/1 3/3/1\nf 3/3/1 2/2/1 4/4/1\n";

// Splits at newlines and leaves them out of the lines. Empty lines in between are kept, while a
// single newline at the end adds none: "a\n" gives one line, "a\n\n" gives "a" and an empty line,
// and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last newline is a line too; when the text ends in a newline, start equals
    // the size and nothing is added.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Compares each component on its own, so a failure shows which one is off. A component that is not
// a number fails as well, because its difference is never within the tolerance.
void expectVec3Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(ObjLoading, TwoTrianglesSharingAnEdgeGiveFourVerticesAndSixIndicesInEveryStream)
{
    ASSERT_TRUE(load(twoTrianglesSharingAnEdge)) << errors;
    // An ASSERT, since the checks further down index up to element 3 and must not run on a shorter
    // list.
    ASSERT_EQ(object.vertexList.size(), 4u);
    // Vertices are numbered in the order their corners first appear: the first face gives 0, 1, 2,
    // and the second, 3 2 4 in the file, reuses 2 and 1 and adds only vertex 3.
    EXPECT_EQ(object.indexList, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    const GeometryData& geometry = object.geometryData;
    EXPECT_EQ(geometry.indices, object.indexList);
    ASSERT_EQ(geometry.positions.size(), 4u);
    ASSERT_EQ(geometry.normals.size(), 4u);
    ASSERT_EQ(geometry.textureCoordinates.size(), 4u);
    ASSERT_EQ(geometry.tangents.size(), 4u);
    EXPECT_TRUE(geometry.colors.empty()) << "the mesh is uploaded without a colour stream";
    // The streams run parallel to vertexList: entry i of each belongs to vertex i, which is what
    // lets one index list serve them all.
    for (size_t i = 0; i < 4; ++i) {
        const Vertex& vertex = object.vertexList[i];
        EXPECT_EQ(geometry.positions[i], vertex.position);
        EXPECT_EQ(geometry.normals[i], vertex.normal);
        EXPECT_EQ(geometry.textureCoordinates[i], vertex.textureCoordinate);
        EXPECT_EQ(geometry.tangents[i], vertex.tangent);
        EXPECT_EQ(vertex.color, glm::vec3(0.0f));
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(object.vertexList[3].position, glm::vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(ObjLoading, PrintsItsProgressOnStandardOutput)
{
    // Written here and not through load, because the path is needed for the comparison with the
    // printed line.
    const std::string path = write("mesh.obj", twoTrianglesSharingAnEdge);
    ASSERT_TRUE(loadPath(path));
    const std::vector<std::string> lines = linesOf(output);
    ASSERT_EQ(lines.size(), 4u) << output;
    // rfind with position 0 can match only at the start, so this checks a prefix. The prefix stops
    // before the line number, which changes with edits to the loader.
    EXPECT_EQ(lines[0].rfind("LOG:     IN OBJ LOADER (in geometry/ObjMeshLoading.cpp at line #", 0), 0u);
    EXPECT_EQ(lines[1], "Trying to load file: " + path);
    // The folder that holds the mesh, here the root of the tree, printed without a slash at its
    // end.
    EXPECT_EQ(lines[2], "Base directory for materials: " + files.root().string());
    EXPECT_EQ(lines[3].rfind("LOG:     LOADING MESH (in ", 0), 0u);
    EXPECT_EQ(errors, "");
}

TEST_F(ObjLoading, FlipsTheVAxisAndGivesTheTangentAlongU)
{
    // Stored (0, 1), (1, 1), (0, 0): f = -1 and the tangent (1, 0, 0) at every corner.
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n"));
    ASSERT_EQ(object.vertexList.size(), 3u);
    EXPECT_EQ(object.vertexList[0].textureCoordinate, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(object.vertexList[1].textureCoordinate, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(object.vertexList[2].textureCoordinate, glm::vec2(0.0f, 0.0f));
    // Along the two edges (1, 0, 0) and (0, 1, 0) the stored coordinates change by (1, 0) and (0,
    // -1), so the determinant is 1 * -1 - 0 * 0 = -1. The u coordinate grows along x, hence the
    // tangent.
    for (const Vertex& vertex : object.vertexList)
        expectVec3Near(vertex.tangent, {1.0f, 0.0f, 0.0f});
}

TEST_F(ObjLoading, StoresTheFileTextureCoordinateWithVFlipped)
{
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.25 0.25\nf 1/1 2/1 3/1\n"));
    // v is stored as 1 - 0.25 = 0.75 while u stays. These fractions are exact in binary, so
    // comparing with == is fine.
    EXPECT_EQ(object.vertexList[0].textureCoordinate, glm::vec2(0.25f, 0.75f));
}

TEST_F(ObjLoading, TriangulatesAQuad)
{
    // Two triangles make 2 * 3 = 6 indices; they share two corners, so there are still only four
    // vertices.
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1 4//1\n"));
    EXPECT_EQ(object.indexList.size(), 6u);
    EXPECT_EQ(object.vertexList.size(), 4u);
}

TEST_F(ObjLoading, ACornerWithAnotherTextureCoordinateReusesTheFirstVertex)
{
    // Corner 4 has the position and normal of corner 1 but another texture coordinate.
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0.1 0.1\nvt 1 0\nvt 0 1\nvt 0.9 0.9\nvn 0 0 1\n"
                     "f 1/1/1 2/2/1 3/3/1\nf 2/2/1 4/2/1 1/4/1\n"));
    ASSERT_EQ(object.vertexList.size(), 4u);
    // The last corner of the second face, 1/4/1, gets index 0 again: position and normal decide
    // whether corners merge, and the texture coordinate does not.
    EXPECT_EQ(object.indexList, (std::vector<uint32_t>{0, 1, 2, 1, 3, 0}));
    // The first corner to make the vertex decides its coordinate, (0.1, 1 - 0.1). Had the later
    // corner won, v would be 1 - 0.9 = 0.1.
    EXPECT_EQ(object.vertexList[0].textureCoordinate, glm::vec2(0.1f, 0.9f));
}

TEST_F(ObjLoading, CornersWithoutNormalsGetZeroNormalsAndMergeByPosition)
{
    // The same position with two texture coordinates and no normal: one vertex.
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 0.5 0.5\n"
                     "f 1/1 2/2 3/3\nf 1/4 3/3 2/2\n"));
    // Six corners at three positions. With the normals all zero, only the position is left to tell
    // the corners apart.
    EXPECT_EQ(object.vertexList.size(), 3u);
    for (const Vertex& vertex : object.vertexList)
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f));
}

TEST_F(ObjLoading, CornersWithoutTextureCoordinatesGetZero)
{
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n"));
    // The zero is stored as it is and does not go through the flip, which would turn v into 1 - 0
    // = 1.
    for (const Vertex& vertex : object.vertexList)
        EXPECT_EQ(vertex.textureCoordinate, glm::vec2(0.0f));
}

TEST_F(ObjLoading, NormalAndTextureIndicesPastTheirArraysCountAsMissing)
{
    // The first corner asks for entry 9 where one texture coordinate and one normal exist. This
    // still loads, whereas a position index past the vertices refuses the whole file, as the
    // RefusedObjFile cases show.
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvn 0 1 0\nf 1/9/9 2/1/1 3/1/1\n")) << errors;
    ASSERT_EQ(object.vertexList.size(), 3u);
    EXPECT_EQ(object.vertexList[0].normal, glm::vec3(0.0f));
    EXPECT_EQ(object.vertexList[0].textureCoordinate, glm::vec2(0.0f));
    EXPECT_EQ(object.vertexList[1].normal, glm::vec3(0.0f, 1.0f, 0.0f));
    // The flip does not show here, as 1 - 0.5 is 0.5 again.
    EXPECT_EQ(object.vertexList[1].textureCoordinate, glm::vec2(0.5f, 0.5f));
    EXPECT_NE(output.find("WARN: "), std::string::npos) << "the reader's warning is passed on";
}

// A triangle whose three texture coordinates are equal has no tangent of its own: each corner gets a unit
// vector at right angles to its normal instead of values that are not finite.
class DegenerateTextureCoordinates : public ObjLoading, public ::testing::WithParamInterface<glm::vec3> {};

// The normal under test is written into the file as text. std::to_string gives six decimals, which
// is exact for the whole numbers used as parameters, so the normal read back can be compared with
// the parameter.
TEST_P(DegenerateTextureCoordinates, GiveFiniteUnitTangentsAcrossTheNormal)
{
    const glm::vec3 normal = GetParam();
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvn " + std::to_string(normal.x) + " " +
                     std::to_string(normal.y) + " " + std::to_string(normal.z) + "\nf 1/1/1 2/1/1 3/1/1\n"));
    ASSERT_EQ(object.geometryData.tangents.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec3 tangent = object.geometryData.tangents[i];
        // Ends the test at the first tangent that is not finite, since its length and dot product
        // would say nothing useful.
        ASSERT_TRUE(std::isfinite(tangent.x) && std::isfinite(tangent.y) && std::isfinite(tangent.z));
        EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::dot(tangent, normal), 0.0f, 1e-6f);
        // The replacement has to reach both copies, the vertex list and the separate tangent
        // stream.
        EXPECT_EQ(object.vertexList[i].tangent, tangent);
    }
}

// A replacement made by a cross product with one fixed axis would vanish for a normal along that
// axis, so the x, y and z directions are all tried. The normals (1, 1, 0) and (0, -2, 0) are also
// not of unit length, yet the tangent must be.
INSTANTIATE_TEST_SUITE_P(Normals, DegenerateTextureCoordinates,
                         ::testing::Values(glm::vec3(0, 0, 1), glm::vec3(1, 1, 0), glm::vec3(1, 0, 0),
                                           glm::vec3(0, -2, 0)));

TEST_F(ObjLoading, AMissingFileIsReportedOnStandardErrorAndChangesNothing)
{
    const std::string path = (files.root() / "meshes" / "missing.obj").string();
    EXPECT_FALSE(loadPath(path));
    const std::vector<std::string> lines = linesOf(output);
    // A successful load prints four lines; here the output ends before the line with the base
    // directory.
    ASSERT_EQ(lines.size(), 2u) << output;
    EXPECT_EQ(lines[0].rfind("LOG:     IN OBJ LOADER (in ", 0), 0u);
    EXPECT_EQ(lines[1], "Trying to load file: " + path);
    EXPECT_EQ(errors, "File does not exist: " + path + "\n");
    EXPECT_TRUE(object.vertexList.empty());
    EXPECT_TRUE(object.materials.empty());
    EXPECT_TRUE(object.geometryData.positions.empty());
}

TEST_F(ObjLoading, ARelativeNameIsReportedWithItsAbsolutePath)
{
    // The name is resolved against the working directory of the test run, which must not hold such
    // a file.
    EXPECT_FALSE(loadPath("assets/meshes/no-such-mesh.obj"));
    const std::string absolute = (std::filesystem::current_path() / "assets/meshes/no-such-mesh.obj").string();
    EXPECT_NE(output.find("Trying to load file: " + absolute + "\n"), std::string::npos) << output;
    EXPECT_EQ(errors, "File does not exist: " + absolute + "\n");
}

// Files that the loader refuses: false, with one failure line on standard error that says why (and names what it
// refuses where `mentions` is given), and the object unchanged.
struct RefusedFile {
    // Also the name of the test case, which gtest limits to letters, digits and underscores and
    // requires to be unique within the suite.
    const char* name;
    std::string content;
    // Text the failure line must contain. Null means that only the fixed beginning and some reason
    // after it are checked.
    const char* mentions = nullptr;
};

// gtest finds this overload through the parameter's namespace and prints the name; without it, it
// would print the bytes of the struct.
void PrintTo(const RefusedFile& file, std::ostream* out) { *out << file.name; }

class RefusedObjFile : public ObjLoading, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedObjFile, FailsTheLoadWithTheFailureLine)
{
    EXPECT_FALSE(load(GetParam().content));
    // The reader's own text may end in a newline of its own.
    std::vector<std::string> lines = linesOf(errors);
    // A message that ends in its own newline, followed by the one the loader adds, comes out of
    // linesOf as the message and one empty line. Only that shape is accepted; a second line with
    // text still fails the count below.
    if (lines.size() == 2 && lines[1].empty())
        lines.pop_back();
    ASSERT_EQ(lines.size(), 1u) << errors;
    EXPECT_EQ(lines[0].rfind("Failed to load/parse .obj file: ", 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), std::string("Failed to load/parse .obj file: ").size()) << "says why";
    if (GetParam().mentions) {
        EXPECT_NE(lines[0].find(GetParam().mentions), std::string::npos) << lines[0];
    }
    EXPECT_EQ(output.find("WARN: "), std::string::npos) << "no warning line on failure";
    // The object was empty before the load, so empty lists mean that nothing of the refused file
    // was stored, not even the parts read before the fault.
    EXPECT_TRUE(object.vertexList.empty());
    EXPECT_TRUE(object.materials.empty());
    EXPECT_TRUE(object.geometryData.positions.empty());
}

const char* const triangleFace = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// One face with the given number of corners around a circle of at most 300 vertices; a face of a million corners
// is the file that used to load for hours.
std::string faceOfCorners(int corners)
{
    // With more than 300 corners the face runs round the circle again over the same vertices,
    // which keeps the file for a million corners small on the vertex side. Up to 300, each corner
    // has a vertex of its own.
    const int vertices = std::min(corners, 300);
    std::string text;
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2.0 * M_PI * i / vertices;
        text += "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
    }
    text += "f";
    // OBJ indices start at 1. With 300 vertices, i = 299 names vertex 300 and i = 300 names vertex
    // 1 again.
    for (int i = 0; i < corners; ++i)
        text += " " + std::to_string(1 + i % vertices);
    return text + "\n";
}

// The index cases come as triangle, quad and larger polygon, so that a check made for only one
// size of face would show. In the relative case, -9 counts back past the first of three vertices.
// 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 1e400 fits neither.
// Several of the numbers that are not finite belong to entries no face uses, and the file is
// refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedObjFile,
    ::testing::Values(RefusedFile{"ZeroFaceIndex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"},
                      RefusedFile{"TriangleIndexPastTheVertices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n"},
                      RefusedFile{"RelativeIndexBeforeTheFirstVertex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -9\n"},
                      RefusedFile{"QuadIndexPastTheVertices", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 9\n"},
                      RefusedFile{"PolygonIndexPastTheVertices",
                                  "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 2 0\nf 1 2 3 4 9\n"},
                      RefusedFile{"Empty", "", "holds no faces"},
                      RefusedFile{"VerticesWithoutFaces", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n", "holds no faces"},
                      RefusedFile{"OnlyAFaceOfTwoCorners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "holds no faces"},
                      RefusedFile{"NanCoordinate", std::string("v 0 nan 0\n") + "v 1 0 0\nv 0 1 0\nf 1 2 3\n",
                                  "line 1: the number nan is not finite"},
                      RefusedFile{"CoordinateBeyondAFloat", std::string(triangleFace) + "v 1e39 0 0\n",
                                  "line 5: the number 1e39 is not finite"},
                      RefusedFile{"CoordinateBeyondADouble", std::string("v 0 0 -1e400\n") + triangleFace,
                                  "the number -1e400 is not finite"},
                      RefusedFile{"InfiniteTextureCoordinate", std::string(triangleFace) + "vt inf 0\n",
                                  "the number inf is not finite"},
                      RefusedFile{"NanNormal", std::string(triangleFace) + "vn 0 +NaN 1\n",
                                  "the number +NaN is not finite"},
                      RefusedFile{"FaceOfOneCornerTooMany", faceOfCorners(257), "a face of 257 corners"},
                      RefusedFile{"FaceOfAMillionCorners", faceOfCorners(1000000), "a face of 1000000 corners"},
                      RefusedFile{"MissingMaterialFile", std::string("mtllib missing.mtl\n") + triangleFace,
                                  "missing.mtl does not exist"}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST_F(ObjLoading, AFaceOfAsManyCornersAsAllowedLoads)
{
    // One corner fewer than the smallest refused face, which has 257, so the two tests together
    // pin the limit from both sides.
    ASSERT_TRUE(load(faceOfCorners(256))) << errors;
    EXPECT_EQ(object.indexList.size(), 3u * 254) << "a convex face of n corners gives n - 2 triangles";
}

TEST_F(ObjLoading, AMaterialFileBesideTheMeshIsRead)
{
    // Written before the mesh is loaded, because the loader looks for the file named by mtllib in
    // the folder of the mesh.
    write("quad.mtl", "newmtl brick\nKa 0.5 0 0\nmap_Kd brick.dds\n");
    ASSERT_TRUE(load(std::string("mtllib quad.mtl\nusemtl brick\n") + triangleFace)) << errors;
    ASSERT_EQ(object.materials.size(), 1u);
    // The texture name is kept as the material file gives it, without a folder in front.
    EXPECT_EQ(object.materials[0].diffuse_texname, "brick.dds");
}

// A folder or a FIFO in the place of a mesh or its material file is a missing file; a FIFO would block the read.
TEST_F(ObjLoading, AnythingButARegularFileIsMissing)
{
    // The name ends in .obj, so only the kind of the entry can give it away.
    const std::string folder = files.folder("a-folder.obj").string();
    EXPECT_FALSE(loadPath(folder));
    EXPECT_EQ(errors, "File does not exist: " + folder + "\n");

    const std::string fifo = (files.root() / "fifo.obj").string();
    // Nothing ever opens the FIFO for writing, so a loader that opened it before checking its kind
    // would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(loadPath(fifo));
    EXPECT_EQ(errors, "File does not exist: " + fifo + "\n");

    const std::string fifoMaterial = (files.root() / "fifo.mtl").string();
    ASSERT_EQ(mkfifo(fifoMaterial.c_str(), 0600), 0);
    // The mesh itself is a regular file here, so the load gets as far as the mtllib line, and the
    // message names the material file by its full path.
    EXPECT_FALSE(load(std::string("mtllib fifo.mtl\n") + triangleFace));
    EXPECT_EQ(errors, "Failed to load/parse .obj file: the material file " + fifoMaterial +
                          " does not exist or is not a regular file\n");
}

// Texture coordinates so nearly degenerate that the tangent's squared length overflows: the normalised tangent
// comes out of zero length, and is replaced like one that is not finite.
TEST_F(ObjLoading, ATangentOfZeroLengthIsReplaced)
{
    // Stored (0, 0), (1e-30, 0), (0, 1): f = 1e30 and a tangent sum of (1e30, 0, 0).
    ASSERT_TRUE(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 1\nvt 1e-30 1\nvt 0 0\nvn 0 0 1\n"
                     "f 1/1/1 2/2/1 3/3/1\n"))
        << errors;
    ASSERT_EQ(object.geometryData.tangents.size(), 3u);
    // The squared length is 1e30 * 1e30 = 1e60, beyond a float, so it becomes infinite; dividing
    // by its root gives (0, 0, 0), which is finite and would pass a check for finite values alone.
    for (const glm::vec3& tangent : object.geometryData.tangents) {
        EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-6f);
        // The normal is (0, 0, 1), so the z component is the dot product of tangent and normal.
        EXPECT_NEAR(tangent.z, 0.0f, 1e-6f) << "at right angles to the normal";
    }
}
