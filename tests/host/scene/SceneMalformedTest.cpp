/*
 * Runs SceneFileReader::ReadFile over a folder of broken scene files and compares each failure
 * with a table row giving the file, the line and the problem. The check goes both ways: each row
 * must be refused as Malformed with exactly that message, and each entry found in the folder must
 * have a row. A fixture and its row therefore have to be added, renamed or removed together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "host/scene/SceneFileReader.h"

namespace {

// One row joins up to the full message: key_short.lws, 10 and its problem become
// "<folder>/key_short.lws:10: expected 9 numbers, found 8".
struct Fixture {
    const char* file;
    int line;
    // Compared word for word, so rewording a message in the reader means changing it here too.
    const char* problem;
};

// Every file in the fixtures folder with the line and the problem its message must name.
const Fixture kFixtures[] = {
    {"not_a_scene.lws", 1, "not a scene file: the first line is not 'LWSC'"},
    {"empty.lws", 1, "not a scene file: the first line is not 'LWSC'"},
    {"missing_version.lws", 1, "the format version is missing after 'LWSC'"},
    {"bad_version.lws", 2, "expected a whole number, found 'three'"},
    {"version_zero.lws", 2, "the format version must be 1 or more"},
    {"zero_frame_rate.lws", 4, "the frame rate must lie between 0.001 and 10000 frames per second"},
    {"tiny_frame_rate.lws", 4, "the frame rate must lie between 0.001 and 10000 frames per second"},
    {"huge_frame_rate.lws", 4, "the frame rate must lie between 0.001 and 10000 frames per second"},
    {"bad_frame.lws", 4, "expected a whole number, found 'one'"},
    {"motion_without_item.lws", 4, "ObjectMotion does not follow an object"},
    {"truncated_motion.lws", 5, "the motion is cut short by the end of the file"},
    {"truncated_envelope.lws", 8, "the envelope is not closed before the end of the file"},
    {"bad_key_number.lws", 10, "expected a number, found '1.5e'"},
    {"key_not_finite.lws", 10, "expected a number, found 'nan'"},
    {"key_count_mismatch.lws", 9, "the envelope declares 3 keys but holds 2"},
    {"key_short.lws", 10, "expected 9 numbers, found 8"},
    {"key_long.lws", 10, "expected 9 numbers, found 10"},
    {"bad_shape.lws", 10, "a key shape is a code from 0 to 5, not 7"},
    {"bad_behavior.lws", 11, "an end behaviour is a code from 0 to 5, not 9"},
    {"keys_out_of_order.lws", 11, "key times must increase: 0.5 follows 1"},
    {"channel_out_of_order.lws", 7, "expected Channel 0, found Channel 1"},
    {"negative_key_count.lws", 9, "a count cannot be negative"},
    {"unclosed_plugin.lws", 5, "the plug-in block has no EndPlugin"},
    {"unknown_parent.lws", 5, "the parent named here is not in the scene"},
    {"parent_loop.lws", 7, "this parent would make the item its own ancestor"},
    {"parent_loop_through_bone.lws", 10, "this parent would make the item its own ancestor"},
    {"bone_before_object.lws", 4, "AddBone comes before any object"},
    {"unmatched_brace.lws", 5, "a '}' without a '{' before it"},
    {"unclosed_block.lws", 5, "the block is not closed before the end of the file"},
    {"unclosed_nested_block.lws", 5, "the block is not closed before the end of the file"},  // "{Inner" opens one
    {"whole_key_short.lws", 8, "expected 9 numbers, found 8"},
    {"bad_end_behavior.lws", 10, "EndBehavior is 0, 1 or 2, not 7"},
    {"channel_list_truncated.lws", 5, "the motion is cut short by the end of the file"},
    {"behavior_count.lws", 9, "expected 2 numbers, found 1"},
};

}  // namespace

// Each malformed scene is refused with a message naming the file and the line at fault.
TEST(SceneMalformed, EveryFixtureIsRefusedWithItsFileAndLine) {
    const std::string folder = ZD_SCENE_FIXTURES_DIR;
    // Gathers the names the table covers, for the reverse check after the loop.
    std::set<std::string> listed;
    for (const Fixture& fixture : kFixtures) {
        // All rows share the same expectations below, so the trace is what tells which fixture
        // failed.
        SCOPED_TRACE(fixture.file);
        listed.insert(fixture.file);
        const std::string path = folder + "/" + fixture.file;
        // A fresh scene for each fixture, so that the emptiness check below concerns this file
        // alone.
        HostScene scene;
        const SceneReadResult result = SceneFileReader::ReadFile(path, scene);
        EXPECT_EQ(result.status, SceneReadStatus::Malformed);
        EXPECT_EQ(result.message, path + ":" + std::to_string(fixture.line) + ": " + fixture.problem);
        // Some fixtures, such as parent_loop.lws, fail only after items have been declared; those
        // items must not reach the caller's scene.
        EXPECT_TRUE(scene.Items().empty());
    }
    // The iterator does not descend into subfolders, but a subfolder or stray file directly in the
    // folder still counts as an entry without a row.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path() << " has no expectation";
}
