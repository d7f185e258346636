// The scene graph's nodes: world matrices through parents and from bodies by state, children in order
// (the light pass, which needs a shadow map, is covered with the uniform passes),
// addChild on a node no shared pointer owns, and the release of a whole tree. Bodies come from a real
// physics world.
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/SceneNode.h"

namespace {

// glm stores matrices by column, so the offset ends up in the fourth one; translationOf reads it
// back from there.
glm::mat4 translation(float x, float y, float z)
{
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

glm::vec3 translationOf(const glm::mat4& matrix)
{
    return glm::vec3(matrix[3]);
}

// Gives each test its own physics world and nodes whose bodies live in it. The nodes hold plain
// pointers to the bodies, so the world, a member of the fixture, has to outlive the nodes the
// tests make.
class BodyNodes : public ::testing::Test {
protected:
    // A node whose box body stands at (4, 5, 6), turned about y, so that its matrix is neither the node's
    // matrices nor the identity.
    std::shared_ptr<SceneNode> nodeWithBody(float mass = 1.0f)
    {
        // The body is made at the origin and moved afterwards, because only a position can be
        // given here and the turn has to be set as a transform.
        const glm::vec3 position(0.0f);
        const glm::vec3 halfExtents(1.0f);
        btRigidBody* body = world.addRigidBody(&position, &halfExtents, &mass, PhysicsShape::Box);
        // The forced call sets the state whatever it was before. It keeps the body from being put
        // to sleep, which UpdateByState checks again after an update.
        body->forceActivationState(DISABLE_DEACTIVATION);
        const btTransform placed(btQuaternion(btVector3(0, 1, 0), 0.5), btVector3(4, 5, 6));
        // Bullet keeps the body's transform and that of its motion state apart. Both are set, so
        // that a reader of either sees the new pose and not the origin the body was made at.
        body->setWorldTransform(placed);
        body->getMotionState()->setWorldTransform(placed);

        auto node = std::make_shared<SceneNode>();
        node->physicsObject = std::make_shared<Physics::PhysicsObject>();
        node->physicsObject->body = body;
        return node;
    }

    // Reads one bit of the collision flags, so the other flags do not matter. The node must have a
    // body.
    static bool isKinematic(const SceneNode& node)
    {
        return (node.physicsObject->body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    }

    // Clears the bit first and sets it again only if asked, so the result does not depend on its
    // old value and the other flags, such as the static one, survive.
    static void setKinematic(SceneNode& node, bool kinematic)
    {
        btRigidBody* body = node.physicsObject->body;
        const int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    }

    PhysicsWorld world{glm::vec3(0.0f, -10.0f, 0.0f)};
    const FrameTime time{};
};

// Writes which node an operation reached, and hands every operation on as SceneNode does.
class RecordingNode : public SceneNode {
public:
    // The nodes of a test share one list, so its entries show the order of calls across nodes. The
    // list is held by reference and must outlive them.
    RecordingNode(std::string name, std::vector<std::string>& visits) : name_(std::move(name)), visits_(visits) {}

    void update(const FrameTime* time) override
    {
        // Written before the base class is called, since that call goes on to the children;
        // written after it, the children would stand in front of their parent.
        visits_.push_back("update " + name_);
        SceneNode::update(time);
    }
    void updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                              const FrameTime* time) override
    {
        visits_.push_back("camera " + name_);
        // The pointers are kept as they came, so that a test can check that a node deep in the
        // tree got the very same ones as the root.
        seenCamera = camera;
        seenScreenSize = screenSize;
        seenTime = time;
        SceneNode::updateCameraUniforms(camera, screenSize, time);
    }
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override
    {
        visits_.push_back("render " + name_);
        // In the order of the parameters, so that two pipelines swapped on the way down show up in
        // a comparison.
        seenPipelines = {hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline};
        SceneNode::render(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
    }
    void renderShadow(ShadowMap* shadowMap, SpotLight* light) override
    {
        visits_.push_back("shadow " + name_);
        SceneNode::renderShadow(shadowMap, light);
    }

    Student::CameraForGLFW* seenCamera = nullptr;
    const glm::vec4* seenScreenSize = nullptr;
    const FrameTime* seenTime = nullptr;
    std::vector<VkPipeline> seenPipelines;

private:
    std::string name_;
    std::vector<std::string>& visits_;
};

// Makes a handle from a number, good for comparing and passing on only; nothing may use what it
// points to.
template <typename Handle>
Handle fakeHandle(uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

} // namespace

TEST(SceneNodes, ANewNodeHasIdentityMatricesAndNothingElse)
{
    const auto node = std::make_shared<SceneNode>();
    EXPECT_EQ(node->getWorldMatrix(), glm::mat4(1.0f));
    EXPECT_EQ(node->getLocalMatrix(), glm::mat4(1.0f));
    EXPECT_TRUE(node->children.empty());
    // The parent is a weak pointer, and one that was never set counts as expired.
    EXPECT_TRUE(node->parent.expired());
    EXPECT_EQ(node->physicsObject, nullptr);
    EXPECT_EQ(node->state, NodeState::Stunned);
}

TEST(SceneNodes, ChildrenMultiplyTheWorldMatrixTheirParentGotInTheSamePass)
{
    const auto root = std::make_shared<SceneNode>();
    const auto child = std::make_shared<SceneNode>();
    const auto grandchild = std::make_shared<SceneNode>();
    child->localMatrix = translation(1, 2, 3);
    grandchild->localMatrix = translation(0, 1, 0);
    root->addChild(child);
    child->addChild(grandchild);

    const FrameTime time{};
    // One call has to be enough for all three levels, so each node needs its own matrix ready
    // before its children use it. The grandchild lands at (1 + 0, 2 + 1, 3 + 0) = (1, 3, 3).
    root->update(&time);
    EXPECT_EQ(root->getWorldMatrix(), glm::mat4(1.0f));
    EXPECT_EQ(child->getWorldMatrix(), translation(1, 2, 3));
    EXPECT_EQ(grandchild->getWorldMatrix(), translation(1, 3, 3));

    // The order of the product: parent x local, so a turned parent turns its child's offset.
    child->localMatrix = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    root->update(&time);
    // The quarter turn about z takes the grandchild's offset (0, 1, 0) to (-1, 0, 0). The other
    // order of the product would leave it at (0, 1, 0). The comparison is a near one because the
    // cosine of 90 degrees does not come out as exactly zero.
    const glm::vec3 moved = translationOf(grandchild->getWorldMatrix());
    EXPECT_NEAR(moved.x, -1.0f, 1e-6f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
}

TEST(SceneNodes, TheRootKeepsItsWorldMatrix)
{
    const auto root = std::make_shared<SceneNode>();
    // The local matrix set below moves along another axis, so it would show if it were used: the
    // child stands at 7 + 1 = 8 along x and at 0 along y.
    root->worldMatrix = translation(7, 0, 0);
    root->localMatrix = translation(0, 9, 0);
    const auto child = std::make_shared<SceneNode>();
    child->localMatrix = translation(1, 0, 0);
    root->addChild(child);
    const FrameTime time{};
    root->update(&time);
    EXPECT_EQ(root->getWorldMatrix(), translation(7, 0, 0));
    EXPECT_EQ(child->getWorldMatrix(), translation(8, 0, 0));
}

// What update does with the world matrix and the kinematic flag of a node with a body, per state.
struct StateCase {
    int state;
    // False means that the world matrix must stay exactly as it was before the update.
    bool followsBody;
    // Setting the flag both ways before the update tells a state that changes it from one that
    // leaves it alone.
    bool kinematicBefore;
    bool kinematicAfter;
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << "state " << c.state << (c.kinematicBefore ? ", kinematic before" : ", dynamic before");
}

class UpdateByState : public BodyNodes, public ::testing::WithParamInterface<StateCase> {};

TEST_P(UpdateByState, FollowsTheBodyOnlyWhereTheStateSays)
{
    const StateCase c = GetParam();
    const auto node = nodeWithBody();
    // Neither the identity nor the body's pose, so a matrix that was kept cannot be mistaken for
    // one that was reset or copied from the body.
    const glm::mat4 before = translation(-1, -2, -3);
    node->worldMatrix = before;
    node->state = c.state;
    setKinematic(*node, c.kinematicBefore);

    node->update(&time);
    if (c.followsBody) {
        EXPECT_EQ(node->getWorldMatrix(), node->physicsObject->getModelMatrix());
        // Checks the place against the numbers from nodeWithBody too, so the test does not rest on
        // getModelMatrix alone.
        EXPECT_EQ(translationOf(node->getWorldMatrix()), glm::vec3(4, 5, 6));
    } else {
        // The node has no parent, so nothing else could have written its matrix.
        EXPECT_EQ(node->getWorldMatrix(), before);
    }
    EXPECT_EQ(isKinematic(*node), c.kinematicAfter);
    EXPECT_EQ(node->physicsObject->body->getActivationState(), DISABLE_DEACTIVATION) << "never put to sleep";
}

// Only Physical changes the flag, and it clears it. FollowingPath follows the body as well but
// leaves the flag as it finds it, and AwaitingPath does neither.
INSTANTIATE_TEST_SUITE_P(States, UpdateByState,
                         ::testing::Values(StateCase{NodeState::Stunned, false, true, true},
                                           StateCase{NodeState::AwaitingPath, false, true, true},
                                           StateCase{NodeState::AwaitingPath, false, false, false},
                                           StateCase{NodeState::FollowingPath, true, true, true},
                                           StateCase{NodeState::FollowingPath, true, false, false},
                                           StateCase{NodeState::Physical, true, true, false},
                                           StateCase{NodeState::Physical, true, false, false}));

TEST_F(BodyNodes, SetStateTwoMakesTheBodyKinematicAndThreeLeavesThatToTheNextUpdate)
{
    const auto node = nodeWithBody();
    // The helper has already turned sleeping off, so this undoes it; otherwise the check below
    // would pass even if setState did nothing to the activation state.
    node->physicsObject->body->forceActivationState(ACTIVE_TAG);
    node->setState(NodeState::FollowingPath);
    EXPECT_EQ(node->state, NodeState::FollowingPath);
    EXPECT_TRUE(isKinematic(*node));
    EXPECT_EQ(node->physicsObject->body->getActivationState(), DISABLE_DEACTIVATION);

    node->setState(NodeState::Physical);
    EXPECT_EQ(node->state, NodeState::Physical);
    EXPECT_TRUE(isKinematic(*node)) << "setState(3) stores the state only";
    // The flag left over from FollowingPath goes away only here, when update sees the Physical
    // state.
    node->update(&time);
    EXPECT_FALSE(isKinematic(*node));

    // The flag is off by now, so this shows that neither state turns it on.
    for (const int state : {NodeState::Stunned, NodeState::AwaitingPath}) {
        node->setState(state);
        EXPECT_EQ(node->state, state);
        EXPECT_FALSE(isKinematic(*node));
    }
}

TEST(SceneNodes, SetStateOnANodeWithoutABodyOnlyStoresIt)
{
    const auto node = std::make_shared<SceneNode>();
    node->setState(NodeState::FollowingPath);
    EXPECT_EQ(node->state, NodeState::FollowingPath);
    // Would show in the world matrix if a node without a parent used its local matrix.
    node->localMatrix = translation(1, 1, 1);
    const FrameTime time{};
    node->update(&time);
    EXPECT_EQ(node->getWorldMatrix(), glm::mat4(1.0f)) << "without a parent or body the world matrix stays";
}

TEST_F(BodyNodes, ANodeWithABodyIgnoresItsParentAndLocalMatrix)
{
    const auto parent = std::make_shared<SceneNode>();
    const auto child = nodeWithBody();
    parent->addChild(child);
    // A root keeps its world matrix and ignores its local one, so the parent needs a parent of its
    // own before its offset of 10 can reach its world matrix.
    const auto parentOfParent = std::make_shared<SceneNode>();
    parentOfParent->addChild(parent);
    parent->localMatrix = translation(10, 0, 0);
    child->localMatrix = translation(0, 20, 0);
    child->state = NodeState::Physical;

    parentOfParent->update(&time);
    EXPECT_EQ(translationOf(parent->getWorldMatrix()), glm::vec3(10, 0, 0));
    // Had the parent and the local matrix counted, the child would stand at (10, 20, 0) and not at
    // the body's place.
    EXPECT_EQ(child->getWorldMatrix(), child->physicsObject->getModelMatrix());

    // A body-less grandchild of the body follows it as any child follows its parent.
    const auto grandchild = std::make_shared<SceneNode>();
    grandchild->localMatrix = translation(0, 1, 0);
    child->addChild(grandchild);
    parentOfParent->update(&time);
    // The body is turned about y only, so an offset along y is not turned: the grandchild stands
    // at (4, 5 + 1, 6).
    EXPECT_EQ(grandchild->getWorldMatrix(), child->getWorldMatrix() * translation(0, 1, 0));
}

TEST(SceneNodes, AddChildOnANodeNoSharedPointerOwnsThrowsAndChangesNothing)
{
    // Takes the node by reference so that the same checks run for one on the stack and one made
    // with new.
    const auto check = [](SceneNode& unowned) {
        const auto child = std::make_shared<SceneNode>();
        // A node needs a shared pointer to itself to become the parent. When no shared pointer
        // owns it, std::bad_weak_ptr is thrown, and the checks below make sure that this happens
        // before either node is changed.
        EXPECT_THROW(unowned.addChild(child), std::bad_weak_ptr);
        EXPECT_TRUE(unowned.children.empty());
        EXPECT_TRUE(child->parent.expired());
        // Still only the local pointer: no copy of the child was left behind.
        EXPECT_EQ(child.use_count(), 1);
    };
    SceneNode onTheStack;
    check(onTheStack);
    // On the heap but owned by a unique pointer, which does not count: only a shared pointer makes
    // the call possible.
    std::unique_ptr<SceneNode> withNew(new SceneNode());
    check(*withNew);
}

TEST(SceneNodes, AddChildSetsTheParentWithoutOwningIt)
{
    const auto parent = std::make_shared<SceneNode>();
    const auto child = std::make_shared<SceneNode>();
    parent->addChild(child);
    EXPECT_EQ(child->parent.lock(), parent);
    // The child adds nothing to the parent's count. If it did, parent and child would keep each
    // other alive.
    EXPECT_EQ(parent.use_count(), 1);
    // One is the local variable, the other the entry in the parent's children.
    EXPECT_EQ(child.use_count(), 2);
    ASSERT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(parent->children[0], child);
}

TEST(SceneNodes, EveryOperationVisitsANodeBeforeItsChildrenInTheOrderTheyWereAdded)
{
    std::vector<std::string> visits;
    // A plain node, so the root itself leaves no entry in the lists below.
    const auto root = std::make_shared<SceneNode>();
    const auto a = std::make_shared<RecordingNode>("a", visits);
    const auto a1 = std::make_shared<RecordingNode>("a1", visits);
    const auto b = std::make_shared<RecordingNode>("b", visits);
    const auto c = std::make_shared<RecordingNode>("c", visits);
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    root->addChild(c);

    const FrameTime time{};
    root->update(&time);
    // Depth first: a1, the child of a, comes before b, although b is directly under the root.
    EXPECT_EQ(visits, (std::vector<std::string>{"update a", "update a1", "update b", "update c"}));

    visits.clear();
    const glm::vec4 screenSize(800, 600, 0, 0);
    // An address with no camera behind it: the test only compares the pointer, so nothing on the
    // way may read through it.
    auto* camera = fakeHandle<Student::CameraForGLFW*>(0x1234);
    root->updateCameraUniforms(camera, &screenSize, &time);
    EXPECT_EQ(visits, (std::vector<std::string>{"camera a", "camera a1", "camera b", "camera c"}));
    // a1 is two levels below the root, so the pointers have passed through another child on the
    // way.
    EXPECT_EQ(a1->seenCamera, camera);
    EXPECT_EQ(a1->seenScreenSize, &screenSize);
    EXPECT_EQ(a1->seenTime, &time);

    visits.clear();
    // Four different values, so that a mix-up of the parameters cannot go unnoticed.
    const std::vector<VkPipeline> pipelines = {fakeHandle<VkPipeline>(1), fakeHandle<VkPipeline>(2),
                                               fakeHandle<VkPipeline>(3), fakeHandle<VkPipeline>(4)};
    root->render(VK_NULL_HANDLE, pipelines[0], pipelines[1], pipelines[2], pipelines[3], &time);
    EXPECT_EQ(visits, (std::vector<std::string>{"render a", "render a1", "render b", "render c"}));
    EXPECT_EQ(c->seenPipelines, pipelines);

    visits.clear();
    root->renderShadow(nullptr, nullptr);
    EXPECT_EQ(visits, (std::vector<std::string>{"shadow a", "shadow a1", "shadow b", "shadow c"}));
}

TEST(SceneNodes, ReleasingTheRootReleasesTheWholeTree)
{
    auto root = std::make_shared<SceneNode>();
    // Weak pointers watch the nodes without keeping them alive.
    std::vector<std::weak_ptr<SceneNode>> nodes;
    std::shared_ptr<SceneNode> parent = root;
    // Each round hangs two nodes under the current parent and goes down into the first, so six
    // nodes end up on three levels, with a leaf beside each inner node.
    for (int depth = 0; depth < 3; ++depth) {
        const auto first = std::make_shared<SceneNode>();
        const auto second = std::make_shared<SceneNode>();
        parent->addChild(first);
        parent->addChild(second);
        nodes.push_back(first);
        nodes.push_back(second);
        parent = first;
    }
    // After the loop this variable still owns the deepest first node and would keep it alive past
    // the release of the root.
    parent.reset();
    const std::weak_ptr<SceneNode> rootWatch = root;
    root.reset();
    EXPECT_TRUE(rootWatch.expired());
    for (const std::weak_ptr<SceneNode>& node : nodes)
        EXPECT_TRUE(node.expired());
}
