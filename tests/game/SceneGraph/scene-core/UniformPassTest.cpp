// What the light and camera passes leave in a scene object's uniform buffer, read back through the GPU.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "BufferReadback.h"
#include "GameLogic/Player/CameraForGLFW.h"
#include "SceneTestFixture.h"
#include "VulkanKestrel.h"

namespace {

class UniformPasses : public SceneTest {
protected:
    // A bare scene object whose uniform buffer can also be copied from, with fields that the passes must
    // overwrite set to something else.
    std::shared_ptr<SceneObject> objectWithReadableBlock()
    {
        auto object = newObject<SceneObject>();
        object->uniformBuffer = kstCreateHostCoherentBufferWithBackingMemory(
            sizeof(UniformBlock), VK_BUFFER_USAGE_TRANSFER_DST_BIT | VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT |
                                      VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
        object->uniforms.reserved = 5;
        object->uniforms.crosshairFlag = 1;
        // Unlike the two fields above, this one has to survive the camera pass; the tests read it
        // back as 3.
        object->uniforms.shininess = 3.0f;
        return object;
    }

    // The bytes are copied into a real UniformBlock instead of casting the vector's storage, which
    // keeps alignment and aliasing rules out of the matter.
    UniformBlock readBlock(const SceneObject& object)
    {
        const std::vector<uint8_t> bytes =
            readBufferBytes(vulkan(), shared().commandPool, object.uniformBuffer, sizeof(UniformBlock));
        UniformBlock block;
        std::memcpy(&block, bytes.data(), sizeof(block));
        return block;
    }

    static SpotLight lightAlong(glm::vec4 position, glm::vec4 direction)
    {
        SpotLight light;
        light.position = position;
        light.direction = direction;
        light.up = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
        return light;
    }
};

// Applies the matrix and the perspective divide. The point must not lie in the plane of the eye,
// where w is 0.
glm::vec3 ndcOf(const glm::mat4& matrix, glm::vec3 point)
{
    const glm::vec4 clip = matrix * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// Compares element by element with an absolute tolerance; a failure names the column and then the
// row, in glm's index order.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance = 1e-5f)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], tolerance) << column << ", " << row;
}

} // namespace

TEST_F(UniformPasses, TheCameraPassWritesMatricesCameraAndTheTruncatedScreenSizeIntoEveryObject)
{
    const auto root = std::make_shared<SceneNode>();
    const auto object = objectWithReadableBlock();
    const auto child = objectWithReadableBlock();
    root->addChild(object);
    object->addChild(child);
    object->localMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -5));
    child->localMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0));
    const FrameTime time{};
    // Composes the world matrices that the camera pass copies: the child's (1, 0, 0) under its
    // parent's (0, 0, -5) ends up at (1, 0, -5).
    root->update(&time);

    Student::CameraForGLFW camera;
    camera.position = glm::vec3(1, 2, 3);
    // The fractions tell truncation from rounding: 800.9 has to become 800, where rounding would
    // give 801.
    const glm::vec4 screenSize(800.9f, 600.2f, 0.0f, 0.0f);
    // Called on the root only; both objects' blocks are checked below, so the pass has to reach
    // the child through its parent.
    root->updateCameraUniforms(&camera, &screenSize, &time);

    for (const auto& drawn : {object, child}) {
        const UniformBlock block = readBlock(*drawn);
        EXPECT_EQ(block.modelMatrix, drawn->getWorldMatrix());
        EXPECT_EQ(block.mvpMatrix, camera.getViewProjectionMatrix() * drawn->getWorldMatrix());
        EXPECT_EQ(block.cameraPosition, glm::vec4(1, 2, 3, 1));
        EXPECT_EQ(block.reserved, 0);
        EXPECT_EQ(block.screenWidth, 800);
        EXPECT_EQ(block.screenHeight, 600);
        EXPECT_EQ(block.crosshairFlag, 0);
        EXPECT_EQ(block.shininess, 3.0f) << "the pass copies the whole block, constructor values included";
    }
    EXPECT_EQ(glm::vec3(readBlock(*child).modelMatrix[3]), glm::vec3(1, 0, -5));
}

TEST_F(UniformPasses, TheLightPassLooksAlongTheUnitDirectionAndKeepsTheGivenOne)
{
    const auto root = std::make_shared<SceneNode>();
    const auto longDirection = objectWithReadableBlock();
    // Kept out of the tree because it gets a light of its own, the same one with a direction of
    // length 1.
    const auto unitDirection = objectWithReadableBlock();
    root->addChild(longDirection);
    const auto child = objectWithReadableBlock();
    longDirection->addChild(child);

    // The w of 7 is a marker: the pass has to replace it with the far plane, 20.
    const glm::vec4 position(1, 2, 3, 7);
    root->updateLightUniforms(shadowMap(), lightAlong(position, {0, 0, -2, 1}));
    unitDirection->updateLightUniforms(shadowMap(), lightAlong(position, {0, 0, -1, 1}));

    const UniformBlock block = readBlock(*longDirection);
    // Directions of length 2 and 1 must give the same matrix, while the block keeps the direction
    // as given, length 2 included.
    expectMatrixNear(block.lightSpaceMatrix, readBlock(*unitDirection).lightSpaceMatrix);
    EXPECT_EQ(block.lightDirection, glm::vec4(0, 0, -2, 1));
    EXPECT_EQ(block.lightPosition, glm::vec4(1, 2, 3, 20)) << "w is the shadow map's far plane";
    EXPECT_EQ(readBlock(*child).lightSpaceMatrix, block.lightSpaceMatrix) << "handed on to the children";
    EXPECT_EQ(readBlock(*child).lightDirection, glm::vec4(0, 0, -2, 1));

    // The light's frustum: 60 degrees high, the map's 800 / 600 wide, depth 0 to 1 from 0.001 to 20.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // Ten units ahead of the light, which is at z = 3 and looks along -z: 3 - 10 = -7.
    const glm::vec3 onTheAxis = ndcOf(block.lightSpaceMatrix, {1, 2, -7});
    EXPECT_NEAR(onTheAxis.x, 0.0f, 1e-5f);
    EXPECT_NEAR(onTheAxis.y, 0.0f, 1e-5f);
    // At distance 10 the half height is 10 * tan(30°), about 5.77, so this point lies on the
    // frustum's edge. The absolute value leaves open which way y points.
    EXPECT_NEAR(std::fabs(ndcOf(block.lightSpaceMatrix, {1, 2 + halfHeight, -7}).y), 1.0f, 1e-4f);
    // The half width is 5.77 * 800 / 600, about 7.70.
    EXPECT_NEAR(std::fabs(ndcOf(block.lightSpaceMatrix, {1 + halfHeight * 800.0f / 600.0f, 2, -7}).x), 1.0f, 1e-4f);
    EXPECT_NEAR(ndcOf(block.lightSpaceMatrix, {1, 2, 3 - 20.0f}).z, 1.0f, 1e-4f);
    // Close to the near plane depth grows by about 1 / 0.001 = 1000 per unit. Floats near 3 are
    // about 2.4e-7 apart, so one step shifts the depth by some 2.4e-4, hence the wider tolerance.
    EXPECT_NEAR(ndcOf(block.lightSpaceMatrix, {1, 2, 3 - 0.001f}).z, 0.0f, 1e-3f) << "a few float steps off";
}

TEST_F(UniformPasses, TheCameraPassAfterTheLightPassCompletesTheBlock)
{
    const auto object = objectWithReadableBlock();
    object->updateLightUniforms(shadowMap(), lightAlong({0, 0, 0, 1}, {0, 0, -1, 1}));
    // Taken between the passes, so that the comparison below shows whether the camera pass leaves
    // the light's fields alone.
    const UniformBlock lit = readBlock(*object);
    Student::CameraForGLFW camera;
    const glm::vec4 screenSize(800.0f, 800.0f, 0.0f, 0.0f);
    const FrameTime time{};
    object->updateCameraUniforms(&camera, &screenSize, &time);

    const UniformBlock block = readBlock(*object);
    EXPECT_EQ(block.lightSpaceMatrix, lit.lightSpaceMatrix);
    EXPECT_EQ(block.lightPosition, lit.lightPosition);
    EXPECT_EQ(block.lightDirection, lit.lightDirection);
    EXPECT_EQ(block.screenWidth, 800);
    // update was not called and no local matrix was set, so the world matrix is still the
    // identity.
    EXPECT_EQ(block.modelMatrix, glm::mat4(1.0f));
}
