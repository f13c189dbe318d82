/*
 * Checks the text blocks that project items share: affected groups, bounding shapes and particle
 * sources. Block writes a keyword and then the block through a stream, and ReadThenNextKeyword
 * hands such bytes to a reader and returns the keyword after them, which shows whether the reader
 * stopped at the right place. The round trips fill an object, write it, read it into a fresh one
 * and compare values or bytes. Parents and files are resolved through the current registry, the
 * current Simulation and the host's lookup, so the fixture publishes these before a test and
 * clears them afterwards.
 */
#include "project/SharedItemBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "engine/Envelope.h"
#include "engine/GravityAction.h"
#include "engine/ItemFrame.h"
#include "engine/LayoutItem.h"
#include "engine/ObjectShape.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleSource.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "host/Host.h"
#include "host/scene/SceneServices.h"
#include "platform/GlobalLookup.h"
#include "platform/ItemInfo.h"
#include "tests/engine/HostSceneFixtures.h"
#include "tests/engine/ObjectFiles.h"
#include "tests/engine/ProjectStreamFixtures.h"
#include "tests/host/QuietHost.h"
#include "ui/ToolkitServices.h"

namespace {

// Writes the keyword as an item does, then the block.
template <class Write>
std::string Block(const char* keyword, Write write) {
    // The assertions sit in a void lambda because a fatal gtest assertion returns without a value,
    // which a function returning a string would not allow.
    return WrittenBytes([&](ProjectFileStream& stream) {
        ASSERT_EQ(stream.WriteKey(keyword), kStreamOk);
        ASSERT_EQ(write(stream), kStreamOk);
    });
}

// Reads the bytes as an item's keyword loop does: the keyword, then the block reader, then
// the keyword that follows the block (which must still be readable).
template <class Read>
std::string ReadThenNextKeyword(const std::string& bytes, const char* keyword, Read read) {
    String next;
    ReadBytes(bytes, [&](ProjectFileStream& stream) {
        String found;
        ASSERT_EQ(stream.NextKeyword(found), kStreamOk);
        ASSERT_EQ(found, keyword);
        read(stream);
        stream.NextKeyword(next);
    });
    return next.Text();
}

// A project's Simulation serving the carrier scene from a content folder holding objects,
// published as the current one for the readers, with the host's lookup for the content folder
// and the images.
class SharedItemBlocksTest : public ::testing::Test {
protected:
    // The host is made from the folder's path, so the folder has to be declared before it.
    // ContentHost is static because it runs while the members are still being built.
    SharedItemBlocksTest() : host(ContentHost(folder.Path(""))) {
        EXPECT_TRUE(host.SetScene(std::make_unique<SceneServices>(CarrierScene(), "/content")).empty());
        simulation.layoutItems.SetItemInfo(LookupService<ItemInfo>(host.Lookup()));
        simulation.geometryCache.SetGlobalLookup(host.Lookup());
        ToolkitServices::SetLookup(host.Lookup());
        // The Simulation is published once its registry and geometry cache have their services, so
        // a reader that finds it can resolve parents and load files at once.
        SetCurrentSimulation(&simulation);
        SetCurrentLayoutItemRegistry(&simulation.layoutItems);
        std::filesystem::create_directory(folder.Path("Objects"));
        // The cube lies under the content folder, so blocks name it Objects/cube.lwo, while
        // cubePath is the path that the loaders take and report. Its directory has to exist before
        // the file is written.
        cubePath = folder.WriteCube("Objects/cube.lwo");
    }
    ~SharedItemBlocksTest() override {
        SetCurrentLayoutItemRegistry(nullptr);
        SetCurrentSimulation(nullptr);
        ToolkitServices::SetLookup(nullptr);
    }

    static HostOptions ContentHost(const std::string& content) {
        HostOptions options = QuietHost();
        options.contentDirectory = content;
        return options;
    }

    // Destruction runs in reverse order, so the Simulation goes before the host whose services it
    // uses, and the host before the folder.
    ObjectFolder folder;
    Host host;
    Simulation simulation;
    std::string cubePath;
};

TEST_F(SharedItemBlocksTest, AffectedGroupsWriteEveryLinkWithItsGroupsReferenceAndWeight) {
    ParticleBuffer first, second;
    GravityAction gravity;
    gravity.LinkGroup(first);
    gravity.LinkGroup(second);
    // The first link keeps its starting weight of 1, so the two different weights also show that
    // the lines follow the order of the links.
    gravity.links[1]->value = 0.5;

    const std::string expected = "Affected \r\n{\r\n\tPGroup " + std::to_string(first.serialId) + " C 1.000000\r\n\tPGroup " +
                                 std::to_string(second.serialId) + " C 0.500000\r\n}\r\n";
    EXPECT_EQ(Block("Affected", [&](ProjectFileStream& s) { return WriteAffectedGroups(s, gravity.links); }), expected);
}

TEST_F(SharedItemBlocksTest, AffectedGroupsReadOnlyIntoLinksThatExist) {
    ParticleBuffer linked, listedButUnlinked, unlisted;
    simulation.AddGroup(linked);
    simulation.AddGroup(listedButUnlinked);
    GravityAction gravity;
    // A line takes effect only for a group that is both linked and listed by the Simulation. That
    // holds for links[0]; links[1] belongs to a group the Simulation does not list, so its 0.25
    // must survive the 0.75 in the text.
    gravity.LinkGroup(linked);
    gravity.LinkGroup(unlisted);
    gravity.links[1]->value = 0.25;

    // Lines for a group without a link, for a group the simulation does not list and for a
    // number that matches nothing, one with an envelope block; every one is passed over.
    const std::string bytes =
        "Affected \r\n{\r\n"
        "\tPGroup " + std::to_string(listedButUnlinked.serialId) + " BXENVELOPE 1\r\n\t{\r\n\t\tKey 0 1\r\n\t}\r\n"
        "\tPGroup " + std::to_string(unlisted.serialId) + " C 0.750000\r\n"
        "\tPGroup 4000000000 C 0.100000\r\n"
        "\tPGroup " + std::to_string(linked.serialId) + " C 0.500000\r\n"
        "}\r\nNext 1\r\n";
    const std::string next = ReadThenNextKeyword(bytes, "Affected", [&](ProjectFileStream& s) {
        EXPECT_EQ(ReadAffectedGroups(s, gravity.links, &simulation), kStreamOk);
    });
    // This also proves that the envelope's nested block was skipped whole: had its closing brace
    // been taken for the end of Affected, the next keyword would be a PGroup.
    EXPECT_EQ(next, "Next");
    EXPECT_EQ(gravity.links[0]->value, 0.5);
    EXPECT_EQ(gravity.links[1]->value, 0.25);
    EXPECT_EQ(gravity.links[1]->Kind(), ParameterKind::Constant);
    // The Simulation is a fixture member and outlives these local buffers, so they leave its list
    // before they are destroyed.
    simulation.RemoveGroup(listedButUnlinked);
    simulation.RemoveGroup(linked);
}

TEST_F(SharedItemBlocksTest, ABoundingShapeWithoutAParentWritesItsValuesAndShape) {
    ItemFrame frame;
    frame.shape.SetType(ShapeType::Box);
    // Position and Orientation start as zeros and Size as ones, and no ParentItem line is expected
    // because the frame has no parent.
    const std::string vector0 = "\t{\r\n\t\tX C 0.000000\r\n\t\tY C 0.000000\r\n\t\tZ C 0.000000\r\n\t}\r\n";
    const std::string vector1 = "\t{\r\n\t\tX C 1.000000\r\n\t\tY C 1.000000\r\n\t\tZ C 1.000000\r\n\t}\r\n";
    const std::string expected = "BoundingShape \r\n{\r\n\tPosition \r\n" + vector0 + "\tOrientation \r\n" + vector0 +
                                 "\tSize \r\n" + vector1 + "\tNegate C 0.000000\r\n\tShape Box\r\n}\r\n";
    EXPECT_EQ(Block("BoundingShape", [&](ProjectFileStream& s) { return WriteBoundingShape(s, frame); }), expected);
}

TEST_F(SharedItemBlocksTest, ABoundingShapeReadsBackItsParentValuesAndObject) {
    ItemFrame frame;
    frame.AdoptParent(simulation.layoutItems.AcquireByName("Carrier"));
    frame.Position.SetValues(1.5, -2.0, 3.25);
    frame.Orientation.Y.value = 0.5;
    frame.Size.Z.value = 4.0;
    frame.Negate.value = 1.0;
    frame.shape.SetType(ShapeType::Object);
    ASSERT_TRUE(frame.LoadShapeObject(cubePath.c_str(), simulation.geometryCache));

    const std::string bytes = Block("BoundingShape", [&](ProjectFileStream& s) { return WriteBoundingShape(s, frame); }) +
                              "Next 1\r\n";
    EXPECT_NE(bytes.find("\tParentItem Carrier\r\n"), std::string::npos) << bytes;
    // The word for the Object type is Item, and the file is named relative to the content folder
    // although it was loaded by its longer path.
    EXPECT_NE(bytes.find("\tShape Item\r\n\t{\r\n\t\tFile \"Objects/cube.lwo\"\r\n\t}\r\n"), std::string::npos) << bytes;

    ItemFrame read;
    const std::string next = ReadThenNextKeyword(bytes, "BoundingShape", [&](ProjectFileStream& s) {
        // A bounding shape that was read to its end reports the end-of-block code, where
        // ReadAffectedGroups reports kStreamOk, so a caller cannot test both for the same result.
        EXPECT_EQ(ReadBoundingShape(s, read), kStreamEndOfBlock);
    });
    EXPECT_EQ(next, "Next");
    ASSERT_NE(read.Parent(), nullptr);
    EXPECT_EQ(read.Parent(), frame.Parent());
    EXPECT_EQ(read.Position.Z.value, 3.25);
    EXPECT_EQ(read.Orientation.Y.value, 0.5);
    EXPECT_EQ(read.Size.Z.value, 4.0);
    EXPECT_EQ(read.Negate.value, 1.0);
    ASSERT_EQ(read.shape.Type(), ShapeType::Object);
    // The cast is valid only for the Object type, hence the fatal check before it. The name
    // matches cubePath again, so the reader has put the content folder back in front of the
    // relative one.
    EXPECT_EQ(std::string(static_cast<const ObjectShape&>(read.shape.Implementation()).FileName()), cubePath);
    // Writing the read frame once more also covers the values not checked one by one, such as
    // Position.X and Position.Y.
    EXPECT_EQ(Block("BoundingShape", [&](ProjectFileStream& s) { return WriteBoundingShape(s, read); }) + "Next 1\r\n",
              bytes);
}

TEST_F(SharedItemBlocksTest, ShapeValuesSetTheTypeAndAnUnknownOneChangesNothing) {
    // The known words start from a different type, so they pass only through a real change; for
    // the unknown words before and after are equal.
    const struct {
        const char* line;
        ShapeType before, after;
    } cases[] = {{"Shape Sphere", ShapeType::Box, ShapeType::Sphere},
                 {"Shape Ellipsoid", ShapeType::Box, ShapeType::Ellipsoid},
                 {"Shape Box", ShapeType::Sphere, ShapeType::Box},
                 {"Shape box", ShapeType::Sphere, ShapeType::Sphere},  // the words are case-sensitive
                 {"Shape Cube", ShapeType::Ellipsoid, ShapeType::Ellipsoid},
                 {"Shape Item\r\n{\r\n\tFile \"\"\r\n}", ShapeType::Sphere, ShapeType::Object}};
    for (const auto& c : cases) {
        Shape shape;
        shape.SetType(c.before);
        const std::string next = ReadThenNextKeyword(std::string(c.line) + "\r\nNext 1\r\n", "Shape",
                                                     [&](ProjectFileStream& s) { ReadShapeValue(s, shape); });
        EXPECT_EQ(shape.Type(), c.after) << c.line;
        EXPECT_EQ(next, "Next") << c.line;
    }
}

TEST_F(SharedItemBlocksTest, ObjectSourcesStoreTheirFileRelativeToTheContentFolder) {
    ParticleSource source;
    source.type = SourceType::ObjectFaces;
    ASSERT_TRUE(source.LoadFile(cubePath.c_str(), simulation.geometryCache));
    source.Ordered.value = 1.0;
    const std::string bytes = Block("Source", [&](ProjectFileStream& s) { return WriteParticleSource(s, source); });
    EXPECT_NE(bytes.find("\tOrdered C 1.000000\r\n\tUseNormals C 0.000000\r\n\tType ObjectFaces\r\n\t{\r\n"
                         "\t\tFile \"Objects/cube.lwo\"\r\n\t}\r\n}\r\n"),
              std::string::npos)
        << bytes;
    EXPECT_EQ(bytes.find("ParentItem"), std::string::npos);

    ParticleSource read;
    ReadThenNextKeyword(bytes, "Source", [&](ProjectFileStream& s) { ReadParticleSource(s, read); });
    EXPECT_EQ(read.type, SourceType::ObjectFaces);
    EXPECT_EQ(read.Ordered.value, 1.0);
    EXPECT_EQ(std::string(read.FileName()), cubePath);

    // An empty name after it loads nothing in its place.
    std::string withEmpty = bytes;
    // The text searched for is the Type block's closing brace followed by the Source block's, so
    // the extra line lands behind the real File line and is read after it.
    withEmpty.insert(withEmpty.find("\t}\r\n}\r\n"), "\t\tFile \"\"\r\n");
    ParticleSource kept;
    ReadThenNextKeyword(withEmpty, "Source", [&](ProjectFileStream& s) { ReadParticleSource(s, kept); });
    EXPECT_EQ(std::string(kept.FileName()), cubePath);
}

TEST_F(SharedItemBlocksTest, BitmapSourcesKeepTheImagesNameBothWays) {
    // The image comes from the host's image list and not from a file in the content folder, and
    // its name is stored as it stands instead of being made relative.
    host.Images().Add({"Under/Content.png", 1, 1, {9, 9, 9}});
    ParticleSource source;
    source.type = SourceType::Bitmap;
    ASSERT_TRUE(source.LoadFile("Under/Content.png", simulation.geometryCache));
    const std::string bytes = Block("Source", [&](ProjectFileStream& s) { return WriteParticleSource(s, source); });
    EXPECT_NE(bytes.find("\tType Bitmap\r\n\t{\r\n\t\tFile \"Under/Content.png\"\r\n\t}\r\n"), std::string::npos) << bytes;

    ParticleSource read;
    ReadThenNextKeyword(bytes, "Source", [&](ProjectFileStream& s) { ReadParticleSource(s, read); });
    EXPECT_EQ(read.type, SourceType::Bitmap);
    EXPECT_EQ(std::string(read.FileName()), "Under/Content.png");
}

TEST_F(SharedItemBlocksTest, SourcesReadTheirParentAndEveryTypeWord) {
    // The words are indexed by the enum value, so their order must match the first four SourceType
    // values.
    const char* words[] = {"EllipseVolume", "EllipseSurface", "BoxVolume", "BoxSurface"};
    for (int type = 0; type < 4; ++type) {
        ParticleSource source;
        source.type = static_cast<SourceType>(type);
        source.AdoptParent(simulation.layoutItems.AcquireByName("Mover"));
        const std::string bytes = Block("Source", [&](ProjectFileStream& s) { return WriteParticleSource(s, source); });
        // These types name no file, so the Type line is followed directly by the brace that ends
        // the Source block.
        EXPECT_NE(bytes.find(std::string("\tType ") + words[type] + "\r\n}\r\n"), std::string::npos) << bytes;

        ParticleSource read;
        // Bitmap is none of the four types, so the comparison below passes only if the reader has
        // set the type.
        read.type = SourceType::Bitmap;
        ReadThenNextKeyword(bytes, "Source", [&](ProjectFileStream& s) { ReadParticleSource(s, read); });
        EXPECT_EQ(read.type, source.type) << words[type];
        EXPECT_EQ(read.Parent(), source.Parent()) << words[type];
    }
}

TEST_F(SharedItemBlocksTest, WithoutASimulationBlocksAreConsumedAndRestoreNoParentOrFile) {
    ItemFrame frame;
    frame.AdoptParent(simulation.layoutItems.AcquireByName("Carrier"));
    frame.shape.SetType(ShapeType::Object);
    ASSERT_TRUE(frame.LoadShapeObject(cubePath.c_str(), simulation.geometryCache));
    frame.Size.X.value = 2.0;
    const std::string bytes = Block("BoundingShape", [&](ProjectFileStream& s) { return WriteBoundingShape(s, frame); }) +
                              "Next 1\r\n";

    // The block was written while its parent and file could be resolved, so it holds both lines;
    // only the reading runs without a Simulation and registry.
    SetCurrentSimulation(nullptr);
    SetCurrentLayoutItemRegistry(nullptr);
    ItemFrame read;
    const std::string next = ReadThenNextKeyword(bytes, "BoundingShape", [&](ProjectFileStream& s) {
        EXPECT_EQ(ReadBoundingShape(s, read), kStreamEndOfBlock);
    });
    EXPECT_EQ(next, "Next");
    EXPECT_EQ(read.Parent(), nullptr);
    EXPECT_EQ(read.Size.X.value, 2.0);
    // The type word takes effect without a Simulation, but the file named in its block is not
    // loaded.
    ASSERT_EQ(read.shape.Type(), ShapeType::Object);
    EXPECT_STREQ(static_cast<const ObjectShape&>(read.shape.Implementation()).FileName(), "");
}

}  // namespace
